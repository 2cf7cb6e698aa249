#include "cad/import_export/RFileImporter.h"

RFileImporter::RFileImporter(RDocument* document) : m_document(document) { }

RFileImporter::~RFileImporter() = default;
