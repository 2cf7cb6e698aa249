/*
 * Keeps the source of a spreadsheet import and runs one build from it. SetSource stores the
 * project, rows and roles; BuildCables or BuildMarks then pairs a builder with a parser and passes
 * both to the reader, whose outcomes GetRowStates returns. The separator helpers read the
 * project's settings, so both builds check for a project before they use them.
 */
#include "import/CImportStorage.h"

#include "import/CDRNXLSBuilderCable.h"
#include "import/CDRNXLSBuilderMark.h"
#include "import/CDRNXLSReader.h"
#include "import/DRNXLSParseMarks.h"
#include "import/DRNXLSParseWithMarksTypes.h"
#include "import/DRNXLSParseWithoutMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"

CImportStorage::CImportStorage()
    : m_reader(std::make_unique<CDRNXLSReader>())
{
}

// Defined here, where CDRNXLSReader is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CImportStorage::~CImportStorage() = default;

void CImportStorage::SetSource(CJBSProject* project, const PreviewRows& rows,
    const ImportColumnRoles& roles, const Source& source)
{
    // Run clears only its list of loaded rows, so without this call the refused rows of the
    // previous build would show up among the new outcomes.
    m_reader->ClearResults();
    m_project = project;
    if (&rows != &m_rows)
        m_rows = rows;
    m_roles = roles;
    m_source = source;
}

bool CImportStorage::BuildCables(CDRNStorage* database, AutoDesignProgress& progress, QString* refusal)
{
    if (!m_project)
        return true;
    CDRNXLSBuilderCable builder(database, *m_project);
    builder.Init();
    const std::unique_ptr<DRNXLSParseBase> parser = journalParser();
    // A cancelled walk leaves the project's cables and transits, and its name, as they were;
    // so does a build whose writes to the books the database refused.
    if (!m_reader->Run(builder, *parser, progress, *m_project, m_rows, m_roles,
            { m_source.fullReload, m_source.withMarks, /*marksMode=*/false }))
        return true;
    // Run also returns true when the builder's Finish failed, so the builder itself is asked
    // before anything else is changed in the project.
    if (!builder.IsMerged()) {
        if (refusal)
            *refusal = builder.GetRefusal();
        return false;
    }
    DatabaseTransitMapper transits(database);
    CJBSProject_Serializator(database, m_project, transits).RereadModulesFromCatalogue();
    // A new project is named after the file; a stored one keeps the name it is stored under.
    if (m_source.fullReload && !m_project->GetId().IsValid())
        m_project->SetName(m_source.fileTitle);
    return true;
}

void CImportStorage::BuildMarks(CDRNStorage* database, AutoDesignProgress& progress)
{
    if (!m_project)
        return;
    CDRNXLSBuilderMark builder(database, *m_project);
    DRNXLSParseMarks parser;
    // The result can be ignored: without custom separators the parser falls back to "." and ",",
    // and a list of marks has no route to split.
    setCustomSeparators(parser);
    m_reader->Run(builder, parser, progress, *m_project, m_rows, m_roles,
        { /*finishArgument=*/true, /*withMarks=*/false, /*marksMode=*/true });
}

ImportRowStates CImportStorage::GetRowStates() const
{
    return m_reader->GetResults();
}

std::unique_ptr<DRNXLSParseBase> CImportStorage::journalParser() const
{
    std::unique_ptr<DRNXLSParseBase> parser;
    if (m_source.withMarks || m_source.withCableType)
        parser = std::make_unique<DRNXLSParseWithMarksTypes>(
            m_source.withMarks, m_source.withCableType);
    else
        parser = std::make_unique<DRNXLSParseWithoutMarks>();
    // The empty decimal text does no harm here: custom separators are off, so each Parse puts "."
    // and "," in its place. Only the route separator counts.
    if (!setCustomSeparators(*parser))
        parser->SetSeparators(QString(), m_project->GetUIConfig().GetTransitsInRouteSeparator());
    return parser;
}

bool CImportStorage::setCustomSeparators(DRNXLSParseBase& parser) const
{
    const CJBSProjectUIConfig& config = m_project->GetUIConfig();
    if (!m_source.isCsv || !config.GetUseCustomSeparators())
        return false;
    // Without this flag the first Parse would overwrite the project's decimal separators with "."
    // and ",".
    parser.SetUseCustomSeparators(true);
    parser.SetSeparators(
        config.GetScalePrecisionSeparator(), config.GetTransitsInRouteSeparator());
    return true;
}
