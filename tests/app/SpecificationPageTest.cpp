/*
 * Drives the specification pages through the program's own tree, buttons, menus and dialogs, and
 * checks what they show, print and export and what they leave unchanged. The fixture's helpers
 * click a tree node, find the view that appears and reduce it to a weight, a page count and a
 * picture, so a test can take one such record before an action and compare it with one taken
 * after. Answers to prompts are queued before the click that raises them. Tests for side effects
 * also compare the modified flags, and some the document's state text.
 */
#include "AutoDesignDialogDriver.h"
#include "DrawingFiles.h"
#include "DrawingPagesFixture.h"
#include "GridCables.h"
#include "PdfPages.h"

#include "catalogue/CDRNDictionary.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "reports/CDRNReport.h"
#include "fw/CommandIds.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/dialogs/COpenProjectDlg.h"
#include "ui/views/CDxfDrawingsView.h"
#include "ui/views/CInstallationConfigForm.h"
#include "ui/views/CKVXSpecificView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <cmath>
#include <random>
#include <vector>

namespace {

/// The specification pages of the started program: a transit's (page 8) and the project's
/// (page 9), shown as print previews.
class SpecificationPage : public DrawingPagesFixture {
protected:
    // Returns null when the click brings up no such view. The failure is recorded with EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value, so the
    // caller has to check the pointer before using it.
    CKVXSpecificView* showSpecification(int type, CJBSObject* object)
    {
        clickNode(type, object);
        auto* view = findView<CKVXSpecificView>();
        EXPECT_TRUE(view);
        // Events the click has queued are handled here, before the caller reads the page count or
        // grabs a picture.
        QCoreApplication::processEvents();
        return view;
    }

    /// What the project's specification page shows.
    struct Shown {
        double weight = 0;
        int pages = 0;
        QImage picture;
    };
    // Without a view the result is an empty Shown with weight 0. Two empty results would compare
    // equal, which is why the tests that compare records first assert that the weight is above 0.
    Shown projectSpecification()
    {
        CKVXSpecificView* view = showSpecification(ProjectTreeNodes::ProjectSpecificationNode, project);
        return view ? Shown { view->GetReport().GetTotalWeight(), view->GetPreview()->pageCount(),
                          view->GetPreview()->grab().toImage() }
                    : Shown {};
    }
    // The weights are compared exactly, with no tolerance, and the pictures pixel by pixel. Both
    // records must therefore be taken with the preview at the same size and zoom. The trace text
    // names the comparison in the failure output.
    static void expectSame(const Shown& after, const Shown& before, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(after.weight, before.weight);
        EXPECT_EQ(after.pages, before.pages);
        EXPECT_TRUE(after.picture == before.picture);
    }

    /// Shows the «Монтаж» page of every transit, one after the other.
    void openInstallationPages()
    {
        const CJBSTransits& shown = project->GetTransits();
        for (int i = 0; i < shown.GetCount(); ++i) {
            clickNode(ProjectTreeNodes::InstallationNode, shown.GetAt(i));
            auto* form = findView<CInstallationConfigForm>();
            ASSERT_TRUE(form);
            // The form may be the one found for the previous transit, so it has to have followed
            // the click. A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(form->GetTransit(), shown.GetAt(i));
        }
    }

    /// The opposite-side list of `transit`'s «Монтаж» page, the page shown.
    QComboBox* oppositeSideList(CJBSTransit* transit)
    {
        // The list belongs to the page being shown. Fetch it again after another page has been
        // visited instead of keeping the pointer.
        clickNode(ProjectTreeNodes::InstallationNode, transit);
        auto* form = findView<CInstallationConfigForm>();
        EXPECT_TRUE(form);
        return form ? control<QComboBox>(form, CInstallationConfigForm::OppositeSideCombo) : nullptr;
    }

