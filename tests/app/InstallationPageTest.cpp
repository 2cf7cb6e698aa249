/*
 * Drives the installation page of the project window through its widgets and compares what it
 * shows with the catalogue and with the transit's own data. A transit gets its frame from SQL
 * lookups in newTransit; show then clicks its tree node and keeps the page in form, which the
 * widget helpers read, so show has to come before them. The tests set up state through the model
 * and then work the combo boxes, the depth field and the filter button as a user would. They check
 * the transit's values, the modified flags or the saved row, and clear the flags with
 * markUnmodified before a step whose effect on them matters.
 */
#include "SettingsPageFixture.h"

#include "AutoDesignDialogDriver.h"

#include "app/CDRNApp.h"
#include "catalogue/CDRNDictionary.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "picture/JpegWriter.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/dialogs/CProductsFilterDlg.h"
#include "ui/views/CInstallationConfigForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include <optional>

namespace {

using InstallationForm = CInstallationConfigForm;
using AutoDesignDialogDriver::items;

/// Installation type and strip ids of the built-in catalogue.
const long screwing = 3;
// The fastening ids are also offsets into the string table: 10900 + 9 gives string 10909, the text
// that the fastening list shows for this one.
const long screwingBothSides = 9;
// Has the same value as screwing but numbers strips, so the two must not be exchanged although the
// compiler would accept it.
const long standardStrip = 3;
// Serves as a stored strip that differs from the one the page is expected to select, so a load
// that wrote its selection back would be noticed.
const long narrowStrip = 1;

/// The project window of a program on a database with the built-in catalogue; the tests give
/// transits frames of its classes and show their installation pages.
class InstallationPage : public SettingsPageFixture {
protected:
    CDRNStorage& storage() const { return *app->GetStorage(); }

    // The name is placed between the quotes of the SQL text as it stands, so it must not contain
    // an apostrophe.
    long classId(const char* name) const
    {
        return numberOf(storage(),
            QStringLiteral("select ClassId as n from Classes where Name = '%1'").arg(QString::fromUtf8(name)));
    }
    long sleeveId(const char* name) const
    {
        return numberOf(storage(),
            QStringLiteral("select SleeveId as n from Sleeves where Name = '%1'").arg(QString::fromUtf8(name)));
    }
    /// The combination of class `main` with `secondary` (none for null).
    long classCombination(const char* main, const char* secondary) const
    {
        // SQL needs "is null" here, because a comparison with "= null" matches no row.
        const QString other = secondary ? QStringLiteral("= %1").arg(classId(secondary)) : QStringLiteral("is null");
        return numberOf(storage(),
            QStringLiteral("select ClassCombinationId as n from ClassCombinations where MainClassId = %1 and "
                           "SecondaryClassId %2")
                .arg(classId(main))
                .arg(other));
    }

    /// A new transit whose frame is the first of class `className` (none for null) with its
    /// first configuration and a material that has an article for it.
    CJBSTransit* newTransit(const char* className)
    {
        CJBSTransit* transit = document->CreateNewTransit();
        // An ASSERT can't be used in a function that returns a value. The failure is recorded
        // here, and the next statement leaves before a null transit is used. The same exit serves
        // a null className, which keeps the frame as it was created.
        EXPECT_TRUE(transit);
        if (!transit || !className)
            return transit;
        CJBSSealedFrame& frame = transit->GetSealedFrame();
        const long classNumber = classId(className);
        // Taking the smallest id among the active frames makes the choice the same on every run
        // with the same catalogue.
        const long frameId = numberOf(storage(),
            QStringLiteral("select min(FrameId) as n from Frames where ClassId = %1 and IsActive <> 0").arg(classNumber));
        frame.SetClassId(CDatabaseId(classNumber));
        frame.SetFrameId(CDatabaseId(frameId));
        frame.SetDraftInfoId(CDatabaseId(numberOf(storage(),
            QStringLiteral("select min(DraftInfoId) as n from FramesDraftsInfo where FrameId = %1").arg(frameId))));
        // The material comes last because the article check takes the whole transit, so class,
        // frame and configuration must already be set.
        CDRNDictionary dictionary(&storage());
        // Tries the ids 1 to 9 and stops at the first with an article. If none has one, the loop
        // ends with 9 set, so the check is repeated below to report the class by name.
        for (long material = 1; material < 10; ++material) {
            frame.SetMaterialId(CDatabaseId(material));
            if (dictionary.HasMaterialArticle(*transit))
                break;
        }
        EXPECT_TRUE(dictionary.HasMaterialArticle(*transit)) << className;
        return transit;
    }

