/*
 * Offers DXF writing to the export machinery: it names one filter, leaves the ranking of files to
 * DxfFilePriority and hands the caller sole ownership of a new exporter.
 */
#include "cad/dxf/RDxfExporterFactory.h"

#include "cad/dxf/DxfFilePriority.h"
#include "cad/dxf/RDxfExporter.h"

std::vector<std::string> RDxfExporterFactory::GetFilters() const
{
    return { "R15 (2000/LT2000) DXF Drawing (dxflib) (*.dxf)" };
}

int RDxfExporterFactory::GetPriority(const std::string& fileName, const std::string& filter) const
{
    return DxfFilePriority(fileName, filter);
}

std::unique_ptr<RFileExporter> RDxfExporterFactory::CreateExporter(RDocument* document) const
{
    return std::make_unique<RDxfExporter>(document);
}