    /// Saves every transit's drawing from the drawings page as `name` in `folder`.
    void saveAllDrawings(const QTemporaryDir& folder, const QString& name)
    {
        clickNode(ProjectTreeNodes::AllDrawingsNode, project);
        ASSERT_TRUE(findView<CDxfDrawingsView>());
        QCoreApplication::processEvents();
        // The file name has to be waiting before the click, because the save asks for it while the
        // click is being handled.
        prompts.answerSaveFile(folder.filePath(name));
        clickButton(CDxfDrawingsView::SaveCommand);
        // The name is passed without an extension and the page adds it: "вводы" must end up as
        // "вводы.dxf".
        ASSERT_TRUE(QFileInfo::exists(folder.filePath(name + QStringLiteral(".dxf"))));
    }
};

TEST_F(SpecificationPage, PagesThroughTheProjectsSpecificationPrintsItAndIgnoresClicks)
{
    addDrawnTransit(QStringLiteral("Ввод 9-К"), 12, 4);
    // Notes long enough for several pages.
    QStringList notes;
    for (int line = 1; line <= 120; ++line)
        notes.append(QStringLiteral("%1. Кабель проложить по лотку №%2, отм. +%3,200").arg(line).arg(line % 7 + 1).arg(line % 4));
    project->SetNotes(notes.join(QLatin1Char('\n')));
    CKVXSpecificView* view = showSpecification(ProjectTreeNodes::ProjectSpecificationNode, project);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->IsProjectMode());
    EXPECT_EQ(view->GetObject(), project);
    QPrintPreviewWidget* preview = view->GetPreview();
    const int pages = preview->pageCount();
    // With a single page the loop below would not run and paging would go untested.
    ASSERT_GT(pages, 1);
    saveUiSnapshot(&mainWindow(), QStringLiteral("project-specification-page"));
    EXPECT_FALSE(isButtonEnabled(CSpecificView::PreviousPageCommand));
    // Pages count from 1, so the first click must lead to page 2 and the loop makes pages - 1
    // clicks. The button is checked before the click, and the loop ends on the last page, where it
    // must be disabled.
    for (int page = 2; page <= pages; ++page) {
        ASSERT_TRUE(isButtonEnabled(CSpecificView::NextPageCommand)) << page;
        clickButton(CSpecificView::NextPageCommand);
        EXPECT_EQ(preview->currentPage(), page);
    }
    EXPECT_FALSE(isButtonEnabled(CSpecificView::NextPageCommand));
    EXPECT_TRUE(isButtonEnabled(CSpecificView::PreviousPageCommand));

    // A click into the page does not zoom it; the zoom button does.
    const qreal zoom = preview->zoomFactor();
    // The preview is built of nested widgets, and the one that would react to a click may lie deep
    // inside. The click therefore goes to the middle of every visible descendant.
    for (QWidget* inside : preview->findChildren<QWidget*>()) {
        if (inside->isVisible())
            QTest::mouseClick(inside, Qt::LeftButton, {}, inside->rect().center());
    }
    EXPECT_EQ(preview->zoomFactor(), zoom);
    clickButton(CSpecificView::ZoomInCommand);
    EXPECT_GT(preview->zoomFactor(), zoom);

