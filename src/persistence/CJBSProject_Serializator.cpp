/*
 * Moves a whole project between the model and the database. Loading reads the project row, then
 * the cables, then the transits inside one read transaction, and afterwards takes out cables that
 * do not fit their modules. Saving runs in the same order inside an outer transaction: the project
 * row comes first because the cable and transit rows are selected by the project's id, which a new
 * project receives only when its row is started. Cables and transits are delegated row by row to
 * their own mappers. Engine exceptions on the load and save paths end as a false result.
 */
#include "persistence/CJBSProject_Serializator.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/ObjectRowWrite.h"
#include "persistence/ProjectRowTime.h"
#include "persistence/RowDeletion.h"
#include "persistence/SaveFailure.h"
#include "persistence/SaveTransaction.h"
#include "persistence/TransitRowsInStep.h"
#include "persistence/TransitMapper.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

/// Program texts of this mapper.
enum : int { UnfitCablesText = 11909, TransitsNotLoadedText = 12772, DuplicateTransitNameText = 61705 };

/// One column of the title block: a role's label or the person's name.
struct TitleBlockColumn {
    const char* name;
    // Pointers to the getter and setter let one table drive both reading and writing, so a column
    // is always read into the same property it is written from.
    QString (CJBSProject::*get)() const;
    void (CJBSProject::*set)(const QString&);
};

/// The five roles of the title block, each label before its person.
const std::array<TitleBlockColumn, 10>& titleBlockColumns()
{
    static const std::array<TitleBlockColumn, 10> columns{{
        {"ProjectDeveloperLbl", &CJBSProject::GetDeveloperLabel, &CJBSProject::SetDeveloperLabel},
        {"ProjectDeveloper", &CJBSProject::GetDeveloper, &CJBSProject::SetDeveloper},
        {"ProjectTesterLbl", &CJBSProject::GetTesterLabel, &CJBSProject::SetTesterLabel},
        {"ProjectTester", &CJBSProject::GetTester, &CJBSProject::SetTester},
        {"ProjectTControllerLbl", &CJBSProject::GetTControllerLabel, &CJBSProject::SetTControllerLabel},
        {"ProjectTController", &CJBSProject::GetTController, &CJBSProject::SetTController},
        {"ProjectNControllerLbl", &CJBSProject::GetNControllerLabel, &CJBSProject::SetNControllerLabel},
        {"ProjectNController", &CJBSProject::GetNController, &CJBSProject::SetNController},
        {"ProjectApproverLbl", &CJBSProject::GetApproverLabel, &CJBSProject::SetApproverLabel},
        {"ProjectApprover", &CJBSProject::GetApprover, &CJBSProject::SetApprover},
    }};
    return columns;
}

/// `sql` with the project's id for its "{*}".
QString forProject(const char* sql, const CJBSProject& project)
{
    QString out;
    FormatSql(out, QString::fromLatin1(sql), project.GetId());
    return out;
}

/// Reads `column` with GetLong when it is not Null; 0 for Null. False when a value cannot
/// be read.
bool readOptionalLong(const CMFCDaoRecordset& rows, const QString& column, long& value)
{
    // Set before the Null test, so a Null column counts as success and leaves a defined 0 behind.
    value = 0;
    return rows.IsFieldNull(column) || rows.GetLong(column, value);
}

/// Takes `cable` out of the project's cable map and destroys it, bypassing the journal.
void discardCable(CJBSProject& project, CJBSProjectCablePipe* cable)
{
    // The entry is found by the object's address, not by its key, so the search works for a cable
    // whose row was only partly read. The loop is left right after Erase, because the iterator
    // must not be advanced once its entry is gone.
    CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto it = cables.Begin(); it != cables.End(); ++it) {
        if (it->second == cable) {
            cables.Erase(it, true);
            return;
        }
    }
}

/// Takes `transit` out of the project and destroys it, bypassing the journal.
void discardTransit(CJBSProject& project, CJBSTransit* transit)
{
    CJBSTransits& transits = project.GetTransits();
    const int index = transits.IndexOf(transit);
    // The end index is exclusive: for a transit at index 3 the range is 3 to 4 and only that one
    // goes. A transit that is not in the list is left alone.
    if (index >= 0)
        transits.RemoveRange(index, index + 1, true);
}

