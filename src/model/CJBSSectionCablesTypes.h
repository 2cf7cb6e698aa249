#ifndef KVX_MODEL_CJBSSECTIONCABLESTYPES_H
#define KVX_MODEL_CJBSSECTIONCABLESTYPES_H

#include "model/CFrameSectionCoords.h"
#include "model/CJBSCablesTypes.h"

#include <map>
#include <memory>

class CJBSSealedModule;

/// The cable types gathered per frame section, sections in column-then-row order. The lists
/// belong to this object; the cable types in them do not.
class CJBSSectionCablesTypes {
public:
    using Map = std::map<CFrameSectionCoords, std::unique_ptr<CJBSCablesTypes>, lessSectionCoords>;

    /// The list of `section`, created empty on first use.
    CJBSCablesTypes& GetOrCreate(const CFrameSectionCoords& section);
    /// Adds the types of `module`'s cables to the list of `section` (`AddTypesOfModule`).
    void AddModule(const CFrameSectionCoords& section, const CJBSSealedModule* module);
    /// Forgets every section.
    void Clear() { m_sections.clear(); }

    Map::const_iterator begin() const { return m_sections.begin(); }
    Map::const_iterator end() const { return m_sections.end(); }

private:
    Map m_sections;
};

#endif
