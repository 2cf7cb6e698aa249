#ifndef KVX_IMPORT_CDRNXLSREADER_H
#define KVX_IMPORT_CDRNXLSREADER_H

#include "import/CPreviewString.h"
#include "import/DRNXLSParseBase.h"
#include "import/ImportRowState.h"

#include <vector>

class AutoDesignProgress;
class CDRNXLSBuilderBase;
class CJBSProject;

/// The row walk of an import: parses every data row of a sheet, hands the buildable ones to
/// a builder, reports progress and keeps each row's outcome for the preview list. Runs on
/// the import's worker thread.
class CDRNXLSReader {
public:
    /// What a walk needs to know of the import.
    struct Options {
        /// Handed to the builder's Finish (a cable journal's full reload).
        bool finishArgument = false;
        /// The cable journal's mark name and veins columns were chosen.
        bool withMarks = false;
        /// A list of marks rather than a cable journal.
        bool marksMode = false;
    };

    /// Walks `rows` after removing their first row (the sheet's header): each row is parsed
    /// by `parser` through `roles` and, with code 5 and a buildable record, built by
    /// `builder`; the others are kept under their code. Progress goes up to 75 (marks) or 40
    /// (a cable journal) during the walk, to 100 or 50 after the builder's Finish. The user's
    /// cancel ends the walk before the next row, without Finish. `project` gets the counts of
    /// rows read and rows loaded. Returns whether the walk came to its end and ran Finish:
    /// false after a cancel, and, walking nothing, when `roles` is shorter than the parser
    /// reads.
    bool Run(CDRNXLSBuilderBase& builder, DRNXLSParseBase& parser, AutoDesignProgress& progress,
        CJBSProject& project, PreviewRows& rows, const ImportColumnRoles& roles,
        const Options& options);

    /// The outcomes of the rows, every loaded row under code 5 included.
    ImportRowStates GetResults() const;
    /// Forgets the outcomes of the last walk.
    void ClearResults();
    /// The list indexes of the rows loaded by the last walk, in walk order.
    const std::vector<int>& GetLoadedRows() const { return m_loadedRows; }

private:
    void addResult(int code, const QString& journalId, int listIndex);

    ImportRowStates m_results;
    std::vector<int> m_loadedRows;
};

#endif
