/*
 * Walks each container by index and has the serializators load its entries again, so that pointers
 * to the entries need not be replaced.
 */
#include "persistence/ReferenceReload.h"

#include "model/CJBSCablesTypes.h"
#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "persistence/CJBSCategory_Serializator.h"
#include "persistence/CJBSMark_Serializator.h"

void ReloadCategories(CDRNStorage* database, CJBSCategories& categories)
{
    for (int i = 0; i < categories.GetCount(); ++i)
        CJBSCategory_Serializator(database, categories.GetAt(i)).Load();
}

void ReloadMarks(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories)
{
    // The count is asked for on each pass, so entries appended during the walk are reached too.
    for (int i = 0; i < marks.GetCount(); ++i)
        CJBSMark_Serializator(database, marks.GetAt(i)).Load(categories);
}

void ReloadCablesTypes(CDRNStorage* database, CJBSCablesTypes& types)
{
    // One reader serves all types, so that the compatibility pass after the loop works on the same
    // reader and container.
    CJBSCablesType_Serializator reader(database, &types);
    for (int i = 0; i < types.GetCount(); ++i) {
        if (const CJBSCablesType* type = types.GetAt(i))
            reader.GetCablesType(type->GetId());
    }
    // A type already read keeps its list of compatible types unless it is read again.
    reader.LoadCompatibility();
}
