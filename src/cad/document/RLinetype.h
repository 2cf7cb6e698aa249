#ifndef KVX_CAD_DOCUMENT_RLINETYPE_H
#define KVX_CAD_DOCUMENT_RLINETYPE_H

#include "cad/document/RObject.h"
#include "cad/linetypes/RDashPattern.h"

/// A linetype stored in a drawing document: an object carrying one dash pattern by value.
class RLinetype : public RObject {
public:
    /// A new linetype of `document` (id and handle invalid) with a copy of `pattern`.
    RLinetype(RDocument* document, const RDashPattern& pattern);

    /// A copy keeping the id, handle, flags and properties of this linetype.
    std::unique_ptr<RObject> clone() const override;
    bool isSelected() const override { return false; }

    RDashPattern GetPattern() const { return m_pattern; }

private:
    RDashPattern m_pattern;
};

#endif
