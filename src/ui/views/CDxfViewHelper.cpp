/*
 * Shows a drawing in a scrollable, zoomable window and holds the export and printing shared by the
 * drawing pages. LoadTransit builds the sheet in the renderer and queues a fit. Zooming changes
 * the renderer's scale and sets m_rebuild; the next paintEvent then renders the cached image
 * afresh, while other paints add the exposed part to it, and BlitDrawing copies it to the window.
 * Scroll ranges depend on both drawing and window size, so they are updated before a position is
 * set. Export and print use separate builders from makeBuilder.
 */
#include "ui/views/CDxfViewHelper.h"

#include "fw/CCmdUI.h"
#include "fw/CFrameWnd.h"
#include "fw/CommandIds.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/gui/RefusedDrawingReport.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CDxfPrintDialog.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/MessageService.h"
#include "ui/views/PageActivation.h"
#include "ui/views/PrinterChoice.h"
#include "ui/views/ScreenResolution.h"

#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

/// The report of a drawing file that could not be written.
constexpr int fileNotWrittenId = 35030;
/// Its reason when the drawing holds a number a DXF file cannot hold.
constexpr int numberRefusedId = 35031;
/// The report of a drawing that could not be built, and so was not saved.
constexpr int notBuiltId = 35032;
/// Why a transit has no drawing: no complete frame, or no drawing of its frame.
constexpr int noFrameId = 40250;
constexpr int noFrameDrawingId = 40251;

/// The zoom mode's cursor: a magnifier with a plus above and a minus below its glass.
QCursor magnifierCursor()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(3, 3, 16, 16));
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(17, 17), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(7, 9), QPointF(15, 9));
    painter.drawLine(QPointF(11, 5.5), QPointF(11, 12.5));
    painter.drawLine(QPointF(7, 14), QPointF(15, 14));
    // Painting ends before the pixmap is handed to the cursor, since a pixmap should not be copied
    // while a painter is active on it.
    painter.end();
    // The hot spot is the centre of the glass: it starts at 3 and is 16 wide, so 3 + 8 = 11.
    return QCursor(picture, 11, 11);
}

} // namespace

CDxfViewHelper::ScrollSizes CDxfViewHelper::ComputeScrollSizes(const QSize& drawing, const QSize& client)
{
    ScrollSizes sizes;
    // The scrolled area leaves half of window plus drawing free on either side. A drawing 400 wide
    // in a window of 800 gives 1600, that is 600 + 400 + 600, with a page step of 160 and a line
    // step of 16.
    sizes.total = QSize(2 * drawing.width() + client.width(), 2 * drawing.height() + client.height());
    sizes.page = QSize(std::abs(sizes.total.width() / 10), std::abs(sizes.total.height() / 10));
    sizes.line = QSize(std::abs(sizes.page.width() / 10), std::abs(sizes.page.height() / 10));
    return sizes;
}

double CDxfViewHelper::ClampZoom(double zoom)
{
    if (zoom < minimumZoom)
        return minimumZoom;
    if (zoom > maximumZoom)
        return maximumZoom;
    return zoom;
}

CDxfViewHelper::CDxfViewHelper(const Commands& commands, int menu, int statusTextId, CDRNStorage* storage,
    const DxfFileList* frames, CJBSTransitUIConfig* defaults)
    : fw::CView(this)
    , m_storage(storage)
    , m_frames(frames)
    , m_defaults(defaults)
    , m_commands(commands)
    , m_menu(menu)
    , m_statusText(statusTextId)
    , m_renderer(storage, frames, defaults)
    , m_zoomCursor(magnifierCursor())
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // Qt does not clear the viewport before a paint, so paintEvent has to cover the exposed area
    // itself; BlitDrawing fills black around the picture for that.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    addCommand(commands.drag, [this] { SetMouseMode(m_commands.drag); });
    addCommand(commands.zoom, [this] { SetMouseMode(m_commands.zoom); });
    for (const int mode : { commands.drag, commands.zoom })
        addUpdate(mode, [this, mode](fw::CCmdUI* ui) { ui->SetRadio(m_mouseMode == mode); });
    addCommand(commands.fit, [this] { FitToWindow(); });
    addCommand(commands.print, [this] { OnPrint(); });
    // The frame's general print command leads to the same virtual OnPrint as the page's own
    // button.
    addCommand(fw::IdFilePrint, [this] { OnPrint(); });
    addCommand(commands.hiddenLines, [this] { OnToggleHiddenLines(); });
    addUpdate(commands.hiddenLines,
        [this](fw::CCmdUI* ui) { ui->SetCheck(m_defaults && m_defaults->GetShowHiddenLines() ? 1 : 0); });
}

