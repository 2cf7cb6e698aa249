/*
 * Loads a catalogue drawing into a preview control, hides the layers meant for the full sheet and
 * fits what is left. The layer calls act on the drawing just loaded, so they must follow the load.
 */
#include "ui/dialogs/CatalogueDrawingPreview.h"

#include "cad/gui/CVGPStatic.h"
#include "drawings/CFrameBorderProcessor.h"
#include "fw/CWaitCursor.h"
#include "platform/ReadOnlyFiles.h"

void HideSheetLegend(CVGPGraphic& drawing)
{
    // This inverts the flags, so a second call on the same loaded drawing would show the legend
    // again.
    drawing.ToggleLayersFrozenByPrefix(CFrameBorderProcessor::kLegendPrefix);
}

void ShowCatalogueDrawing(CVGPStatic& preview, const QString& fileName)
{
    const QString path = ReadOnlyFiles::require(fileName);
    if (path.isEmpty()) {
        preview.ClearDrawing();
        return;
    }
    const fw::CWaitCursor wait;
    preview.LoadDrawing(path.toStdString(), std::string());
    // Stored visible, so inverting the frozen flags hides them; an unread drawing has none.
    preview.m_drawing.ToggleLayersFrozenByPrefix("AM_DIM");
    preview.m_drawing.ToggleLayerFrozen("AM_3");
    HideSheetLegend(preview.m_drawing);
    preview.FitToWindow(false, true);
}
