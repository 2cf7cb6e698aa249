/*
 * Finds categories and marks by id in the project's containers and fills in those that are not
 * there yet. The mark functions differ only in two choices: whether the container is searched
 * first, and whether the data comes from the database by id or from a row already read. Both
 * choices meet in addMark, which creates the mark, runs the given loader and adds the result.
 */
#include "persistence/ReferenceBooks_p.h"

#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"
#include "persistence/CJBSCategory_Serializator.h"
#include "persistence/CJBSMark_Serializator.h"

#include <functional>

namespace ReferenceBooks {

namespace {

/// A new mark of `id`, filled by `load` and added to `marks`.
CJBSMark* addMark(CJBSMarks& marks, const CDatabaseId& id, bool cables, const std::function<void(CJBSMark*)>& load)
{
    auto* mark = new CJBSMark(cables);
    // The id is set before the loader runs, because the loader gets only the mark and has no other
    // way to know which record to read.
    mark->SetId(id);
    load(mark);
    marks.Add(mark);
    return mark;
}

/// The project's mark of `id`; a missing one is made, filled by `load` and added.
CJBSMark* markOf(CJBSMarks& marks, const CDatabaseId& id, bool cables, const std::function<void(CJBSMark*)>& load)
{
    if (CJBSMark* known = marks.FindById(id))
        return known;
    return addMark(marks, id, cables, load);
}

/// Fills a mark from `row`.
std::function<void(CJBSMark*)> rowLoader(CDRNStorage* database, CJBSCategories& categories,
                                         const CMarksRecordset::Row& row)
{
    // The row and the categories are captured by reference, so the loader must run while both
    // still exist. The callers below use it within the same call.
    return [database, &categories, &row](CJBSMark* mark) { CJBSMark_Serializator(database, mark).LoadFrom(row, categories); };
}

} // namespace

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
    // The loader runs only when the id is not found; a known mark is returned as it is, without a
    // fresh read.
    return markOf(marks, id, cables, [&](CJBSMark* mark) { CJBSMark_Serializator(database, mark).Load(categories); });
}

CJBSMark* markOfRow(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories,
                    const CMarksRecordset::Row& row, bool cables)
{
    return markOf(marks, row.id, cables, rowLoader(database, categories, row));
}

CJBSMark* newMarkOfRow(CDRNStorage* database, CJBSMarks& marks, CJBSCategories& categories,
                       const CMarksRecordset::Row& row, bool cables)
{
    // The caller must be sure that the id is absent, since no lookup here would stop a second mark
    // with the same id.
    return addMark(marks, row.id, cables, rowLoader(database, categories, row));
}

} // namespace ReferenceBooks