/// One read transaction over the statements of a load: the engine takes its lock on the file
/// once instead of for every statement. Ended by a commit: a load changes nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(CMFCDaoDatabase& database)
        : m_database(database)
    {
        try {
            // Stays false when the transaction did not start or the call threw, and the destructor
            // then commits nothing.
            m_begun = m_database.BeginTrans();
        } catch (const DbException&) {
            // The statements then run each on its own, as they would anyway.
        }
    }
    // Runs on every way out of a load, also while an exception is passing through. A second
    // exception leaving a destructor at that moment would end the program, so an engine error is
    // swallowed here.
    ~ReadTransaction()
    {
        try {
            if (m_begun)
                m_database.CommitTrans();
        } catch (const DbException&) {
            // Nothing was written: there is nothing to lose.
        }
    }
    // A copy would commit the same transaction a second time.
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    CMFCDaoDatabase& m_database;
    bool m_begun = false;
};

/// The span of a project's transits loaded one after the other: the transit mapper may keep
/// what they share until it ends.
class ProjectLoadScope {
public:
    explicit ProjectLoadScope(TransitMapper& transits)
        : m_transits(transits)
    {
        m_transits.BeginProjectLoad();
    }
    // The destructor makes the end call certain on early returns and exceptions, so what the
    // mapper keeps for one project cannot outlive its load.
    ~ProjectLoadScope() { m_transits.EndProjectLoad(); }
    ProjectLoadScope(const ProjectLoadScope&) = delete;
    ProjectLoadScope& operator=(const ProjectLoadScope&) = delete;

private:
    TransitMapper& m_transits;
};

} // namespace

CJBSProject_Serializator::CJBSProject_Serializator(CDRNStorage* database, CJBSProject* project,
                                                   TransitMapper& transits)
    : m_database(database)
    , m_project(project)
    , m_transits(transits)
{
}

CJBSProject_Serializator::~CJBSProject_Serializator()
{
    m_project = nullptr;
}

// A project without record id has nothing stored, which counts as a successful load. Otherwise the
// result is that of loadRows; removing unfit cables does not change it, unless an engine exception
// turns it into false.
bool CJBSProject_Serializator::Load()
{
    if (!m_project)
        return false;
    if (!m_project->HasId())
        return true;
    bool loaded = false;
    try {
        loaded = loadRows();
        // Called after loadRows has returned, so the read transaction has ended before a message
        // can appear.
        reportUnfitCables();
    } catch (const DbException&) {
        return false;
    }
    return loaded;
}

bool CJBSProject_Serializator::loadRows()
{
    // Declared before the recordset and therefore destroyed after it: the recordset is gone by the
    // time the transaction commits.
    const ReadTransaction transaction(*m_database);
    CMFCDaoRecordset rows(m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                   forProject("select * from [Project] where ProjectId = {*}", *m_project))
        || rows.IsEOF())
        return false;
    // The chain stops at the first step that fails. What earlier steps have put into the project
    // stays there, so after a false result the project may be partly filled.
    return ReadProjectRow(rows) && LoadCables() && LoadTransits();
}

void CJBSProject_Serializator::reportUnfitCables()
{
    // Receives the transits that lost cables. An empty list means that nothing was taken out, and
    // no message is shown.
    CJBSTransits changed;
    m_project->RemoveUnfitCablesFromModules(changed);
    if (changed.GetCount() == 0)
        return;
    // The project's name goes into the heading text, followed by one transit name per line; two
    // transits A and B add "A", a line break, "B" and a line break.
    QString text = StringTable::text(UnfitCablesText).arg(m_project->GetName());
    for (int i = 0; i < changed.GetCount(); ++i)
        text += changed.GetAt(i)->GetName() + QLatin1Char('\n');
    MessageService::current().message(text, MessageService::Icon::Information);
}

