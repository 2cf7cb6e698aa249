/*
 * Designs a project with the journal already observing it and its transits, then saves it through
 * the save sequence with that same journal.
 */
#include "JournaledProject.h"

#include "DesignedProjects.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/DatabaseTransitMapper.h"
#include "persistence/ProjectSaveSequence.h"

JournaledProject::JournaledProject(DesignedProjects& projects, const QString& name, int transitCount,
                                   int fewestCables, int mostCables)
    : m_projects(projects)
    , m_project(projects.design(name, transitCount, fewestCables, mostCables, [this](CJBSProject& project) {
        // Attached in the hook before the design, so the journal is in place while the transits
        // are designed. It is declared before m_project and thus already constructed here.
        project.SetObserver(&m_journal);
        CJBSTransits& transits = project.GetTransits();
        for (int t = 0; t < transits.GetCount(); ++t)
            transits.GetAt(t)->SetObserver(&m_journal);
    }))
{
}

bool JournaledProject::save()
{
    DatabaseTransitMapper transits(m_projects.storage());
    return ProjectSaveSequence(m_projects.storage(), m_project.get(), m_journal, transits, nullptr)
        .Run(m_project->GetName());
}
