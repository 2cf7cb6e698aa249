#ifndef KVX_PERSISTENCE_REFERENCERELOAD_H
#define KVX_PERSISTENCE_REFERENCERELOAD_H

class CDRNStorage;
class CJBSCablesTypes;
class CJBSCategories;
class CJBSMarks;

// The project's reference-book entries read again from their database rows after the
// reference books were edited. Entries keep their place in the containers; an entry that a
// read adds to the container being walked is read as well.

/// Every category of `categories`, in order: its name from its row.
void ReloadCategories(CDRNStorage* database, CJBSCategories& categories);
/// Every mark of `marks`, in order: name, diameter, veins and category from its row; the
/// category is taken from `categories` (of the same kind) or read and added there.
void ReloadMarks(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories);
/// Every cable type of `types`, in order: name, colour, sort order and compatible types from
/// its row.
void ReloadCablesTypes(CDRNStorage* database, CJBSCablesTypes& types);

#endif
