#ifndef KVX_PERSISTENCE_REFERENCEBOOKS_P_H
#define KVX_PERSISTENCE_REFERENCEBOOKS_P_H

#include "catalogue/CMarksRecordset.h"
#include "db/CDatabaseId.h"

class CDRNStorage;
class CJBSCategories;
class CJBSCategory;
class CJBSMark;
class CJBSMarks;

/// The project's reference-book entries by record id, shared by the mark and cable mappers:
/// an entry already in the project's book is reused, a missing one is created with that id,
/// read from the database and added, so that each id is loaded once.
namespace ReferenceBooks {

CJBSCategory* categoryById(CDRNStorage* database, CJBSCategories& categories, const CDatabaseId& id, bool cables);
CJBSMark* markById(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories, const CDatabaseId& id,
                   bool cables);
/// markById for a mark whose row of the book was read before: nothing more is read for it.
CJBSMark* markOfRow(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories,
                    const CMarksRecordset::Row& row, bool cables);
/// markOfRow for a mark that `marks` lacks: it is made and added without searching them.
CJBSMark* newMarkOfRow(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories,
                       const CMarksRecordset::Row& row, bool cables);

} // namespace ReferenceBooks

#endif
