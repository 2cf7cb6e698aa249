#ifndef KVX_MODEL_REFERENCEBOOK_P_H
#define KVX_MODEL_REFERENCEBOOK_P_H

#include "db/CDatabaseId.h"
#include "model/CJBSContainer.h"

namespace ReferenceBook {

/// The first non-null entry of `book` with an id equal to `id`, or null.
template <class T> T* findById(const CJBSContainer<T>& book, const CDatabaseId& id)
{
    const int count = book.GetCount();
    for (int i = 0; i < count; ++i) {
        T* entry = book.GetAt(i);
        if (entry && entry->GetId().IsEqual(id))
            return entry;
    }
    return nullptr;
}

} // namespace ReferenceBook

#endif
