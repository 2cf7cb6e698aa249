/*
 * Keeps one list of cable types per frame section, created on first request and filled from
 * modules.
 */
#include "model/CJBSSectionCablesTypes.h"

CJBSCablesTypes& CJBSSectionCablesTypes::GetOrCreate(const CFrameSectionCoords& section)
{
    // Indexing adds a null entry for a new section, which the check below then fills.
    std::unique_ptr<CJBSCablesTypes>& types = m_sections[section];
    if (!types)
        types = std::make_unique<CJBSCablesTypes>();
    return *types;
}

void CJBSSectionCablesTypes::AddModule(
    const CFrameSectionCoords& section, const CJBSSealedModule* module)
{
    GetOrCreate(section).AddTypesOfModule(module);
}
