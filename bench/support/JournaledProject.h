#ifndef KVX_BENCH_JOURNALEDPROJECT_H
#define KVX_BENCH_JOURNALEDPROJECT_H

#include "persistence/CDRNDocProcessingHistory.h"

#include <QString>

#include <memory>

class CJBSProject;
class DesignedProjects;

/// A designed project of DesignedProjects as a document holds it: the journal of removed
/// objects is the observer of the project and of its transits, and the project is saved by
/// the document's save sequence.
class JournaledProject {
public:
    JournaledProject(DesignedProjects& projects, const QString& name, int transitCount, int fewestCables,
                     int mostCables);
    JournaledProject(const JournaledProject&) = delete;
    JournaledProject& operator=(const JournaledProject&) = delete;

    CJBSProject& project() { return *m_project; }
    CDRNDocProcessingHistory& journal() { return m_journal; }
    /// Saves the project under its name; false when the save failed.
    bool save();

private:
    DesignedProjects& m_projects;
    CDRNDocProcessingHistory m_journal;
    /// After the journal it refers to, so that it is destroyed first.
    std::unique_ptr<CJBSProject> m_project;
};

#endif
