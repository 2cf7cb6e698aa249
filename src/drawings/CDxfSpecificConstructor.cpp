/*
 * Assembles a transit's drawing from DXF templates and prepares the view for a device.
 * BuildDrawing collects the front and side views in the processor, lays them out with or without a
 * sheet frame, and merges the parts last; a missing template path ends it before any layout.
 * PrepareDevice sets scale and offset for a painter and belongs before painting, ReleaseDevice
 * after it.
 */
#include "drawings/CDxfSpecificConstructor.h"

#include "cad/gui/CVGPPainter.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CatalogueCaches.h"
#include "db/CDRNStorage.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ReadOnlyFiles.h"

#include <QPaintDevice>
#include <QPainter>

void CDxfSpecificConstructor::BuildDrawing(CJBSTransit* transit, bool stack, bool framed)
{
    if (!transit || !transit->IsFrameComplete())
        return;
    const QString framePath = CJBSTransit_Serializator(m_storage, transit).GetFrameDxfPath();
    if (framePath.isEmpty())
        return;
    const std::string frame = ReadOnlyFiles::require(framePath).toStdString();
    m_processor.DrawFrontView(frame);

    const CJBSInstallation& installation = transit->GetInstallation();
    // Here -1 stands for no special depth. It is handed on to the second side views as it is, and
    // only a depth above 0 selects the frame's depth variant below.
    const int depth = CatalogueCaches::UsesSpecialClassA(installation) ? installation.GetFrameDepth() : -1;
    bool specialSleeve = false;
    // Stays empty when the transit has no sealed sleeve; the first side view further down tests
    // this.
    std::string sleeve;
    const CJBSSealedSleeve& sealedSleeve = transit->GetSealedSleeve();
    if (sealedSleeve.GetSleeveId().IsValid()) {
        CSleeves sleeves(m_storage);
        sleeves.OpenAllTypes();
        const QString sleevePath = sleeves.GetDxfPath(sealedSleeve.GetTypeId());
        sleeves.Close();
        if (sleevePath.isEmpty())
            return;
        sleeve = ReadOnlyFiles::require(sleevePath).toStdString();
        m_processor.DrawFrontView(sleeve);
        specialSleeve = CatalogueCaches::UsesSpecialSleeve(installation);
    }

    // A secondary class is enough for second side views, whereas a secondary sleeve counts only
    // together with a special sleeve.
    const bool sideViews = installation.GetSecondaryClassId().IsValid()
        || (installation.GetSecondarySleeveId().IsValid() && specialSleeve);
    if (sideViews) {
        m_processor.DrawSecondSideView(
            specialSleeve || depth > 0 ? GetDepthVariantPath(frame) : frame, true, depth);
        // An ordinary sleeve gets the opposite mirror flag to the one its first side view receives
        // below; a special sleeve always gets true. Unlike the frame, the sleeve's template does
        // not switch to its variant for depth alone.
        if (installation.GetSecondarySleeveId().IsValid())
            m_processor.DrawSecondSideView(specialSleeve ? GetDepthVariantPath(sleeve) : sleeve,
                specialSleeve || !installation.IsFirstMirrored(), depth);
    }
    m_processor.DrawFirstSideView(frame, false);
    if (!sleeve.empty())
        m_processor.DrawFirstSideView(sleeve, installation.IsFirstMirrored());
    m_processor.GetFrontView().ToggleSleeveInvisibleLayer();

    m_processor.SetStacking(stack);
    if (!stack)
        m_processor.SetTransitCount(1);
    // The sheet frame is loaded before LayoutSheet so that the layout finds it in the processor.
    // The unframed way loads none and leaves the sheet size as it was.
    if (framed) {
        LoadSheetFrame();
        m_processor.LayoutSheet();
    } else {
        m_processor.LayoutUnframed();
    }
    m_processor.MergeParts();
}

void CDxfSpecificConstructor::PrepareDevice(
    QPainter* device, const QSizeF* format, const QPoint& physicalOffset)
{
    // The factors are the device's pixels per millimetre: 2480 pixels over 210 mm give about
    // 11.81. Without a painter or device, or with a reported size of 0 mm, the factor is 1, which
    // also avoids a division by zero. Each axis has its own, as resolutions can differ.
    const QPaintDevice* target = device ? device->device() : nullptr;
    const double pixelsPerMmX
        = target && target->widthMM() > 0 ? double(target->width()) / target->widthMM() : 1.0;
    const double pixelsPerMmY
        = target && target->heightMM() > 0 ? double(target->height()) / target->heightMM() : 1.0;
    // With a format the drawing is scaled to its size, cut to whole units, and the factors are
    // reduced to 96 percent, so 11.81 becomes about 11.34. This way returns early and neither
    // moves the drawing nor sets a painter offset.
    if (format) {
        const int width = static_cast<int>(format->width());
        const int height = static_cast<int>(format->height());
        m_processor.ScaleToSize(width, height);
        m_drawingWidth = width;
        m_drawingHeight = height;
        SetFactorX(pixelsPerMmX * 0.96);
        SetFactorY(pixelsPerMmY * 0.96);
        return;
    }
    SetFactorX(pixelsPerMmX);
    SetFactorY(pixelsPerMmY);
    // The drawing starts at the origin, as a merged sheet does, whatever stacking left.
    CVGPGraphic& drawing = *m_processor.GetGraphic();
    const RBoundingBox box = drawing.GetBoundingBox(true, false);
    // The entities themselves are shifted: a lowest corner at (0, 594) moves everything by (0,
    // -594). An empty drawing has no valid box and is not moved.
    if (box.IsValid())
        drawing.MoveAll(box.GetMinimum().Negate());
    GetOrCreatePainter()->SetOffset(RVector(-physicalOffset.x(), -physicalOffset.y(), 0));
}

void CDxfSpecificConstructor::ReleaseDevice()
{
    // The view's size stays 0 until LoadSheetFrame or PrepareDevice with a format sets it again.
    m_drawingWidth = 0;
    m_drawingHeight = 0;
    GetOrCreatePainter()->RestoreOldObject();
}
