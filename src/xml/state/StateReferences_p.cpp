/*
 * Gives a cable read from a state file its mark, category, diameter and type. Each reference is
 * looked for by id in the project's own collections first, and only then made from the database's
 * row and added there. Later cables naming the same id thus share one object, and its row is read
 * once.
 */
#include "xml/state/StateReferences_p.h"

#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "model/CJBSProject.h"

#include <memory>

namespace {

CJBSCategory* findOrLoadCategory(
    CMFCDaoDatabase* database, CJBSProject& project, bool cables, const CDatabaseId& id)
{
    CJBSCategories& categories = project.GetCategories(cables);
    if (CJBSCategory* category = categories.FindById(id))
        return category;
    // A category is made even without a database or a readable book: it then keeps its id and gets
    // no name from here, so the cable does not lose the reference.
    auto category = std::make_unique<CJBSCategory>(cables);
    category->SetId(id);
    if (database) {
        CCategoriesRecordset rows(database, cables);
        if (rows.OpenAll())
            category->SetName(rows.GetName(id));
    }
    // Ownership is released only after Add has returned, so an exception on the way still frees
    // the object.
    categories.Add(category.get());
    return category.release();
}

CJBSMark* findOrLoadMark(
    CMFCDaoDatabase* database, CJBSProject& project, bool cables, const CDatabaseId& id)
{
    CJBSMarks& marks = project.GetMarks(cables);
    if (CJBSMark* mark = marks.FindById(id))
        return mark;
    auto mark = std::make_unique<CJBSMark>(cables);
    mark->SetId(id);
    CDatabaseId categoryId;
    if (database) {
        CMarksRecordset rows(database, cables);
        // When the row is not found, the mark carries only its id, and categoryId stays invalid,
        // so no category is looked up.
        if (rows.OpenAll() && rows.FindByMarkId(id)) {
            mark->SetName(rows.GetName(id));
            mark->SetDiameter(rows.GetExternalDiameter(id));
            mark->SetVeins(rows.GetVeins(cables, id));
            categoryId = rows.GetCategoryId(id);
        }
    }
    if (categoryId.IsValid())
        mark->SetCategory(findOrLoadCategory(database, project, cables, categoryId));
    marks.Add(mark.get());
    return mark.release();
}

CJBSCablesType* findOrLoadCablesType(
    CMFCDaoDatabase* database, CJBSProject& project, const CDatabaseId& id)
{
    CJBSCablesTypes& types = project.GetCablesTypes();
    if (CJBSCablesType* type = types.FindById(id))
        return type;
    // Unlike marks and categories, a type without a row is not made up: the caller gets null and
    // nothing is added to the project.
    if (!database || !id.IsValid())
        return nullptr;
    CCablesTypes rows(database);
    if (!rows.OpenAll() || !rows.FindByCableTypeId(id))
        return nullptr;
    auto type = std::make_unique<CJBSCablesType>();
    type->SetId(id);
    type->SetName(rows.GetRowName());
    type->SetColor(static_cast<std::uint32_t>(rows.GetColor(id)));
    type->SetSortOrder(static_cast<int>(rows.GetSortOrder(id)));
    types.Add(type.get());
    return type.release();
}

} // namespace

namespace StateReferences {

void applyCableValues(CMFCDaoDatabase* database, CJBSProject& project, CJBSProjectCablePipe& cable,
    const QString& journalId, const StateCableValues& values)
{
    const bool cables = cable.IsCable();
    cable.SetJournalId(journalId);
    cable.SetPlastic(values.plastic);
    // A valid mark id wins: the category and diameter in `values` are then not used. Without one,
    // the cable gets both directly, and an invalid category id clears its category.
    if (values.markId.IsValid()) {
        cable.SetMark(findOrLoadMark(database, project, cables, values.markId));
    } else {
        cable.SetMark(nullptr);
        cable.SetCategory(values.categoryId.IsValid()
                ? findOrLoadCategory(database, project, cables, values.categoryId)
                : nullptr);
        cable.SetDiameter(values.diameter);
    }
    if (!values.hasCablesType)
        return;
    // A type that cannot be found leaves the cable's type untouched, just as a file without one
    // does.
    if (CJBSCablesType* type = findOrLoadCablesType(database, project, values.cablesTypeId))
        cable.SetCablesType(type);
}

} // namespace StateReferences