    /// Clicks the installation node of `transit`; the page shown then holds it.
    void show(CJBSTransit* transit)
    {
        // The tree is refreshed before the click, so that a transit created through the document
        // just before can be found at its node.
        document->RefreshProjectTree(false);
        clickNode(ProjectTreeNodes::InstallationNode, transit);
        form = findView<InstallationForm>();
        // A failed ASSERT leaves only this function, not the test that called it. A caller that
        // goes on to use form has to check HasFatalFailure itself.
        ASSERT_TRUE(form);
        ASSERT_EQ(form->GetTransit(), transit);
    }
    /// Shows the page of another transit and then that of `transit` again.
    void reshow(CJBSTransit* transit)
    {
        // Leaving for the project node first makes the next click a real change of page, so the
        // transit is loaded anew.
        clickProjectNode();
        show(transit);
    }

    QComboBox* list(int id) const { return control<QComboBox>(form, id); }
    QSpinBox* depth() const { return control<QSpinBox>(form, InstallationForm::DepthEdit); }
    // isVisible is true only if the parents are visible too, so this needs the page to be on
    // screen.
    bool noteShown(int id) const { return control<QLabel>(form, id)->isVisible(); }
    /// Replaces the depth text as a person does; an empty `text` deletes it.
    void typeDepth(const QString& text) const
    {
        ASSERT_TRUE(depth()->isVisible());
        // A spin box keeps its text in a line edit of its own, and the typing has to go there.
        retype(depth()->findChild<QLineEdit*>(), text);
    }
    /// The text of the opposite side that is the class `name`.
    static QString additionalFrame(const char* name)
    {
        // The expected text comes from the same string table as the interface, with the class name
        // put in its placeholder, so the tests hold no wording of their own.
        return StringTable::text(144).arg(QString::fromUtf8(name));
    }

