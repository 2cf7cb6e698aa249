/*
 * Holds a transit's drawing as the view's document and paints it onto a device.
 * BuildTransitDrawing sets up the processor and the installation, leaves the assembly to the
 * derived class's BuildDrawing, then fits the result to the view. LoadSheetFrame, which the
 * derived class may call during the build, sets the sheet size from which the view's width and
 * height are scaled. DrawInRect stores a clip rectangle that DrawEntityIfVisible later reads for
 * each entity it is given.
 */
#include "drawings/CDxfGView.h"

#include "drawings/DxfFileList.h"

#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/document/RStorage.h"
#include "cad/gui/CVGPPainter.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "platform/ReadOnlyFiles.h"

#include <QPainter>

#include <cmath>

namespace {

/// A length in whole millimetres, cut at the hundredths first.
int wholeMillimetres(double length)
{
    // Lengths are cut, not rounded: 297.456 becomes 297.45 and then 297, while 296.999 becomes
    // 296.
    return static_cast<int>(std::trunc(std::trunc(length * 100) / 100));
}

} // namespace

CDxfGView::CDxfGView(
    CDRNStorage* storage, const DxfFileList* frames, const CJBSTransitUIConfig* defaults)
    : m_storage(storage)
    , m_frames(frames)
    , m_defaults(defaults)
    , m_processor(storage)
{
    GetOrCreatePainter();
    SetDocument(m_processor.GetGraphic());
    SetBackgroundColor(RColor(0, 0, 0, 255, RColor::Fixed));
    SetColorMode(0);
}

CDxfGView::~CDxfGView()
{
    DeletePainter();
}

int CDxfGView::GetViewWidth() const
{
    return static_cast<int>(ScaleLengthX(m_drawingWidth));
}

int CDxfGView::GetViewHeight() const
{
    return static_cast<int>(ScaleLengthY(m_drawingHeight));
}

QSize CDxfGView::GetDeviceSize() const
{
    return QSize(GetViewWidth(), GetViewHeight());
}

RPainter* CDxfGView::CreatePainter()
{
    return GetOrCreatePainter();
}

CVGPPainter* CDxfGView::GetOrCreatePainter()
{
    // The painter is made here for CreatePainter as well, which is what makes the unchecked cast
    // below valid: m_painter must hold nothing but a CVGPPainter.
    if (!m_painter)
        m_painter = std::make_unique<CVGPPainter>();
    return static_cast<CVGPPainter*>(m_painter.get());
}

void CDxfGView::BuildTransitDrawing(CJBSTransit* transit, bool stack, bool framed, bool clearAll)
{
    if (!transit)
        return;
    const CJBSTransitUIConfig& options = transit->GetUIConfig();
    m_processor.Init(transit, options.GetFont(), clearAll);
    // The name has to be set before BuildDrawing, because LoadSheetFrame reads it during the
    // build. An empty name lets the default take over there.
    m_sheetFrameName = options.GetFrameBorder();
    // A drawing shows the installation as it stands; it chooses nothing for the transit.
    CJBSInstallation_Serializator(m_storage, &transit->GetInstallation()).DeriveForTransit(*transit);
    BuildDrawing(transit, stack, framed);
    // The build can change the sheet size, so the fit comes after it.
    FitToWindow(false, true);
    if (!GetOrCreatePainter())
        return;
    CVGPGraphic& drawing = *m_processor.GetGraphic();
    // White stands out against the black background set in the constructor. A drawing without this
    // layer is left as it is.
    if (auto layer = drawing.GetStorage()->queryLayerDirect("0"))
        layer->setColor(RColor(255, 255, 255, 255, RColor::Fixed));
}

