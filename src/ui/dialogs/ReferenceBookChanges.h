#ifndef KVX_UI_DIALOGS_REFERENCEBOOKCHANGES_H
#define KVX_UI_DIALOGS_REFERENCEBOOKCHANGES_H

#include <QString>

class CDRNStorage;
class CDatabaseId;

/// What every reference book does around a change of its rows.
namespace ReferenceBookChanges {

/// The checks before the row `id` named `name` is deleted, in this order: no open project,
/// saved or not, uses it (the main frame names those that do, message 11910); no stored
/// project cable uses it (message 20132); the user confirms the deletion (20113 with the
/// name). The flags choose the kind of row as CDRNDictionary::IsReferenceInUse takes them.
/// True when the deletion may go on.
bool ConfirmDelete(CDRNStorage* storage, const CDatabaseId& id, bool category, bool mark,
    bool cableType, bool cables, const QString& name);

/// After a change of a book, or an import into a project (which may change marks' diameters,
/// add marks and types, and bring cables whose marks' diameters their modules do not take):
/// every open project reads its reference data again, its cables that no longer fit their
/// modules are taken out, and one message names the transits concerned; then every open
/// project's state file is written anew, naming the rows as they are now.
void RefreshOpenProjects();

/// Shows the message of a refused write (stop icon): 20131 for a name that exists already
/// (status 1), 20132 for a row that other rows refer to (status 2), 20133 for any other
/// failure; nothing for status 0.
void ReportWriteStatus(int status);

} // namespace ReferenceBookChanges

#endif