    // Null until show finds the page, and set again by each show. It only refers to the page,
    // which nothing here deletes.
    InstallationForm* form = nullptr;
};

/// What the page shows after a load.
struct Shown {
    // Compared entry by entry, so the order counts. An empty list also means that the box must be
    // disabled.
    QStringList fastenings;
    QStringList strips;
    bool stripEnabled;
    // The id selected in the list, which may differ from the one stored in the transit; 0 when the
    // list is empty.
    long strip;
    bool flatWallNote;
    bool kitNote;
    // An empty string is an entry of its own: it stands for the combination without a secondary
    // class.
    QStringList oppositeSides;
    QString oppositeSide;
    // No value means that the depth field must be hidden, which is not the same as showing 0.
    std::optional<int> depth;
};

// Each case builds a new transit, presets its data through the model, loads it and then checks two
// things apart: what the widgets show and that the transit still holds what was preset.
TEST_F(InstallationPage, EachTransitShowsWhatTheCatalogueOffersForItsFrame)
{
    struct Case {
        const char* what;
        const char* className;
        // Goes into the transit's products filter before the load. For class VA it turns the strip
        // list from "30x8" into an empty, disabled one and swaps the flat wall note for the kit
        // note.
        bool ex;
        /// The strip and the class combination (main and secondary class) before the load.
        long presetStrip;
        // Without a value the transit keeps the fastening and combination it was created with.
        std::optional<std::pair<const char*, const char*>> presetCombination;
        // 0 means that no depth is set.
        int presetDepth;
        Shown shown;
    };
    const QString screwingText = StringTable::text(10900 + screwing);
    const QString bothSidesText = StringTable::text(10900 + screwingBothSides);
    // The entry for the frame's own class on the opposite side, as in the combination of VA with
    // VA.
    const QString same = StringTable::text(13025);
    // In the second case the transit stores strip 1 while the page must show strip 3, and strip 1
    // must still be stored afterwards. The opposite sides depend on the class: VA offers itself,
    // nothing and ZB, VP has no additional frame, and YC offers nothing or ZA but not itself.
    const Case cases[] = {
        { "a frame without class", nullptr, false, 0, std::nullopt, 0,
            { {}, {}, false, 0, false, false, {}, {}, std::nullopt } },
        { "the standard strip of a screwed frame", "VA", false, narrowStrip, std::nullopt, 0,
            { { screwingText }, { "30x8" }, true, standardStrip, true, false, { same, "", additionalFrame("ZB") },
                same, std::nullopt } },
        { "an explosion-proof frame gets its tape with the kit", "VA", true, standardStrip, std::nullopt, 0,
            { { screwingText }, {}, false, 0, false, true, { same, "", additionalFrame("ZB") }, same,
                std::nullopt } },
        { "the standard strip of a frame screwed from both sides", "VP", false, narrowStrip, std::nullopt, 0,
            { { bothSidesText }, { "30x8" }, true, standardStrip, true, false, { same, "" }, same,
                std::nullopt } },
        { "the special additional frame has a depth", "YC", false, 0, std::pair { "YC", "ZA" }, 250,
            { { screwingText, bothSidesText }, { "30x8" }, true, standardStrip, true, false,
                { "", additionalFrame("ZA") }, additionalFrame("ZA"), 250 } },
    };
    // One page serves the transits in turn: nothing of one may stay on the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CJBSTransit* transit = newTransit(c.className);
        transit->GetUIConfig().GetProductsFilter().SetEx(c.ex);
        CJBSInstallation& installation = transit->GetInstallation();
        if (c.presetStrip)
            installation.SetStripId(CDatabaseId(c.presetStrip));
        if (c.presetCombination) {
            // The combination is preset together with a fastening that the list offers for this
            // frame: YC has both 3 and 9.
            installation.SetMainInstallationTypeId(CDatabaseId(screwing));
            installation.SetClassCombinationId(
                CDatabaseId(classCombination(c.presetCombination->first, c.presetCombination->second)));
        }
        if (c.presetDepth)
            installation.SetDepth(c.presetDepth);
        // A new transit counts as modified, so the flags are cleared after the last setter.
        // Whatever is set afterwards can come only from showing the page.
        markUnmodified(transit);
        show(transit);
        // Stops the test here if show failed, since the lines below use form without checking it.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(document->IsModified()) << "loading marks nothing";
        EXPECT_FALSE(transit->IsModified());

        EXPECT_EQ(items(list(InstallationForm::FasteningCombo)), c.shown.fastenings);
        EXPECT_EQ(list(InstallationForm::FasteningCombo)->isEnabled(), !c.shown.fastenings.isEmpty());
        EXPECT_EQ(items(list(InstallationForm::StripCombo)), c.shown.strips);
        EXPECT_EQ(list(InstallationForm::StripCombo)->isEnabled(), c.shown.stripEnabled);
        EXPECT_EQ(GetComboSelectedId(list(InstallationForm::StripCombo)).GetValue(), c.shown.strip);
        // Cases without a preset strip have 0 here, so this also expects a new transit's strip id
        // to read 0 after the load.
        EXPECT_EQ(installation.GetStripId().GetValue(), c.presetStrip) << "the page's choices are not the transit's";
        EXPECT_EQ(noteShown(InstallationForm::FlatWallNote), c.shown.flatWallNote);
        EXPECT_EQ(noteShown(InstallationForm::KitStripNote), c.shown.kitNote);
        EXPECT_EQ(items(list(InstallationForm::OppositeSideCombo)), c.shown.oppositeSides);
        EXPECT_EQ(list(InstallationForm::OppositeSideCombo)->currentText(), c.shown.oppositeSide);
        EXPECT_EQ(depth()->isVisible(), c.shown.depth.has_value());
        // The text is compared only where the field is expected; a hidden field may hold anything.
        if (c.shown.depth) {
            EXPECT_EQ(depth()->text(), QString::number(*c.shown.depth));
        }
        if (!c.className) {
            // Without a class the text is a single space rather than empty.
            EXPECT_EQ(control<QPlainTextEdit>(form, InstallationForm::ConfigurationText)->toPlainText(), QStringLiteral(" "));
            EXPECT_TRUE(form->picture()->GetPictureRect().isEmpty());
        }
    }
}