void CDxfGView::LoadSheetFrame()
{
    if (m_sheetFrameName.isEmpty() && m_frames)
        m_sheetFrameName = m_frames->GetDefaultFrameName();
    const QString relative = QStringLiteral("drawing_frames/") + m_sheetFrameName;
    const std::string path = (m_sheetFrameName.isEmpty() ? ReadOnlyFiles::folder(QStringLiteral("drawing_frames"))
                                                         : ReadOnlyFiles::require(relative))
                                 .toStdString();
    // With no name at all, no import is tried: the folder itself is noted as missing and the
    // refusal stays None. A failed import is noted with its path and the reason it gave.
    RFileImporter::Refusal refusal = RFileImporter::Refusal::None;
    if (m_sheetFrameName.isEmpty() || !m_processor.LoadSheetFrame(path, &refusal))
        m_processor.NoteMissing(path, refusal);
    const RBoundingBox box = m_processor.GetSheetFrame().GetGraphic()->GetBoundingBox(true, false);
    // An invalid box, as from a frame that was not loaded, gives a sheet of size 0.
    m_drawingWidth = box.IsValid() ? wholeMillimetres(box.GetWidth()) : 0;
    m_drawingHeight = box.IsValid() ? wholeMillimetres(box.GetHeight()) : 0;
}

// "frames/AB 120x60.dxf" first loses "AB " and becomes "frames/120x60.dxf", then "frames/VX
// 120x60.dxf", and finally "frames/VX 120.dxf". A path without a slash only gets the prefix.
std::string CDxfGView::GetDepthVariantPath(const std::string& path)
{
    std::string variant = path;
    const std::size_t separator = variant.rfind('/');
    const bool inFolder = separator != std::string::npos;
    const std::size_t start = inFolder ? separator + 1 : 0;
    if (inFolder) {
        const std::size_t space = variant.find(' ', separator);
        if (space != std::string::npos)
            variant.erase(start, space + 1 - start);
    }
    variant.insert(start, "VX ");
    if (inFolder) {
        // The search is case-sensitive, so the capital X just inserted is not found. The
        // separator's position still holds, since the edits were all made behind it.
        const std::size_t x = variant.find('x', separator);
        const std::size_t dot = x == std::string::npos ? x : variant.find('.', x);
        if (dot != std::string::npos)
            variant.erase(x, dot - x);
    }
    return variant;
}

void CDxfGView::DrawInRect(int x1, int y1, int x2, int y2)
{
    m_clipX1 = x1;
    m_clipY1 = y1;
    m_clipX2 = x2;
    m_clipY2 = y2;
    if (m_defaults) {
        // The option's value 1 hides the hidden lines.
        const bool hide = m_defaults->GetShowHiddenLines();
        CVGPGraphic& drawing = *m_processor.GetGraphic();
        for (const char* layer : { "AM_3", "SL_HID", "VS_INVIS", "VS_SL_INVIS" })
            drawing.SetLayerFrozen(layer, hide);
    }
    DrawAllEntities();
}

void CDxfGView::DrawEntityIfVisible(const REntity* entity, int unused)
{
    // A rectangle without width and height means no clipping, and the base class decides. PrintTo
    // relies on this to paint everything.
    if (m_clipX1 == m_clipX2 && m_clipY1 == m_clipY2) {
        RGraphicView::DrawEntityIfVisible(entity, unused);
        return;
    }
    if (!entity || !m_painter || !entity->isVisible())
        return;
    const RBoundingBox box = entity->getBoundingBox(false);
    const RVector low = box.GetMinimum();
    const RVector high = box.GetMaximum();
    // The entity's box is brought to device units and compared with a margin of one unit. With
    // factor 2 and offset 10, an entity from X 0 to 20 covers 10 to 50: a clip starting at 60
    // skips it, one starting at 51 still draws it. The box's highest Y is tested against the lower
    // clip edge because screen Y runs downwards.
    const double fx = GetFactor().GetX();
    if (high.GetX() * fx + GetOffsetX() < m_clipX1 - 1 || low.GetX() * fx + GetOffsetX() > m_clipX2 + 1
        || ModelYToScreen(high.GetY()) > m_clipY2 + 1 || ModelYToScreen(low.GetY()) < m_clipY1 - 1)
        return;
    DrawEntity(entity);
}

bool CDxfGView::PrintTo(QPainter* device)
{
    FitToWindow(false, true);
    CVGPPainter* painter = GetOrCreatePainter();
    if (!painter)
        return false;
    SetColorMode(4);
    // The painter must have its device before DrawInRect starts painting.
    painter->SetDeviceContext(device);
    DrawInRect(0, 0, 0, 0);
    return true;
}
