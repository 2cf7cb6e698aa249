#ifndef KVX_MODEL_CCABLESPIPES_H
#define KVX_MODEL_CCABLESPIPES_H

#include "model/CJBSContainer.h"
#include "model/CJBSProjectCablePipe.h"

/// A temporary list of project cables; it never owns them.
class CCablesPipes : public CJBSContainer<CJBSProjectCablePipe> {
public:
    CCablesPipes() = default;
    /// A list holding `cable` alone.
    explicit CCablesPipes(CJBSProjectCablePipe* cable) { Add(cable); }
};

#endif
