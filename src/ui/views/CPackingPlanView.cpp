/*
 * Shows a transit's packing plan and lets the user edit it with the mouse, menus and commands.
 * `LoadFromModel` feeds the transit to the plan rules, the screen and printing sheets and the
 * cursor; the cursor then holds the selected or waiting objects and their outlines. The mode
 * decides what a click means: in drag mode it selects and moves, in a placement mode it commits
 * the waiting objects and posts the next choice. Handlers refresh the sheet's mapping before
 * converting pointer positions, and point the plan rules at the current transit before using them.
 * Edits end in `SetModifiedAndRefresh`, usually after the module menus were rebuilt.
 */
#include "ui/views/CPackingPlanView.h"

#include "fw/CCmdUI.h"
#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"
#include "fw/CWaitCursor.h"
#include "fw/CommandIds.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CStayplateLayout.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CTransitForm.h"
#include "ui/views/PrinterChoice.h"
#include "ui/views/ScreenResolution.h"

#include <QContextMenuEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Sorted from large to small, so a higher index means a smaller plan. The zoom commands and the
// search in `FitToWindow` rely on this order.
const double zoomFactors[CPackingPlanView::zoomCount] = { 1.1, 1.07, 1.05, 1.03, 1.0, 0.97, 0.95,
    0.92, 0.9, 0.87, 0.85, 0.83, 0.8, 0.77, 0.75, 0.72, 0.7, 0.67, 0.65, 0.62, 0.6, 0.57, 0.55,
    0.52, 0.5, 0.47, 0.45, 0.42, 0.4, 0.37, 0.35, 0.32, 0.3, 0.27, 0.25, 0.22, 0.2, 0.18, 0.15,
    0.12, 0.1 };
/// The index of 100 %: a fitted plan is never shown larger.
const int trueSizeIndex = 4;
const int dragMode = 10703;
// The placement modes 10704 to 10709 must stay consecutive: loops, the index into the filler menus
// and the choice of the status text all calculate with them.
const int singleModule = 10704;
const int moduleRows = 10705;
const int firstFillerMode = 10706;
const int lastFillerMode = 10709;
const int coverPlates = 10713;
const int firstAutoPlace = 10767;
const int lastAutoPlace = 10774;
const int removeFromPlan = 10721;
const int rotate = 10722;
const int specialComprUnit = 10764;
const int restoreSpecialPosition = 10765;
const int zoomPane = 10737;
/// The status text of the page while nothing is being placed.
const int planStatusText = 11789;

PlanRect times10(const PlanRect& rect)
{
    // The sheet's mapping works in tenths of a millimetre, the cursor's outlines in whole ones.
    return { rect.left * 10, rect.top * 10, rect.right * 10, rect.bottom * 10 };
}

} // namespace

double CPackingPlanView::ZoomFactor(int index)
{
    // An index outside the table takes the nearest end, so the result is a usable factor for any
    // argument.
    return zoomFactors[std::clamp(index, 0, zoomCount - 1)];
}

CPackingPlanView::CPackingPlanView(CDRNStorage* database)
    : fw::CView(this)
    , m_database(database)
    , m_plan(database)
    , m_dictionary(database)
    , m_singleModules(database, this)
    , m_moduleRows(database, this)
{
    // Without tracking, move events would come just while a button is down, and objects waiting to
    // be placed could not follow the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    m_sequentialMenu = makePlacementMenu(/*sequential=*/true);
    m_parallelMenu = makePlacementMenu(/*sequential=*/false);

    // A step down in the index enlarges the plan, a step up shrinks it; the updates below grey
    // each command at its end of the table.
    addCommand(10701, [this] { ApplyZoom(m_zoomIndex - 1); });
    addCommand(10702, [this] { ApplyZoom(m_zoomIndex + 1); });
    addUpdate(10701, [this](fw::CCmdUI* ui) { ui->Enable(hasFullRect() && m_zoomIndex > 0); });
    addUpdate(10702,
        [this](fw::CCmdUI* ui) { ui->Enable(hasFullRect() && m_zoomIndex < zoomCount - 1); });
    for (const int id : { dragMode, singleModule, moduleRows, 10706, 10707, 10708, 10709, coverPlates })
        addCommand(id, [this, id] { OnSetMode(id); });
    addUpdate(dragMode, [this](fw::CCmdUI* ui) {
        ui->Enable(isFrameComplete());
        ui->SetCheck(m_mode == dragMode ? 1 : 0);
    });
    for (const int id : { singleModule, moduleRows }) {
        addUpdate(id, [this](fw::CCmdUI* ui) {
            // The frame test comes first because it also proves that there is a transit to ask for
            // unplaced modules.
            ui->Enable(isFrameComplete() && m_transit->GetSealedObjects().CountUnplacedModules() > 0);
        });
    }
    for (int id = firstFillerMode; id <= lastFillerMode; ++id)
        addUpdate(id, [this](fw::CCmdUI* ui) { ui->Enable(isFrameComplete()); });
    addUpdate(coverPlates, [this](fw::CCmdUI* ui) {
        if (!m_transit)
            return;
        // The rules are pointed at the transit again before each question, as the update may run
        // at any time between other uses of `m_plan`.
        m_plan.SetTransit(m_transit);
        ui->Enable(m_plan.CanInstallCoverPlates());
        ui->SetCheck(m_mode == coverPlates ? 1 : 0);
    });
    // The filler menus have to exist before the loop below connects them, since `GetModeMenu`
    // returns what is stored here.
    for (int mode = firstFillerMode; mode <= lastFillerMode; ++mode)
        m_fillerMenus[std::size_t(mode - firstFillerMode)] = new QMenu(this);
    // Items of these two menus carry a group pointer, so the item itself is passed on; filler
    // items carry a catalogue id and are read at once.
    for (int mode : { singleModule, moduleRows }) {
        connect(GetModeMenu(mode), &QMenu::triggered, this,
            [this, mode](QAction* item) { OnPoolModuleCommand(mode, item); });
    }
    for (int mode = firstFillerMode; mode <= lastFillerMode; ++mode) {
        connect(GetModeMenu(mode), &QMenu::triggered, this, [this, mode](QAction* item) {
            OnFillerModuleCommand(mode, CDatabaseId(long(item->data().toLongLong())));
        });
    }
    addCommandRange(firstAutoPlace, lastAutoPlace, [this](int id) { OnAutoPlace(id); });
    addCommand(10710, [this] {
        // A configured transit skips the choice and is placed at once with 10769: sequentially,
        // with spare fillers, sorted by size. Otherwise the menu asks.
        if (m_transit && m_transit->HasConfigId())
            OnAutoPlace(10769);
        else
            OnPlacementPopup(m_sequentialMenu, 10710);
    });
    addCommand(10711, [this] { OnPlacementPopup(m_parallelMenu, 10711); });
    addCommand(10712, [this] { OnClear(); });
    addCommand(10714, [this] { OnPrint(); });
    addCommand(fw::IdFilePrint, [this] { OnPrint(); });
    addCommand(fw::IdFilePrintPreview, [this] { OnPrintPreview(); });
    for (const int id : { 10710, 10711, 10712, 10714 })
        addUpdate(id, [this](fw::CCmdUI* ui) { ui->Enable(isFrameComplete()); });
    addCommand(removeFromPlan, [this] { OnRemoveFromPlan(); });
    addCommand(rotate, [this] { OnRotate(); });
    addCommand(specialComprUnit, [this] { OnSpecialComprUnit(); });
    addCommand(restoreSpecialPosition, [this] { OnRestoreSpecialPosition(); });
    addUpdate(zoomPane, [this](fw::CCmdUI* ui) {
        ui->Enable(isFrameComplete());
        if (isFrameComplete())
            ui->SetText(GetZoomText());
    });
}

