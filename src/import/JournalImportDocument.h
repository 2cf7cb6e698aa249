#ifndef KVX_IMPORT_JOURNALIMPORTDOCUMENT_H
#define KVX_IMPORT_JOURNALIMPORTDOCUMENT_H

#include "import/CImportStorage.h"

/// What the import form asks of the document of its project window: take the rows and
/// choices, build them, give the rows' outcomes and show the summary. The project document
/// implements it as another base; the form finds it with dynamic_cast.
class JournalImportDocument {
public:
    virtual ~JournalImportDocument() = default;

    /// Clears the import marks of the project and takes the source of the next build.
    virtual void SetImportSource(
        const PreviewRows& rows, const ImportColumnRoles& roles, const CImportStorage::Source& source)
        = 0;
    /// Builds the source as a cable journal after the auto-design dialog; false when that
    /// dialog was cancelled and nothing was built.
    virtual bool ImportCablesJournal() = 0;
    /// Builds the source as a list of marks into the reference book.
    virtual void ImportMarks() = 0;
    /// The outcomes of the rows of the last build.
    virtual ImportRowStates GetImportRowStates() const = 0;
    /// After a build: the title becomes the project's name, the project tree selects the
    /// journal-import node and the window shows the import summary.
    virtual void ShowImportSummary() = 0;
};

#endif