CDxfViewHelper::~CDxfViewHelper() = default;

void CDxfViewHelper::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    fw::CView::OnActivateView(activate, activateView, deactiveView);
    if (activate)
        PageActivation::Activate(*this, m_menu, m_statusText);
}

// The drawing's top-left corner in scrolled coordinates, not window ones: subtract scrollPosition
// to get the place on screen. It has to agree with ComputeScrollSizes, which reserves this margin
// on both sides.
QPoint CDxfViewHelper::GetDrawingOrigin() const
{
    const QSize client = viewport()->size();
    const QSize drawing = drawingSize();
    return QPoint((client.width() + drawing.width()) / 2, (client.height() + drawing.height()) / 2);
}

QPoint CDxfViewHelper::scrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CDxfViewHelper::scrollTo(const QPoint& position)
{
    // A scroll bar clamps the value to its present range, so after a change of size
    // UpdateScrollSizes must run first or the target may be cut off.
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CDxfViewHelper::UpdateScrollSizes()
{
    const QSize drawing = drawingSize();
    // Without a drawing the ranges stay as they are.
    if (drawing.isNull())
        return;
    const QSize client = viewport()->size();
    const ScrollSizes sizes = ComputeScrollSizes(drawing, client);
    // Total less window leaves twice the drawing's width as the range: 800 for a drawing 400 wide,
    // whatever the window's size.
    horizontalScrollBar()->setRange(0, std::max(0, sizes.total.width() - client.width()));
    horizontalScrollBar()->setPageStep(sizes.page.width());
    horizontalScrollBar()->setSingleStep(sizes.line.width());
    verticalScrollBar()->setRange(0, std::max(0, sizes.total.height() - client.height()));
    verticalScrollBar()->setPageStep(sizes.page.height());
    verticalScrollBar()->setSingleStep(sizes.line.height());
    viewport()->update();
}

void CDxfViewHelper::setZoomAndRebuild(double zoom)
{
    m_zoom = ClampZoom(zoom);
    // Rescales the builder without building the sheet again; the flag makes the next paint discard
    // the cached pixels of the old scale. No repaint is requested here, so callers follow up with
    // UpdateScrollSizes, which does.
    m_renderer.SetZoom(m_zoom);
    m_rebuild = true;
}

void CDxfViewHelper::FitToWindow()
{
    // The fit is taken from the sheet's unrounded size, so that fitting again changes nothing.
    const QSizeF unit = m_renderer.GetUnitSize();
    // Written as a negated comparison so that a NaN size is turned away too, as well as zero,
    // before the divisions below.
    if (!(unit.width() > 0) || !(unit.height() > 0))
        return;
    const QSize client = viewport()->size();
    // The smaller ratio makes both sides fit: a sheet of 1000 x 500 in a window of 800 x 600 gives
    // min(0.8, 1.2) = 0.8, so 800 x 400 pixels, provided the clamp allows it.
    setZoomAndRebuild(std::min(client.width() / unit.width(), client.height() / unit.height()));
    const QSize drawing = drawingSize();
    // This is the drawing's origin, which would put its corner in the window's corner. Where the
    // window has room left, half of it is taken off to centre the drawing: at 400 high in 600 the
    // origin 500 becomes 400, leaving 100 above and below.
    QPoint position((client.width() + drawing.width()) / 2, (client.height() + drawing.height()) / 2);
    if (client.width() > drawing.width())
        position.rx() -= (client.width() - drawing.width()) / 2;
    if (client.height() > drawing.height())
        position.ry() -= (client.height() - drawing.height()) / 2;
    UpdateScrollSizes();
    scrollTo(position);
}

void CDxfViewHelper::ZoomBySteps(int steps)
{
    if (steps == 0)
        return;
    // Steps add to the zoom rather than multiply it: 3 steps from 1.0 give 1.3, within the limits.
    m_zoom = ClampZoom(m_zoom + steps * 0.1);
    ZoomAboutCenter();
}

void CDxfViewHelper::ZoomAboutCenter()
{
    const QSize client = viewport()->size();
    const QPoint centre = scrollPosition() + QPoint(client.width() / 2, client.height() / 2);
    // The old extent is read back from the scroll bars, whose maximum is total less window. This
    // must happen before the rescale below, which changes the ranges.
    const int oldWidth = horizontalScrollBar()->maximum() + client.width();
    const int oldHeight = verticalScrollBar()->maximum() + client.height();
    const double fx = oldWidth > 0 ? double(centre.x()) / oldWidth : 0.5;
    const double fy = oldHeight > 0 ? double(centre.y()) / oldHeight : 0.5;
    setZoomAndRebuild(m_zoom);
    UpdateScrollSizes();
    const ScrollSizes sizes = ComputeScrollSizes(drawingSize(), client);
    // The window's centre keeps its fraction of the scrolled area. In a window of 800, a drawing
    // growing from 400 to 800 takes the total from 1600 to 2400; centre 800, fraction 0.5, becomes
    // 1200, and the scroll position 800. Adding 0.5 before floor rounds to the nearest pixel.
    const QPoint newCentre(int(std::floor(fx * sizes.total.width() + 0.5)), int(std::floor(fy * sizes.total.height() + 0.5)));
    scrollTo(newCentre - QPoint(client.width() / 2, client.height() / 2));
}

void CDxfViewHelper::LoadTransit(CJBSTransit* transit)
{
    m_rebuild = true;
    m_zoom = 1.0;
    const double perMm = screenPixelsPerMillimetre(this);
    // Set before Build, which ends by scaling the builder with these values.
    m_renderer.SetDeviceResolution(perMm, perMm);
    m_renderer.Build(transit, m_zoom);
    m_noDrawing = m_renderer.GetBuilder() ? NoDrawingReason(*m_renderer.GetBuilder(), transit) : QString();
    std::vector<std::pair<std::string, RFileImporter::Refusal>> refused;
    if (const CDxfSpecificConstructor* builder = m_renderer.GetBuilder()) {
        for (const auto& file : builder->GetProcessor().GetRefused()) {
            // The insert succeeds for a path not seen before, so a refused file is reported once
            // in the life of this view, however often a transit using it is loaded.
            if (m_reportedRefusals.insert(file.first).second)
                refused.push_back(file);
        }
    }
    // Fitted, and refused files reported, once the load has returned and the page is laid out.
    QMetaObject::invokeMethod(
        this,
        [this, refused] {
            // Runs from the event loop with its own copy of the refused list. The ranges are
            // brought up to date even if the fit then returns early for a sheet without size.
            UpdateScrollSizes();
            FitToWindow();
            for (const auto& [path, refusal] : refused)
                ReportRefusedDrawing(QString::fromStdString(path), refusal);
        },
        Qt::QueuedConnection);
}

void CDxfViewHelper::SetMouseMode(int id)
{
    m_mouseMode = id;
    updateCursor();
    // Refreshes the command states now, so the radio marks of the two modes follow the choice
    // without waiting for the next idle pass.
    if (fw::CFrameWnd* frame = GetParentFrame())
        frame->OnIdleUpdateCmdUI();
}

void CDxfViewHelper::updateCursor()
{
    if (m_mouseMode == m_commands.zoom)
        viewport()->setCursor(m_zoomCursor);
    else if (m_mouseMode == m_commands.drag)
        viewport()->setCursor(m_press.isNull() ? Qt::OpenHandCursor : Qt::ClosedHandCursor);
    else
        viewport()->unsetCursor();
}

void CDxfViewHelper::OnToggleHiddenLines()
{
    if (!m_defaults)
        return;
    m_defaults->SetShowHiddenLines(!m_defaults->GetShowHiddenLines());
    // The sheet is not built again: the renderer's builder was given the same settings object, and
    // a fresh render of the image is requested.
    m_rebuild = true;
    viewport()->update();
}

void CDxfViewHelper::paintEvent(QPaintEvent* event)
{
    const QRect paint = event->rect();
    if (paint.isEmpty())
        return;
    const QPoint origin = GetDrawingOrigin();
    // Turns the exposed window area into drawing-local pixels: add the scroll position, cut to the
    // drawing, subtract the origin. With scroll 400 and origin 600, window x 250 becomes 650 and
    // then 50. The extra 5 pixels match the margin the renderer adds to its image.
    const QRect part = paint.translated(scrollPosition())
                           .intersected(QRect(origin, drawingSize() + QSize(5, 5)))
                           .translated(-origin);
    if (m_rebuild) {
        // Cleared before rendering, so a failed render is not repeated by each following paint;
        // the fit queued below sets it again. Render is called even when part is empty, because
        // the old picture must go.
        m_rebuild = false;
        if (!m_renderer.Render(part)) {
            // Told once the paint is over; the fit makes the next paint try a smaller picture.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    MessageService::current().message(11514, MessageService::Icon::Stop);
                    FitToWindow();
                },
                Qt::QueuedConnection);
        }
    } else if (!part.isEmpty()) {
        // The image keeps what earlier paints put there, so newly exposed entities are added to
        // it.
        m_renderer.Paint(part);
    }
    QPainter painter(viewport());
    BlitDrawing(painter);
    // Drawn after the blit, which would otherwise cover the text.
    if (!m_noDrawing.isEmpty())
        PaintNoDrawing(painter);
}

