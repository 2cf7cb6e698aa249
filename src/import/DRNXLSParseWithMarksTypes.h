#ifndef KVX_IMPORT_DRNXLSPARSEWITHMARKSTYPES_H
#define KVX_IMPORT_DRNXLSPARSEWITHMARKSTYPES_H

#include "import/DRNXLSParseBase.h"

/// Parses the rows of a cable journal in which the mark columns (mark name and veins) or the
/// cable-type column were chosen. Roles: 0 journal id, 1 diameter, 2 mark name, 3 veins,
/// 4 cable type, 5 route.
class DRNXLSParseWithMarksTypes : public DRNXLSParseBase {
public:
    /// `withMarks`: the mark name and veins are read; `withCableTypes`: the cable type is.
    DRNXLSParseWithMarksTypes(bool withMarks, bool withCableTypes);

    int GetRoleCount() const override;
    /// Not buildable without journal id, with a diameter column whose cell holds no number,
    /// or (reading marks) without diameter and without both mark name and veins; a row that
    /// lacks one of mark name and veins keeps neither.
    void Parse(
        const CPreviewString& row, const ImportColumnRoles& roles, DRNXLSRecord& record) override;

private:
    bool m_withMarks;
    bool m_withCableTypes;
};

#endif