// Builds the expected text from the catalogue and the string table and compares it whole: first
// for a frame alone with string 141, then for a frame with a sleeve with string 142.
TEST_F(InstallationPage, TheConfigurationTextNamesTheFrameAndTheSleeve)
{
    CDRNDictionary dictionary(&storage());
    // The frame's type and configuration, and its material in the language of the program.
    const auto frameTexts = [&](const CJBSSealedFrame& frame) {
        const QString type = columnOf(storage(),
            QStringLiteral("select FrameType as n from Frames where FrameId = %1").arg(frame.GetFrameId().GetValue()));
        const QString draft = columnOf(storage(),
            QStringLiteral("select DraftInfoName as n from DraftsInfo where DraftInfoId = %1")
                .arg(frame.GetDraftInfoId().GetValue()));
        // The order matters: type, configuration and material fill the placeholders that follow
        // the class name in both strings.
        return QStringList { type, draft, dictionary.GetMaterialNameInUiLanguage(frame.GetMaterialId()) };
    };
    CJBSTransit* transit = newTransit("VA");
    show(transit);
    QPlainTextEdit* text = control<QPlainTextEdit>(form, InstallationForm::ConfigurationText);
    EXPECT_TRUE(text->isReadOnly());
    QStringList parts = frameTexts(transit->GetSealedFrame());
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(text->toPlainText().toStdString(),
        StringTable::text(141).arg(QStringLiteral("VA"), parts[0], parts[1], parts[2]).toStdString());

    CJBSTransit* withSleeve = newTransit("YA");
    // With the filter set to Ex, the class is expected as "YA Ex" instead of "YA".
    withSleeve->GetUIConfig().GetProductsFilter().SetEx(true);
    CJBSSealedSleeve& sleeve = withSleeve->GetSealedSleeve();
    const long sleeveNumber = sleeveId("SP-A");
    const long sleeveType = numberOf(storage(),
        QStringLiteral("select min(TypeId) as n from SleevesTypes where SleeveId = %1").arg(sleeveNumber));
    sleeve.SetSleeveId(CDatabaseId(sleeveNumber));
    sleeve.SetTypeId(CDatabaseId(sleeveType));
    // The sleeve's material is set directly, without the search for an article that newTransit
    // makes for the frame. The same id is used for the expected name.
    sleeve.SetMaterialId(CDatabaseId(3));
    show(withSleeve);
    parts = frameTexts(withSleeve->GetSealedFrame());
    // Looked up again because show may have set form to another page.
    text = control<QPlainTextEdit>(form, InstallationForm::ConfigurationText);
    EXPECT_EQ(text->toPlainText().toStdString(),
        StringTable::text(142)
            .arg(QStringLiteral("YA Ex"), parts[0], parts[1], parts[2],
                dictionary.GetSleeveTypeName(CDatabaseId(sleeveType)),
                dictionary.GetMaterialNameInUiLanguage(CDatabaseId(3)))
            .toStdString());
}

