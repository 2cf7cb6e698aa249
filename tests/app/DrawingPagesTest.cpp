/*
 * Tests the pages that show transit sheets, from the fit and zoom on screen to the DXF files and
 * the printed pages made from them. Each test adds transits, opens a page through the tree and
 * works its buttons, wheel or mouse, then checks the view, the picture, the messages or the files.
 * Answers to message boxes, file choosers and dialogs are queued before the click that brings them
 * up, because those block until answered. Message counts run on through a whole test, so the order
 * of its steps matters.
 */
#include "DrawingPagesFixture.h"
#include "DxfReadBack.h"
#include "PdfPages.h"

#include "cad/document/REntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/gui/CVGPStatic.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "support/UiSnapshot.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/dialogs/CDxfPrintDialog.h"
#include "ui/dialogs/CSaveDxfDialog.h"
#include "ui/views/CDocDxfFrameForm.h"
#include "ui/views/CDxfDrawingsView.h"
#include "ui/views/CKVXDxfSpecificView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>
#include <QWheelEvent>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The drawing pages of the started program: a transit's sheet (page 10) and the sheets of
/// every transit (page 19).
class DrawingPages : public DrawingPagesFixture {
protected:
    CKVXDxfSpecificView* showDrawing(CJBSTransit* transit)
    {
        clickNode(ProjectTreeNodes::TransitDrawingNode, transit);
        auto* view = findView<CKVXDxfSpecificView>();
        EXPECT_TRUE(view);
        // The sheet is fitted to the window once the load has returned.
        QCoreApplication::processEvents();
        return view;
    }

    CDxfDrawingsView* showDrawings()
    {
        clickNode(ProjectTreeNodes::AllDrawingsNode, project);
        auto* view = findView<CDxfDrawingsView>();
        EXPECT_TRUE(view);
        QCoreApplication::processEvents();
        return view;
    }

    // Sends one event with the whole turn in it. Qt counts 120 units a notch, so 120 * 8 means
    // eight notches at once. The event is delivered before the call returns, and the zoom can be
    // read straight afterwards.
    static void wheel(CDxfViewHelper* view, int delta)
    {
        const QPointF at(view->viewport()->rect().center());
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }

    static void mouse(CDxfViewHelper* view, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
    {
        // A move event names no button of its own; that the left one is held is told by `buttons`
        // alone. On release it is the other way round: the button is named and none is held any
        // more.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }

    /// Presses at `from`, moves by `step` `steps` times, and releases.
    static void drag(CDxfViewHelper* view, const QPoint& from, const QPoint& step, int steps)
    {
        mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Each position is counted from the start. From (200, 150) with step (-25, -10) and two
        // steps the moves go to (175, 140) and (150, 130), and the release happens at the last of
        // them.
        for (int i = 1; i <= steps; ++i)
            mouse(view, QEvent::MouseMove, from + step * i, Qt::LeftButton);
        mouse(view, QEvent::MouseButtonRelease, from + step * steps, Qt::NoButton);
    }

    static QPoint scroll(const CDxfViewHelper* view)
    {
        return QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    }

    /// The sheet's rectangle in the window.
    static QRect sheetInWindow(const CDxfViewHelper* view)
    {
        // The origin is given in the scrolled area, so taking the scroll position off it gives the
        // place in the window.
        return QRect(view->GetDrawingOrigin() - scroll(view), view->GetRenderer().GetDeviceSize());
    }

    // Null while the view has no builder. The cast only gives access to the processor; nothing is
    // changed through it.
    static const CJBSTransit* shownTransit(const CDxfViewHelper* view)
    {
        const CDxfSpecificConstructor* builder = view->GetRenderer().GetBuilder();
        return builder ? const_cast<CDxfSpecificConstructor*>(builder)->GetProcessor().GetTransit() : nullptr;
    }
};

TEST(DrawingViewScrollSizes, ExceedTheSheetByHalfAWindowAndHalfTheSheetEachSide)
{
    // The sheet is given first, then the window. Across, 2 * 400 + 1000 = 1800, and down, 2 * 300
    // + 600 = 1200; a page is a tenth of that and a line a hundredth.
    const CDxfViewHelper::ScrollSizes sizes = CDxfViewHelper::ComputeScrollSizes(QSize(400, 300), QSize(1000, 600));
    EXPECT_EQ(sizes.total, QSize(1800, 1200));
    EXPECT_EQ(sizes.page, QSize(180, 120));
    EXPECT_EQ(sizes.line, QSize(18, 12));
}

TEST_F(DrawingPages, TheSheetIsFittedCentredAndZoomsOnlyWithinItsLimits)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод К-17/2"), 6, 1);
    CKVXDxfSpecificView* view = showDrawing(transit);
    ASSERT_TRUE(view);
    ASSERT_EQ(shownTransit(view), transit);
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-drawing-page"));

    // Fitted: the whole sheet in the window, centred the way it is smaller; fitting again
    // changes nothing.
    const QRect client = view->viewport()->rect();
    QRect sheet = sheetInWindow(view);
    EXPECT_TRUE(client.contains(sheet)) << sheet.x() << ' ' << sheet.y() << ' ' << sheet.width();
    // A fitted sheet touches the window's size exactly in at least one direction.
    EXPECT_TRUE(sheet.width() == client.width() || sheet.height() == client.height());
    // One pixel is allowed because the halves of odd sizes are rounded.
    EXPECT_LE(std::abs(sheet.center().x() - client.center().x()), 1);
    // Kept for the low-memory check further down, where the view has to come back to exactly this
    // zoom.
    const double fitted = view->GetZoom();
    clickButton(CDxfSpecificView::FitCommand);
    EXPECT_EQ(view->GetZoom(), fitted);
    EXPECT_EQ(sheetInWindow(view), sheet);

    // The scroll area: twice the sheet beyond the window, pages of a tenth, lines of a
    // hundredth.
    const QSize drawn = view->GetRenderer().GetDeviceSize();
    // A scroll bar's range is the scroll area less the window, (2 * sheet + window) - window,
    // which leaves twice the sheet.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 2 * drawn.width());
    EXPECT_EQ(view->verticalScrollBar()->pageStep(), (2 * drawn.height() + client.height()) / 10);

    // The wheel: whole notches of 0.1, never beyond 5.0 or below 0.2, never a scroll.
    struct Case {
        int delta;
        double zoom;
    };
    // The cases build on one another. The first adds 5.0 and is held at 5.0 whatever the fitted
    // zoom was. Five notches down give 4.5, ten up are held at 5.0, and forty down give 1.0. Half
    // a notch changes nothing, two notches give 1.2, and fifty down stop at 0.2.
    const Case cases[] = { { 120 * 50, 5.0 }, { -120 * 5, 4.5 }, { 120 * 10, 5.0 }, { -120 * 40, 1.0 },
        { 60, 1.0 }, { 240, 1.2 }, { -120 * 50, 0.2 }, { -60, 0.2 } };
    for (const Case& c : cases) {
        wheel(view, c.delta);
        EXPECT_NEAR(view->GetZoom(), c.zoom, 1e-9) << c.delta;
    }

    // A picture the memory cannot hold (memory for twice the fitted one): the user is told
    // and the sheet is fitted again.
    const QSize fittedPicture = view->GetRenderer().GetNeededSize();
    // Computed in 64 bits, since the product of two picture sizes can outgrow an int.
    const qint64 memory = qint64(fittedPicture.width()) * fittedPicture.height() * 3 * 2;
    view->GetRenderer().SetMemoryProbe([memory] { return memory; });
    // Fifty notches up bring the zoom to its upper limit, whose picture needs more than the probe
    // reports.
    wheel(view, 120 * 50);
    prompts.answerMessage(MessageService::Answer::Ok);
    // repaint() paints at once where update() would only queue it. Events still pending are
    // handled next, and the second repaint lets the fitted sheet be drawn before its image is
    // checked.
    view->viewport()->repaint();
    QCoreApplication::processEvents();
    view->viewport()->repaint();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0).text, StringTable::text(11514));
    EXPECT_EQ(prompts.messages().at(0).icon, MessageService::Icon::Stop);
    EXPECT_EQ(view->GetZoom(), fitted);
    EXPECT_FALSE(view->GetRenderer().GetImage().isNull());
    // Memory unknown: every picture is tried.
    view->GetRenderer().SetMemoryProbe([] { return qint64(-1); });
    // Brings the zoom down to 0.2, a known start for the zoom mode: eight notches up from there
    // make 1.0.
    wheel(view, -120 * 50);

    // The zoom mode: moving down shrinks, 300 pixels a unit, the zoom held at 0.2.
    clickButton(CDxfSpecificView::ZoomCommand);
    EXPECT_EQ(view->GetMouseMode(), int(CDxfSpecificView::ZoomCommand));
    wheel(view, 120 * 8);
    ASSERT_NEAR(view->GetZoom(), 1.0, 1e-9);
    // Six moves of 100 pixels are 600 / 300 = 2 units down from 1.0, which the lower limit holds
    // at 0.2.
    drag(view, QPoint(40, 20), QPoint(0, 100), 6);
    EXPECT_NEAR(view->GetZoom(), 0.2, 1e-9);
    // Five moves of 60 pixels upwards are one whole unit, so 0.2 becomes 1.2.
    drag(view, QPoint(40, 320), QPoint(0, -60), 5);
    EXPECT_NEAR(view->GetZoom(), 1.2, 1e-9);

    // The drag mode moves the sheet with the mouse; a press on the window's left edge
    // starts no drag.
    clickButton(CDxfSpecificView::DragCommand);
    EXPECT_EQ(view->GetMouseMode(), int(CDxfSpecificView::DragCommand));
    const QPoint before = scroll(view);
    drag(view, QPoint(200, 150), QPoint(-25, -10), 2);
    // The mouse went 50 left and 20 up. For the sheet to follow it, the scroll position has to
    // grow by the same amounts.
    EXPECT_EQ(scroll(view), before + QPoint(50, 20));
    drag(view, QPoint(0, 150), QPoint(-25, -10), 2);
    // The same movement from x = 0 leaves the position where the first drag had put it.
    EXPECT_EQ(scroll(view), before + QPoint(50, 20));
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-drawing-zoomed"));
}

