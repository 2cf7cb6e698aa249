#include "persistence/ReferenceBooks_p.h"

#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"
#include "persistence/CJBSCategory_Serializator.h"
#include "persistence/CJBSMark_Serializator.h"

namespace ReferenceBooks {

CJBSCategory* categoryById(CDRNStorage* database, CJBSCategories& categories, const CDatabaseId& id, bool cables)
{
    if (CJBSCategory* known = categories.FindById(id))
        return known;
    auto* category = new CJBSCategory(cables);
    category->SetId(id);
    CJBSCategory_Serializator(database, category).Load();
    categories.Add(category);
    return category;
}

CJBSMark* markById(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories, const CDatabaseId& id,
                   bool cables)
{
    if (CJBSMark* known = marks.FindById(id))
        return known;
    auto* mark = new CJBSMark(cables);
    mark->SetId(id);
    CJBSMark_Serializator(database, mark).Load(categories);
    marks.Add(mark);
    return mark;
}

} // namespace ReferenceBooks
