#include "model/CJBSCablesTypes.h"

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
        for (int j = 0; first && j < count; ++j) {
            const CJBSCablesType* second = GetAt(j);
            if (second && !first->GetId().IsEqual(second->GetId())
                && !first->IsCompatibleWith(second))
                return false;
        }
    }
    return true;
}