CPackingPlanView::~CPackingPlanView()
{
    // A selection or fillers still waiting for a click may be held when the view goes.
    m_cursor.Release();
}

QMenu* CPackingPlanView::makePlacementMenu(bool sequential)
{
    // The choices of one automatic placement: spare or solid fillers, grouped by size or
    // by cable type.
    auto* menu = new QMenu(this);
    // The offsets must agree with the decoding in `OnAutoPlace`. For the sequential menu, 10767
    // and 10768 sort by type, 10769 and 10770 by size, the second of each pair with solid fillers;
    // the parallel menu repeats this from 10771.
    const int first = sequential ? 10767 : 10771;
    const struct {
        const char* text;
        int id;
    } items[] = {
        { "Запасные модули с сортировкой по размерам", first + 2 },
        { "Цельные модули с сортировкой по размерам", first + 3 },
        { "Запасные модули с сортировкой по типам", first },
        { "Цельные модули с сортировкой по типам", first + 1 },
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        // The id is kept in the action as well, so that `LoadFromModel` can find the entries that
        // sort by type.
        action->setData(item.id);
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnAutoPlace(id); });
    }
    return menu;
}

bool CPackingPlanView::isFrameComplete() const
{
    // The guard of most handlers: true also means that `m_transit` is not null.
    return m_transit && m_transit->IsFrameComplete();
}

bool CPackingPlanView::hasFullRect() const
{
    // False after the sheet was set up with zero sizes, which is how a page without a complete
    // frame is recognised when painting, zooming and scrolling.
    const PlanRect full = m_sheet.GetFullRect();
    return full.width() > 0 && full.height() > 0;
}

double CPackingPlanView::PixelsPerMillimetre() const
{
    // The plan is shown to scale: 100 % is its true size on this screen.
    return screenPixelsPerMillimetre(this) * ZoomFactor(m_zoomIndex);
}

QString CPackingPlanView::GetZoomText() const
{
    // Rounded, not cut off, so that a factor such as 0.57 reads 57 % even if the product falls a
    // little short of it.
    return StringTable::text(10749).arg(qRound(ZoomFactor(m_zoomIndex) * 100));
}

void CPackingPlanView::SetMode(int id)
{
    // Virtual, and the project window's view hangs its menu marks on it, so a change of mode
    // should come through here and not by assigning `m_mode`.
    m_mode = id;
}

void CPackingPlanView::releaseTracking()
{
    // Outlines and selection are dropped together, and the repaint removes what was drawn of them.
    m_cursor.EraseOutlines();
    m_cursor.Release();
    viewport()->update();
}

void CPackingPlanView::DetachTransit()
{
    // The cursor lets go of its objects while the transit is still set.
    releaseTracking();
    m_transit = nullptr;
}

void CPackingPlanView::ResetTracking(bool toDragMode)
{
    if (toDragMode)
        SetMode(dragMode);
    releaseTracking();
}

void CPackingPlanView::ResetForm()
{
    m_transit = nullptr;
    // The groups point into the transit's modules, which may go with it.
    RebuildModulesMenus();
}

void CPackingPlanView::OnInitialUpdate()
{
    SetMode(dragMode);
}

void CPackingPlanView::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    fw::CView::OnActivateView(activate, activateView, deactiveView);
    // Leaving the page gives up the selection and whatever was waiting to be placed.
    if (!activate)
        releaseTracking();
}