TEST_F(InstallationPage, AnotherFasteningClearsTheOppositeSideAndResetsTheDepth)
{
    CJBSTransit* transit = newTransit("YC");
    CJBSInstallation& installation = transit->GetInstallation();
    installation.SetMainInstallationTypeId(CDatabaseId(screwing));
    installation.SetClassCombinationId(CDatabaseId(classCombination("YC", "ZA")));
    installation.SetDepth(250);
    show(transit);
    // Cleared after the load this time, so the flags checked at the end come from the choice of
    // the fastening alone.
    markUnmodified(transit);

    AutoDesignDialogDriver::choose(list(InstallationForm::FasteningCombo), StringTable::text(10900 + screwingBothSides));
    EXPECT_EQ(installation.GetMainInstallationTypeId().GetValue(), screwingBothSides);
    // The depth of 250 was set for the previous fastening and must not carry over. The field has
    // to follow the model, hence the check of its text as well.
    EXPECT_EQ(installation.GetDepth(), CJBSInstallation::DefaultDepth);
    EXPECT_EQ(depth()->text(), QStringLiteral("100"));
    // No strip was set on this transit, and a load stores none. Once the user changes the
    // fastening, the transit must hold the strip too.
    EXPECT_EQ(installation.GetStripId().GetValue(), standardStrip);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transit->IsModified());
}