TEST_F(DrawingPages, TheSheetShowsItsPackingPlanTableAndNotesOnTheBlackPageAndKeepsItsFrame)
{
    // The last argument has the modules placed in the frame; the packing plan has contents to draw
    // only then, as the check on the sealed objects confirms.
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Проход П-3 (кабельный)"), 9, 2, QStringLiteral("VA"), true);
    ASSERT_TRUE(transit);
    ASSERT_GT(transit->GetSealedObjects().GetCount(), 0);
    CKVXDxfSpecificView* view = showDrawing(transit);
    ASSERT_TRUE(view);
    // The picture is read directly below, so it is painted now and not at the next paint event.
    view->viewport()->repaint();
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-drawing-contents"));
    const QImage& picture = view->GetRenderer().GetImage();
    ASSERT_FALSE(picture.isNull());
    auto* builder = const_cast<CDxfSpecificConstructor*>(view->GetRenderer().GetBuilder());
    CVGPGraphic& drawing = *builder->GetProcessor().GetGraphic();

    // The pixels of what each layer holds are not all the black of the page.
    for (const char* layer : { "PACKING_PLAN", "PACKING_PLAN_TEXT", "SPEC_TABLE_LAYER", "NOTES_LAYER" }) {
        // Grows over the boxes of all entities on the layer, so it spans the layer's whole
        // contents. It stays invalid for an empty layer, which the assertion catches.
        RBoundingBox box;
        for (int id : drawing.QueryLayerEntities(drawing.GetLayerId(layer), false))
            box.ExtendBy(drawing.QueryEntityDirect(id)->getBoundingBox(false));
        ASSERT_TRUE(box.IsValid()) << layer;
        const RVector low = builder->ModelToScreen(box.GetMinimum().GetX(), box.GetMinimum().GetY());
        const RVector high = builder->ModelToScreen(box.GetMaximum().GetX(), box.GetMaximum().GetY());
        // Drawing coordinates grow upwards and pixels downwards, so the top edge comes from the
        // highest y. Cutting the region to the picture keeps the pixel reads below within bounds.
        const QRect region = QRect(QPoint(int(low.GetX()), int(high.GetY())), QPoint(int(high.GetX()), int(low.GetY())))
                                 .intersected(picture.rect());
        int lit = 0;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                lit += picture.pixelColor(x, y).lightness() > 100 ? 1 : 0;
        // More than width plus height must be lit. In a region of 100 by 40 pixels that is over
        // 140, more than one line across and one line down would give.
        EXPECT_GT(lit, region.width() + region.height()) << layer;
    }

    // The frame's top and right edges run unbroken into its top right corner: the inner
    // frame's top line is the second lit row down a column at a quarter of the sheet.
    const QSize sheet = view->GetRenderer().GetDeviceSize();
    const auto lit = [&](int x, int y) { return picture.pixelColor(x, y).lightness() > 100; };
    int top = -1;
    int crossings = 0;
    // A crossing is a lit pixel below a dark one, so a line several pixels thick counts once. The
    // scan starts at row 1 because it looks at the row above, and `top` stays -1 when a quarter of
    // the sheet has fewer than two lines.
    for (int y = 1; y < sheet.height() / 4 && top < 0; ++y) {
        if (lit(sheet.width() / 4, y) && !lit(sheet.width() / 4, y - 1) && ++crossings == 2)
            top = y;
    }
    ASSERT_GT(top, 0);
    int right = sheet.width() / 4;
    // Follows the line to the right and accepts the neighbouring rows too, so a shift of one pixel
    // does not count as a gap. `top` is at least 1 here, so the row above exists.
    while (right + 1 < sheet.width() - 2 && (lit(right + 1, top) || lit(right + 1, top + 1) || lit(right + 1, top - 1)))
        ++right;
    // On a sheet 1000 pixels wide the line has to run past pixel 900.
    EXPECT_GT(right, sheet.width() * 9 / 10) << "the frame's top line ends at " << right << " of " << sheet.width();
    int down = top;
    // Goes down from where the top line ended, looking also one column to the left. The run breaks
    // at the first row in which both pixels are dark.
    while (down + 1 < sheet.height() && (lit(right, down + 1) || lit(right - 1, down + 1)))
        ++down;
    EXPECT_GT(down, top + sheet.height() / 2) << "the frame's right line ends at " << down;
}

TEST_F(DrawingPages, TheDrawingsPagePagesThroughTheTransitsAndStaysInRangeWhenTransitsGo)
{
    CJBSTransit* transits[] = { addDrawnTransit(QStringLiteral("Ввод 1"), 3, 0),
        addDrawnTransit(QStringLiteral("Ввод 2а"), 5, 2), addDrawnTransit(QStringLiteral("Ввод 3-Б"), 7, 4) };
    CDxfDrawingsView* view = showDrawings();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetPageCount(), 3);
    EXPECT_EQ(shownTransit(view), transits[0]);
    EXPECT_FALSE(isButtonEnabled(CDxfDrawingsView::PreviousPageCommand));
    // Pages count from zero, so two clicks lead from page 0 to page 2, the last of three.
    for (int page = 1; page < 3; ++page) {
        clickButton(CDxfDrawingsView::NextPageCommand);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->GetCurrentPage(), page);
        EXPECT_EQ(shownTransit(view), transits[page]);
    }
    EXPECT_FALSE(isButtonEnabled(CDxfDrawingsView::NextPageCommand));
    EXPECT_TRUE(isButtonEnabled(CDxfDrawingsView::PreviousPageCommand));
    saveUiSnapshot(&mainWindow(), QStringLiteral("drawings-page"));

    // The third transit goes while its page was the one shown: the page comes back to the
    // last transit.
    clickProjectNode();
    // Removed only after the project node was clicked, so the drawings page is not the one shown
    // while its transit goes.
    ASSERT_TRUE(document->RemoveTransit(transits[2]));
    document->RefreshProjectTree(false);
    // The same view object returns, and the page it was left on was 2. With two transits remaining
    // the last valid page is 1.
    ASSERT_EQ(showDrawings(), view);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetPageCount(), 2);
    EXPECT_EQ(view->GetCurrentPage(), 1);
    EXPECT_EQ(shownTransit(view), transits[1]);
    EXPECT_FALSE(isButtonEnabled(CDxfDrawingsView::NextPageCommand));
}

