/*
 * Passes the document through to RExporter, which does the exporting work.
 */
#include "cad/import_export/RFileExporter.h"

RFileExporter::RFileExporter(RDocument* document) : RExporter(document) { }

RFileExporter::~RFileExporter() = default;
