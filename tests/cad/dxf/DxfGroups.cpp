/*
 * Builds DXF text from the inside out: groups are wrapped in sections or tables by concatenation,
 * and DxfText spells the finished sequence.
 */
#include "cad/dxf/DxfGroups.h"

DxfGroups operator+(DxfGroups first, const DxfGroups& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

DxfGroups DxfSection(const std::string& name, const DxfGroups& content)
{
    return DxfGroups { { 0, "SECTION" }, { 2, name } } + content + DxfGroups { { 0, "ENDSEC" } };
}

DxfGroups DxfTable(const std::string& name, const DxfGroups& entries)
{
    return DxfGroups { { 0, "TABLE" }, { 2, name }, { 70, "0" } } + entries
        + DxfGroups { { 0, "ENDTAB" } };
}

DxfGroups DxfMTextPieces(const std::string& text)
{
    DxfGroups groups;
    std::size_t at = 0;
    // The strict comparison avoids an empty last piece: 500 bytes give one group 3 of 250 and a
    // group 1 of 250.
    for (; text.size() - at > 250; at += 250)
        groups.emplace_back(3, text.substr(at, 250));
    groups.emplace_back(1, text.substr(at));
    return groups;
}

std::string DxfText(const DxfGroups& groups)
{
    std::string text;
    for (const auto& [code, value] : groups)
        text += std::to_string(code) + "\n" + value + "\n";
    return text + "0\nEOF\n";
}
