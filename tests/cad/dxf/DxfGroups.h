#ifndef KVX_TESTS_CAD_DXF_DXFGROUPS_H
#define KVX_TESTS_CAD_DXF_DXFGROUPS_H

// DXF text written group by group, for the tests that read it back: a group is a code and
// its value as the file spells it.

#include <string>
#include <utility>
#include <vector>

using DxfGroup = std::pair<int, std::string>;
using DxfGroups = std::vector<DxfGroup>;

/// The groups concatenated.
DxfGroups operator+(DxfGroups first, const DxfGroups& second);
/// A section of that name holding `content`.
DxfGroups DxfSection(const std::string& name, const DxfGroups& content);
/// A table of the TABLES section holding `entries`.
DxfGroups DxfTable(const std::string& name, const DxfGroups& entries);
/// The file: the groups, one line for each code and value, and the end of file.
std::string DxfText(const DxfGroups& groups);

#endif