void CPackingPlanView::LoadFromModel(CJBSObject* object)
{
    // `fillFillerMenus` appends, so without this a second load would list the fillers twice.
    for (QMenu* menu : m_fillerMenus)
        menu->clear();
    // An object of another kind becomes null here and is then handled like a transit without a
    // complete frame: empty menus, empty sheet, dark page.
    m_transit = dynamic_cast<CJBSTransit*>(object);
    if (!isFrameComplete()) {
        RebuildModulesMenus();
        m_cursor.SetGeometry(nullptr, 0, 0, 0, 0, 0, 0);
        m_sheet.Init(nullptr, 0, 0, 0, 0, false);
        UpdateScrollSizes();
        viewport()->update();
        return;
    }
    m_plan.SetTransit(m_transit);
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    double width = 0.0;
    double height = 0.0;
    m_plan.GetSectionSize(sectionWidth, sectionHeight);
    m_plan.GetTotalPacking(width, height);
    const bool stayplates = m_plan.IsStayplateSupport();
    // Loading can alter the plan: the compression units are placed before the sheets are set up to
    // show it.
    m_plan.PlaceCompressionUnits();
    // Sheets and cursor work in whole millimetres, so fractions are cut off once here and the same
    // numbers go to all of them.
    const int w = truncateToInt(width);
    const int h = truncateToInt(height);
    const int sw = truncateToInt(sectionWidth);
    const int sh = truncateToInt(sectionHeight);

    const bool ex = m_transit->GetUIConfig().GetProductsFilter().IsEx();
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        CJBSSealedModule* module = objects.GetModuleAt(i);
        if (!module)
            continue;
        // Pictures and names depend on the transit's Ex filter, so they are set anew on each load,
        // before anything is drawn or listed.
        module->SetImage(m_dictionary.GetModulePackPlanImages(module->GetComponentId(), ex));
        module->SetName(m_dictionary.GetModuleDisplayName(module->GetComponentId(), ex));
    }
    m_sheet.Init(&objects, w, h, sw, sh, stayplates);
    // Printing has a sheet of its own, so preparing it for a printer leaves the scale and scroll
    // position of the screen sheet alone.
    m_printingSheet.Init(&objects, w, h, sw, sh, stayplates);
    m_cursor.SetGeometry(m_transit, sw, sh, sw, sw, w, h);
    UpdateScrollSizes();
    fillFillerMenus();
    // Comes after `m_sheet.Init`, because the row counts in the menu are calculated from the
    // sheet's section width.
    RebuildModulesMenus();

    const bool typed = m_transit->HasCableWithType();
    for (QMenu* menu : { m_sequentialMenu, m_parallelMenu }) {
        for (QAction* action : menu->actions()) {
            const int id = action->data().toInt();
            // Sorting by type needs at least one cable with a type; without one these four entries
            // are greyed, and sorting by size stays available.
            const bool byType = id == 10767 || id == 10768 || id == 10771 || id == 10772;
            action->setEnabled(!byType || typed);
        }
    }
    // Runs from the event loop, after the current handling has returned, so that the window's size
    // can settle before the plan is fitted to it. It is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { FitToWindow(); });
}

void CPackingPlanView::SaveToModel(int hint)
{
    // Just hint 0 runs the checks below.
    if (hint != 0 || !isFrameComplete())
        return;
    // Ends any placement or selection first, so that the checks see the plan without waiting
    // objects.
    ResetTracking(true);
    m_plan.SetTransit(m_transit);
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // An Ex filter with a frame class that is not Ex cannot stand: the plan is taken back, the
    // frame is reset, and the user is told. The remaining checks would have no frame to look at,
    // hence the return.
    if (frame.HasClassId() && m_transit->GetUIConfig().GetProductsFilter().IsEx()
        && !m_dictionary.IsClassEx(frame.GetClassId())) {
        m_transit->RemoveAllSealedObjects(true);
        m_transit->GetSealedFrame().Reset();
        MessageService::current().message(10766, MessageService::Icon::Exclamation);
        return;
    }
    QString report;
    // The stored texts write a line break as a backslash and an n; it is turned into a real one
    // here. The findings are collected and shown as one message.
    const auto append = [&report](int id) { report += StringTable::text(id).replace(QStringLiteral("\\n"), QStringLiteral("\n")); };
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    // While the packing is not filled, just that is reported; the stay plate, outside and cover
    // plate checks apply to a filled one.
    if (!m_plan.IsPackingFilled()) {
        append(10741);
    } else {
        if (objects.GetCount() > 0 && m_plan.IsStayplateSupport()) {
            const QSize sheet = m_sheet.GetSheetSize();
            const QSize section = m_sheet.GetSectionSize();
            CStayplateLayout layout(sheet.width(), sheet.height(), section.width(), section.height());
            if (!layout.AddSealedObjects(&objects))
                append(10775);
        }
        if (m_plan.HasObjectOutsidePacking())
            append(10759);
        if (m_plan.GetCoverPlateId().IsValid() && m_transit->CountPlacedCoverPlates() > 0)
            append(10742);
    }
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedModule* module = objects.GetModuleAt(i);
        if (module && !module->IsEmpty() && !module->IsPlaced()) {
            // One unplaced module is enough for the message, so the loop stops and the text
            // appears once.
            append(10761);
            break;
        }
    }
    if (!report.isEmpty())
        MessageService::current().message(report.trimmed(), MessageService::Icon::Exclamation);
}

void CPackingPlanView::UpdateScrollSizes()
{
    const PlanRect full = m_sheet.GetFullRect();
    const double scale = PixelsPerMillimetre();
    const int contentWidth = hasFullRect() ? int(full.width() * scale) : 0;
    const int contentHeight = hasFullRect() ? int(full.height() * scale) : 0;
    const QSize shown = viewport()->size();
    // The range is the part that does not fit: 1600 pixels of plan in an 800 pixel window scroll
    // from 0 to 800. Range and page step together give the content's length again, which
    // `ApplyZoom` depends on.
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - shown.width()));
    horizontalScrollBar()->setPageStep(shown.width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - shown.height()));
    verticalScrollBar()->setPageStep(shown.height());
}

void CPackingPlanView::ApplyZoom(int index)
{
    // An index past either end changes nothing; it is not moved to the nearest one.
    if (index < 0 || index >= zoomCount || !hasFullRect())
        return;
    // Keep the point at the centre of the window at the centre.
    const auto relative = [](const QScrollBar* bar) {
        const int span = bar->maximum() + bar->pageStep() - bar->minimum();
        return span > 0 ? (bar->pageStep() / 2 + bar->value() - bar->minimum()) / double(span) : 0.5;
    };
    // Both positions are read before the index changes, since the new scroll sizes overwrite the
    // bars. At zoom 0.8 a plan 1600 wide in an 800 window, scrolled to 200, has its centre at (400
    // + 200) / 1600 = 0.375. At 1.0 it is 2000 wide, and 2000 * 0.375 - 400 scrolls to 350, where
    // the same point is central.
    const double relativeX = relative(horizontalScrollBar());
    const double relativeY = relative(verticalScrollBar());
    m_zoomIndex = index;
    m_sheet.ClearPicturesCache();
    // Reads the scale through `m_zoomIndex`, so the index must be stored first.
    UpdateScrollSizes();
    const auto centre = [](QScrollBar* bar, double position) {
        const int span = bar->maximum() + bar->pageStep() - bar->minimum();
        bar->setValue(int(span * position + bar->minimum() - bar->pageStep() * 0.5));
    };
    centre(horizontalScrollBar(), relativeX);
    centre(verticalScrollBar(), relativeY);
    viewport()->update();
}

