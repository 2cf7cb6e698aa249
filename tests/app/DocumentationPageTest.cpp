/*
 * Checks that the drawing options page of a transit and the transit's stored options agree in both
 * directions. The tests add transits through the drawing fixture, open the page by clicking the
 * transit's documentation node, press controls found by their ids, and compare the buttons with
 * the option object. The page is one form used for one transit after another, so a test that
 * changes options directly has to leave the page and show it again. Leaving it also copies options
 * into the program's defaults, which later transits start from.
 */
#include "DrawingPagesFixture.h"

#include "app/RightPanePages.h"

#include "cad/document/RLayer.h"
#include "cad/gui/CVGPStatic.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/views/CDocDxfFrameForm.h"
#include "ui/views/CDocumentationForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QRadioButton>
#include <QStatusBar>

namespace {

/// The documentation pages of the started program: a transit's drawing options (page 12)
/// and the project's documentation (page 11).
class DocumentationPage : public DrawingPagesFixture {
protected:
    // Selects the page through the tree, as a user does, and then looks the form up among the
    // views. EXPECT_TRUE records a missing form but still returns null, so callers that go on to
    // use the form assert it first.
    CDocDxfFrameForm* showOptions(CJBSTransit* transit)
    {
        clickNode(ProjectTreeNodes::TransitDocumentationNode, transit);
        auto* form = findView<CDocDxfFrameForm>();
        EXPECT_TRUE(form);
        return form;
    }

    // click() on a disabled button does nothing in Qt, so a control has to be enabled before a
    // click on it can count as a change.
    void click(QWidget* form, int id) const { control<QAbstractButton>(form, id)->click(); }
    bool isChecked(QWidget* form, int id) const { return control<QAbstractButton>(form, id)->isChecked(); }
    bool isEnabled(QWidget* form, int id) const { return control<QWidget>(form, id)->isEnabled(); }
};

TEST_F(DocumentationPage, OptionClicksFollowTheirDependenciesAndWriteIntoTheTransit)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 3-П"), 4, 0);
    // The second transit is left at its starting options; it shows later that the page loads each
    // transit's own state.
    CJBSTransit* other = addDrawnTransit(QStringLiteral("Ввод 4-П"), 4, 2);
    CJBSTransitUIConfig& options = transit->GetUIConfig();
    // Both options are set before the page opens, so the first click starts from two ticked boxes.
    options.SetUseCableIds(true);
    options.SetNotUseCableIndicator(true);
    CDocDxfFrameForm* form = showOptions(transit);
    ASSERT_TRUE(form);
    ASSERT_TRUE(isChecked(form, CDocDxfFrameForm::NotUseCableIndicatorCheck));
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-documentation-page"));

    // Unticking the cable ids also unticks and disables "no indicators"; ticking them
    // enables it unticked.
    click(form, CDocDxfFrameForm::UseCableIdsCheck);
    EXPECT_FALSE(options.GetUseCableIds());
    EXPECT_FALSE(options.GetNotUseCableIndicator());
    EXPECT_FALSE(isChecked(form, CDocDxfFrameForm::NotUseCableIndicatorCheck));
    EXPECT_FALSE(isEnabled(form, CDocDxfFrameForm::NotUseCableIndicatorCheck));
    click(form, CDocDxfFrameForm::UseCableIdsCheck);
    EXPECT_TRUE(options.GetUseCableIds());
    EXPECT_TRUE(isEnabled(form, CDocDxfFrameForm::NotUseCableIndicatorCheck));
    EXPECT_FALSE(isChecked(form, CDocDxfFrameForm::NotUseCableIndicatorCheck));

    // The note radios: a click on the selected one keeps it; without the table they are
    // disabled, and the next transit with its table enables them again.
    ASSERT_TRUE(options.GetShowSpecTable());
    click(form, CDocDxfFrameForm::NotesInModulesRadio);
    EXPECT_TRUE(options.GetDrawNotesInModules());
    // A radio button reports a click even when it is already selected. A handler that merely
    // inverted the option would switch it off here.
    click(form, CDocDxfFrameForm::NotesInModulesRadio);
    EXPECT_TRUE(options.GetDrawNotesInModules());
    EXPECT_TRUE(isChecked(form, CDocDxfFrameForm::NotesInModulesRadio));
    EXPECT_FALSE(isChecked(form, CDocDxfFrameForm::NotesOutsideRadio));
    click(form, CDocDxfFrameForm::ShowSpecTableCheck);
    EXPECT_FALSE(options.GetShowSpecTable());
    EXPECT_FALSE(isEnabled(form, CDocDxfFrameForm::NotesOutsideRadio));
    EXPECT_FALSE(isEnabled(form, CDocDxfFrameForm::NotesInModulesRadio));
    // The same page again for the other transit.
    clickProjectNode();
    // The same form object comes back, so its buttons still stand as the first transit left them,
    // with the radios disabled, unless they are loaded anew from `other`.
    ASSERT_EQ(showOptions(other), form);
    EXPECT_TRUE(isEnabled(form, CDocDxfFrameForm::NotesOutsideRadio));
    EXPECT_TRUE(isChecked(form, CDocDxfFrameForm::NotesOutsideRadio));

