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
/// The text of a multi-line text as a file spells a long one: in pieces of 250 bytes
/// (group 3) and the rest (group 1).
DxfGroups DxfMTextPieces(const std::string& text);
/// The file: the groups, one line for each code and value, and the end of file.
std::string DxfText(const DxfGroups& groups);

#endif