TEST_F(InstallationPage, TheFrameDepthIsItsLeadingNumberAndZeroOrNothingTheDefault)
{
    CJBSTransit* transit = newTransit("YC");
    CJBSInstallation& installation = transit->GetInstallation();
    installation.SetMainInstallationTypeId(CDatabaseId(screwing));
    installation.SetClassCombinationId(CDatabaseId(classCombination("YC", "ZA")));
    show(transit);
    // The stored depth changes from case to case, so each one can set the modified flags anew. "0"
    // follows 250 and the empty text follows 1000; both must give 100, which shows that the
    // default is taken and not the previous depth.
    const struct {
        const char* typed;
        int stored;
    } cases[] = { { "250", 250 }, { "0", 100 }, { "1000", 1000 }, { "", 100 }, { "7", 7 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        markUnmodified(transit);
        typeDepth(QString::fromUtf8(c.typed));
        // Checked before Return is sent, so the typing itself has to store the depth.
        EXPECT_EQ(installation.GetDepth(), c.stored);
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(transit->IsModified());
        // Ending the input shows the depth stored.
        QTest::keyClick(depth(), Qt::Key_Return);
        // For "0" and the empty text the field must now read 100, so what was typed is replaced by
        // what is stored.
        EXPECT_EQ(depth()->text(), QString::number(c.stored));
    }
    // The last case left 7, so one step up gives 8. The arrow keys must store the depth just as
    // typing does.
    QTest::keyClick(depth(), Qt::Key_Up);
    EXPECT_EQ(installation.GetDepth(), 8);
}

// Puts a picture of known size and colours into the sandbox and then reads the transform of the
// second half of the pair to tell whether it is mirrored.
TEST_F(InstallationPage, TheOppositeSideChangesThePictureAndMarksModified)
{
    // The catalogue's installation picture of the frame, blue at the left and red at the
    // right, so that a mirrored copy shows the other way round.
    const auto writePicture = [this](const QString& relative) {
        // Tall as a wall's section, so that the pair fits side by side.
        const int width = 40;
        const int height = 90;
        // Three bytes a pixel, row after row without padding: 40 * 90 * 3 = 10800 bytes.
        std::vector<uint8_t> pixels(width * height * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* pixel = &pixels[(y * width + x) * 3];
                // The factors keep each channel within a byte. Over x from 0 to 39 this one rises
                // from 40 to 235 and the third falls from 220 to 25; the second ends at 60 + 89 =
                // 149.
                pixel[0] = static_cast<uint8_t>(40 + 5 * x);
                pixel[1] = static_cast<uint8_t>(60 + y);
                pixel[2] = static_cast<uint8_t>(220 - 5 * x);
            }
        }
        const std::vector<uint8_t> bytes = writeJpeg(width, height, 3, pixels);
        const QString path = sandbox.path() + relative;
        // QFile creates the file but not its folder. A failed ASSERT leaves only the lambda, and
        // the test goes on without the picture.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    };
    // Has to be written before show, because the first load is already expected to have a picture.
    writePicture(QStringLiteral("vs_jpg/vs_va_b.jpg"));

    CJBSTransit* transit = newTransit("VA");
    CJBSTransit* other = newTransit("VA");
    // New transits are to save: the other one as if saved, to see that it stays so.
    markUnmodified(other);
    show(transit);
    // Used again after reshow and in the loop, so the test relies on the page keeping the same
    // picture control.
    CJpgStatic* picture = form->picture();
    EXPECT_FALSE(picture->GetPictureRect().isEmpty());
    // m11 is the horizontal scale, so -1 turns the copy left to right.
    EXPECT_EQ(picture->m_xfSecond.m11, -1.0f) << "the main side repeated, mirrored";
    reshow(transit);
    // A load that flipped the current state instead of setting it would come back to 1 on the
    // second time.
    EXPECT_EQ(picture->m_xfSecond.m11, -1.0f) << "mirrored on every load, never back again";

    CJBSInstallation& installation = transit->GetInstallation();
    // The page starts with the frame's own class on both sides, so each case in this order is a
    // real change of the selection. Only that same class gives a mirrored copy; an additional
    // frame or none must leave the identity transform.
    const struct {
        QString side;
        long combination;
        bool mirrored;
    } cases[] = {
        // The additional frame has no picture of its own for this fastening.
        { additionalFrame("ZB"), classCombination("VA", "ZB"), false },
        { QString(), classCombination("VA", nullptr), false },
        { StringTable::text(13025), classCombination("VA", "VA"), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side.toStdString());
        markUnmodified(transit);
        AutoDesignDialogDriver::choose(list(InstallationForm::OppositeSideCombo), c.side);
        EXPECT_EQ(installation.GetClassCombinationId().GetValue(), c.combination);
        EXPECT_EQ(picture->IsIdentityTransform(), !c.mirrored);
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(transit->IsModified());
    }
    // The choices were made on a page that can show either transit, so this makes sure that they
    // reached only the one shown.
    EXPECT_FALSE(other->IsModified());
    EXPECT_EQ(mainWindow().statusBar()->currentMessage(), StringTable::text(494));
    saveUiSnapshot(form, QStringLiteral("installation-form"));
}

// Runs the same dialog steps twice, ending once with Cancel and once with OK. Only the second may
// change the filter, clear the frame and report it.
TEST_F(InstallationPage, TheProductsFilterRepairsTheTransitOnlyWhenAnsweredWithOk)
{
    ScriptedDialogs dialogs;
    // A class without fire-resistant frames, welded or concreted.
    CJBSTransit* transit = newTransit("WA");
    show(transit);
    markUnmodified(transit);
    // The reference follows the transit's frame through the test, while frameId is a copy kept to
    // compare with after the cancelled dialog.
    const CJBSSealedFrame& frame = transit->GetSealedFrame();
    const CDatabaseId frameId = frame.GetFrameId();
    // These are the fastenings 1 and 2, as 10900 + id.
    const QStringList fastenings { StringTable::text(10901), StringTable::text(10902) };
    EXPECT_EQ(items(list(InstallationForm::FasteningCombo)), fastenings);
    const auto askFireResistance = [&](int button) {
        // The handler is set before the click, because the modal dialog runs inside it and the
        // click returns only when the dialog has closed.
        dialogs.handleNext<CProductsFilterDlg>([button](CProductsFilterDlg& dialog) {
            AutoDesignDialogDriver::click(dialog.button(CProductsFilterDlg::FireCheck));
            AutoDesignDialogDriver::click(dialog.button(button));
        });
        QTest::mouseClick(control<QPushButton>(form, InstallationForm::FilterButton), Qt::LeftButton);
    };

    // The count is taken as a base, so that messages from earlier steps don't matter.
    const qsizetype messages = prompts.messages().size();
    askFireResistance(CProductsFilterDlg::CancelButton);
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_EQ(frame.GetFrameId(), frameId);
    EXPECT_FALSE(transit->GetUIConfig().GetProductsFilter().IsFireResistant());
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(transit->IsModified());
    EXPECT_EQ(prompts.messages().size(), messages);
    EXPECT_EQ(items(list(InstallationForm::FasteningCombo)), fastenings);

    // Also prepared in advance: the message appears while the dialog's OK is still being handled.
    prompts.answerMessage(MessageService::Answer::Ok);
    askFireResistance(CProductsFilterDlg::OkButton);
    EXPECT_EQ(dialogs.runs(), 2);
    EXPECT_TRUE(transit->GetUIConfig().GetProductsFilter().IsFireResistant());
    // No frame of this class is fire-resistant, so none fits the new filter and both the frame and
    // its class are dropped.
    EXPECT_FALSE(frame.GetFrameId().IsValid());
    EXPECT_FALSE(frame.GetClassId().IsValid());
    // An ASSERT, because back() below needs a message to be there.
    ASSERT_EQ(prompts.messages().size(), messages + 1);
    EXPECT_EQ(prompts.messages().back().text, StringTable::text(3504));
    EXPECT_EQ(prompts.messages().back().icon, MessageService::Icon::Exclamation);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transit->IsModified());
    // The page must follow at once and look as it does for a transit without class.
    EXPECT_TRUE(items(list(InstallationForm::FasteningCombo)).isEmpty());
    EXPECT_EQ(control<QPlainTextEdit>(form, InstallationForm::ConfigurationText)->toPlainText(), QStringLiteral(" "));
}