    // Every other control inverts its option.
    const struct {
        // A row pairs a control with the getter of the option it must flip; a further option of
        // this kind needs only a further row.
        int id;
        bool (CJBSTransitUIConfig::*get)() const;
    } inverted[] = {
        { CDocDxfFrameForm::ShowProjectNameCheck, &CJBSTransitUIConfig::GetShowProjectName },
        { CDocDxfFrameForm::ShowTransitNameCheck, &CJBSTransitUIConfig::GetShowTransitName },
        { CDocDxfFrameForm::UnicodeTextsCheck, &CJBSTransitUIConfig::GetUnicodeDrawingTexts },
        { CDocDxfFrameForm::ShowLegendCheck, &CJBSTransitUIConfig::GetShowLegend },
        { CDocDxfFrameForm::EnglishRadio, &CJBSTransitUIConfig::IsRussianLanguage },
    };
    const CJBSTransitUIConfig& otherOptions = other->GetUIConfig();
    for (const auto& c : inverted) {
        // The value before the click is read instead of assumed, so the check holds for either
        // starting state. The English radio fits in because the transit starts in Russian: its
        // click turns IsRussianLanguage() from true to false.
        const bool before = (otherOptions.*c.get)();
        click(form, c.id);
        EXPECT_NE((otherOptions.*c.get)(), before) << c.id;
    }
    // The loop left the transit in English, so this click is a real change back.
    click(form, CDocDxfFrameForm::RussianRadio);
    EXPECT_TRUE(otherOptions.IsRussianLanguage());
}

TEST_F(DocumentationPage, EveryClickMarksTheTransitModified)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 5"), 3, 1);
    CDocDxfFrameForm* form = showOptions(transit);
    ASSERT_TRUE(form);
    std::vector<UserChange> changes;
    // The order makes each click a change. English comes before Russian because a transit starts
    // in Russian. The table box is clicked twice, off and on again, because the note radios that
    // follow are disabled without the table.
    for (const int id : { CDocDxfFrameForm::EnglishRadio, CDocDxfFrameForm::RussianRadio,
             CDocDxfFrameForm::UseCableIdsCheck, CDocDxfFrameForm::ShowSpecTableCheck,
             CDocDxfFrameForm::ShowSpecTableCheck, CDocDxfFrameForm::NotesInModulesRadio,
             CDocDxfFrameForm::NotesOutsideRadio, CDocDxfFrameForm::ShowProjectNameCheck,
             CDocDxfFrameForm::ShowTransitNameCheck, CDocDxfFrameForm::UnicodeTextsCheck,
             CDocDxfFrameForm::ShowLegendCheck })
        changes.push_back({ "option click", [this, form, id] { click(form, id); } });
    auto* fonts = form->findChild<QComboBox*>(QString::number(CDocDxfFrameForm::FontCombo));
    // A second font is needed, since a choice has to differ from the one shown.
    ASSERT_TRUE(fonts && fonts->count() > 1);
    changes.push_back({ "font chosen", [fonts] {
                           // Takes the item mirrored from the current one, worked out when the
                           // change runs: of 6 fonts with index 0 shown it picks index 5, and with
                           // 5 shown index 0.
                           UserActions::chooseComboItem(fonts, fonts->itemText(fonts->count() - 1 - fonts->currentIndex()));
                       } });
    // The helper also gets a way to show the page again for the same transit.
    checkChangesMarkModified(transit, [this, transit] { showOptions(transit); }, changes);
}