TEST(DrawingsSaveProgress, ReachesAHundredAtTheLastTransitAndNeverPassesIt)
{
    // The position is the finished share in percent, rounded up. For three transits 33.3, 66.7 and
    // 100 become 34, 67 and 100; for seven the first is 14.3, which gives 15.
    const struct {
        int count;
        std::vector<int> positions;
    } cases[] = { { 3, { 34, 67, 100 } }, { 7, { 15, 29, 43, 58, 72, 86, 100 } },
        { 11, { 10, 19, 28, 37, 46, 55, 64, 73, 82, 91, 100 } }, { 1, { 100 } } };
    for (const auto& c : cases) {
        std::vector<int> positions;
        for (int i = 0; i < c.count; ++i)
            positions.push_back(CDxfDrawingsView::SavePosition(i, c.count));
        EXPECT_EQ(positions, c.positions) << c.count;
    }
}

TEST(DrawingSaveNames, ProposeTheNameWithoutForbiddenCharactersAndEndInDxf)
{
    // Each forbidden character gets its own underscore: the slash and the colon one each, and the
    // seven characters after the space seven.
    EXPECT_EQ(CSaveDxfDialog(QStringLiteral("Ввод A/B:1 *\\\"?<>|")).GetFileName(),
        QStringLiteral("Ввод A_B_1 _______.dxf"));
    const struct {
        // The ending is matched whatever its case and is then left as typed. It needs its dot, so
        // "dxf" becomes "dxf.dxf", and a similar ending such as ".dx" is kept and added to.
        const char* chosen;
        const char* saved;
    } cases[] = { { "/tmp/Проект", "/tmp/Проект.dxf" }, { "/tmp/a.DXF", "/tmp/a.DXF" }, { "/tmp/a.Dxf", "/tmp/a.Dxf" },
        { "/tmp/a.dx", "/tmp/a.dx.dxf" }, { "dxf", "dxf.dxf" }, { ".dxf", ".dxf" } };
    for (const auto& c : cases)
        EXPECT_EQ(CSaveDxfDialog::WithDxfExtension(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved)) << c.chosen;
}

TEST_F(DrawingPages, TheDrawingsOfEveryTransitAreSavedStackedIntoOneFile)
{
    CJBSTransit* transits[] = { addDrawnTransit(QStringLiteral("Ввод 1"), 3, 0),
        addDrawnTransit(QStringLiteral("Ввод 2а"), 5, 2), addDrawnTransit(QStringLiteral("Ввод 3-Б"), 7, 4) };
    // The colon in the project's name cannot stand in a file name; the proposal checked below has
    // an underscore in its place.
    project->SetName(QStringLiteral("Цех №4: кабели"));
    CDxfDrawingsView* view = showDrawings();
    ASSERT_TRUE(view);
    QTemporaryDir folder;

    // Each transit alone, as its own page saves it.
    std::map<std::string, int> singles;
    for (int i = 0; i < 3; ++i) {
        // Showing a transit's own page leaves the page of all drawings, which is why that one is
        // opened again after the loop.
        CKVXDxfSpecificView* single = showDrawing(transits[i]);
        ASSERT_TRUE(single);
        const QString path = folder.filePath(QStringLiteral("ввод-%1.dxf").arg(i));
        prompts.answerSaveFile(path);
        saveSheetFromMenu(*single);
        ASSERT_TRUE(QFileInfo::exists(path));
        // The counts of the three files are added up by key, to be compared with the counts of the
        // single stacked file.
        for (const auto& [key, count] : readBack(path))
            singles[key] += count;
    }
    EXPECT_EQ(prompts.fileChoices().at(1).fileName, QStringLiteral("Ввод 2а.dxf"));

    view = showDrawings();
    ASSERT_TRUE(view);
    auto* bar = view->GetProgressDialog().findChild<QProgressBar*>(QStringLiteral("14085"));
    ASSERT_TRUE(bar);
    // Attached before the save starts, so no step of the progress bar is missed.
    QSignalSpy positions(bar, &QProgressBar::valueChanged);
    // The name is given without an ending; the file is then looked for with ".dxf" added.
    prompts.answerSaveFile(folder.filePath(QStringLiteral("все вводы")));
    clickButton(CDxfDrawingsView::SaveCommand);
    EXPECT_EQ(prompts.fileChoices().last().fileName, QStringLiteral("Цех №4_ кабели.dxf"));
    const QString saved = folder.filePath(QStringLiteral("все вводы.dxf"));
    ASSERT_TRUE(QFileInfo::exists(saved));
    QList<int> reached;
    for (const QList<QVariant>& change : positions)
        reached << change.at(0).toInt();
    // Whatever the bar reported before the first transit was done, such as a reset, is cut off;
    // from 34 on the values must be exactly these.
    EXPECT_EQ(reached.mid(reached.indexOf(34)), (QList<int> { 34, 67, 100 }));
    // The file holds the three sheets: every entity of each transit's own file.
    const std::map<std::string, int> stacked = readBack(saved);
    // An empty result means that the reader could not run, not that the drawing is empty. The
    // comparison cannot be made then, so the test is skipped.
    if (stacked.empty())
        GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
    EXPECT_EQ(stacked, singles);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(DrawingPages, SavedDrawingsNeedNoRepairAndTheirLayersAreWrittenWithoutComplaint)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 1"), 5, 2);
    addDrawnTransit(QStringLiteral("Ввод 2"), 3, 0);
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("ввод.dxf"));
    const QString stacked = folder.filePath(QStringLiteral("все вводы.dxf"));
    // The DXF library tells of a layer colour it had to change on the error stream.
    std::ostringstream complaints;
    // Swaps the stream's buffer and keeps the old one. Up to the point where it is put back
    // nothing may return early, because the stream would be left pointing at a local buffer. That
    // is why the pages are tested with `if` here and asserted only afterwards.
    std::streambuf* const errors = std::cerr.rdbuf(complaints.rdbuf());
    CKVXDxfSpecificView* single = showDrawing(transit);
    if (single) {
        prompts.answerSaveFile(sheet);
        saveSheetFromMenu(*single);
    }
    CDxfDrawingsView* all = showDrawings();
    if (all) {
        prompts.answerSaveFile(stacked);
        clickButton(CDxfDrawingsView::SaveCommand);
    }
    // Put back before the first assertion that can end the test.
    std::cerr.rdbuf(errors);
    ASSERT_TRUE(single && all);
    EXPECT_EQ(complaints.str(), "");
    EXPECT_TRUE(prompts.messages().isEmpty());

    // Every object's owner is the object that holds it: an independent reader repairs nothing.
    for (const QString& path : { sheet, stacked }) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFileInfo::exists(path));
        bool available = false;
        const std::vector<std::string> findings = auditFindings(path, available);
        // With no reader available an empty list of findings would prove nothing, so the test is
        // skipped instead of passed.
        if (!available)
            GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
        EXPECT_EQ(findings, std::vector<std::string>());
    }
}