// Makes the choices on the page, saves the project and reads the installation's row back with SQL,
// so that the whole way from the widget to the database is checked.
TEST_F(InstallationPage, SavingStoresTheInstallationRow)
{
    CJBSTransit* transit = newTransit("YC");
    CJBSInstallation& installation = transit->GetInstallation();
    installation.SetMainInstallationTypeId(CDatabaseId(screwing));
    installation.SetClassCombinationId(CDatabaseId(classCombination("YC", nullptr)));
    show(transit);
    AutoDesignDialogDriver::choose(list(InstallationForm::OppositeSideCombo), additionalFrame("ZA"));
    // This depth is meant to be lost: the change of fastening that follows resets it to the
    // default. Only the 275 typed afterwards may reach the row.
    typeDepth(QStringLiteral("340"));
    AutoDesignDialogDriver::choose(list(InstallationForm::FasteningCombo), StringTable::text(10900 + screwingBothSides));
    typeDepth(QStringLiteral("275"));
    saveAs(QStringLiteral("Ледокол «Сибирь»"));

    // The common end of the four queries, each of which puts its column in front. It finds the row
    // by project and transit name, so the project name must match the one given to saveAs.
    const QString row = QStringLiteral(" as n from SealedInstallation i, Transit t, Project p where "
                                       "i.SealedInstallationId = t.SealedInstallationId and t.ProjectId = "
                                       "p.ProjectId and p.ProjectName = 'Ледокол «Сибирь»' and t.TransitName = '%1'")
                            .arg(transit->GetName());
    EXPECT_EQ(numberOf(storage(), QStringLiteral("select i.MainSideInstallationTypeId") + row), screwingBothSides);
    // ZA was chosen before the fastening changed and must still be in the row.
    EXPECT_EQ(numberOf(storage(), QStringLiteral("select i.ClassCombinationId") + row), classCombination("YC", "ZA"));
    // The strip was never chosen by hand here; it must have been stored along with the other
    // choices.
    EXPECT_EQ(numberOf(storage(), QStringLiteral("select i.StripId") + row), standardStrip);
    EXPECT_EQ(numberOf(storage(), QStringLiteral("select i.Kor_Depth") + row), 275);
}

} // namespace
