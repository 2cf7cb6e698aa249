#ifndef KVX_UI_DIALOGS_CATALOGUEDRAWINGPREVIEW_H
#define KVX_UI_DIALOGS_CATALOGUEDRAWINGPREVIEW_H

#include <QString>

class CVGPStatic;

/// Shows the catalogue drawing `fileName` (as the catalogue names it, see ReadOnlyFiles::require()) in
/// `preview`, fitted with one scale for both axes. The catalogue drawings keep their
/// dimension layers ("AM_DIM…") and the layer "AM_3" visible; the preview hides them.
/// An empty name, or a file that cannot be read, leaves the preview empty.
void ShowCatalogueDrawing(CVGPStatic& preview, const QString& fileName);

#endif
