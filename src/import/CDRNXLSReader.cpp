#include "import/CDRNXLSReader.h"

#include "design/auto/AutoDesignProgress.h"
#include "import/CDRNXLSBuilderBase.h"
#include "import/DRNXLSRecord.h"
#include "import/ImportRoles.h"
#include "model/CJBSProject.h"
#include "platform/InternalCheck.h"
#include "platform/StringTable.h"

namespace {

/// "Построение проекта..."
constexpr int BuildingProjectText = 40127;
/// Where the bar stands after the walk of a list of marks and of a cable journal.
constexpr int MarksWalkEnd = 75;
constexpr int JournalWalkEnd = 40;
constexpr int MarksEnd = 100;
constexpr int JournalEnd = 50;

/// The bar's position after row `index` of `count` of a walk that ends at `end`, rounded up.
int walkPosition(int index, int count, int end)
{
    return (end * index + count - 1) / count;
}

} // namespace

bool CDRNXLSReader::Run(CDRNXLSBuilderBase& builder, DRNXLSParseBase& parser,
    AutoDesignProgress& progress, CJBSProject& project, PreviewRows& rows,
    const ImportColumnRoles& roles, const Options& options)
{
    m_loadedRows.clear();
    if (!KVX_CHECK(static_cast<int>(roles.size()) >= parser.GetRoleCount()))
        return false;
    if (!rows.empty())
        rows.erase(rows.begin());
    const int count = static_cast<int>(rows.size());
    const int walkEnd = options.marksMode ? MarksWalkEnd : JournalWalkEnd;
    int index = 0;
    int position = -1;
    for (const auto& [rowNumber, row] : rows) {
        if (progress.IsLongOperationCancelled()) {
            project.SetImportRowsRead(index);
            project.SetImportRowsLoaded(static_cast<int>(m_loadedRows.size()));
            return false;
        }
        ++index;
        DRNXLSRecord record;
        parser.Parse(row, roles, record);
        const bool hasDiameter = !options.marksMode && roles[JournalDiameterRole] >= 1
            && record.state != DRNXLSRecord::StateNotBuildable
            && isDiameterGiven(record.GetDiameterValue());
        const int listIndex = rowNumber - 1;
        int code = record.GetStatus(options.marksMode, options.withMarks, hasDiameter);
        // A row that passes the status checks but whose record cannot be built has a
        // diameter cell that holds no number.
        if (code == ImportLoaded && record.state == DRNXLSRecord::StateNotBuildable)
            code = ImportInvalidDiameter;
        if (code != ImportLoaded)
            addResult(code, record.journalId, listIndex);
        else if (builder.AddRecord(record))
            m_loadedRows.push_back(listIndex);
        else
            addResult(builder.GetStatus(), record.journalId, listIndex);
        const int next = walkPosition(index, count, walkEnd);
        if (next != position) {
            position = next;
            progress.SetPos(position);
        }
    }
    progress.SetText(StringTable::text(BuildingProjectText));
    if (!builder.Finish(options.finishArgument)) {
        // Nothing of the rows was kept: each shows the failure instead of a load.
        addResult(ImportInvalidRecord, QString(), 0);
        for (const int listIndex : m_loadedRows)
            addResult(ImportInvalidRecord, QString(), listIndex);
        m_loadedRows.clear();
    }
    project.SetImportRowsRead(count);
    project.SetImportRowsLoaded(static_cast<int>(m_loadedRows.size()));
    if (!progress.IsLongOperationCancelled())
        progress.SetPos(options.marksMode ? MarksEnd : JournalEnd);
    return true;
}

ImportRowStates CDRNXLSReader::GetResults() const
{
    ImportRowStates results = m_results;
    std::vector<ImportRowState>& loaded = results[ImportLoaded];
    for (const int listIndex : m_loadedRows)
        loaded.push_back({ QString(), listIndex });
    return results;
}

void CDRNXLSReader::ClearResults()
{
    m_results.clear();
    m_loadedRows.clear();
}

void CDRNXLSReader::addResult(int code, const QString& journalId, int listIndex)
{
    m_results[code].push_back({ journalId, listIndex });
}
