#ifndef KVX_PERSISTENCE_PROJECTSAVEOBSERVER_H
#define KVX_PERSISTENCE_PROJECTSAVEOBSERVER_H

#include <QDateTime>
#include <QString>

/// The document's side of saving a project (ProjectSaveSequence): its views and project
/// tree, which the persistence code does not know.
class ProjectSaveObserver {
public:
    virtual ~ProjectSaveObserver() = default;

    /// The save begins: show the wait cursor and let the visible forms store their data
    /// into the model (the project already carries the name chosen for the save). A save that
    /// makes the project a new row (its first save, or a save as a new project) tells the
    /// moment it began in `newRowBegun`: the row's creation date will not read earlier. Invalid
    /// for a save into the project's own row.
    virtual void SaveStarted(const QDateTime& newRowBegun) = 0;
    /// Everything was written: the project tree's root takes `name`, the document is no
    /// longer modified and the views are refreshed.
    virtual void ProjectSaved(const QString& name) = 0;
    /// The save is over, whatever its result: end the wait cursor.
    virtual void SaveFinished() = 0;
};

#endif
