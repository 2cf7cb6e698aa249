/*
 * Looks categories up by record id through the shared reference-book search.
 */
#include "model/CJBSCategories.h"

#include "model/ReferenceBook_p.h"

CJBSCategory* CJBSCategories::FindById(const CDatabaseId& id) const
{
    return ReferenceBook::findById(*this, id);
}