TEST_F(DrawingPages, ACancelledSaveWritesNothingAndAFailedOneIsReported)
{
    addDrawnTransit(QStringLiteral("Ввод 1"), 3, 0);
    addDrawnTransit(QStringLiteral("Ввод 2"), 4, 1);
    CDxfDrawingsView* view = showDrawings();
    ASSERT_TRUE(view);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("отменено.dxf"));
    {
        ScriptedDialogs dialogs;
        // Registered before the save is clicked, because the progress dialog holds up that click
        // until it closes. The handler runs while the dialog is open.
        dialogs.handleNext<CCoolProgressDlg>([](CCoolProgressDlg& progress) {
            // Cancelled as soon as it shows: the worker stops before the first transit.
            QTest::mouseClick(progress.findChild<QPushButton*>(), Qt::LeftButton);
            // Handles events while waiting, which lets the worker notice the cancel and the dialog
            // close.
            EXPECT_TRUE(QTest::qWaitFor([&progress] { return !progress.isVisible(); }));
            // The label still being empty shows that no transit had been begun.
            EXPECT_TRUE(progress.findChild<QLabel*>(QStringLiteral("40049"))->text().isEmpty());
        });
        prompts.answerSaveFile(path);
        clickButton(CDxfDrawingsView::SaveCommand);
        // The expectations in the handler count only if it ran, so the run itself is checked as
        // well.
        EXPECT_EQ(dialogs.runs(), 1);
    }
    // Nothing at all: neither the file nor the parts begun for it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(prompts.messages().isEmpty());

    // A folder that does not exist: the user is told.
    const QString nowhere = folder.filePath(QStringLiteral("нет/чертежи.dxf"));
    // The parent folder of this path was not created, so the file cannot be opened for writing.
    prompts.answerSaveFile(nowhere);
    prompts.answerMessage(MessageService::Answer::Ok);
    clickButton(CDxfDrawingsView::SaveCommand);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().at(0).text.contains(nowhere));
    EXPECT_EQ(prompts.messages().at(0).icon, MessageService::Icon::Stop);

    // Cancelling the file chooser does nothing.
    prompts.answerSaveFile(QString());
    clickButton(CDxfDrawingsView::SaveCommand);
    EXPECT_EQ(prompts.messages().size(), 1);
}

TEST_F(DrawingPages, ADrawingWhoseSheetFrameCannotBeReadIsNotSavedAndTheFrameIsNamed)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 5/Щ"), 4, 3);
    addDrawnTransit(QStringLiteral("Ввод 6"), 3, 1);
    // The sheet frames that the program folder holds, found before the shipped ones, are
    // empty files, which are no drawings.
    const QDir frames(programFolder() + QStringLiteral("drawing_frames"));
    for (const QString& name : frames.entryList({ QStringLiteral("*.dxf") }, QDir::Files)) {
        QFile frame(frames.filePath(name));
        // Opening with Truncate is enough to empty the file; it closes at the end of each round.
        ASSERT_TRUE(frame.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    QTemporaryDir folder;

    CKVXDxfSpecificView* single = showDrawing(transit);
    ASSERT_TRUE(single);
    const QString one = folder.filePath(QStringLiteral("ввод.dxf"));
    prompts.answerSaveFile(one);
    // The save from the single page brings one message and the save of all drawings another, so
    // one answer is queued before each.
    prompts.answerMessage(MessageService::Answer::Ok);
    saveSheetFromMenu(*single);

    CDxfDrawingsView* view = showDrawings();
    ASSERT_TRUE(view);
    const QString all = folder.filePath(QStringLiteral("все.dxf"));
    prompts.answerSaveFile(all);
    prompts.answerMessage(MessageService::Answer::Ok);
    clickButton(CDxfDrawingsView::SaveCommand);

    EXPECT_FALSE(QFileInfo::exists(one));
    EXPECT_FALSE(QFileInfo::exists(all));
    ASSERT_EQ(prompts.messages().size(), 2);
    for (const auto& message : prompts.messages()) {
        // Only the part before the first colon is compared, so the check does not depend on the
        // details that follow. The frame's folder is looked for separately.
        EXPECT_TRUE(message.text.startsWith(StringTable::text(35032).section(QLatin1Char(':'), 0, 0))) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(QStringLiteral("drawing_frames/"))) << message.text.toStdString();
        EXPECT_EQ(message.icon, MessageService::Icon::Stop);
    }
}

