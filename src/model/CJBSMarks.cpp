/*
 * Finds marks by record id or by exact texts.
 */
#include "model/CJBSMarks.h"

#include "model/ReferenceBook_p.h"

CJBSMark* CJBSMarks::FindById(const CDatabaseId& id) const
{
    return ReferenceBook::findById(*this, id);
}

CJBSMark* CJBSMarks::FindByNameAndVeins(const QString& name, const QString& veins) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CJBSMark* mark = GetAt(i);
        // GetName is empty without a record id, so such a mark can match only an empty name.
        if (mark && mark->GetName() == name && mark->GetVeins() == veins)
            return mark;
    }
    return nullptr;
}
