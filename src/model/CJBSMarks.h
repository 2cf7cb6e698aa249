#ifndef KVX_MODEL_CJBSMARKS_H
#define KVX_MODEL_CJBSMARKS_H

#include "model/CJBSContainer.h"
#include "model/CJBSMark.h"

/// The project's reference book of cable marks or of pipe marks.
class CJBSMarks : public CJBSContainer<CJBSMark> {
public:
    /// The first mark with an id equal to `id`, or null.
    CJBSMark* FindById(const CDatabaseId& id) const;
    /// The first mark whose `GetName` and veins equal the texts exactly, or null.
    CJBSMark* FindByNameAndVeins(const QString& name, const QString& veins) const;
};

#endif
