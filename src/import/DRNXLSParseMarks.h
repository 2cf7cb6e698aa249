#ifndef KVX_IMPORT_DRNXLSPARSEMARKS_H
#define KVX_IMPORT_DRNXLSPARSEMARKS_H

#include "import/DRNXLSParseBase.h"

/// Parses the rows of a list of cable marks. Roles: 0 diameter, 1 mark name, 2 veins.
class DRNXLSParseMarks : public DRNXLSParseBase {
public:
    int GetRoleCount() const override;
    /// Not buildable when the diameter cell holds no number (the record then keeps the cell's
    /// text as its diameter) or when mark name, veins or diameter is empty.
    void Parse(
        const CPreviewString& row, const ImportColumnRoles& roles, DRNXLSRecord& record) override;
};

#endif
