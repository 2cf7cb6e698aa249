/*
 * Collects the mark rows of a file and writes them to the reference book in one go at the end.
 * AddRecord only reads the book, to sort each row into m_newMarks or m_knownMarks and to refuse
 * repeats. Finish adds the new marks first, which moves them among the known ones, and then goes
 * through all known marks. Changes meant for the project are gathered in ProjectChanges meanwhile
 * and applied after the commit.
 */
#include "import/CDRNXLSBuilderMark.h"

#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "persistence/SaveTransaction.h"

#include <algorithm>

namespace {

/// Whether two rows name one mark of the book, which ignores letter case.
bool sameMark(const DRNXLSRecord& first, const DRNXLSRecord& second)
{
    // Marks the book lacks have no id to compare, so rows are matched by text: "ab" and "AB" with
    // equal veins are one mark.
    return first.markName.compare(second.markName, Qt::CaseInsensitive) == 0
        && first.veins.compare(second.veins, Qt::CaseInsensitive) == 0;
}

} // namespace

CDRNXLSBuilderMark::CDRNXLSBuilderMark(CDRNStorage* database, CJBSProject& project)
    : m_database(database)
    , m_project(project)
{
}

CDRNXLSBuilderMark::~CDRNXLSBuilderMark() = default;

bool CDRNXLSBuilderMark::AddRecord(const DRNXLSRecord& record)
{
    if (record.state != DRNXLSRecord::StateMark) {
        m_status = ImportInvalidRecord;
        return false;
    }
    CMarksRecordset marks(m_database, /*cables=*/true);
    const CDatabaseId markId
        = marks.OpenAll() ? marks.FindByNameVeins(record.markName, record.veins) : CDatabaseId();
    if (!markId.IsValid()) {
        const bool repeated = std::any_of(m_newMarks.begin(), m_newMarks.end(),
            [&record](const DRNXLSRecord& other) { return sameMark(other, record); });
        if (repeated) {
            m_status = ImportRepeatedMark;
            return false;
        }
        m_newMarks.push_back(record);
        return true;
    }
    // The book finds a mark by name and veins: one id, one mark of the file.
    if (!m_knownMarks.emplace(markId.GetValue(), record).second) {
        m_status = ImportRepeatedMark;
        return false;
    }
    return true;
}

bool CDRNXLSBuilderMark::Finish(bool)
{
    ProjectChanges changes;
    bool committed = false;
    {
        // Rolled back unless committed: a refusal, an engine error and any other throw (the
        // diameter question failing among them) leave the book as it was.
        SaveTransaction transaction(*m_database);
        try {
            if (transaction.begin()) {
                CMarksRecordset marks(m_database, /*cables=*/true);
                const bool applied = marks.OpenAll() && applyToBook(marks, changes);
                marks.Close();
                committed = applied && transaction.commit();
            }
        } catch (const DbException&) {
            committed = false;
        }
    }
    // The rows are dropped on success and on refusal alike, so another Finish would not apply them
    // twice.
    m_newMarks.clear();
    m_knownMarks.clear();
    if (!committed)
        return refuse();
    // The project is touched only from here on, when the book can no longer roll back.
    for (const auto& update : changes.markUpdates)
        update();
    std::vector<ImportMarkRecord>& records = m_project.GetImportMarkRecords();
    records.insert(records.end(), changes.records.begin(), changes.records.end());
    return true;
}

bool CDRNXLSBuilderMark::applyToBook(CMarksRecordset& marks, ProjectChanges& changes)
{
    // New marks must go first: addNewMarks puts them into m_knownMarks, which updateKnownMarks
    // then walks. A failure in the first step skips the second.
    return addNewMarks(marks, changes) && updateKnownMarks(marks, changes);
}

bool CDRNXLSBuilderMark::addNewMarks(CMarksRecordset& marks, ProjectChanges& changes)
{
    for (const DRNXLSRecord& record : m_newMarks) {
        const double diameter = record.GetDiameterValue();
        if (marks.AddMark(record.markName, CDatabaseId(), diameter, /*active=*/true,
                /*hasVeins=*/true, record.veins)
            != CMFCDaoRecordset::StatusOk)
            return false;
        // The id is looked up by name and veins after the add. Should two rows lead to one id, the
        // second gets no record of its own.
        const CDatabaseId markId = marks.FindByNameVeins(record.markName, record.veins);
        if (!markId.IsValid())
            return false;
        // From here on the new mark is a known one whose reference diameter is the file's.
        if (m_knownMarks.emplace(markId.GetValue(), record).second)
            changes.records.push_back(
                { markId, /*added=*/true, diameter, record.markName, record.veins });
    }
    return true;
}

bool CDRNXLSBuilderMark::updateKnownMarks(CMarksRecordset& marks, ProjectChanges& changes)
{
    for (const auto& [id, record] : m_knownMarks) {
        const CDatabaseId markId(id);
        const double diameter = record.GetDiameterValue();
        const double reference = marks.GetExternalDiameter(markId);
        const bool differs = DiffersFromReference(reference, diameter);
        // A No leaves the mark alone in book and project. A diameter that does not differ as the
        // book keeps it raises no question but is still written below.
        if (differs && !ConfirmDiameterChange(record.markName, record.veins, reference, diameter))
            continue;
        if (marks.SetExternalDiameter(diameter, markId) != CMFCDaoRecordset::StatusOk)
            return false;
        // A mark loaded in the project is updated through a deferred call, which captures its
        // values by copy because it runs after this loop. Without a loaded mark a differing
        // diameter becomes a record instead; new marks got theirs in addNewMarks.
        if (CJBSMark* mark = m_project.GetMarks(true).FindByNameAndVeins(record.markName, record.veins)) {
            changes.markUpdates.push_back([mark, diameter, differs] {
                mark->SetDiameter(diameter);
                if (differs)
                    mark->SetDiameterChanged(true);
            });
        } else if (differs) {
            changes.records.push_back(
                { markId, /*added=*/false, diameter, record.markName, record.veins });
        }
    }
    return true;
}

bool CDRNXLSBuilderMark::refuse()
{
    // The code is the same for every failure of Finish, so the caller cannot tell from it which
    // step failed.
    m_status = ImportInvalidRecord;
    return false;
}