void CPackingPlanView::FitToWindow()
{
    if (!hasFullRect())
        return;
    const PlanRect full = m_sheet.GetFullRect();
    // The window without scroll bars: a fitted plan needs none.
    const QSize shown = maximumViewportSize();
    int index = trueSizeIndex;
    // Dividing the current zoom out leaves the plain screen density, whatever zoom was set before.
    const double dpmm = PixelsPerMillimetre() / ZoomFactor(m_zoomIndex);
    // Takes the first factor at which both sides fit. A plan 400 mm wide at 4 pixels per
    // millimetre needs 1600 pixels; in a window of 1000, 0.65 still needs 1040, while 0.62 needs
    // 992 and is taken if the height fits too. The last factor is used even if the plan is still
    // too large.
    while (index < zoomCount - 1
        && (full.width() * dpmm * ZoomFactor(index) > shown.width()
            || full.height() * dpmm * ZoomFactor(index) > shown.height()))
        ++index;
    ApplyZoom(index);
}

void CPackingPlanView::prepareSheet()
{
    // Brings the sheet's mapping in line with the present zoom and scroll position. Mouse handlers
    // call it before `ToPlanPoint`, which would otherwise convert with the mapping of an earlier
    // state.
    m_sheet.PrepareBlankSheetDC(
        PixelsPerMillimetre(), horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint CPackingPlanView::ToPlanPoint(const QPoint& device) const
{
    // The inverted mapping gives tenths of a millimetre, which are cut to whole millimetres:
    // 1234.7 becomes 1234, then 123.
    const QPointF logical = m_sheet.GetMapping().inverted().map(QPointF(device));
    return { int(logical.x()) / 10, int(logical.y()) / 10 };
}

QPoint CPackingPlanView::ToDevicePoint(const QPoint& plan) const
{
    // The way back: millimetres times ten go through the mapping, and the pixel is rounded.
    return m_sheet.GetMapping().map(QPointF(plan.x() * 10.0, plan.y() * 10.0)).toPoint();
}

void CPackingPlanView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!hasFullRect()) {
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
        return;
    }
    prepareSheet();
    // The sheet is drawn into its back buffer and copied in one go; outlines and band are added on
    // top of the copy, so moving them leaves the buffer's contents alone.
    m_sheet.DrawSheet(viewport()->size(), QRect());
    painter.drawImage(0, 0, m_sheet.GetBackBuffer());
    // The preview and the selection: dotted cyan outlines on black, so that they show over
    // the cyan grid as well as over the pictures.
    painter.setBrush(Qt::NoBrush);
    for (const QPen& pen : { QPen(Qt::black, 0), QPen(QColor(0, 255, 255), 0, Qt::DotLine) }) {
        painter.setPen(pen);
        for (const PlanRect& outline : m_cursor.GetOutlines()) {
            if (!outline.isNull())
                painter.drawRect(m_sheet.ToDevice(times10(outline)).adjusted(0, 0, -1, -1));
        }
        if (m_banding)
            painter.drawRect(QRect(m_bandAnchor, m_bandCorner).normalized());
    }
}

void CPackingPlanView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The zoom stays as it is; just the scroll ranges follow the new size.
    UpdateScrollSizes();
}

void CPackingPlanView::scrollContentsBy(int, int)
{
    // Nothing is shifted here: painting reads the scroll bars again, so a full repaint shows the
    // new position.
    viewport()->update();
}

bool CPackingPlanView::IsLocked(const CJBSSealedObject* object)
{
    m_plan.SetTransit(m_transit);
    // Compression units stay where the rules put them, except with unit type 2, where they can be
    // moved like other objects.
    return object && object->GetKind() == CJBSSealedObject::KindCompressionUnit
        && m_plan.GetComprUnitType() != 2;
}

bool CPackingPlanView::IsOnSheet(const QPoint& plan) const
{
    const PlanRect full = m_sheet.GetFullRect();
    // Plan coordinates grow upwards, so bottom is the smaller value. Left and bottom edges belong
    // to the sheet, right and top edges do not: on a width of 600, x = 0 is on it and x = 600 is
    // not.
    return full.left <= plan.x() && plan.x() < full.right && full.bottom <= plan.y()
        && plan.y() < full.top;
}

void CPackingPlanView::ClickSelect(CJBSSealedObject* object, bool control)
{
    if (!control) {
        // A plain click on a selected object keeps the whole selection, so that several objects
        // can be dragged by one of them.
        if (m_cursor.Contains(object))
            return;
        m_cursor.EraseOutlines();
        m_cursor.Release();
        m_cursor.Add(object);
        return;
    }
    // With Ctrl the object is toggled, which can leave the selection empty; callers check for that
    // afterwards.
    if (m_cursor.Contains(object))
        m_cursor.Remove(object);
    else
        m_cursor.Add(object);
}

void CPackingPlanView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isFrameComplete()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    prepareSheet();
    if (isPlacementMode()) {
        // In a placement mode the click is the commit itself; objects under the pointer are not
        // selected.
        commitNewObjects();
        return;
    }
    if (m_mode != dragMode)
        return;
    const QPoint plan = ToPlanPoint(event->pos());
    m_bandAnchor = m_bandCorner = event->pos();
    // The band starts with each press in drag mode and is called off below once a drag begins. A
    // press on a locked or special object therefore also opens a band.
    m_banding = true;
    CJBSSealedObject* object = m_cursor.FindObjectAt(plan.x(), plan.y(), /*nonSpecialOnly=*/true);
    if (!object) {
        // Pressing on an empty place drops the old selection, so the band starts a new one.
        releaseTracking();
        return;
    }
    if (IsLocked(object) || object->HasSpecialPos())
        return;
    if (m_plan.GetComprUnitType() != 2 && m_cursor.ContainsComprUnit())
        return;
    // Objects at special positions are not moved by dragging, so they leave the selection before
    // the clicked one joins it.
    m_cursor.DropSpecialObjects();
    ClickSelect(object, event->modifiers() & Qt::ControlModifier);
    if (!m_cursor.HasSelection())
        return;
    // The pointer holds the selection where it was pressed.
    m_cursor.ResetGrab();
    m_cursor.TrackTo(plan.x(), plan.y());
    m_dragging = true;
    m_banding = false;
    viewport()->setCursor(Qt::ClosedHandCursor);
    viewport()->update();
}

void CPackingPlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        prepareSheet();
        const QPoint plan = ToPlanPoint(event->pos());
        // Outside the window or the sheet the outlines stay at their last place during a drag.
        // Inside, the pointer's shape tells whether the selection could be dropped there.
        if (viewport()->rect().contains(event->pos()) && IsOnSheet(plan)) {
            const bool valid = m_cursor.TrackTo(plan.x(), plan.y());
            viewport()->setCursor(valid ? Qt::ClosedHandCursor : Qt::ForbiddenCursor);
        }
        viewport()->update();
        return;
    }
    if (m_banding && (event->buttons() & Qt::LeftButton)) {
        m_bandCorner = event->pos();
        viewport()->update();
        return;
    }
    if (isPlacementMode() && m_cursor.HasSelection()) {
        // The objects waiting to be placed follow the pointer while it is over the sheet.
        prepareSheet();
        const QPoint plan = ToPlanPoint(event->pos());
        if (viewport()->rect().contains(event->pos()) && IsOnSheet(plan)) {
            const bool valid = m_cursor.TrackTo(plan.x(), plan.y());
            viewport()->setCursor(valid ? Qt::ArrowCursor : Qt::ForbiddenCursor);
        } else {
            // Unlike a drag, a waiting object has no place on the plan yet, so its outline
            // vanishes off the sheet. It stays selected and appears again on the next move over
            // the sheet.
            m_cursor.EraseOutlines();
        }
        viewport()->update();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CPackingPlanView::leaveEvent(QEvent* event)
{
    if (isPlacementMode()) {
        // No move event reports that the pointer has left the viewport, so the preview is erased
        // here; the waiting objects are kept.
        m_cursor.EraseOutlines();
        viewport()->update();
    }
    QAbstractScrollArea::leaveEvent(event);
}

void CPackingPlanView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    prepareSheet();
    if (m_dragging) {
        m_dragging = false;
        viewport()->unsetCursor();
        if (!m_cursor.IsPlacementValid()) {
            // A drop on a place that is not valid returns the selection to where it came from, and
            // the document is not marked.
            m_cursor.SnapBack();
        } else if (!m_cursor.CommitPlacement()) {
            m_cursor.SnapBack();
            SetModifiedAndRefresh();
        }
        viewport()->update();
        return;
    }
    if (m_banding) {
        m_banding = false;
        m_bandCorner = event->pos();
        const QPoint anchor = ToPlanPoint(m_bandAnchor);
        const QPoint corner = ToPlanPoint(m_bandCorner);
        CJBSContainer<CJBSSealedObject> found;
        m_cursor.FindObjectsInBand(anchor.x(), anchor.y(), corner.x(), corner.y(), found);
        for (int i = 0; i < found.GetCount(); ++i) {
            // Objects already selected are skipped, so an object is not added twice when the band
            // extends an existing selection.
            if (!m_cursor.Contains(found.GetAt(i)))
                m_cursor.Add(found.GetAt(i));
        }
        viewport()->update();
    }
}

void CPackingPlanView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!isFrameComplete())
        return;
    prepareSheet();
    const QPoint plan = ToPlanPoint(viewport()->mapFrom(this, event->pos()));
    CJBSSealedObject* object = m_cursor.FindObjectAt(plan.x(), plan.y(), /*nonSpecialOnly=*/false);
    if (!object)
        return;
    m_plan.SetTransit(m_transit);
    const bool special = object->HasSpecialPos();
    // A compression unit that the user cannot move gets no menu unless it stands at a special
    // position.
    if (!special && object->GetKind() == CJBSSealedObject::KindCompressionUnit && m_plan.GetComprUnitType() != 2)
        return;
    if (special) {
        // An object at a special position is dealt with alone.
        m_cursor.EraseOutlines();
        m_cursor.Release();
    } else {
        m_cursor.DropSpecialObjects();
    }
    ClickSelect(object, event->modifiers() & Qt::ControlModifier);
    viewport()->update();
    if (!m_cursor.HasSelection() || (m_cursor.ContainsComprUnit() && !special))
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto addCommandItem = [this, menu](const QString& text, int id, bool enabled) {
        QAction* item = menu->addAction(text);
        item->setEnabled(enabled);
        // Sent as a command of the view, so the handlers registered in the constructor do the
        // work.
        connect(item, &QAction::triggered, this, [this, id] { OnCmdMsg(id, fw::CmdCode::Command, nullptr); });
    };
    if (special) {
        const bool module = object->GetKind() == CJBSSealedObject::KindModule;
        addCommandItem(QStringLiteral("Компрессионный блок в особой позиции"), specialComprUnit,
            !module || m_plan.HasSpecialComprUnit());
        addCommandItem(QStringLiteral("Восстановить особую позицию"), restoreSpecialPosition, true);
    } else {
        addCommandItem(QStringLiteral("Удалить с плана"), removeFromPlan, true);
        addCommandItem(QStringLiteral("Повернуть"), rotate, m_cursor.CanRotate());
    }
    // No preview and no hover while the menu is open.
    SetMode(-1);
    connect(menu, &QMenu::aboutToHide, this, [this] { SetMode(dragMode); });
    viewport()->setCursor(Qt::ArrowCursor);
    menu->popup(event->globalPos());
}

void CPackingPlanView::OnSpecialComprUnit()
{
    CJBSSealedObject* object = m_cursor.GetFirstObject();
    if (!m_transit || !object || !object->HasSpecialPos())
        return;
    m_plan.SetTransit(m_transit);
    if (!m_plan.HasSpecialComprUnit())
        return;
    // Position number and outline are read before anything is removed, as the object itself may be
    // among the objects that go.
    const int specialPos = object->GetSpecialPos();
    double width = 0.0;
    double height = 0.0;
    m_plan.GetComprUnitSize(width, height);
    const PlanRect outline = m_cursor.GetFirstOutline();
    // The rectangle in the section's column is made with the unit's height. It is cleared first,
    // then compression units in the surrounding cell are removed, and the new unit is set at its
    // left and top.
    const PlanRect column = m_cursor.GetComprUnitRectInColumn(outline.left, outline.bottom, int(height));
    m_transit->RemoveObjectsInRect(column);
    m_transit->RemoveCompressionUnitsInside(m_cursor.GetSectionCell(column));
    m_plan.AddCompressionUnitAt(column.left, column.top, specialPos);
    m_plan.PlaceSpecialPositionModules(false);
    m_cursor.EraseOutlines();
    // The selection may point at objects just removed, so it is cleared before menus and view are
    // refreshed.
    m_cursor.Clear();
    RebuildModulesMenus();
    SetModifiedAndRefresh();
}

