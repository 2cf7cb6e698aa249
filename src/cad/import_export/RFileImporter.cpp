/*
 * Passes the document through to RImporter; the refusal starts as None.
 */
#include "cad/import_export/RFileImporter.h"

RFileImporter::RFileImporter(RDocument* document) : RImporter(document) { }

RFileImporter::~RFileImporter() = default;
