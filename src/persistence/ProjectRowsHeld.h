#ifndef KVX_PERSISTENCE_PROJECTROWSHELD_H
#define KVX_PERSISTENCE_PROJECTROWSHELD_H

class CDRNStorage;
class CJBSProject;

/// Whether the database `storage` holds the rows that `project` names as its own: the
/// project's row, and for each of its transits and project cables that has an id, a row of
/// that project. A project that has no id names none. A project read back from a state file
/// written with another database (the file was moved aside and a new one made since) names
/// rows that are not there, or that another project has taken; saving it over them would
/// fail, or write over that project. True when the database cannot be read: nothing is then
/// taken for gone.
bool ProjectRowsHeld(CDRNStorage* storage, const CJBSProject& project);

#endif