void CPackingPlanView::OnRestoreSpecialPosition()
{
    CJBSSealedObject* object = m_cursor.GetFirstObject();
    if (!m_transit || !object || !object->HasSpecialPos())
        return;
    // The cell is taken from the object while it still has its place; after the removal there
    // would be nothing to derive it from.
    const PlanRect cell = m_cursor.GetSectionCell(object->GetBoundingRect());
    m_cursor.EraseOutlines();
    m_cursor.Clear();
    m_transit->RemoveSealedObject(object, /*unplaceOnly=*/true);
    m_plan.SetTransit(m_transit);
    // Modules of special positions are placed first, and the cell's compression units after them.
    m_plan.PlaceSpecialPositionModules(false);
    m_plan.PlaceComprUnitsInRect(cell.left, cell.top, cell.right, cell.bottom);
    SetModifiedAndRefresh();
}

bool CPackingPlanView::event(QEvent* event)
{
    // The refresh message of the cables and pipes dialog just needs a repaint; other events take
    // their normal way.
    if (event->type() != CTransitForm::CablesPipesDiamsRefreshMessage())
        return QAbstractScrollArea::event(event);
    viewport()->update();
    return true;
}

bool CPackingPlanView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = GetHoverText(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}

QString CPackingPlanView::GetHoverText(const QPoint& device)
{
    // No tip while something is dragged, banded or placed, as it would cover the preview.
    if (m_mode != dragMode || m_dragging || m_banding || !isFrameComplete())
        return QString();
    prepareSheet();
    const QPoint plan = ToPlanPoint(device);
    const CJBSSealedObject* object = m_cursor.FindObjectAt(plan.x(), plan.y(), /*nonSpecialOnly=*/true);
    if (!object)
        return QString();
    if (const auto* module = dynamic_cast<const CJBSSealedModule*>(object)) {
        m_plan.SetTransit(m_transit);
        return m_plan.GetModuleTooltip(module, StringTable::text(10744), StringTable::text(10745));
    }
    if (object->GetKind() == CJBSSealedObject::KindCoverPlate)
        return StringTable::text(10746).arg(m_dictionary.GetCoverPlateName(object->GetComponentId()));
    return QString();
}

void CPackingPlanView::SetModifiedAndRefresh()
{
    // A project window's document also has the tree show the transit's change mark.
    if (auto* project = dynamic_cast<ProjectDocument*>(GetDocument())) {
        project->SetModifiedAndRefresh(true, m_transit);
    } else {
        if (fw::CDocument* document = GetDocument())
            document->SetModifiedFlag(true);
        if (m_transit)
            m_transit->SetModified(true);
    }
    viewport()->update();
}

void CPackingPlanView::OnAutoPlace(int id)
{
    if (!m_transit)
        return;
    // The cursor must let go of its objects before they are taken off the plan below.
    releaseTracking();
    // The id carries three choices. 10769 means sequential, spare fillers, by size; 10772 means
    // parallel, solid fillers, by type.
    const bool sequential = id <= 10770;
    const bool solid = id == 10768 || id == 10770 || id == 10772 || id == 10774;
    const bool byType = id == 10767 || id == 10768 || id == 10771 || id == 10772;
    fw::CWaitCursor wait;
    CJBSTransit_Serializator(m_database, m_transit).NormalizeModuleOrientation();
    // The plan is built up from the start: what was placed is taken off, then special positions
    // and compression units come first, so that the modules are arranged around them.
    m_transit->RemoveAllSealedObjects(true);
    m_plan.SetTransit(m_transit);
    m_plan.PlaceSpecialPositionModules(false);
    m_plan.PlaceCompressionUnits();
    m_plan.SetTransit(m_transit);
    m_plan.AutoPlaceModules(sequential, solid ? 1 : 0, byType);
    // Automatic placement may not find room for everything; the user is told when modules are left
    // over.
    if (m_transit->GetSealedObjects().GetCount() > 0
        && m_transit->GetSealedObjects().CountUnplacedModules() > 0)
        MessageService::current().message(10747, MessageService::Icon::Exclamation);
    RebuildModulesMenus();
    SetModifiedAndRefresh();
}

void CPackingPlanView::OnClear()
{
    // The question is asked after the test for a transit, and any answer but OK leaves the plan as
    // it was.
    if (!m_transit
        || MessageService::current().message(10748, MessageService::Icon::Question,
               MessageService::Buttons::OkCancel)
            != MessageService::Answer::Ok)
        return;
    ResetTracking(true);
    CJBSTransit_Serializator(m_database, m_transit).NormalizeModuleOrientation();
    m_transit->RemoveAllSealedObjects(true);
    m_plan.SetTransit(m_transit);
    // A cleared plan is not bare: special positions and compression units are set again, as before
    // an automatic placement.
    m_plan.PlaceSpecialPositionModules(false);
    m_plan.PlaceCompressionUnits();
    RebuildModulesMenus();
    SetModifiedAndRefresh();
}

void CPackingPlanView::OnPlacementPopup(QMenu* menu, int)
{
    popupInsideWindow(*menu, QCursor::pos());
}

void CPackingPlanView::popupInsideWindow(QMenu& menu, QPoint point) const
{
    // At the pointer, moved left or up as far as the menu needs to stay inside the main
    // window, unless it is larger than the window.
    const QWidget* mainWindow = window();
    const QRect area(mainWindow->mapToGlobal(QPoint(0, 0)), mainWindow->size());
    const QSize size = menu.sizeHint();
    // `right()` is the last pixel inside, hence the + 1. In a window from 0 to 1919 a menu 300
    // wide starts at 1620 at most. The outer `max` wins for a menu larger than the window, which
    // then starts at the window's left edge.
    point.setX(std::max(area.left(), std::min(point.x(), area.right() + 1 - size.width())));
    point.setY(std::max(area.top(), std::min(point.y(), area.bottom() + 1 - size.height())));
    menu.popup(point);
}

