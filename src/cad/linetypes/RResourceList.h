#ifndef KVX_CAD_LINETYPES_RRESOURCELIST_H
#define KVX_CAD_LINETYPES_RRESOURCELIST_H

#include "cad/linetypes/RDashPattern.h"

#include <map>
#include <string>

/// Dash patterns by name. Names compare byte for byte, so the list is case-sensitive; each
/// name is held once.
class RResourceList {
public:
    /// The pattern stored under exactly `name`, or null. The pointer stays valid while the
    /// list lives; storing the name again changes the pattern it points to.
    const RDashPattern* Lookup(const std::string& name) const;
    /// Stores `pattern` under `name`, replacing a pattern stored under it before.
    void Store(const std::string& name, const RDashPattern& pattern);
    int Count() const { return static_cast<int>(m_resources.size()); }

private:
    std::map<std::string, RDashPattern> m_resources;
};

/// Fills `list` from the linetype files of `LinetypeFolder`(metric) beside the program, in
/// name order, marking every pattern metric or imperial by `metric`. A later definition of a
/// name, in the same or a later file, replaces an earlier one. A missing folder, an unreadable
/// file and whatever follows a malformed line of a file are left out without a message.
void InitLinetypeList(bool metric, RResourceList& list);

#endif
