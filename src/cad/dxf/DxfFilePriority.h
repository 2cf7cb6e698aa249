#ifndef KVX_CAD_DXF_DXFFILEPRIORITY_H
#define KVX_CAD_DXF_DXFFILEPRIORITY_H

#include <string>

/// How well a DXF reader or writer fits (`fileName`, `filter`): 1 for a filter naming
/// dxflib; 100 for a name whose extension (the up to three characters after its first '.')
/// is "dxf" in any case, or a filter naming ".dxf" in any case; otherwise -1.
int DxfFilePriority(const std::string& fileName, const std::string& filter);

#endif
