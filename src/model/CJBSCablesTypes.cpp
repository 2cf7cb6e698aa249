/*
 * Answers whether cable types may share a sealing module, either pairwise within the list or
 * against the cables already in a module, by asking the listed types one after another.
 */
#include "model/CJBSCablesTypes.h"

#include "model/CJBSSealedModule.h"
#include "model/ReferenceBook_p.h"

CJBSCablesType* CJBSCablesTypes::FindById(const CDatabaseId& id) const
{
    return ReferenceBook::findById(*this, id);
}

bool CJBSCablesTypes::AreMutuallyCompatible() const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const CJBSCablesType* first = GetAt(i);
        // Both orders of a pair are tested, because one type's list can name the other without the
        // reverse holding.
        for (int j = 0; first && j < count; ++j) {
            const CJBSCablesType* second = GetAt(j);
            if (second && !first->GetId().IsEqual(second->GetId())
                && !first->IsCompatibleWith(second))
                return false;
        }
    }
    return true;
}

void CJBSCablesTypes::AddTypesOfModule(const CJBSSealedModule* module)
{
    const int count = module ? module->GetCables().GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CJBSProjectCablePipe* cable = module->GetCables().GetAt(i);
        // Duplicates are not filtered: two cables of one type add it twice, which the equal-id
        // test in AreMutuallyCompatible tolerates.
        if (cable && cable->IsCable() && cable->GetCablesType())
            Add(cable->GetCablesType());
    }
}

bool CJBSCablesTypes::AreCompatibleWithModule(const CJBSSealedModule* module) const
{
    if (!module)
        return true;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const CJBSCablesType* type = GetAt(i);
        if (type && !type->IsCompatibleWithModule(module))
            return false;
    }
    return true;
}
