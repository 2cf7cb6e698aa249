#ifndef KVX_IMPORT_DRNXLSPARSEBASE_H
#define KVX_IMPORT_DRNXLSPARSEBASE_H

#include <QString>
#include <QStringList>

#include <vector>

class CPreviewString;
class DRNXLSRecord;

/// The source column of each role of an import, indexed by role: a column number from 1, or
/// a value below 1 when no column was chosen for the role.
using ImportColumnRoles = std::vector<int>;

/// Turns one preview row into a `DRNXLSRecord`. A parser lives for one build; the import
/// sets its separators before the rows are walked.
///
/// Every character of the decimal-separator text, and every character of the route-separator
/// text, is a separator of its own.
class DRNXLSParseBase {
public:
    virtual ~DRNXLSParseBase();

    /// The number of roles the parser reads; a shorter role array must not reach `Parse`.
    virtual int GetRoleCount() const = 0;
    /// Fills `record` (freshly made) from `row` through the columns of `roles`.
    virtual void Parse(
        const CPreviewString& row, const ImportColumnRoles& roles, DRNXLSRecord& record)
        = 0;

    /// With custom separators the decimal separators set here are used as they are;
    /// otherwise every parse takes "." and "," as decimal separators.
    void SetUseCustomSeparators(bool use) { m_useCustomSeparators = use; }
    void SetSeparators(const QString& decimalSeparators, const QString& routeSeparators);

    /// `text` reduced to its digits and decimal separators and written with "." as the
    /// separator: digits, optionally one '.' and digits. Empty when anything but digits
    /// follows the first separator.
    QString NormalizeNumber(const QString& text) const;
    /// Appends the transit names of the route `text` to `route`: cut at the route separators
    /// (with none set, at ',' when the text holds one, else at '-' when it holds one, else at
    /// '.'), each name without surrounding blanks; a name of blanks only ends the route.
    void SplitRoute(const QString& text, QStringList& route) const;

protected:
    /// Before a diameter is normalised: without custom separators, "." and "," are the
    /// decimal separators.
    void PrepareDecimalSeparators();

private:
    bool m_useCustomSeparators = false;
    QString m_decimalSeparators;
    QString m_routeSeparators;
};

#endif