void CDxfViewHelper::PaintNoDrawing(QPainter& painter)
{
    painter.setPen(Qt::white);
    painter.setFont(font());
    const QRect room = viewport()->rect().adjusted(20, 20, -20, -20);
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, m_noDrawing);
}

bool CDxfViewHelper::DrewNothing(const CDxfSpecificConstructor& builder)
{
    return builder.GetProcessor().GetGraphic()->QueryAllEntities(false, false, 0).empty();
}

QString CDxfViewHelper::NoDrawingReason(const CDxfSpecificConstructor& builder, const CJBSTransit* transit)
{
    // An empty result means that there is something to show or no transit to speak of; callers
    // test for empty instead of calling DrewNothing themselves.
    if (!transit || !DrewNothing(builder))
        return QString();
    return StringTable::text(transit->IsFrameComplete() ? noFrameDrawingId : noFrameId);
}

void CDxfViewHelper::BlitDrawing(QPainter& painter)
{
    const QPoint scroll = scrollPosition();
    const QRect client = viewport()->rect();
    const QPoint origin = GetDrawingOrigin();
    const QImage& image = m_renderer.GetImage();
    // Cut to the size last asked for and not to the image's own, since an image kept from a larger
    // zoom can be bigger than the present sheet.
    const QRect shown = image.isNull()
        ? QRect()
        : client.translated(scroll).intersected(QRect(origin, m_renderer.GetNeededSize()));
    if (shown.isEmpty()) {
        painter.fillRect(client, Qt::black);
        return;
    }
    const QRect target = shown.translated(-scroll);
    painter.drawImage(target.topLeft(), image, shown.translated(-origin));
    // Four strips cover the rest: left and right over the full height, top and bottom just as wide
    // as the picture. QRect corners are inclusive, hence the -1 and +1; where the picture touches
    // the window's edge the strip is empty and nothing is filled.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(target.left() - 1, client.bottom())), Qt::black);
    painter.fillRect(QRect(QPoint(target.right() + 1, 0), client.bottomRight()), Qt::black);
    painter.fillRect(QRect(QPoint(target.left(), 0), QPoint(target.right(), target.top() - 1)), Qt::black);
    painter.fillRect(QRect(QPoint(target.left(), target.bottom() + 1), QPoint(target.right(), client.bottom())), Qt::black);
}