    // Printed through the printer's dialog: the pages of the preview.
    const QString missing = PdfPages::toolsMissing();
    // The skip comes after the paging and zoom checks, so those run even where the PDF tools are
    // absent, and a failure recorded by them still counts.
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("спецификация.pdf"));
    // The print is redirected before the button is clicked. The flag is shared with the handler
    // and read after the click, which tells a print that went through the dialog from one that did
    // not.
    const std::shared_ptr<bool> printerDialogShown = printNextIntoFile(pdf);
    clickButton(CSpecificView::PrintCommand);
    ASSERT_TRUE(*printerDialogShown);
    EXPECT_EQ(PdfPages::pageCount(pdf), pages);
    const QString text = PdfPages::text(pdf);
    // Finding note 120, the last one, shows that the print reached the end of the notes.
    for (const char* line : { "1. Кабель проложить по лотку №2", "120. Кабель проложить по лотку №2" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
}

TEST_F(SpecificationPage, ExportsTheWorkbookUnderTheChosenNameEndingInXlsx)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("A/B:1"), 5, 2);
    CKVXSpecificView* view = showSpecification(ProjectTreeNodes::TransitSpecificationNode, transit);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->IsProjectMode());
    EXPECT_EQ(view->GetObject(), transit);
    // One page leaves nowhere to go, so both paging buttons must be disabled.
    EXPECT_EQ(view->GetPreview()->pageCount(), 1);
    EXPECT_FALSE(isButtonEnabled(CSpecificView::NextPageCommand));
    EXPECT_FALSE(isButtonEnabled(CSpecificView::PreviousPageCommand));
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-specification-page"));
    QTemporaryDir folder;
    // A name that already ends in the extension is kept, whatever its case: "REPORT.XLSX" gets no
    // second ending. A name without it has ".xlsx" added, so "report" becomes "report.xlsx".
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = { { "report.xlsx", "report.xlsx" }, { "report", "report.xlsx" }, { "REPORT.XLSX", "REPORT.XLSX" },
        { "Спецификация ввода", "Спецификация ввода.xlsx" } };
    for (const auto& c : cases) {
        // The folder is emptied and made again for every case. The listing below must hold exactly
        // one file, and a workbook from the previous round would spoil it.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        prompts.answerSaveFile(folder.filePath(QString::fromUtf8(c.chosen)));
        clickButton(CSpecificView::ExportMenuCommand);
        ASSERT_TRUE(view->GetExportMenu()->isVisible());
        view->GetExportMenu()->actions().at(0)->trigger();
        // Triggering an action from code does not close its menu, so the menu is hidden here
        // before the next round opens it again.
        view->GetExportMenu()->hide();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { QString::fromUtf8(c.written) })
            << c.chosen;
    }
    ASSERT_FALSE(prompts.fileChoices().isEmpty());
    // The suggested name comes from the transit's name "A/B:1". The slash and the colon, which
    // Windows does not allow in file names, are each replaced by an underscore.
    EXPECT_EQ(prompts.fileChoices().first().fileName, QStringLiteral("A_B_1"));
    EXPECT_TRUE(prompts.messages().isEmpty());

    // The import summaries have no workbook.
    view->SetReportKind(1);
    EXPECT_FALSE(isButtonEnabled(CSpecificView::ExportMenuCommand));
    view->SetReportKind(0);
    EXPECT_TRUE(isButtonEnabled(CSpecificView::ExportMenuCommand));
}

TEST_F(SpecificationPage, LeavingATransitWhoseFrameTheFilterNoLongerAllowsClearsItsDesign)
{
    // A class without fire-resistant frames.
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 7"), 4, 0, QStringLiteral("WA"));
    CJBSTransit* kept = addDrawnTransit(QStringLiteral("Ввод 8"), 4, 1);
    ASSERT_TRUE(transit && kept);
    // This page must be the one shown before the filter changes, since the check under test
    // happens on leaving it.
    ASSERT_TRUE(showSpecification(ProjectTreeNodes::TransitSpecificationNode, transit));
    CDRNDictionary dictionary(app->GetStorage());
    // Taken by reference, so the change below reaches the transit's own filter and not a copy.
    CJBSProductsFilter& filter = transit->GetUIConfig().GetProductsFilter();
    const CJBSSealedFrame& frame = transit->GetSealedFrame();
    ASSERT_TRUE(frame.HasClassId());
    filter.SetFireResistant(true);
    // Confirms that the catalogue really refuses the frame under the changed filter. If it still
    // allowed it, there would be nothing to clear and the test would prove nothing.
    ASSERT_FALSE(dictionary.IsFrameInFilter(frame.GetClassId(), frame.GetFrameId(), filter, 0));
    // Queued first, because the message comes up during the click that leaves the page.
    prompts.answerMessage(MessageService::Answer::Ok);
    ASSERT_TRUE(showSpecification(ProjectTreeNodes::TransitSpecificationNode, kept));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0).text, StringTable::text(3504));
    EXPECT_EQ(prompts.messages().at(0).icon, MessageService::Icon::Exclamation);
    EXPECT_FALSE(transit->GetSealedFrame().HasClassId());
    // The other transit passes: leaving it changes nothing.
    clickProjectNode();
    EXPECT_TRUE(kept->GetSealedFrame().HasClassId());
    // Still one message in all: leaving the second transit's page added none.
    EXPECT_EQ(prompts.messages().size(), 1);
}

