#ifndef KVX_UI_DIALOGS_REFERENCELISTS_H
#define KVX_UI_DIALOGS_REFERENCELISTS_H

#include "db/CDatabaseId.h"

class CCableTypesCB;
class CDRNStorage;
class CJBSCablesTypes;
class CJBSCategories;
class QComboBox;

/// The reference lists of the cable and pipe editors (categories, active marks, cable types),
/// read from the reference books. Category and mark entries carry their record id as item
/// data; each list starts with an empty entry (item data 0) that stands for none. Nothing is
/// selected after a fill.
namespace ReferenceLists {

/// The categories of cables (`cables`) or of pipes, by name.
void FillCategories(QComboBox* combo, CDRNStorage* storage, bool cables);

/// The active marks of the category `categoryId`, by name: a cable mark as its name, one
/// blank and its veins (the blank stays when there are no veins), a pipe mark as its name.
/// The null id lists the cable marks without category and no pipe mark.
void FillActiveMarks(QComboBox* combo, CDRNStorage* storage, bool cables, const CDatabaseId& categoryId);

/// The external diameter of the mark `markId` of cables or pipes; its category is taken from
/// `categories` (the project's of that kind), or read and added there.
double MarkDiameter(CDRNStorage* storage, bool cables, const CDatabaseId& markId, CJBSCategories& categories);

/// Refills `diameter` with the default diameters; with a mark chosen (`markId` valid) selects
/// that mark's diameter (when `categories` is given, as for MarkDiameter) and locks the
/// field, which is the user's again without a mark.
void ShowMarkDiameter(QComboBox* diameter, CDRNStorage* storage, bool cables, const CDatabaseId& markId,
                      CJBSCategories* categories);

/// The cable types in the reference book's order, as the objects of `types` (the project's
/// container; a type it lacks is read and added to it).
void FillCablesTypes(CCableTypesCB* combo, CDRNStorage* storage, CJBSCablesTypes& types);

} // namespace ReferenceLists

#endif