void CDxfViewHelper::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scrolled area includes the window's size, so the ranges change with it.
    UpdateScrollSizes();
}

void CDxfViewHelper::scrollContentsBy(int, int)
{
    // The scroll distances are ignored: paintEvent works from the scroll bars' values, so a full
    // repaint is enough.
    viewport()->update();
}

void CDxfViewHelper::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mouseMode != 0) {
        // A stored press position is what marks a drag or zoom as running; without a mouse mode
        // none is stored.
        m_press = event->position().toPoint();
        updateCursor();
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CDxfViewHelper::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mouseMode != 0) {
        m_press = QPoint();
        updateCursor();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CDxfViewHelper::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A press on the window's left or top edge counts as none.
    const bool pressed = m_press.x() != 0 && m_press.y() != 0;
    if (pressed && m_mouseMode == m_commands.drag) {
        if (point == m_press)
            return;
        // The drawing follows the pointer: moving 10 pixels to the right lowers the scroll
        // position by 10. The press point then moves along, so each event handles its own
        // distance.
        const QPoint target = scrollPosition() + (m_press - point);
        UpdateScrollSizes();
        scrollTo(target);
        m_press = point;
    } else if (pressed && m_mouseMode == m_commands.zoom) {
        // Moving up zooms in, 300 pixels for a whole 1.0; 30 pixels down take off 0.1.
        m_zoom = ClampZoom(m_zoom - (point.y() - m_press.y()) / 300.0);
        m_press.setY(point.y());
        ZoomAboutCenter();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CDxfViewHelper::wheelEvent(QWheelEvent* event)
{
    // The wheel zooms and never scrolls; less than a notch does nothing.
    ZoomBySteps(event->angleDelta().y() / 120);
    event->accept();
}

void CDxfViewHelper::leaveEvent(QEvent* event)
{
    // Ends a running drag or zoom when the pointer leaves; after its return a new press is needed.
    m_press = QPoint();
    QAbstractScrollArea::leaveEvent(event);
}

std::unique_ptr<CDxfSpecificConstructor> CDxfViewHelper::makeBuilder() const
{
    // A separate builder keeps export and printing from changing the scale or content of the sheet
    // on screen. The caller owns it; storage, frames and settings are shared with the renderer's.
    return std::make_unique<CDxfSpecificConstructor>(m_storage, m_frames, m_defaults);
}

bool CDxfViewHelper::ExportDrawing(CDxfSpecificConstructor& builder, const QString& path)
{
    // Checked before writing, so a drawing with unread parts leaves no file behind. Both kinds of
    // failure are reported from here, and true means that the file was written.
    if (!builder.GetProcessor().GetMissing().empty()) {
        ReportNotBuilt(builder.GetProcessor().GetMissing());
        return false;
    }
    std::string refusal;
    if (builder.GetProcessor().GetGraphic()->ExportFile(path.toStdString(), &refusal))
        return true;
    ReportNotWritten(path, refusal);
    return false;
}

void CDxfViewHelper::ReportNotBuilt(const std::vector<std::string>& missing)
{
    QStringList names;
    for (const std::string& name : missing)
        names << QString::fromStdString(name);
    MessageService::current().message(
        StringTable::text(notBuiltId).arg(names.join(QLatin1Char('\n'))), MessageService::Icon::Stop);
}

void CDxfViewHelper::ReportNotWritten(const QString& path, const std::string& refusal)
{
    QString text = StringTable::text(fileNotWrittenId).arg(path);
    // The second line is added when the exporter named a refused number; otherwise the message
    // holds the path alone.
    if (!refusal.empty())
        text += QLatin1Char('\n') + StringTable::text(numberRefusedId).arg(QString::fromStdString(refusal));
    MessageService::current().message(text, MessageService::Icon::Stop);
}

void CDxfViewHelper::PrintTransits(bool fitInitially, const std::vector<CJBSTransit*>& transits)
{
    const QSize shown = drawingSize();
    QPrinter printer(QPrinter::HighResolution);
    // The shape of the sheet on screen, wider than high or not, is handed to the dialog; it does
    // not look at the other transits to be printed.
    CDxfPrintDialog options(shown.width() > shown.height(), fitInitially, &printer, this);
    if (options.DoModal() != fw::IdOk)
        return;
    const QSizeF format = options.GetSelectedSize();
    if (!format.isEmpty()) {
        // The paper is the format chosen, so that the sheet scaled to it fills the page.
        const QPageSize paper(QSizeF(std::min(format.width(), format.height()), std::max(format.width(), format.height())),
            QPageSize::Millimeter);
        // The size is given short side first and the orientation separately: 420 x 297 becomes
        // paper of 297 x 420 turned to landscape. An empty format leaves the printer's page setup
        // as it is.
        printer.setPageSize(paper);
        printer.setPageOrientation(format.width() > format.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    if (!PrinterChoice::choose(printer, this, 0))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const std::unique_ptr<CDxfSpecificConstructor> builder = makeBuilder();
    // The painter starts at the printable area; a sheet of its own size starts at the paper's corner.
    const QPoint physicalOffset = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
    for (std::size_t page = 0; page < transits.size(); ++page) {
        // The new page comes before the null check, so a null transit still takes up a page and
        // the numbering matches the list.
        if (page > 0)
            printer.newPage();
        if (!transits[page])
            continue;
        // One builder serves all pages, so it is cleared each time; otherwise a page would still
        // hold the sheet before it.
        builder->BuildTransitDrawing(transits[page], /*stack=*/false, /*framed=*/true, /*clearAll=*/true);
        builder->PrepareDevice(&painter, format.isEmpty() ? nullptr : &format, physicalOffset);
        builder->PrintTo(&painter);
        // The builder lets go of the painter after each page, before the painter is ended below.
        builder->ReleaseDevice();
    }
    painter.end();
}
