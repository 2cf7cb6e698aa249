/*
 * Fills the reference books through their recordsets and hands the new ids back to the test. In
 * `add`, categories come first because marks need the id of theirs, and the project's entries come
 * last because they are made from the ids gathered before. A failed ASSERT leaves only the
 * function it stands in, so the caller goes on with whatever was added until then.
 */
#include "UserReferenceRows.h"

#include "app/CDRNDoc.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CDRNDictionary.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransits.h"

#include <gtest/gtest.h>

#include <tuple>

void UserReferenceRows::add(CDRNStorage* storage, CDRNDoc& document, const std::vector<Mark>& marks,
    const std::vector<std::pair<QString, long>>& types, const QStringList& categories)
{
    CCategoriesRecordset categoryRows(storage, true);
    CDRNDictionary dictionary(storage);
    CDatabaseId power;
    for (const QString& name : QStringList { QStringLiteral("Силовые") } + categories) {
        ASSERT_TRUE(categoryRows.OpenAll());
        ASSERT_EQ(categoryRows.AddCategory(name), 0);
        const CDatabaseId id = dictionary.FindCategoryId(name, true);
        // The first name is «Силовые», whose id goes to `power` while that is still invalid. With
        // categories {A, B}, `categoryIds` ends up holding the ids of A and B only.
        if (power.IsValid())
            categoryIds.push_back(id);
        else
            power = id;
    }
    CMarksRecordset book(storage, true);
    ASSERT_TRUE(book.OpenAll());
    for (const Mark& row : marks) {
        const QString name = QString::fromUtf8(row.name);
        const QString veins = QString::fromUtf8(row.veins);
        ASSERT_EQ(book.AddMark(name, power, row.diameter, true, true, veins), 0);
        // Looked up by name and veins together, so marks that share a name but differ in veins can
        // be told apart.
        markIds.push_back(book.FindByNameVeins(name, veins));
    }
    CCablesTypes typeRows(storage);
    ASSERT_TRUE(typeRows.OpenAll());
    for (const auto& [name, color] : types) {
        CDatabaseId id;
        ASSERT_TRUE(typeRows.SaveCableType(id, name, color));
        typeIds.push_back(id);
    }

    // The entries get nothing but their ids here; RefreshReferenceData then fills them from the
    // books, so it has to come after both loops.
    CJBSProject& project = *document.GetProject();
    for (const CDatabaseId& id : markIds) {
        auto* mark = new CJBSMark(true);
        mark->SetId(id);
        project.GetMarks(true).Add(mark);
    }
    for (const CDatabaseId& id : typeIds) {
        auto* type = new CJBSCablesType;
        type->SetId(id);
        project.GetCablesTypes().Add(type);
    }
    CJBSTransits changed;
    document.RefreshReferenceData(changed);
}

void addPowerAndCorrugatedCategories(CDRNStorage* storage, CDatabaseId& power, CDatabaseId& corrugated)
{
    CDRNDictionary dictionary(storage);
    // The ids travel as pointers because a tuple of values would hold copies, leaving the caller's
    // variables unset. The flag selects the cable book or the pipe book.
    for (const auto& [cables, name, id] : { std::tuple { true, QStringLiteral("Силовые"), &power },
             std::tuple { false, QStringLiteral("Гофрированные"), &corrugated } }) {
        CCategoriesRecordset rows(storage, cables);
        ASSERT_TRUE(rows.OpenAll());
        ASSERT_EQ(rows.AddCategory(name), 0);
        *id = dictionary.FindCategoryId(name, cables);
        ASSERT_TRUE(id->IsValid());
    }
}
