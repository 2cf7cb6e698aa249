#include "persistence/ProjectSaveSequence.h"

#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/CJBSProjects.h"
#include "persistence/ProjectRowTime.h"
#include "persistence/ProjectSaveObserver.h"
#include "persistence/RefusedFrames.h"
#include "persistence/SaveFailure.h"
#include "persistence/SaveTransaction.h"
#include "persistence/TransitMapper.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QDateTime>

namespace {

/// Program texts of the save.
enum : int { NameTakenText = 11800, SaveFailedText = 61698, DesignsDroppedText = 61790 };

/// Drops the design of every transit of `project` whose cables changed between plastic and
/// not after it was made, and tells which transits lost it, once.
void dropDesignsMadeForOtherCables(CJBSProject& project)
{
    QString names;
    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        CJBSTransit* transit = transits.GetAt(i);
        if (transit && transit->DropDesignMadeForOtherCables())
            names += QLatin1Char('\n') + transit->GetName();
    }
    if (!names.isEmpty())
        MessageService::current().message(StringTable::text(DesignsDroppedText).arg(project.GetName()) + names,
                                          MessageService::Icon::Exclamation);
}

/// Notes the id of every object of `project` that has a row of its own, to be given back when
/// `transaction` is rolled back.
void noteEveryId(SaveTransaction& transaction, CJBSProject& project)
{
    transaction.noteIdToRestore(project);
    const CJBSTransits& transits = project.GetTransits();
    for (int t = 0; t < transits.GetCount(); ++t) {
        CJBSTransit* transit = transits.GetAt(t);
        if (!transit)
            continue;
        transaction.noteIdToRestore(*transit);
        transaction.noteIdToRestore(transit->GetSealedSleeve());
        transaction.noteIdToRestore(transit->GetInstallation());
        const CJBSSealedObjects& objects = transit->GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            if (CJBSSealedObject* object = objects.GetAt(i))
                transaction.noteIdToRestore(*object);
        }
    }
    CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto it = cables.Begin(); it != cables.End(); ++it)
        transaction.noteIdToRestore(*it->second);
}

} // namespace

ProjectSaveSequence::ProjectSaveSequence(CDRNStorage* database, CJBSProject* project, CDRNDocProcessingHistory& journal,
                                         TransitMapper& transits, ProjectSaveObserver* observer)
    : m_database(database)
    , m_project(project)
    , m_journal(journal)
    , m_transits(transits)
    , m_observer(observer)
{
}

bool ProjectSaveSequence::Run(const QString& name)
{
    return run(name, /*asNewProject=*/false);
}

bool ProjectSaveSequence::RunAsNewProject(const QString& name)
{
    return run(name, /*asNewProject=*/true);
}

bool ProjectSaveSequence::run(const QString& name, bool asNewProject)
{
    if (!m_project)
        return false;
    const QString previousName = m_project->GetName();
    // Blanks around a name are no part of it.
    const QString storedName = name.trimmed();
    m_project->SetName(storedName);
    const QDateTime newRowBegun
        = asNewProject || !m_project->HasId() ? ProjectRowStamp(QDateTime(), QDateTime()) : QDateTime();
    if (m_observer)
        m_observer->SaveStarted(newRowBegun);
    const bool saved = save(asNewProject, newRowBegun);
    if (!saved)
        m_project->SetName(previousName);
    else if (m_observer)
        m_observer->ProjectSaved(storedName);
    if (m_observer)
        m_observer->SaveFinished();
    return saved;
}

bool ProjectSaveSequence::save(bool asNewProject, const QDateTime& newRowBegun)
{
    // A failure is told with its own reason, never with an error left by an earlier statement.
    SaveFailure::clear();
    m_database->ForgetLastEngineError();
    {
        CJBSProjects projects(m_database);
        projects.OpenList();
        // A new project is not the one stored so far: no stored project may have its name.
        if (projects.IsNameTaken(m_project->GetName(), asNewProject ? CDatabaseId() : m_project->GetId())) {
            MessageService::current().message(NameTakenText, MessageService::Icon::Stop);
            return false;
        }
    }
    // Every path that changes what a transit routes applies the rule of the frames it may
    // take at once: the save finds nothing left to refuse, and tells what it finds.
    TellRefusedFrames(m_project->GetName(), DropRefusedFrames(m_database, *m_project));
    dropDesignsMadeForOtherCables(*m_project);
    // The deletions and the writes are one transaction: a save that fails leaves the database
    // as it was, the objects their ids and the journal every removed object, so that the next
    // save deletes them.
    SaveTransaction transaction(*m_database, SaveTransaction::Nesting::AllOrNothing);
    // The dates are those of the row: a save that fails leaves them as the row has them.
    const QDateTime savedDate = m_project->GetSavedDate();
    const QDateTime createdDate = m_project->GetCreatedDate();
    CJBSSealedObjects& removedObjects = m_journal.GetRemovedSealedObjects();
    if (transaction.begin()) {
        for (int i = 0; i < removedObjects.GetCount(); ++i) {
            if (CJBSSealedObject* object = removedObjects.GetAt(i))
                transaction.noteIdToRestore(*object);
        }
        if (asNewProject) {
            noteEveryId(transaction, *m_project);
            m_project->ResetId();
        }
        CJBSProject_Serializator mapper(m_database, m_project, m_transits);
        mapper.SetNewRowBegun(newRowBegun);
        // The rows of the removed objects belong to the project stored so far, which a new
        // project leaves as it is.
        const bool deleted = asNewProject
            || (m_transits.DeleteSealedObjects(removedObjects)
                && mapper.DeleteRemovedTransits(&m_journal.GetRemovedTransits())
                && mapper.DeleteRemovedCables(&m_journal.GetRemovedCables()));
        if (deleted && mapper.Save() && transaction.commit()) {
            // What the journal held is carried out: nothing of it is left to delete.
            m_journal.Clear();
            return true;
        }
    }
    transaction.rollback();
    m_project->SetSavedDate(savedDate);
    m_project->SetCreatedDate(createdDate);
    // The ids taken back and given back: the cables are filed under those they have now.
    m_project->GetCablesPipes().Refile();
    // The mappers name the object whose row was refused; a failure outside them (a deletion,
    // the commit) is the project's.
    SaveFailure::note(SaveFailure::nameOf(*m_project), SaveFailure::engineReason(*m_database));
    MessageService::current().message(StringTable::text(SaveFailedText) + QLatin1Char('\n') + SaveFailure::text(),
                                      MessageService::Icon::Stop);
    return false;
}
