#include "ui/views/CDxfDC.h"

#include "cad/gui/CVGPPainter.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "platform/AvailableMemory.h"

#include <QPainter>

CDxfDC::CDxfDC(CDRNStorage* storage, const DxfFileList* frames, const CJBSTransitUIConfig* defaults)
    : m_storage(storage)
    , m_frames(frames)
    , m_defaults(defaults)
    , m_memoryProbe(availablePhysicalMemory)
{
}

CDxfDC::~CDxfDC() = default;

void CDxfDC::Build(CJBSTransit* transit, double zoom)
{
    if (!m_builder)
        m_builder = std::make_unique<CDxfSpecificConstructor>(m_storage, m_frames, m_defaults);
    m_builder->BuildTransitDrawing(transit, /*stack=*/false, /*framed=*/true, /*clearAll=*/true);
    SetZoom(zoom);
}

void CDxfDC::SetDeviceResolution(double pixelsPerMmX, double pixelsPerMmY)
{
    m_pixelsPerMmX = pixelsPerMmX;
    m_pixelsPerMmY = pixelsPerMmY;
}

void CDxfDC::SetZoom(double zoom)
{
    if (!m_builder)
        return;
    m_builder->SetFactorX(m_pixelsPerMmX * zoom);
    m_builder->SetFactorY(m_pixelsPerMmY * zoom);
}

QSize CDxfDC::GetDeviceSize() const
{
    return m_builder ? m_builder->GetDeviceSize() : QSize();
}

QSizeF CDxfDC::GetUnitSize() const
{
    if (!m_builder)
        return QSizeF();
    return QSizeF(m_builder->GetDrawingWidth() * m_pixelsPerMmX, m_builder->GetDrawingHeight() * m_pixelsPerMmY);
}

bool CDxfDC::Render(const QRect& part)
{
    const QSize device = GetDeviceSize();
    m_needed = m_builder ? device + QSize(5, 5) : QSize();
    if (m_image.isNull() || m_image.width() < m_needed.width() || m_image.height() < m_needed.height()) {
        // A new image exactly the needed size, which may be smaller the other way. Memory is
        // asked before the image is taken, so that a huge zoom cannot push the system into
        // swapping; three bytes a pixel.
        m_image = QImage();
        const qint64 bytes = qint64(m_needed.width()) * m_needed.height() * 3;
        const qint64 available = m_memoryProbe ? m_memoryProbe() : -1;
        if (available >= 0 && available < bytes)
            return false;
        m_image = QImage(m_needed.expandedTo(QSize(1, 1)), QImage::Format_RGB888);
        if (m_image.isNull())
            return false;
    }
    m_image.fill(Qt::black);
    Paint(part);
    return true;
}

void CDxfDC::Paint(const QRect& part)
{
    if (!m_builder || m_image.isNull())
        return;
    // The sheet's lower-left corner one pixel inside the image's top-left corner.
    m_builder->MoveView(1 - m_builder->GetOffsetX(), m_builder->GetOffsetY() + 1);
    QPainter painter(&m_image);
    CVGPPainter* cadPainter = m_builder->GetOrCreatePainter();
    cadPainter->SetDeviceContext(&painter);
    m_builder->DrawInRect(part.left(), part.top(), part.right() + 1, part.bottom() + 1);
    cadPainter->RestoreOldObject();
    cadPainter->SetDeviceContext(nullptr);
}