TEST_F(DrawingPages, ASheetFrameWhoseBlocksWouldExpandBeyondTheBoundIsToldOfAndNotDrawn)
{
    // A few kilobytes whose block k inserts block k - 1 four times, 12 deep: 4^11 lines drawn.
    const QStringList frames = app->GetDxfFileList().GetNames();
    ASSERT_GE(frames.size(), 2);
    const QString hostile = frames.at(0);
    {
        // The block around it closes the file, so its whole text is on disk before a sheet reads
        // it.
        QFile file(programFolder() + QStringLiteral("drawing_frames/") + hostile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream dxf(&file);
        dxf << "0\nSECTION\n2\nBLOCKS\n";
        // Block N0 holds one line and each later block inserts the one before it four times. N1
        // thus draws 4 lines, N2 16, and N11, which the entities section inserts once, 4194304.
        // That is over the bound of 1000000 named in the message.
        for (int k = 0; k < 12; ++k) {
            dxf << "0\nBLOCK\n8\n0\n2\nN" << k << "\n70\n0\n10\n0\n20\n0\n";
            if (k == 0)
                dxf << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n40\n21\n25\n";
            // The condition on k is part of the loop, so N0 gets no insert; it has no block before
            // it to refer to.
            for (int i = 0; k > 0 && i < 4; ++i)
                dxf << "0\nINSERT\n8\n0\n2\nN" << k - 1 << "\n10\n" << i * 45 << "\n20\n0\n";
            dxf << "0\nENDBLK\n";
        }
        dxf << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nN11\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
    }
    const QString reason = StringTable::text(35034).arg(1000000);
    const auto toldOfHostile = [&](const ScriptedPrompts::Message& message) {
        EXPECT_TRUE(message.text.contains(QStringLiteral("drawing_frames/") + hostile)) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(reason)) << message.text.toStdString();
        EXPECT_EQ(message.icon, MessageService::Icon::Stop);
    };
    CJBSTransit* first = addDrawnTransit(QStringLiteral("Ввод 8/Б"), 4, 2);
    CJBSTransit* second = addDrawnTransit(QStringLiteral("Ввод 9"), 3, 1);
    ASSERT_TRUE(first && second);
    for (CJBSTransit* transit : { first, second })
        transit->GetUIConfig().SetFrameBorder(hostile);

    // Each sheet page tells it once, however often its sheet is built, and draws none of it.
    prompts.answerMessage(MessageService::Answer::Ok);
    prompts.answerMessage(MessageService::Answer::Ok);
    CKVXDxfSpecificView* view = showDrawing(first);
    ASSERT_TRUE(view);
    auto* builder = const_cast<CDxfSpecificConstructor*>(view->GetRenderer().GetBuilder());
    // An invalid box means that the frame's drawing has no extent: no part of it was kept.
    EXPECT_FALSE(builder->GetProcessor().GetSheetFrame().GetGraphic()->GetBoundingBox(true, false).IsValid());
    ASSERT_TRUE(showDrawing(second));
    // This is the third showing but only two answers were queued and two messages are expected,
    // one for each transit.
    ASSERT_EQ(showDrawing(first), view);
    ASSERT_EQ(prompts.messages().size(), 2);
    for (const auto& message : prompts.messages())
        toldOfHostile(message);

    // The options page's preview tells it whenever it shows that frame, and shows nothing;
    // another frame is shown as ever.
    prompts.answerMessage(MessageService::Answer::Ok);
    prompts.answerMessage(MessageService::Answer::Ok);
    clickNode(ProjectTreeNodes::TransitDocumentationNode, second);
    auto* form = findView<CDocDxfFrameForm>();
    ASSERT_TRUE(form);
    auto* frameBox = control<QComboBox>(form, CDocDxfFrameForm::FrameCombo);
    ASSERT_TRUE(frameBox);
    const CVGPGraphic& preview = form->GetPreview()->m_drawing;
    EXPECT_TRUE(preview.QueryAllEntities(false, true, 0).empty());
    ASSERT_TRUE(UserActions::chooseComboItem(frameBox, frames.at(1)));
    EXPECT_FALSE(preview.QueryAllEntities(false, true, 0).empty());
    ASSERT_TRUE(UserActions::chooseComboItem(frameBox, hostile));
    EXPECT_TRUE(preview.QueryAllEntities(false, true, 0).empty());
    // Two messages from the sheet pages and two from the preview; choosing the readable frame in
    // between added none.
    ASSERT_EQ(prompts.messages().size(), 4);
    toldOfHostile(prompts.messages().at(2));
    toldOfHostile(prompts.messages().at(3));

    // The sheet of a readable frame is drawn; nothing more is told.
    first->GetUIConfig().SetFrameBorder(frames.at(1));
    view = showDrawing(first);
    ASSERT_TRUE(view);
    // Taken from the view again, so the check does not lean on the pointer from before the sheet
    // was built anew.
    builder = const_cast<CDxfSpecificConstructor*>(view->GetRenderer().GetBuilder());
    EXPECT_TRUE(builder->GetProcessor().GetSheetFrame().GetGraphic()->GetBoundingBox(true, false).IsValid());
    EXPECT_EQ(prompts.messages().size(), 4);
}

