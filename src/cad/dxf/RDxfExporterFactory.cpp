#include "cad/dxf/RDxfExporterFactory.h"

#include "cad/dxf/RDxfExporter.h"
#include "cad/variant/RTextHelpers.h"

std::vector<std::string> RDxfExporterFactory::GetFilters() const
{
    return { "R15 (2000/LT2000) DXF Drawing (dxflib) (*.dxf)" };
}

int RDxfExporterFactory::GetPriority(const std::string& fileName, const std::string& filter) const
{
    if (filter.find("dxflib") != std::string::npos)
        return 1;
    // The extension begins after the first '.', so "a.b.dxf" has the extension "b.d".
    const std::size_t dot = fileName.find('.');
    const std::string extension
        = dot == std::string::npos ? std::string() : ToLowerCase(fileName.substr(dot + 1, 3));
    if (extension == "dxf" || ToLowerCase(filter).find(".dxf") != std::string::npos)
        return 100;
    return -1;
}

std::unique_ptr<RFileExporter> RDxfExporterFactory::CreateExporter(RDocument* document) const
{
    return std::make_unique<RDxfExporter>(document);
}
