#ifndef KVX_PERSISTENCE_STATEFILESTANDING_H
#define KVX_PERSISTENCE_STATEFILESTANDING_H

#include "db/CDatabaseId.h"

class CDRNStorage;
class CJBSProject;
class QDateTime;

/// How a project read back from a state file stands against the stored project whose ids it
/// carries. Each save of a stored project gives its row a later modification date, and the
/// state file keeps the creation and modification dates of the row its ids come from.
enum class StateFileStanding {
    /// Nothing was saved after the file was written (or the file tells no dates, or the
    /// database holds no project of that id made at that time): the file is the project to
    /// reopen.
    NotSavedSince,
    /// The project's row, made at the time the file names, was saved again after the file was
    /// written: that save stored everything the file holds, and the file's ids and list of
    /// removed objects are out of date. The project is the one stored.
    SavedSince,
};

/// The standing of `project`, just read from a state file, against `storage`. A read the
/// database fails throws its DbException or leaves it as the database's last error
/// (DatabaseReadFault); the standing is then NotSavedSince.
StateFileStanding StandingOf(CDRNStorage* storage, const CJBSProject& project);

/// Whether the state file `project` was just read from was written with `storage`: the
/// database holds the project's row of the file's id, made at the time the file gives. The
/// ids the file gives for other rows (reference rows among them) are then this database's.
/// A read the database fails is as for StandingOf, and gives false.
bool WrittenWithThisDatabase(CDRNStorage* storage, const CJBSProject& project);

/// The row that the save making `project` a new row (its first save, or its save as a new
/// project), read from a state file written while that save was under way (`begun`), made: the
/// stored project of its name created at that moment or later, read as rows keep their times
/// (ProjectRowTime). The null id when there is none (the save failed, or KVX ended before it
/// was done) or the file tells of no such save.
CDatabaseId RowOfFirstSave(CDRNStorage* storage, const CJBSProject& project, const QDateTime& begun);

#endif