TEST_F(DocumentationPage, ShowsTheSheetFrameInTheFontAndLeavingMakesTheOptionsTheDefaults)
{
    CJBSTransitUIConfig& defaults = *app->GetDefaultTransitUIConfig();
    const QStringList frames = app->GetDxfFileList().GetNames();
    // Two frames are needed: the second serves as the program's default and the first as the
    // user's later choice, so the two can be told apart.
    ASSERT_GE(frames.size(), 2);
    defaults.SetFont(QStringLiteral("txt"));
    defaults.SetFrameBorder(frames.at(1));
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 12/1"), 5, 3);
    CJBSTransitUIConfig& options = transit->GetUIConfig();
    // An empty font and sheet frame take the program's.
    options.SetFont(QString());
    options.SetFrameBorder(QString());
    CDocDxfFrameForm* form = showOptions(transit);
    ASSERT_TRUE(form);
    // The options themselves are filled in when the page is shown, not just the boxes.
    EXPECT_EQ(options.GetFont(), QStringLiteral("txt"));
    EXPECT_EQ(options.GetFrameBorder(), frames.at(1));
    auto* frameBox = control<QComboBox>(form, CDocDxfFrameForm::FrameCombo);
    auto* fontBox = control<QComboBox>(form, CDocDxfFrameForm::FontCombo);
    ASSERT_TRUE(frameBox && fontBox);
    EXPECT_EQ(frameBox->currentText(), frames.at(1));
    EXPECT_EQ(fontBox->currentText(), QStringLiteral("txt"));

    // The preview shows the sheet frame without its title-block tags and, with the legend
    // unticked, without the legend.
    CVGPGraphic& preview = form->GetPreview()->m_drawing;
    EXPECT_FALSE(preview.QueryAllEntities(false, false, 0).empty());
    // A layer that does not exist counts as not frozen. The legend layer is therefore shown to
    // exist only by the later check, where it has become frozen.
    const auto frozen = [&preview](const char* layer) {
        const std::shared_ptr<RLayer> found = preview.QueryLayer(layer);
        return found && found->isFrozen();
    };
    EXPECT_TRUE(frozen("DATA_DRAWING"));
    EXPECT_FALSE(frozen("DATA_DRAWING_LEGEND_RUS"));
    click(form, CDocDxfFrameForm::ShowLegendCheck);
    EXPECT_TRUE(frozen("DATA_DRAWING_LEGEND_RUS"));
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-documentation-preview"));

    // A name the boxes do not offer selects their first item.
    clickProjectNode();
    // The options are changed behind the page's back, after it was left, so that showing it again
    // has to load them.
    options.SetFrameBorder(QStringLiteral("нет такой рамки.dxf"));
    options.SetFont(QStringLiteral("нет такого шрифта"));
    ASSERT_EQ(showOptions(transit), form);
    EXPECT_EQ(frameBox->currentIndex(), 0);
    EXPECT_EQ(fontBox->currentIndex(), 0);

    // The user's choice, then leaving the page: the transit's options become the program's,
    // all but the language, and the project's new transits take its font.
    ASSERT_TRUE(UserActions::chooseComboItem(frameBox, frames.at(0)));
    ASSERT_TRUE(UserActions::chooseComboItem(fontBox, QStringLiteral("standard")));
    click(form, CDocDxfFrameForm::UseCableIdsCheck);
    click(form, CDocDxfFrameForm::NotesInModulesRadio);
    click(form, CDocDxfFrameForm::UnicodeTextsCheck);
    click(form, CDocDxfFrameForm::EnglishRadio);
    // Leaving the page is the step that hands the options on; the defaults are compared only after
    // it.
    clickProjectNode();
    EXPECT_EQ(options.GetFrameBorder(), frames.at(0));
    EXPECT_EQ(options.GetFont(), QStringLiteral("standard"));
    EXPECT_EQ(defaults.GetFrameBorder(), frames.at(0));
    EXPECT_EQ(defaults.GetFont(), QStringLiteral("standard"));
    // The click inverted whatever was set, so the two objects are compared with each other and not
    // with a fixed value.
    EXPECT_EQ(defaults.GetUseCableIds(), options.GetUseCableIds());
    EXPECT_TRUE(defaults.GetDrawNotesInModules());
    EXPECT_EQ(defaults.GetUnicodeDrawingTexts(), options.GetUnicodeDrawingTexts());
    // The legend was unticked during the preview check above.
    EXPECT_FALSE(defaults.GetShowLegend());
    // The transit itself was switched to English just before the page was left.
    EXPECT_TRUE(defaults.IsRussianLanguage());
    EXPECT_EQ(project->GetNewTransitDefaults().GetFont(), QStringLiteral("standard"));
    // Created after the page was left, so it starts from the font just handed on.
    CJBSTransit* next = document->CreateNewTransit();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetUIConfig().GetFont(), QStringLiteral("standard"));
}

TEST_F(DocumentationPage, StatusTextAndTheProjectsPage)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 1"), 2, 0);
    ASSERT_TRUE(showOptions(transit));
    EXPECT_EQ(mainWindow().statusBar()->currentMessage(), StringTable::text(13000));
    // No node of the tree shows the project's documentation page; the page exists.
    const std::unique_ptr<fw::CView> page(RightPanePages::Create(11));
    ASSERT_TRUE(dynamic_cast<CDocumentationForm*>(page.get()));
    saveUiSnapshot(page->widget(), QStringLiteral("project-documentation-page"));
}

} // namespace