// The settings are read and applied first. The columns of the second group are all read into
// locals before the first setter runs, so one unreadable value leaves that whole group of
// properties as it was, though the settings have already changed.
bool CJBSProject_Serializator::ReadProjectRow(CMFCDaoRecordset& rows)
{
    if (!ReadSettings(rows))
        return false;
    QString name, responsible, status, address, agent, notes, institute;
    // These initial values are what a Null column gives: no reserve, and a language of 0, which is
    // not English.
    double reserve = 0.0;
    long language = 0;
    const QString reserveColumn = QStringLiteral("MinPackingPlanReserve");
    if (!rows.GetString(QStringLiteral("ProjectName"), name) || !rows.GetString(QStringLiteral("ProjectResp"), responsible)
        || !rows.GetString(QStringLiteral("ProjectStatus"), status) || !rows.GetString(QStringLiteral("CustomAdr"), address)
        || !rows.GetString(QStringLiteral("AgentDistr"), agent) || !rows.GetString(QStringLiteral("Notes"), notes)
        || !rows.GetString(QStringLiteral("ProjectInstitute"), institute)
        || !(rows.IsFieldNull(reserveColumn) || rows.GetDouble(reserveColumn, reserve))
        || !readOptionalLong(rows, QStringLiteral("ReportLangId"), language))
        return false;
    m_project->SetName(name);
    m_project->SetResponsible(responsible);
    m_project->SetStatus(status);
    m_project->SetCustomerAddress(address);
    m_project->SetAgentDistr(agent);
    m_project->SetNotes(notes);
    m_project->SetAuxText(institute);
    m_project->SetPackingPlanReserve(reserve);
    m_project->GetUIConfig().SetEnglishLanguage(language != 0);
    // The two dates are optional: one that cannot be read leaves the project's own date unchanged
    // and does not fail the load.
    QDateTime created, saved;
    if (rows.GetDate(QStringLiteral("CreateDate"), created))
        m_project->SetCreatedDate(created);
    if (rows.GetDate(QStringLiteral("ModifiedDate"), saved))
        m_project->SetSavedDate(saved);
    return ReadTitleBlock(rows);
}

bool CJBSProject_Serializator::ReadTitleBlock(CMFCDaoRecordset& rows)
{
    // Unlike the columns above, each text is applied as soon as it is read. A failure at the third
    // column therefore leaves the first two set.
    for (const TitleBlockColumn& column : titleBlockColumns()) {
        QString text;
        if (!rows.GetString(QLatin1String(column.name), text))
            return false;
        (m_project->*column.set)(text);
    }
    return true;
}

bool CJBSProject_Serializator::ReadSettings(CMFCDaoRecordset& rows)
{
    // Null numbers become 0, while the texts and the flag must be readable. No setter runs until
    // every column has been read, so a failure leaves the settings untouched.
    long topVariation = 0, emcType = 0, journalFormat = 0;
    QString csv, scale, route;
    bool minSpace = false;
    if (!readOptionalLong(rows, QStringLiteral("TopVariationDiam"), topVariation)
        || !readOptionalLong(rows, QStringLiteral("ModulesEMCType"), emcType)
        || !readOptionalLong(rows, QStringLiteral("CfgFormatCablesJournal"), journalFormat)
        || !rows.GetString(QStringLiteral("CfgCSVFieldsSeparator"), csv)
        || !rows.GetString(QStringLiteral("CfgScalePrecisionSeparator"), scale)
        || !rows.GetString(QStringLiteral("CfgTransitsInRouteSeparator"), route)
        || !rows.GetBool(QStringLiteral("CfgCablesJournalMinSpace"), minSpace))
        return false;
    CJBSProjectUIConfig& settings = m_project->GetUIConfig();
    settings.SetTopVariationDiam(static_cast<int>(topVariation));
    settings.SetModulesEmcType(static_cast<int>(emcType));
    settings.SetCsvFieldsSeparator(csv);
    settings.SetScalePrecisionSeparator(scale);
    settings.SetTransitsInRouteSeparator(route);
    settings.SetCablesJournalFormat(static_cast<int>(journalFormat));
    settings.SetCablesJournalMinSpace(minSpace);
    return true;
}