TEST_F(DrawingPages, ASheetFrameCutShortIsToldOfAndTheDrawingBuiltOnItIsNotSaved)
{
    // The shipped frame cut in the middle, as a copy broken off or a full disk leaves it.
    const QStringList frames = app->GetDxfFileList().GetNames();
    ASSERT_FALSE(frames.isEmpty());
    const QString cut = frames.at(0);
    {
        QFile file(programFolder() + QStringLiteral("drawing_frames/") + cut);
        // Opened without Truncate, so the contents stay and the resize below removes only the
        // second half.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Makes sure that the half left over is still a sizeable piece of a drawing and not an
        // almost empty file.
        ASSERT_GT(file.size(), 4096);
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 12/К"), 5, 2);
    ASSERT_TRUE(transit);
    transit->GetUIConfig().SetFrameBorder(cut);

    prompts.answerMessage(MessageService::Answer::Ok);
    CKVXDxfSpecificView* view = showDrawing(transit);
    ASSERT_TRUE(view);
    ASSERT_EQ(prompts.messages().size(), 1);
    const auto& told = prompts.messages().at(0);
    EXPECT_TRUE(told.text.contains(QStringLiteral("drawing_frames/") + cut)) << told.text.toStdString();
    // Compared up to the first '%', where the text's first placeholder stands; the file name and
    // the reason are looked for separately.
    EXPECT_TRUE(told.text.startsWith(StringTable::text(35035).section(QLatin1Char('%'), 0, 0))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(StringTable::text(35036))) << told.text.toStdString();
    EXPECT_EQ(told.icon, MessageService::Icon::Stop);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ввод 12.dxf"));
    prompts.answerSaveFile(path);
    // A second answer, for the refusal to save. The first was used up when the page was shown.
    prompts.answerMessage(MessageService::Answer::Ok);
    saveSheetFromMenu(*view);
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(prompts.messages().size(), 2);
    const auto& refused = prompts.messages().at(1);
    EXPECT_TRUE(refused.text.startsWith(StringTable::text(35032).section(QLatin1Char(':'), 0, 0))) << refused.text.toStdString();
    EXPECT_TRUE(refused.text.contains(QStringLiteral("drawing_frames/") + cut)) << refused.text.toStdString();
}

TEST_F(DrawingPages, TheDrawingsArePrintedOneTransitAPageOnTheFormatChosen)
{
    const QString missing = PdfPages::toolsMissing();
    // Without these tools the printed file cannot be examined, so the test ends before any transit
    // is made.
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    addDrawnTransit(QStringLiteral("Ввод 1"), 3, 0);
    addDrawnTransit(QStringLiteral("Ввод 2"), 6, 3);
    CDxfDrawingsView* view = showDrawings();
    ASSERT_TRUE(view);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("чертежи.pdf"));
    // Filled in by the handler and read after the dialogs are gone, so it is declared outside
    // their scope.
    std::shared_ptr<bool> printerDialogShown;
    {
        ScriptedDialogs dialogs;
        dialogs.handleNext<CDxfPrintDialog>([&](CDxfPrintDialog& options) {
            // The drawings page starts with the fit ticked and A4 upright chosen, which goes
            // against the turned sheet.
            auto* fit = options.findChild<QCheckBox*>(QStringLiteral("11525"));
            auto* formats = options.findChild<QComboBox*>(QStringLiteral("11519"));
            ASSERT_TRUE(fit && formats);
            EXPECT_TRUE(fit->isChecked());
            EXPECT_TRUE(formats->isEnabled());
            EXPECT_EQ(formats->count(), 10);
            EXPECT_EQ(options.GetSelectedFormat(), 0);
            EXPECT_EQ(formats->palette().color(QPalette::Text), QColor(255, 0, 0));
            saveUiSnapshot(&options, QStringLiteral("drawing-print-options"));
            // Index 3 is the turned A3, 420 by 297 mm. The red text warned that the format went
            // against the sheet, so it has to lose that colour here.
            formats->setCurrentIndex(3);
            EXPECT_EQ(options.GetSelectedSize(), QSizeF(420, 297));
            EXPECT_NE(formats->palette().color(QPalette::Text), QColor(255, 0, 0));
            // The printer's own dialog comes next: print into a file.
            printerDialogShown = printNextIntoFile(pdf);
            // Accepting leads on to the printer's dialog, so the answer for that one had to be
            // prepared first.
            options.accept();
        });
        clickButton(CDxfDrawingsView::PrintCommand);
    }
    // The pointer is tested before the flag: it is still null if the options dialog's handler
    // never reached the line that sets it.
    ASSERT_TRUE(printerDialogShown && *printerDialogShown);
    ASSERT_EQ(PdfPages::pageCount(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        const QImage picture = PdfPages::render(pdf, page, 40);
        ASSERT_FALSE(picture.isNull());
        // A3 turned: 420 x 297 mm at 40 dots an inch.
        EXPECT_NEAR(picture.width(), 661, 2);
        // 297 / 25.4 * 40 is 467.7 and 420 / 25.4 * 40 is 661.4; two pixels are allowed for
        // rounding.
        EXPECT_NEAR(picture.height(), 468, 2);
        int ink = 0;
        // The outer tenth on each side is left out, so marks close to the paper's edge do not
        // count as the drawing.
        for (int y = picture.height() / 10; y < picture.height() * 9 / 10; ++y) {
            for (int x = picture.width() / 10; x < picture.width() * 9 / 10; ++x)
                ink += qGray(picture.pixel(x, y)) < 128;
        }
        EXPECT_GT(ink, 500) << page;
        if (page == 1)
            picture.save(folder.filePath(QStringLiteral("page.png")));
    }
}

} // namespace

