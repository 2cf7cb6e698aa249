#include "cad/dxf/DxfFilePriority.h"

#include "cad/variant/RTextHelpers.h"

int DxfFilePriority(const std::string& fileName, const std::string& filter)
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
