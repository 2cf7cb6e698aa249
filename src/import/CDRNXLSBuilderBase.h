#ifndef KVX_IMPORT_CDRNXLSBUILDERBASE_H
#define KVX_IMPORT_CDRNXLSBUILDERBASE_H

#include "import/DRNXLSRecord.h"

#include <QString>

/// Builds the rows of an import into the project and the reference books, one parsed row at
/// a time, and completes the build after the last row. The base builds nothing.
class CDRNXLSBuilderBase {
public:
    virtual ~CDRNXLSBuilderBase();

    virtual bool Init();
    /// Completes the build after the last row; not called when the walk was cancelled.
    virtual bool Finish(bool argument);
    /// Builds one row; false refuses it, with the reason in `GetStatus()`.
    virtual bool AddRecord(const DRNXLSRecord& record);

    /// The code of the last row the builder refused.
    ImportRowCode GetStatus() const { return m_status; }

protected:
    /// The question whether the reference book's mark `name` `veins` of diameter `reference`
    /// is to take the file's `diameter`, asked unless an earlier answer was given for all
    /// following marks; the question's check box decides that. Returns the answer (Yes).
    bool ConfirmDiameterChange(
        const QString& name, const QString& veins, double reference, double diameter);

    /// Whether the file's `diameter` differs from the reference book's `reference`. The book
    /// keeps diameters in single precision: a diameter differs only from another one as the
    /// book would keep it.
    static bool DiffersFromReference(double reference, double diameter);

    ImportRowCode m_status = ImportLoaded;

private:
    bool m_answer = false;
    bool m_applyToAll = false;
};

#endif