// Ex on a transit whose frame Ex does not allow drops the frame with its message; the
// new project that Ctrl+N then makes at once has its own flag buttons, none pressed.
TEST_F(SpecificationPage, AfterExDroppedATransitsFrameCtrlNMakesAProjectWithItsOwnButtons)
{
    CJBSTransit* transit = nullptr;
    CDRNDictionary dictionary(app->GetStorage());
    // Ex alone refuses the frame, whatever number of cables it takes.
    for (const char* frameClass : { "VA", "WA", "ZK", "WH" }) {
        CJBSTransit* candidate = addDrawnTransit(QStringLiteral("Ввод %1-Ex").arg(QString::fromLatin1(frameClass)), 4, 1,
            QString::fromLatin1(frameClass));
        ASSERT_TRUE(candidate);
        // A copy this time: trying Ex on a candidate must not change the candidate's own filter,
        // or the button click later would have nothing left to switch on.
        CJBSProductsFilter ex = candidate->GetUIConfig().GetProductsFilter();
        // The flag is added to those already set, so the frame is judged with the candidate's
        // other types still in force.
        ex.SetTypeFlags(ex.GetTypeFlags() | CJBSProductsFilter::TypeEx);
        const CJBSSealedFrame& frame = candidate->GetSealedFrame();
        // The ids are looked up only for a candidate that has both a class and a frame. The first
        // one that the catalogue refuses with Ex set ends the search.
        if (frame.HasClassAndFrame() && !dictionary.IsFrameInFilter(frame.GetClassId(), frame.GetFrameId(), ex, 0)) {
            transit = candidate;
            break;
        }
    }
    ASSERT_TRUE(transit) << "no frame class of the catalogue without Ex frames";
    clickNode(ProjectTreeNodes::TransitNode, transit);
    // The message is read while the program goes on serving its events, as a modal box does.
    prompts.holdMessagesOpen([] { QCoreApplication::processEvents(); });
    prompts.answerMessage(MessageService::Answer::Ok);
    clickButton(13022);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, StringTable::text(3504));
    EXPECT_FALSE(transit->GetSealedFrame().HasClassAndFrame());
    // The button stays pressed although the frame is gone. That gives the last check its meaning:
    // the new project must not take over this pressed state.
    ASSERT_TRUE(UserActions::isToolBarButtonPressed(mainWindow(), 13022));

    const qsizetype before = documents().size();
    // The key press goes to the widget with the focus, as a real one would, and to the main window
    // when nothing has it.
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &mainWindow();
    QTest::keyClick(keys, Qt::Key_N, Qt::ControlModifier);
    // The count must grow by exactly one. The message was held open while events were being
    // handled, and that must not make the shortcut act twice.
    ASSERT_EQ(documents().size(), before + 1) << "one press, one project";
    EXPECT_EQ(prompts.messages().size(), 1);
    for (const int button : { 13022, 13023, 13024 })
        EXPECT_FALSE(UserActions::isToolBarButtonPressed(mainWindow(), button)) << button;
}

