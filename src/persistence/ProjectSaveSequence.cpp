#include "persistence/ProjectSaveSequence.h"

#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedObject.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/CJBSProjects.h"
#include "persistence/ProjectSaveObserver.h"
#include "persistence/SaveFailure.h"
#include "persistence/SaveTransaction.h"
#include "persistence/TransitMapper.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

namespace {

/// Program texts of the save.
enum : int { NameTakenText = 11800, SaveFailedText = 61698 };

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
    if (!m_project)
        return false;
    const QString previousName = m_project->GetName();
    m_project->SetName(name);
    if (m_observer)
        m_observer->SaveStarted();
    const bool saved = save();
    if (!saved)
        m_project->SetName(previousName);
    else if (m_observer)
        m_observer->ProjectSaved(name);
    if (m_observer)
        m_observer->SaveFinished();
    return saved;
}

bool ProjectSaveSequence::save()
{
    SaveFailure::clear();
    {
        CJBSProjects projects(m_database);
        projects.OpenList();
        if (projects.IsNameTaken(m_project->GetName(), m_project->GetId())) {
            MessageService::current().message(NameTakenText, MessageService::Icon::Stop);
            return false;
        }
    }
    // The deletions and the writes are one transaction: a save that fails leaves the database
    // as it was, the removed objects their ids and the journal every removed object, so that
    // the next save deletes them.
    SaveTransaction transaction(*m_database, SaveTransaction::Nesting::AllOrNothing);
    CJBSSealedObjects& removedObjects = m_journal.GetRemovedSealedObjects();
    if (transaction.begin()) {
        for (int i = 0; i < removedObjects.GetCount(); ++i) {
            if (CJBSSealedObject* object = removedObjects.GetAt(i))
                transaction.noteIdToRestore(*object);
        }
        CJBSProject_Serializator mapper(m_database, m_project, m_transits);
        if (m_transits.DeleteSealedObjects(removedObjects)
            && mapper.DeleteRemovedTransits(&m_journal.GetRemovedTransits())
            && mapper.DeleteRemovedCables(&m_journal.GetRemovedCables()) && mapper.Save() && transaction.commit()) {
            m_journal.GetRemovedTransits().RemoveAll(true);
            m_journal.GetRemovedCables().RemoveAll(true);
            return true;
        }
    }
    transaction.rollback();
    // The mappers name the object whose row was refused; a failure outside them (a deletion,
    // the commit) is the project's.
    SaveFailure::note(SaveFailure::nameOf(*m_project), SaveFailure::engineReason(*m_database));
    MessageService::current().message(StringTable::text(SaveFailedText) + QLatin1Char('\n') + SaveFailure::text(),
                                      MessageService::Icon::Stop);
    return false;
}