bool CJBSProject_Serializator::LoadCables()
{
    CMFCDaoRecordset rows(m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                   forProject("select * from [ProjectCables] where ProjectId={*}", *m_project)))
        return false;
    // Points to a cable only while its row is being read. When reading throws, the handler knows
    // which half-filled cable to remove.
    CJBSProjectCablePipe* cable = nullptr;
    // The cable types are read through one mapper, which opens the book at the first type.
    std::optional<CJBSCablesType_Serializator> typeReader;
    try {
        for (; !rows.IsEOF(); rows.MoveNext()) {
            cable = m_project->NewCablePipe();
            if (!cable)
                return false;
            // One unreadable cable fails the whole load, whereas LoadTransits skips an unreadable
            // transit and goes on.
            if (!CJBSCable_Serializator(m_database, m_project, cable).ReadRow(rows, typeReader)) {
                discardCable(*m_project, cable);
                return false;
            }
            // Cleared before MoveNext, which may throw too: a cable that was read completely must
            // not be discarded then.
            cable = nullptr;
        }
    } catch (const DbException&) {
        if (cable)
            discardCable(*m_project, cable);
        return false;
    }
    // The cables entered the map before their rows were read, so the map is keyed anew once all of
    // them have their values.
    m_project->GetCablesPipes().Rekey();
    return true;
}

bool CJBSProject_Serializator::LoadTransits()
{
    // The sort columns are appended to the open "order by ", so loadOrder has to be a plain column
    // list.
    CMFCDaoRecordset rows(m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                   forProject("select * from [Transit] where ProjectId={*} order by ", *m_project)
                       + TransitRowsInStep::loadOrder))
        return false;
    // Opened once around the loop, not per transit, so that the transits can share what the mapper
    // keeps. It ends before the recordset is destroyed.
    const ProjectLoadScope scope(m_transits);
    // A transit that cannot be read is dropped and the load still succeeds: with five rows and the
    // third unreadable, the project has four transits, one message appears and the result is true.
    // An engine exception, in contrast, fails the load.
    bool anyFailed = false;
    CJBSTransit* transit = nullptr;
    try {
        for (; !rows.IsEOF(); rows.MoveNext()) {
            transit = m_project->NewTransit();
            if (!transit)
                return false;
            if (!m_transits.LoadTransit(*transit, rows, m_project->GetNewTransitDefaults())) {
                // Its rows stay as they are: the transit is not handed to the journal.
                discardTransit(*m_project, transit);
                anyFailed = true;
            }
            // Also needed after a discard: the transit is destroyed by then, and an exception from
            // MoveNext would otherwise make the handler use the dead pointer.
            transit = nullptr;
        }
    } catch (const DbException&) {
        if (transit)
            discardTransit(*m_project, transit);
        return false;
    }
    if (anyFailed)
        MessageService::current().message(TransitsNotLoadedText, MessageService::Icon::None);
    return true;
}

bool CJBSProject_Serializator::Save()
{
    if (!m_project)
        return false;
    // SaveProject opens a transaction of its own inside this one. Its commit is not final, since a
    // later failure among the cables or transits still rolls everything back here.
    SaveTransaction transaction(*m_database, SaveTransaction::Nesting::AllOrNothing);
    if (!transaction.begin())
        return false;
    if (SaveProject() && SaveCables() && SaveTransits() && transaction.commit())
        return true;
    transaction.rollback();
    // Comes after the rollback, so that the cable map is filed by the state the failed save leaves
    // behind. A successful save has rekeyed the map in SaveCables.
    m_project->GetCablesPipes().Refile();
    return false;
}

// A project without a name is refused before a transaction starts or a date changes.
bool CJBSProject_Serializator::SaveProject()
{
    if (!m_project || m_project->GetName().isEmpty())
        return false;
    // Remembered now because starting the row can change the project's id, while the choice of
    // statement and the creation date depend on how the project came in.
    const bool hadId = m_project->HasId();
    SaveTransaction transaction(*m_database);
    if (!transaction.begin())
        return false;
    // The row's modification date tells this save from the one before it: a state file
    // written before this save carries the earlier date (see StateFileStanding). A new row's
    // creation date is not before the moment its save began, which its state file tells.
    const QDateTime saved = ProjectRowStamp(hadId ? m_project->GetSavedDate() : QDateTime(), m_newRowBegun);
    // Set before the row is written, because WriteProjectRow takes ModifiedDate from the project.
    // For a new project the same value also becomes the creation date, so both columns start out
    // equal.
    m_project->SetSavedDate(saved);
    if (!hadId)
        m_project->SetCreatedDate(saved);
    // A stored project whose row has gone loses its ids, those of its transits and cables
    // too (CJBSProject::ResetId); so does a new project whose insert fails, when the
    // transaction rolls back on leaving.
    try {
        // Lives inside the try block, so after a failure the recordset is destroyed before the
        // transaction, declared outside, rolls back. The steps below depend on their order: the
        // row must be started before its fields are set, and Update stores them only when each
        // field was accepted. CreateDate is written only for a project that came in without an id.
        CMFCDaoRecordset rows(m_database);
        const QString sql = hadId ? forProject("select * from [Project] where ProjectId={*}", *m_project)
                                  : QStringLiteral("select * from Project");
        if (rows.Open(CMFCDaoRecordset::dbOpenDynaset, sql)
            && StartObjectRow(rows, *m_project, QStringLiteral("ProjectId"), transaction)
            && (hadId || rows.SetDate(QStringLiteral("CreateDate"), m_project->GetSavedDate()))
            && WriteProjectRow(rows) && rows.Update())
            return transaction.commit();
    } catch (const DbException&) {
        // The transaction rolls back on leaving, as after every other failure.
    }
    // Noted while the transaction is still open, so the engine is asked for its reason before the
    // rollback runs.
    SaveFailure::note(SaveFailure::nameOf(*m_project), SaveFailure::engineReason(*m_database));
    return false;
}

