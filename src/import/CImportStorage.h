#ifndef KVX_IMPORT_CIMPORTSTORAGE_H
#define KVX_IMPORT_CIMPORTSTORAGE_H

#include "import/CPreviewString.h"
#include "import/DRNXLSParseBase.h"
#include "import/ImportRowState.h"

#include <QString>

#include <memory>

class AutoDesignProgress;
class CDRNStorage;
class CDRNXLSReader;
class CJBSProject;

/// What a spreadsheet import builds from: the rows the import form read, the source column
/// of each role, the file's title and how to build. The project document keeps one for its
/// whole life; every build is preceded by its own SetSource, since a build takes the header
/// row off the storage's copy of the rows.
class CImportStorage {
public:
    /// What the form chose besides rows and roles.
    struct Source {
        /// The file's name without folder and without its last extension.
        QString fileTitle;
        /// The rows were read by the CSV reader.
        bool isCsv = false;
        /// Cable journal: the build replaces the journal rather than adding its next part.
        bool fullReload = false;
        /// Cable journal: both the mark-name and the veins columns were chosen.
        bool withMarks = false;
        /// Cable journal: the cable-type column was chosen.
        bool withCableType = false;
    };

    CImportStorage();
    virtual ~CImportStorage();
    CImportStorage(const CImportStorage&) = delete;
    CImportStorage& operator=(const CImportStorage&) = delete;

    /// Forgets the outcomes of the last build and takes the next one's source: `project`
    /// (not owned; it outlives the builds), a copy of `rows` and `roles`, and `source`.
    void SetSource(CJBSProject* project, const PreviewRows& rows, const ImportColumnRoles& roles,
        const Source& source);

    /// Worker thread: builds the rows as a cable journal into the project over `database`,
    /// reporting to and cancelled by `progress` (up to 50); the transits' modules are then
    /// refreshed from the catalogue, and a full reload names a project not yet stored after
    /// the file; neither after a cancelled walk nor when the database refuses the books' writes.
    /// Nothing without a project. False when the database refused the books' writes and no
    /// row was loaded; `refusal`, when given, then takes the database's reason.
    bool BuildCables(CDRNStorage* database, AutoDesignProgress& progress, QString* refusal = nullptr);
    /// Worker thread: builds the rows as a list of cable marks into the reference book (up
    /// to 100). Nothing without a project.
    void BuildMarks(CDRNStorage* database, AutoDesignProgress& progress);

    /// The outcomes of the rows of the last build, for the preview list.
    ImportRowStates GetRowStates() const;

private:
    /// The parser of the cable journal the flags ask for, with the project's separators.
    std::unique_ptr<DRNXLSParseBase> journalParser() const;
    /// With custom separators (a CSV file and the project's option) the parser takes the
    /// project's decimal and route separators and returns true; otherwise nothing is set.
    bool setCustomSeparators(DRNXLSParseBase& parser) const;

    CJBSProject* m_project = nullptr;
    std::unique_ptr<CDRNXLSReader> m_reader;
    PreviewRows m_rows;
    ImportColumnRoles m_roles;
    Source m_source;
};

#endif