TEST_F(SpecificationPage, OpeningTheInstallationAndDrawingPagesLeavesTheSpecificationAsItWas)
{
    // Transits designed by hand: their frames of class "VA" chosen and their modules placed,
    // no installation chosen, so without opposite side.
    CJBSTransit* transits[] = { addDrawnTransit(QStringLiteral("Ввод 5-Н"), 7, 1, QStringLiteral("VA"), true),
        addDrawnTransit(QStringLiteral("Щит ВРУ-2"), 12, 5, QStringLiteral("VA"), true) };
    // Saving clears the modified flag, so a change made by merely showing pages becomes visible.
    // The name is used again further down to find the project in the open dialog.
    saveAs(QStringLiteral("Насосная станция №3"));
    ASSERT_FALSE(document->IsModified());
    // The state text is a second witness beside the flag: it reveals a change that was made
    // without marking the document as modified.
    const QByteArray state = document->TakeStateText().text.joined();
    QTemporaryDir folder;

    const Shown before = projectSpecification();
    // Rules out the empty record that a missing view would give, and a specification that counts
    // nothing.
    ASSERT_GT(before.weight, 0);
    openInstallationPages();
    saveAllDrawings(folder, QStringLiteral("вводы"));
    expectSame(projectSpecification(), before, "pages shown");
    EXPECT_FALSE(document->IsModified()) << "showing a page changes nothing";
    for (CJBSTransit* transit : transits)
        EXPECT_FALSE(transit->IsModified());
    EXPECT_EQ(document->TakeStateText().text.joined(), state);

    // The page's choice of the opposite side is the user's: the specification then counts
    // the second frame, and showing the pages again keeps it so.
    QComboBox* opposite = oppositeSideList(transits[0]);
    ASSERT_TRUE(opposite);
    // The list already stands on this entry although the transit has no opposite side yet. Taking
    // the entry shown is therefore a real change, as the modified flags confirm below.
    ASSERT_EQ(opposite->currentText(), StringTable::text(13025));
    // Chosen as shown: the list opened and its item taken with Return.
    opposite->showPopup();
    QTest::keyClick(opposite->view(), Qt::Key_Return);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transits[0]->IsModified());
    // The choice belongs to one transit, so the other must stay unmodified.
    EXPECT_FALSE(transits[1]->IsModified());
    const Shown chosen = projectSpecification();
    // The second frame adds to the total, so the weight must rise and not merely differ.
    EXPECT_GT(chosen.weight, before.weight);
    openInstallationPages();
    saveAllDrawings(folder, QStringLiteral("вводы-2"));
    EXPECT_EQ(projectSpecification().weight, chosen.weight);

    // Stored and opened again: the opposite side is counted before any page has shown it.
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    ASSERT_FALSE(document->IsModified());
    // The pointers held so far, including those in the transits array, belong to the document
    // being closed. Below, document and project are set anew, and the array is not used again.
    closeWindow(document);
    {
        // The handler is registered before the command that opens the dialog. It picks the project
        // by its exact name in column 1, counted from 0, and confirms. The block ends the scripted
        // handling once the project is open.
        ScriptedDialogs dialogs;
        dialogs.handleNext<COpenProjectDlg>([](COpenProjectDlg& dialog) {
            dialog.list()->findItems(QStringLiteral("Насосная станция №3"), Qt::MatchExactly, 1).front()->setSelected(true);
            dialog.OnOK();
        });
        ASSERT_TRUE(app->GetMainWnd()->routeCommand(fw::IdFileOpen));
    }
    document = onlyDocument();
    ASSERT_TRUE(document);
    project = document->GetProject();
    // The specification is reached by clicking a tree node for the new project, so the tree is
    // refreshed first.
    document->RefreshProjectTree(false);
    EXPECT_EQ(projectSpecification().weight, chosen.weight);
    openInstallationPages();
    saveAllDrawings(folder, QStringLiteral("вводы-3"));
    EXPECT_EQ(projectSpecification().weight, chosen.weight);
    // Opening the project, showing its pages and saving the drawings must all leave it unmodified.
    EXPECT_FALSE(document->IsModified());
}