// Needs a row that has already been started for writing and leaves the Update to the caller. The
// chain stops at the first field that is refused, and the caller then skips Update, so a
// half-filled row is not stored.
bool CJBSProject_Serializator::WriteProjectRow(CMFCDaoRecordset& rows)
{
    const CJBSProject& project = *m_project;
    // Binds the recordset and the table name, which SetStoredText needs along with the column for
    // each text.
    const auto setText = [&rows](const QString& column, const QString& text) {
        return SetStoredText(rows, u"Project", column, text);
    };
    return setText(QStringLiteral("ProjectName"), project.GetName())
           && setText(QStringLiteral("ProjectResp"), project.GetResponsible())
           && setText(QStringLiteral("ProjectStatus"), project.GetStatus())
           && setText(QStringLiteral("CustomAdr"), project.GetCustomerAddress())
           && setText(QStringLiteral("AgentDistr"), project.GetAgentDistr())
           && setText(QStringLiteral("Notes"), project.GetNotes())
           && setText(QStringLiteral("ProjectInstitute"), project.GetAuxText())
           && rows.SetDate(QStringLiteral("ModifiedDate"), project.GetSavedDate())
           && rows.SetDouble(QStringLiteral("MinPackingPlanReserve"), project.GetPackingPlanReserve())
           && rows.SetDouble(QStringLiteral("ReportLangId"), project.GetUIConfig().GetLanguageFlag() != 0 ? 1.0 : 0.0)
           && WriteSettings(rows) && WriteTitleBlock(rows);
}

bool CJBSProject_Serializator::WriteTitleBlock(CMFCDaoRecordset& rows)
{
    // Stops at the first column that is refused and gives false, so the columns after it are not
    // set.
    return std::all_of(titleBlockColumns().begin(), titleBlockColumns().end(), [&](const TitleBlockColumn& column) {
        return SetStoredText(rows, u"Project", QLatin1String(column.name), (m_project->*column.get)());
    });
}

// The counterpart of ReadSettings: a column added to one has to be added to the other. The minimum
// space flag is stored as a number, -1 for true and 0 for false, and read back with GetBool.
bool CJBSProject_Serializator::WriteSettings(CMFCDaoRecordset& rows)
{
    const CJBSProjectUIConfig& settings = m_project->GetUIConfig();
    return rows.SetLong(QStringLiteral("TopVariationDiam"), settings.GetTopVariationDiam())
           && rows.SetLong(QStringLiteral("ModulesEMCType"), settings.GetModulesEmcType())
           && SetStoredText(rows, u"Project", QStringLiteral("CfgCSVFieldsSeparator"), settings.GetCsvFieldsSeparator())
           && SetStoredText(rows, u"Project", QStringLiteral("CfgScalePrecisionSeparator"),
                            settings.GetScalePrecisionSeparator())
           && SetStoredText(rows, u"Project", QStringLiteral("CfgTransitsInRouteSeparator"),
                            settings.GetTransitsInRouteSeparator())
           && rows.SetLong(QStringLiteral("CfgFormatCablesJournal"), settings.GetCablesJournalFormat())
           && rows.SetLong(QStringLiteral("CfgCablesJournalMinSpace"), settings.GetCablesJournalMinSpace() ? -1 : 0);
}