// A transit without a frame has no drawing: its page says why on the black window, and
// neither save writes a file without drawing in it.
TEST_F(DrawingPages, ATransitWithoutFrameSaysWhyItHasNoDrawingAndNothingEmptyIsSaved)
{
    // Made without the fixture's helper, which would choose a frame; it gets only a name and one
    // cable.
    CJBSTransit* bare = document->CreateNewTransit();
    ASSERT_TRUE(bare);
    bare->SetName(QStringLiteral("Ввод 8 (без рамы)"));
    CJBSProjectCablePipe* cable = project->NewCablePipe();
    cable->SetDiameter(17.4);
    bare->AddCablePipe(cable);
    document->RefreshProjectTree(false);
    ASSERT_FALSE(bare->IsFrameComplete());

    CKVXDxfSpecificView* view = showDrawing(bare);
    ASSERT_TRUE(view);
    const QString reason = StringTable::text(40250);
    EXPECT_EQ(view->GetNoDrawingText(), reason);
    // grab() renders the viewport into a picture, so the text is checked as it would appear on
    // screen.
    const QImage shown = view->viewport()->grab().toImage();
    saveUiSnapshot(view->window(), QStringLiteral("drawing-without-frame"));
    // The words stand in light strokes in the middle of the black window.
    const QRect middle(0, shown.height() / 3, shown.width(), shown.height() / 3);
    int light = 0;
    int lightOutside = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Light pixels are counted apart for the middle third and the rest: the words must
            // stand in the first, and one light pixel in the second already fails.
            if (qGray(shown.pixel(x, y)) > 128)
                ++(middle.contains(x, y) ? light : lightOutside);
        }
    }
    EXPECT_GT(light, 200) << "no words on the page";
    EXPECT_EQ(lightOutside, 0);

    QTemporaryDir folder;
    // Choosers asked for so far. The number must not change below, since a save with nothing to
    // draw has to stop before asking for a file.
    const int chosen = int(prompts.fileChoices().size());
    prompts.answerMessage(MessageService::Answer::Ok);
    saveSheetFromMenu(*view);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().at(0).text.startsWith(reason));
    EXPECT_EQ(prompts.fileChoices().size(), chosen) << "a file was asked for a drawing of nothing";

    // The page of every drawing: no transit has one, so nothing is saved either.
    CDxfDrawingsView* all = showDrawings();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->GetNoDrawingText(), reason);
    prompts.answerMessage(MessageService::Answer::Ok);
    clickButton(CDxfDrawingsView::SaveCommand);
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().at(1).text, StringTable::text(40253));
    EXPECT_EQ(prompts.fileChoices().size(), chosen);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // A transit with a frame shows its sheet and no words.
    CJBSTransit* framed = addDrawnTransit(QStringLiteral("Ввод 9"), 3, 0);
    // Checks the other direction in the same window: once a transit with a frame is shown, the
    // reason given for the bare one must be gone.
    EXPECT_TRUE(showDrawing(framed)->GetNoDrawingText().isEmpty());
}

// Each page shows the menu it brings, and a page without one the project's: the menu of a page
// left behind never stays.
TEST_F(DrawingPages, APagesMenuLeavesWithItsPage)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 6-Э, щитовая"), 5, 1, QStringLiteral("VA"), true);
    ASSERT_TRUE(transit);
    const QStringList pageMenus { QStringLiteral("Спецификация"), QStringLiteral("Чертеж"), QStringLiteral("Чертежи"),
        QStringLiteral("План размещения") };
    const auto shownPageMenus = [&] {
        QStringList shown;
        // Reads the whole menu bar and keeps only the four menus that belong to pages, so menus
        // that are there anyway do not disturb the comparison.
        for (const QString& text : UserActions::menuBarTexts(mainWindow())) {
            if (pageMenus.contains(text))
                shown << text;
        }
        return shown;
    };
    using namespace ProjectTreeNodes;
    // A step names a page that brings a menu and the page clicked after it, which brings none. The
    // object is needed besides the node type, since some nodes belong to the transit and others to
    // the project.
    const struct {
        int page;
        const CJBSObject* pageObject;
        const char* menu;
        int next;
        const CJBSObject* nextObject;
    } steps[] = {
        { TransitSpecificationNode, transit, "Спецификация", TransitCablesNode, transit },
        { TransitDrawingNode, transit, "Чертеж", InstallationNode, transit },
        { TransitSpecificationNode, transit, "Спецификация", GroupsNode, project },
        { AllDrawingsNode, project, "Чертежи", ComponentsNode, transit },
        { ProjectSpecificationNode, project, "Спецификация", TransitNode, transit },
        { TransitDrawingNode, transit, "Чертеж", ProjectCablesNode, project },
        { TransitSpecificationNode, transit, "Спецификация", ProjectNode, project },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QStringLiteral("%1, then node %2").arg(QString::fromUtf8(step.menu)).arg(step.next).toStdString());
        clickNode(step.page, step.pageObject);
        // The whole list is compared, so a menu left from an earlier step would show up as a
        // second entry.
        EXPECT_EQ(shownPageMenus(), QStringList { QString::fromUtf8(step.menu) });
        clickNode(step.next, step.nextObject);
        EXPECT_EQ(shownPageMenus(), QStringList());
        // An empty list alone would also fit a bar that lost its menus, so the project's own menu
        // is looked for too.
        EXPECT_TRUE(UserActions::menuBarTexts(mainWindow()).contains(QStringLiteral("Текущий проект")));
    }
}
