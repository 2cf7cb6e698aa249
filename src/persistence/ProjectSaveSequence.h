#ifndef KVX_PERSISTENCE_PROJECTSAVESEQUENCE_H
#define KVX_PERSISTENCE_PROJECTSAVESEQUENCE_H

#include <QDateTime>
#include <QString>

class CDRNDocProcessingHistory;
class CDRNStorage;
class CJBSProject;
class ProjectSaveObserver;
class TransitMapper;

/// Saves a document's project under a name the user chose: checks that no other stored
/// project has that name, deletes the rows of what the journal holds (removed sealed
/// objects, then removed transits, then removed cables), then writes the project, all in one
/// transaction. Each step runs only when the one before succeeded; a failure is reported to
/// the user with the object whose row was refused and why, the database is left as it was and
/// the project keeps its previous name, its ids and its journal, so that the user can save
/// again.
class ProjectSaveSequence {
public:
    /// Nothing is owned; `observer` may be null.
    ProjectSaveSequence(CDRNStorage* database, CJBSProject* project, CDRNDocProcessingHistory& journal,
                        TransitMapper& transits, ProjectSaveObserver* observer);

    /// Runs the save under `name`, without the blanks around it; true when everything was written.
    bool Run(const QString& name);
    /// Runs the save of the project as a new project under `name`: every object of it takes
    /// a new row, the rows of the project stored so far and of the objects removed from it
    /// stay as they are, and the journal is emptied. When it fails, the project keeps the ids
    /// and the journal it had, so that it still saves into the rows stored so far.
    bool RunAsNewProject(const QString& name);

private:
    bool run(const QString& name, bool asNewProject);
    /// The checks and writes; reports its own failure. `newRowBegun`: see
    /// ProjectSaveObserver::SaveStarted.
    bool save(bool asNewProject, const QDateTime& newRowBegun);

    CDRNStorage* m_database;
    CJBSProject* m_project;
    CDRNDocProcessingHistory& m_journal;
    TransitMapper& m_transits;
    ProjectSaveObserver* m_observer;
};

#endif