TEST_F(SpecificationPage, ASaveLeavesTheShownSpecificationAsDrawn)
{
    // The save changes nothing the pages show: they are not drawn again, whichever is shown.
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 7-Н"), 9, 3, QStringLiteral("VA"), true);
    addDrawnTransit(QStringLiteral("Щит ЩО-4"), 6, 8, QStringLiteral("VA"), true);
    saveAs(QStringLiteral("Котельная №2"));
    const struct {
        int node;
        CJBSObject* object;
    } pages[] = { { ProjectTreeNodes::ProjectSpecificationNode, project },
        { ProjectTreeNodes::TransitSpecificationNode, transit } };
    // The same steps run for the project's page and the transit's page. The trace names the node,
    // so a failure tells which of them it came from.
    for (const auto& [node, object] : pages) {
        SCOPED_TRACE(node);
        CKVXSpecificView* view = showSpecification(node, object);
        ASSERT_TRUE(view);
        const QImage before = view->GetPreview()->grab().toImage();
        // QPrintPreviewWidget emits paintRequested when it has to generate its pages. Counting the
        // signal reveals a redraw that yields the same picture, which the image comparison alone
        // would miss. The connection is made once the page is shown, so its first drawing is not
        // counted.
        int drawn = 0;
        const QMetaObject::Connection counting
            = QObject::connect(view->GetPreview(), &QPrintPreviewWidget::paintRequested, [&drawn] { ++drawn; });
        // Marked changed, as an edit on another page leaves it: the save writes it.
        document->SetModifiedAndRefresh(true, transit);
        ASSERT_TRUE(UserActions::chooseMenuItem(
            mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
        // A redraw that the save has merely queued would run here, while the counter is still
        // connected.
        QCoreApplication::processEvents();
        // The lambda refers to the local counter, which ends with this round of the loop, while
        // the preview may live on. The connection must not outlast it.
        QObject::disconnect(counting);
        // Shows that the save really took place; otherwise a count of 0 would mean nothing.
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(drawn, 0);
        EXPECT_EQ(view->GetObject(), object);
        EXPECT_TRUE(view->GetPreview()->grab().toImage() == before);
    }
}

TEST_F(SpecificationPage, AnAutoDesignedProjectCountsTheInstallationItsPagesShowFromTheStart)
{
    // Transits as a journal gives them: numbered cables of random diameters about the middles
    // of the class's module ranges, one diameter repeated.
    CDatabaseId classId;
    CDatabaseId material;
    // Fills in classId and material, and the class then gives the diameters to choose from.
    ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
    const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
    // An empty list would make size() - 1 wrap round to a huge index and front() undefined.
    ASSERT_FALSE(diameters.empty());
    // The seed is fixed, so repeated runs of the same build design the same cables and a failure
    // can be reproduced.
    std::mt19937 random(20261215);
    // Both bounds are included, hence size() - 1 as the upper one.
    std::uniform_int_distribution<std::size_t> pickDiameter(0, diameters.size() - 1);
    std::uniform_real_distribution<double> shift(-0.4, 0.4);
    const QString names[] = { QStringLiteral("Ввод 2-К"), QStringLiteral("Щит ЩР-14") };
    for (int t = 0; t < 2; ++t) {
        CJBSTransit* transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        transit->SetName(names[t]);
        // The first transit gets 5 cables and the second 5 + 6 = 11.
        for (int c = 0; c < 5 + 6 * t; ++c) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            cable->SetJournalId(QStringLiteral("КЛ-%1.%2").arg(t + 1).arg(c + 1));
            // Every fourth cable takes the first diameter unshifted: c = 3 in the first transit, c
            // = 3 and 7 in the second. That makes three equal cables, while the others vary around
            // the listed values.
            const double diameter = c % 4 == 3 ? diameters.front() : diameters[pickDiameter(random)] + shift(random);
            // Rounded to one decimal: 12.37 becomes 123.7, then 124, then 12.4.
            cable->SetDiameter(std::round(diameter * 10) / 10);
            transit->AddCablePipe(cable);
        }
    }
    project->GetUIConfig().SetMassOperationType(7);
    project->GetUIConfig().SetTopVariationDiam(0);
    document->RefreshProjectTree(false);

    // Designed through the project's menu: the design chooses the installation too, and the
    // project is changed.
    document->SetModifiedAndRefresh(false, project);
    // The modified flag was cleared just before, so finding it set afterwards is the work of the
    // design.
    AutoDesignDialogDriver::designProjectFromMenu(mainWindow(), QStringLiteral("VA"));
    // A fatal failure inside the helper ends only the helper. This check stops the test as well.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(document->IsModified());
    const CJBSTransits& transits = project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        CJBSTransit& transit = *transits.GetAt(i);
        ASSERT_TRUE(transit.GetSealedFrame().IsDefined()) << transit.GetName().toStdString();
        // The drawings are written before the project is saved and its state taken, so the later
        // comparisons start from a project whose drawings have been made once already.
        ASSERT_EQ(DrawingFiles::write(app->GetStorage(), transit, programFolder().toStdString()), "");
    }
    saveAs(QStringLiteral("Котельная №2"));
    ASSERT_FALSE(document->IsModified());
    const QByteArray state = document->TakeStateText().text.joined();

    // The pages show the opposite side the design chose, and showing them, with the drawings
    // saved, leaves the specification, the project and its state as they were.
    const Shown designed = projectSpecification();
    ASSERT_GT(designed.weight, 0);
    for (int i = 0; i < transits.GetCount(); ++i) {
        QComboBox* opposite = oppositeSideList(transits.GetAt(i));
        ASSERT_TRUE(opposite);
        // The entry must be the one the design chose, for every transit and before anything is
        // picked by hand.
        EXPECT_EQ(opposite->currentText(), StringTable::text(13025)) << i;
    }
    QTemporaryDir folder;
    saveAllDrawings(folder, QStringLiteral("котельная"));
    expectSame(projectSpecification(), designed, "pages shown");
    EXPECT_FALSE(document->IsModified()) << "showing a page changes nothing";
    for (int i = 0; i < transits.GetCount(); ++i)
        EXPECT_FALSE(transits.GetAt(i)->IsModified()) << i;
    EXPECT_EQ(document->TakeStateText().text.joined(), state);

    // The specification counted that opposite side: another choice on the page for the first
    // transit changes it, and the design's choice taken again gives it back.
    QComboBox* opposite = oppositeSideList(transits.GetAt(0));
    ASSERT_TRUE(opposite);
    const int chosen = opposite->currentIndex();
    // A second entry is needed for the change made below.
    ASSERT_GT(opposite->count(), 1);
    // Picks an entry with the keyboard, as a user would. The list is fetched again because the
    // specification page is visited between two choices. The steps start from the row highlighted
    // in the popup: from row 0 to index 1 it is one Down, from row 2 to index 0 two Ups, and
    // Return then takes the entry. The last check catches a key that did not move by exactly one
    // row.
    const auto choose = [&](int index) {
        opposite = oppositeSideList(transits.GetAt(0));
        ASSERT_TRUE(opposite);
        opposite->showPopup();
        for (int step = opposite->view()->currentIndex().row(); step != index; step += step < index ? 1 : -1)
            QTest::keyClick(opposite->view(), step < index ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(opposite->view(), Qt::Key_Return);
        ASSERT_EQ(opposite->currentIndex(), index);
    };
    // Gives an index that differs from the chosen one and exists, since the list has at least two
    // entries.
    choose(chosen == 0 ? 1 : 0);
    EXPECT_TRUE(document->IsModified());
    // Compared for difference only, as the other entry may make the specification lighter or
    // heavier.
    EXPECT_NE(projectSpecification().weight, designed.weight);
    choose(chosen);
    expectSame(projectSpecification(), designed, "the design's choice taken again");
}

} // namespace
