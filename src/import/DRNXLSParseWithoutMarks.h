#ifndef KVX_IMPORT_DRNXLSPARSEWITHOUTMARKS_H
#define KVX_IMPORT_DRNXLSPARSEWITHOUTMARKS_H

#include "import/DRNXLSParseBase.h"

/// Parses the rows of a cable journal that gives journal id, diameter and route only (the
/// roles of `DRNXLSParseWithMarksTypes`, of which 0, 1 and 5 are read).
class DRNXLSParseWithoutMarks : public DRNXLSParseBase {
public:
    int GetRoleCount() const override;
    /// Not buildable when the diameter cell holds no number (the route is then not split)
    /// or the journal id is empty.
    void Parse(
        const CPreviewString& row, const ImportColumnRoles& roles, DRNXLSRecord& record) override;
};

#endif
