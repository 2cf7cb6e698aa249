#ifndef KVX_XML_STATE_STATEREFERENCES_P_H
#define KVX_XML_STATE_STATEREFERENCES_P_H

#include "db/CDatabaseId.h"

class CJBSCablesType;
class CJBSProject;
class CJBSProjectCablePipe;
class CMFCDaoDatabase;
class QString;

/// The reference values of a cable read from a state file, applied to a cable through the
/// project's reference books, which gain the marks, categories and cable types they lack.
struct StateCableValues {
    CDatabaseId markId;
    CDatabaseId categoryId;
    CDatabaseId cablesTypeId;
    bool hasCablesType = false;
    double diameter = 0.0;
    bool plastic = false;
};

namespace StateReferences {

/// Sets the journal id and the plastic flag; then the mark of a valid mark id (the mark then
/// gives the diameter), or else the category of a valid category id (or none) and the
/// diameter; then the cable type, when one is named and resolves. Marks and categories are
/// found in the project's books of the cable's kind or made with their ids and filled from
/// `database` when it is given; a cable type is found in the project or read from the
/// database, and without a row the cable's type stays as it was.
void applyCableValues(CMFCDaoDatabase* database, CJBSProject& project, CJBSProjectCablePipe& cable,
    const QString& journalId, const StateCableValues& values);

} // namespace StateReferences

#endif
