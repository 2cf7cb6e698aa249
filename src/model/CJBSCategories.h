#ifndef KVX_MODEL_CJBSCATEGORIES_H
#define KVX_MODEL_CJBSCATEGORIES_H

#include "model/CJBSCategory.h"
#include "model/CJBSContainer.h"

/// The project's reference book of cable categories or of pipe categories.
class CJBSCategories : public CJBSContainer<CJBSCategory> {
public:
    /// The first category with an id equal to `id`, or null.
    CJBSCategory* FindById(const CDatabaseId& id) const;
};

#endif
