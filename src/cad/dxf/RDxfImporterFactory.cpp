/*
 * Serves DXF import with one file filter, a priority that `DxfFilePriority` works out, and a new
 * importer for each request, owned by the caller.
 */
#include "cad/dxf/RDxfImporterFactory.h"

#include "cad/dxf/DxfFilePriority.h"
#include "cad/dxf/RDxfImporter.h"

std::vector<std::string> RDxfImporterFactory::GetFilters() const
{
    return { "DXF Files (dxflib) (*.dxf)" };
}

int RDxfImporterFactory::GetPriority(const std::string& fileName, const std::string& filter) const
{
    return DxfFilePriority(fileName, filter);
}

std::unique_ptr<RFileImporter> RDxfImporterFactory::CreateImporter(RDocument* document) const
{
    return std::make_unique<RDxfImporter>(document);
}
