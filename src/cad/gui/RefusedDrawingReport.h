#ifndef KVX_CAD_GUI_REFUSEDDRAWINGREPORT_H
#define KVX_CAD_GUI_REFUSEDDRAWINGREPORT_H

#include "cad/import_export/RFileImporter.h"

#include <QString>

/// Tells the user through the message service that the drawing of the file at `path` is not
/// shown, or was read only in part, because the reader refused it, and why. Nothing for
/// `RFileImporter::Refusal::None`.
void ReportRefusedDrawing(const QString& path, RFileImporter::Refusal refusal);

#endif
