#ifndef KVX_IMPORT_CDRNXLSBUILDERMARK_H
#define KVX_IMPORT_CDRNXLSBUILDERMARK_H

#include "import/CDRNXLSBuilderBase.h"
#include "model/ImportMarkRecord.h"

#include <functional>
#include <map>
#include <vector>

class CDRNStorage;
class CJBSProject;
class CMarksRecordset;

/// Builds a list of cable marks into the reference book of cable marks. During the walk the
/// rows are only sorted into marks the book lacks and marks it holds, a mark the file repeats
/// being refused; Finish then adds the new marks and gives the known ones the file's
/// diameter (after the diameter question where it differs), in one transaction, in ascending
/// order of mark id. The project's loaded marks and its mark-change records follow only once
/// the transaction is committed: a finish that fails leaves book and project as they were.
class CDRNXLSBuilderMark : public CDRNXLSBuilderBase {
public:
    /// `database` and `project` are not owned and outlive the builder.
    CDRNXLSBuilderMark(CDRNStorage* database, CJBSProject& project);
    ~CDRNXLSBuilderMark() override;

    /// Refuses a record that is not a mark row (3) and a mark (name and veins, letter case
    /// ignored as the book ignores it) that an earlier row of the file names already (1).
    bool AddRecord(const DRNXLSRecord& record) override;
    /// Applies the collected rows; the argument is not used. Refuses (3), rolling back, when
    /// the transaction does not begin, a new mark is not stored or a known mark's diameter
    /// cannot be written.
    bool Finish(bool) override;

private:
    /// What the project takes once the book's changes are committed.
    struct ProjectChanges {
        std::vector<ImportMarkRecord> records;
        /// Loaded project marks to give their new diameter (and the changed flag).
        std::vector<std::function<void()>> markUpdates;
    };

    /// The writes of Finish inside its transaction; false at the first failure.
    bool applyToBook(CMarksRecordset& marks, ProjectChanges& changes);
    bool addNewMarks(CMarksRecordset& marks, ProjectChanges& changes);
    bool updateKnownMarks(CMarksRecordset& marks, ProjectChanges& changes);
    bool refuse();

    CDRNStorage* m_database;
    CJBSProject& m_project;
    /// Rows whose mark the book lacks, in row order.
    std::vector<DRNXLSRecord> m_newMarks;
    /// Rows whose mark the book holds, by mark id.
    std::map<long, DRNXLSRecord> m_knownMarks;
};

#endif
