/*
 * Keeps dash patterns in a map by name and fills it from the linetype files, whose order decides
 * which of several definitions of a name stays.
 */
#include "cad/linetypes/RResourceList.h"

#include "cad/linetypes/RLinetypeFile.h"
#include "cad/resources/RResourceFiles.h"

const RDashPattern* RResourceList::Lookup(const std::string& name) const
{
    const auto entry = m_resources.find(name);
    return entry == m_resources.end() ? nullptr : &entry->second;
}

void RResourceList::Store(const std::string& name, const RDashPattern& pattern)
{
    m_resources.insert_or_assign(name, pattern);
}

void InitLinetypeList(bool metric, RResourceList& list)
{
    const std::string folder = GetResourceFolder(LinetypeFolder(metric));
    for (const std::string& file : ListLinetypeFiles(metric)) {
        // The listed names lack their folder, whose path already ends in `/`.
        for (const auto& [name, pattern] : LoadLinetypeFile(folder + file, metric))
            list.Store(name, pattern);
    }
}
