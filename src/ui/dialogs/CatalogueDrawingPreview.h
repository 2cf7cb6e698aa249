#ifndef KVX_UI_DIALOGS_CATALOGUEDRAWINGPREVIEW_H
#define KVX_UI_DIALOGS_CATALOGUEDRAWINGPREVIEW_H

#include <QString>

class CVGPGraphic;
class CVGPStatic;

/// Hides the legend that a catalogue drawing of a frame carries for the transit's sheet (what
/// the marks of cables and free places mean, in both languages): a configuration's drawing
/// shows no such marks, and at a preview's scale the legend's texts are strokes. The legend's
/// layers are stored visible.
void HideSheetLegend(CVGPGraphic& drawing);

/// Shows the catalogue drawing `fileName` (as the catalogue names it, see ReadOnlyFiles::require()) in
/// `preview`, fitted with one scale for both axes. The catalogue drawings keep their
/// dimension layers ("AM_DIM…"), the layer "AM_3" and the sheet's legend visible; the preview
/// hides them. An empty name, or a file that cannot be read, leaves the preview empty.
void ShowCatalogueDrawing(CVGPStatic& preview, const QString& fileName);

#endif