bool CJBSProject_Serializator::SaveCables()
{
    CJBSProjectCablesPipes& cables = m_project->GetCablesPipes();
    // Without cables no recordset is opened. Rows of cables taken out of the project are not
    // touched here; DeleteRemovedCables deletes those.
    if (cables.GetCount() == 0)
        return true;
    try {
        // The project's own rows only: a cable's row is found among them, not among the cables
        // of every project of the file.
        CMFCDaoRecordset rows(m_database);
        if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset,
                       forProject("select * from ProjectCables where ProjectId = {*}", *m_project)))
            return false;
        // All cables share the one open recordset. The first failure is noted with the cable's
        // name and ends the loop, and Save then rolls back the cables written before it.
        for (auto it = cables.Begin(); it != cables.End(); ++it) {
            if (!CJBSCable_Serializator(m_database, m_project, it->second).Save(rows)) {
                SaveFailure::note(SaveFailure::nameOf(*it->second), SaveFailure::engineReason(*m_database));
                return false;
            }
        }
    } catch (const DbException&) {
        return false;
    }
    // Saving can give new cables their record ids, so the map is keyed anew. This waits until the
    // loop is over, because changing the keys during the walk would disturb its iterator.
    cables.Rekey();
    return true;
}

bool CJBSProject_Serializator::SaveTransits()
{
    try {
        // The project's own rows only: a transit's row is found among them, not among the
        // transits of every project of the file.
        CMFCDaoRecordset rows(m_database);
        if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset,
                       forProject("select * from Transit where ProjectId = {*}", *m_project)))
            return false;
        // The list order is stored with the transits: each is saved with its position counted from
        // 1, so the one at index 2 gets 3.
        const CJBSTransits& transits = m_project->GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i) {
            CJBSTransit* transit = transits.GetAt(i);
            // An empty entry fails the save, while RereadModulesFromCatalogue merely skips one.
            if (!transit)
                return false;
            if (!m_transits.SaveTransit(*transit, m_project->GetId(), rows, i + 1)) {
                // The transit rows are unique by name within the project.
                SaveFailure::note(SaveFailure::nameOf(*transit),
                                  rows.GetLastStatus() == CMFCDaoRecordset::StatusDuplicateKey
                                      ? StringTable::text(DuplicateTransitNameText)
                                      : SaveFailure::engineReason(*m_database));
                return false;
            }
        }
    } catch (const DbException&) {
        return false;
    }
    return true;
}

bool CJBSProject_Serializator::DeleteRemovedTransits(CJBSTransits* list)
{
    if (!m_project || !list)
        return false;
    // All ids are gathered before anything is deleted, so an empty entry in the list fails the
    // call with every row still in place. The ids are passed on unfiltered, and the project's id
    // goes with them.
    std::vector<CDatabaseId> ids;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CJBSTransit* transit = list->GetAt(i);
        if (!transit)
            return false;
        ids.push_back(transit->GetId());
    }
    return DeleteRowsById(*m_database, QStringLiteral("Transit"), QStringLiteral("TransitId"), ids,
                          QStringLiteral("ProjectId"), m_project->GetId());
}

bool CJBSProject_Serializator::DeleteRemovedCables(CJBSProjectCablesPipes* cables)
{
    if (!m_project || !cables)
        return false;
    // Works as for the transits: an empty entry gives false before the first deletion.
    std::vector<CDatabaseId> ids;
    for (auto it = cables->Begin(); it != cables->End(); ++it) {
        if (!it->second)
            return false;
        ids.push_back(it->second->GetId());
    }
    return DeleteRowsById(*m_database, QStringLiteral("ProjectCables"), QStringLiteral("CableId"), ids,
                          QStringLiteral("ProjectId"), m_project->GetId());
}

void CJBSProject_Serializator::RereadModulesFromCatalogue()
{
    if (!m_project)
        return;
    const CJBSTransits& transits = m_project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        if (CJBSTransit* transit = transits.GetAt(i)) {
            m_transits.RereadModulesFromCatalogue(*transit);
            // Follows the reread, so that the transit is validated with the modules as the
            // catalogue now gives them.
            transit->Validate();
        }
    }
}