void CPackingPlanView::PrintSheet(QPrinter& printer)
{
    // Full page puts the origin at the paper's edge, matching the full page rectangle measured
    // below. It is set before the painter starts.
    printer.setFullPage(true);
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    QPainter painter(&printer);
    // Dots per inch divided by 25.4 give dots per millimetre: 600 dpi make about 23.6. Printing
    // and preview share this path, so both show the same sheet.
    if (m_printingSheet.PreparePrinterDC(page.size(), printer.resolution() / 25.4))
        m_printingSheet.Print(painter);
}

void CPackingPlanView::OnPrint()
{
    if (!isFrameComplete())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF file stays offered: on a machine without printers it is the one
    // printer there is.
    if (PrinterChoice::choose(printer, this, 0))
        PrintSheet(printer);
}

void CPackingPlanView::OnPrintPreview()
{
    if (!isFrameComplete())
        return;
    QPrintPreviewDialog preview(this);
    // The dialog asks for the pages again when its settings change, and each request prints the
    // sheet anew at that printer's size and resolution.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter* printer) { PrintSheet(*printer); });
    preview.exec();
}

void CPackingPlanView::OnRemoveFromPlan()
{
    if (!m_transit)
        return;
    if (m_cursor.AllOutlinesEmpty() || !m_cursor.HasSelection()) {
        SetMode(dragMode);
        return;
    }
    // A copy of the list, because releasing the cursor empties the selection before the objects
    // are dealt with.
    const std::vector<CJBSSealedObject*> removed = m_cursor.GetObjects();
    m_cursor.EraseOutlines();
    m_cursor.Release();
    m_plan.SetTransit(m_transit);
    const QSize sheet = m_sheet.GetSheetSize();
    bool stayed = false;
    for (CJBSSealedObject* object : removed) {
        if (!object)
            break;
        double x = 0.0;
        double y = 0.0;
        // The place must be read before it is cleared, for it tells where a cover plate stood.
        object->GetPosition(x, y);
        object->ClearPosition();
        // Removing a cover plate puts a compression unit back in its place. The position is the
        // left and top edge, so on a sheet 600 high y = 600 counts and y = 0 does not.
        if (object->GetKind() == CJBSSealedObject::KindCoverPlate && 0 <= x && x < sheet.width()
            && 0 < y && y <= sheet.height())
            m_plan.AddCompressionUnitAt(x, y, 0);
        // True means that the transit has dropped the object, so it is not touched again; the
        // others stay with the transit, waiting to be placed.
        if (m_transit->RemoveObjectIfFree(object))
            continue;
        stayed = true;
        auto* module = dynamic_cast<CJBSSealedModule*>(object);
        if (module && module->GetRotation() != 0) {
            // A turned module is turned back before it waits again, since the menus group modules
            // by their size. This has to happen before they are rebuilt.
            module->Rotate();
            module->SetRotation(0, true);
            module->SetPosition(-1, -1);
        }
    }
    if (stayed)
        RebuildModulesMenus();
    SetModifiedAndRefresh();
}

void CPackingPlanView::OnRotate()
{
    CJBSSealedObject* object = m_cursor.GetFirstObject();
    if (!object || !m_cursor.CanRotate())
        return;
    // The turn is tried on the outlines first. If it does not fit, a message is shown and nothing
    // is committed.
    if (!m_cursor.RotatePreview()) {
        MessageService::current().message(10760, MessageService::Icon::Stop);
        viewport()->update();
        return;
    }
    m_cursor.CommitPlacement();
    m_cursor.SnapBack();
    SetModifiedAndRefresh();
}

bool CPackingPlanView::isPlacementMode() const
{
    // The cover plates need a test of their own, as 10713 lies outside the range of the module and
    // filler modes.
    return (m_mode >= singleModule && m_mode <= lastFillerMode) || m_mode == coverPlates;
}

QMenu* CPackingPlanView::GetModeMenu(int mode) const
{
    if (mode == singleModule)
        return m_singleModules.GetMenu();
    if (mode == moduleRows)
        return m_moduleRows.GetMenu();
    if (mode >= firstFillerMode && mode <= lastFillerMode)
        return m_fillerMenus[std::size_t(mode - firstFillerMode)];
    // Null for drag mode, cover plates and -1. `OnSetMode` depends on it to tell modes that open a
    // menu from those that do not.
    return nullptr;
}

void CPackingPlanView::fillFillerMenus()
{
    for (int mode = firstFillerMode; mode <= lastFillerMode; ++mode) {
        // Single and row mode offer the same fillers: 10706 and 10707 the spare ones, 10708 and
        // 10709 the solid ones. A list that cannot be filled leaves its menu empty.
        const bool solid = mode >= 10708;
        m_plan.SetTransit(m_transit);
        CJBSPackingPlan::FillerMenu items;
        if (!m_plan.FillFillerMenu(solid, &items, 0))
            continue;
        QMenu* menu = GetModeMenu(mode);
        for (const CJBSPackingPlan::FillerMenuItem& item : items)
            menu->addAction(item.text)->setData(qlonglong(item.moduleId.GetValue()));
    }
}

void CPackingPlanView::RebuildModulesMenus()
{
    // Emptied here because `Fill` leaves a menu untouched when there are no objects, and old items
    // would point at modules that may be gone.
    m_singleModules.RemoveAllItems();
    m_moduleRows.RemoveAllItems();
    if (!m_transit || m_transit->GetSealedObjects().GetCount() == 0)
        return;
    const bool ex = m_transit->GetUIConfig().GetProductsFilter().IsEx();
    const int sectionWidth = m_sheet.GetSectionSize().width();
    m_singleModules.Fill(&m_transit->GetSealedObjects(), /*rows=*/false, sectionWidth, ex);
    m_moduleRows.Fill(&m_transit->GetSealedObjects(), /*rows=*/true, sectionWidth, ex);
}

