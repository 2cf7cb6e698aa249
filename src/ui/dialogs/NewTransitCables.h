#ifndef KVX_UI_DIALOGS_NEWTRANSITCABLES_H
#define KVX_UI_DIALOGS_NEWTRANSITCABLES_H

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CDRNStorage;
class CJBSCablesType;
class CJBSProjectCablePipe;
class CJBSTransit;

/// New cables or pipes of a transit's project, made from what a person entered.
namespace NewTransitCables {

/// What was entered for the new cables or pipes.
struct Entry {
    bool cables = true;
    QString journalId;
    /// Millimetres; a valid mark gives the cables its diameter instead.
    double diameter = 0.0;
    bool plastic = false;
    CDatabaseId markId;
    /// Used when there is no mark.
    CDatabaseId categoryId;
    CJBSCablesType* cablesType = nullptr;
    int count = 1;
};

/// Makes `entry.count` new project cables (none for a count of 0 or below), appends them to
/// `transit` and returns them; nothing when the transit has no project. The mark, category
/// and type are loaded into the project's reference books as needed.
std::vector<CJBSProjectCablePipe*> Add(CDRNStorage* storage, CJBSTransit* transit, const Entry& entry);

} // namespace NewTransitCables

#endif