void CPackingPlanView::UpdateStatusText()
{
    auto* mainWindow = qobject_cast<QMainWindow*>(window());
    if (!mainWindow)
        return;
    // Nothing waits to be placed: the page's own text, not that of the module placed last.
    if (!m_cursor.HasSelection() || !isPlacementMode()) {
        // A hidden page must not overwrite the text of the page being shown.
        if (isVisible())
            mainWindow->statusBar()->showMessage(StringTable::text(planStatusText));
        return;
    }
    const CDatabaseId id = m_cursor.GetCommonComponentId();
    const bool ex = m_transit->GetUIConfig().GetProductsFilter().IsEx();
    const QString name = m_mode == coverPlates ? m_dictionary.GetCoverPlateName(id)
                                               : m_dictionary.GetModuleDisplayName(id, ex);
    // Strings 10750 to 10755 follow modes 10704 to 10709; 10756 is the cover plates'.
    const int textId = m_mode == coverPlates ? 10756 : 10750 + (m_mode - singleModule);
    const QString text = StringTable::text(textId).arg(name);
    if (!text.isEmpty())
        mainWindow->statusBar()->showMessage(text);
}

void CPackingPlanView::OnSetMode(int id)
{
    releaseTracking();
    if (id == dragMode) {
        SetMode(dragMode);
    } else if (QMenu* menu = GetModeMenu(id)) {
        // The mode is set by the item chosen.
        activateWindow();
        popupInsideWindow(*menu, QCursor::pos());
    } else if (id == coverPlates) {
        SetMode(coverPlates);
        if (m_transit) {
            m_plan.SetTransit(m_transit);
            // The plate is made without being appended and is handed to the cursor, where it waits
            // for a click.
            if (CJBSSealedObject* plate = m_plan.NewCoverPlate(/*append=*/false)) {
                m_cursor.Add(plate);
                m_transit->Validate();
            }
        }
    }
    UpdateStatusText();
}

void CPackingPlanView::OnPoolModuleCommand(int mode, const QAction* item)
{
    // What was selected before is not placed along.
    releaseTracking();
    SetMode(mode);
    if (!m_transit || m_transit->GetSealedObjects().GetCount() == 0)
        return;
    CJBSSealedModulesGroup* group
        = (mode == moduleRows ? m_moduleRows : m_singleModules).GetGroup(item);
    if (!group)
        return;
    // The group may have been used up since the menu was filled; then there is nothing to hold and
    // the mouse drags again.
    if (group->CountUnplacedModules() == 0) {
        SetMode(dragMode);
        UpdateStatusText();
        return;
    }
    if (mode == singleModule) {
        m_cursor.Add(group->FindUnplacedModule(nullptr));
    } else {
        // Takes as many modules as fit side by side in one section: with a width of 120, modules
        // 40 wide leave 80, 40 and 0, so three are taken; of modules 50 wide two are. The first
        // that does not fit ends the row.
        int room = m_sheet.GetSectionSize().width();
        for (int i = 0; i < group->GetCount() && room > 0; ++i) {
            CJBSSealedModule* module = group->GetAt(i);
            if (!module || module->IsPlaced() || !module->IsKept())
                continue;
            double width = 0.0;
            double height = 0.0;
            module->GetExternalSize(width, height);
            if (room < int(width))
                break;
            m_cursor.Add(module);
            room -= int(width);
        }
    }
    UpdateStatusText();
}

void CPackingPlanView::OnFillerModuleCommand(int mode, const CDatabaseId& moduleId)
{
    if (!m_transit)
        return;
    releaseTracking();
    SetMode(mode);
    const bool solid = mode >= 10708;
    const bool row = mode == 10707 || mode == 10709;
    m_plan.SetTransit(m_transit);
    const int width = int(m_plan.GetFillerWidth(solid, moduleId));
    // A row holds whole fillers only: a section of 120 and fillers of 50 give 2. A width of 0
    // gives none, which also avoids the division.
    const int count = !row ? 1 : width > 0 ? m_sheet.GetSectionSize().width() / width : 0;
    CJBSTransit_Serializator mapper(m_database, m_transit);
    for (int i = 0; i < count; ++i) {
        // The filler is not added to the transit yet. It is deleted here if the catalogue cannot
        // fill it; otherwise the cursor takes it over.
        std::unique_ptr<CJBSSealedModule> filler(m_transit->NewSealedModule(moduleId, /*add=*/false));
        if (mapper.FillModuleFromCatalogue(filler.get()))
            m_cursor.Add(filler.release());
    }
    UpdateStatusText();
}

bool CPackingPlanView::postNextPlacement(int mode, const CDatabaseId& id)
{
    if (mode == singleModule || mode == moduleRows)
        return (mode == moduleRows ? m_moduleRows : m_singleModules).PostCommandForModule(id);
    QMenu* menu = GetModeMenu(mode);
    if (!menu || !id.IsValid())
        return false;
    for (QAction* item : menu->actions()) {
        if (item->data().toLongLong() == id.GetValue()) {
            // Posted, not triggered at once, because the caller still has to release the cursor
            // and rebuild the menus. The timer is bound to the item and lapses if that is deleted.
            QTimer::singleShot(0, item, &QAction::trigger);
            return true;
        }
    }
    return false;
}

void CPackingPlanView::commitNewObjects()
{
    if (!m_cursor.HasSelection() || !m_cursor.IsPlacementValid())
        return;
    // What lies under the outlines is cleared away before the new objects take the place.
    m_cursor.ClearUnderOutlines();
    m_cursor.CommitPlacement();
    // The id is read while the cursor still holds the objects; after the release there is nothing
    // left to ask.
    const CDatabaseId placed = m_cursor.GetCommonComponentId();
    m_cursor.EraseOutlines();
    m_cursor.Release();
    // The next object of the kind waits for the next click; after a cover plate, or when
    // none is left, the mouse drags again.
    if (m_mode == coverPlates || !postNextPlacement(m_mode, placed))
        OnSetMode(dragMode);
    // The rebuild may follow the posted choice, since a pool module's item is looked up again when
    // the choice runs and the filler menus are not rebuilt here.
    RebuildModulesMenus();
    SetModifiedAndRefresh();
}
