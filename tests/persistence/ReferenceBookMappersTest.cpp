/*
 * Checks how cable types, categories and marks are read from the reference books by id, and that
 * objects needed by several readers are shared through one container. A first read adds a type or
 * category to the container and a later read finds it again, so the tests compare pointers and
 * counts as well as values. The expected names and numbers come from the rows that
 * persistenceCatalogueStatements() stores.
 */
#include "persistence/CJBSCablesType_Serializator.h"
#include "persistence/CJBSCategory_Serializator.h"
#include "persistence/CJBSMark_Serializator.h"

#include "PersistenceFixture.h"

#include "model/CJBSCablesTypes.h"
#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"

#include <memory>

namespace {

using namespace ReferenceBooks;

class ReferenceBookMappersTest : public PersistenceFixture {
protected:
    // Runs before the members and the base class are torn down, so the containers are emptied
    // while the database is still there.
    ~ReferenceBookMappersTest() override
    {
        m_categories.RemoveAll(true);
        m_types.RemoveAll(true);
    }

    std::unique_ptr<CJBSMark> loadMark(bool cables, long id)
    {
        auto mark = std::make_unique<CJBSMark>(cables);
        mark->SetId(CDatabaseId(id));
        CJBSMark_Serializator(&m_db, mark.get()).Load(m_categories);
        return mark;
    }

    static QStringList namesOf(const CJBSCablesTypes* types)
    {
        QStringList names;
        // A null list gives no names, just as an empty one does, so a test that must tell them
        // apart asks HasCompatibleList() too.
        for (int i = 0; types && i < types->GetCount(); ++i)
            names << types->GetAt(i)->GetName();
        return names;
    }

    CJBSCategories m_categories;
    CJBSCablesTypes m_types;
};

TEST_F(ReferenceBookMappersTest, AMarkReadsItsRowAndSharesItsCategoryThroughTheContainer)
{
    struct Case {
        bool cables;
        long id;
        const char* name;
        double diameter;
        const char* veins;
        const char* category;
    };
    const Case cases[] = {
        {true, MarkVvg, "VVG", 12.5, "3x2.5", "Power"},
        {true, MarkKvvg, "KVVG", 14, "7x1.5", "Control"},
        {true, MarkNym, "NYM", 9, "2x1.5", nullptr},
        {false, MarkPe32, "PE32", 32, "", "Water"},
        {true, 99, "", 0, "", nullptr}, // no row: what the book gives for a missing id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts each case with no categories, or the counts below would add up: after Power from
        // the first mark, Control from the second would make 2.
        m_categories.RemoveAll(true);
        const auto mark = loadMark(c.cables, c.id);
        EXPECT_EQ(mark->GetName(), QString::fromLatin1(c.name));
        EXPECT_DOUBLE_EQ(mark->GetDiameter(), c.diameter);
        EXPECT_EQ(mark->GetVeins(), QString::fromLatin1(c.veins));
        if (!c.category) {
            EXPECT_EQ(mark->GetCategory(), nullptr);
            EXPECT_EQ(m_categories.GetCount(), 0);
            continue;
        }
        ASSERT_NE(mark->GetCategory(), nullptr);
        EXPECT_EQ(mark->GetCategory()->GetName(), QString::fromLatin1(c.category));
        EXPECT_EQ(mark->GetCategory()->IsCable(), c.cables);
        EXPECT_EQ(m_categories.GetCount(), 1);
        // A second mark of that category takes the same object.
        const auto again = loadMark(c.cables, c.id);
        EXPECT_EQ(again->GetCategory(), mark->GetCategory());
        EXPECT_EQ(m_categories.GetCount(), 1);
    }
}

TEST_F(ReferenceBookMappersTest, ACategoryReadsItsNameFromTheBookOfItsKind)
{
    struct Case {
        bool cables;
        long id;
        const char* name;
    };
    // Id 1 is Water among the pipes but Power among the cables, so the kind must choose the table.
    // Ids 42 and 0 have no row.
    const Case cases[] = {{true, CategorySignal, "Signal"}, {false, CategoryWater, "Water"}, {true, 42, ""}, {true, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CJBSCategory category(c.cables);
        category.SetId(CDatabaseId(c.id));
        // A name left from before shows that Load() overwrites it even when there is no row: for
        // id 42 the result is empty, not "old".
        category.SetName(QStringLiteral("old"));
        CJBSCategory_Serializator(&m_db, &category).Load();
        EXPECT_EQ(category.GetName(), QString::fromLatin1(c.name));
    }
}

TEST_F(ReferenceBookMappersTest, ATypeIsReadOnceWithItsCompatibleTypes)
{
    CJBSCablesType_Serializator mapper(&m_db, &m_types);
    CJBSCablesType* power = mapper.GetCablesType(CDatabaseId(TypePower));
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetName(), QStringLiteral("Power"));
    EXPECT_EQ(power->GetColor(), 0x0000FFu);
    EXPECT_EQ(power->GetSortOrder(), 1);
    // The pair is stored as (2, 1): type 1 finds type 2 as its partner, which joins the
    // container without a list of its own.
    EXPECT_EQ(namesOf(power->GetCompatibleTypes()), QStringList{QStringLiteral("Data")});
    // The comparison depends on order: Data stands first although Power was the type asked for.
    EXPECT_EQ(namesOf(&m_types), (QStringList{QStringLiteral("Data"), QStringLiteral("Power")}));
    CJBSCablesType* data = m_types.FindById(CDatabaseId(TypeData));
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->HasCompatibleList());

    // Asked for again, the known type is reused and now gets its list.
    EXPECT_EQ(mapper.GetCablesType(CDatabaseId(TypeData)), data);
    // Data is the first id of the stored pair and Power the second, so partners are found from
    // either side.
    EXPECT_EQ(namesOf(data->GetCompatibleTypes()), QStringList{QStringLiteral("Power")});
    EXPECT_EQ(m_types.GetCount(), 2);

    EXPECT_EQ(mapper.GetCablesType(CDatabaseId(77)), nullptr);
    EXPECT_EQ(m_types.GetCount(), 2);
}

TEST_F(ReferenceBookMappersTest, LoadingCompatibilityListsEachPairOnBothSides)
{
    CJBSCablesType_Serializator mapper(&m_db, &m_types);
    ASSERT_NE(mapper.GetCablesType(CDatabaseId(TypeFibre)), nullptr);
    // Power brings in Data as its partner, so all three types are in the container although Data
    // is not asked for.
    ASSERT_NE(mapper.GetCablesType(CDatabaseId(TypePower)), nullptr);
    // A pair whose other type has no row is skipped.
    ASSERT_TRUE(m_db.DeleteRelation(QStringLiteral("FK_CablesTypes_CablesTypesCompatibility_2")));
    // Type 99 does not exist, so the row can go in only once the relation is gone. It is Fibre's
    // only pair.
    run({QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (3, 99)")});

    CJBSCablesType_Serializator reloaded(&m_db, &m_types);
    reloaded.LoadCompatibility();
    const CJBSCablesType* power = m_types.FindById(CDatabaseId(TypePower));
    const CJBSCablesType* data = m_types.FindById(CDatabaseId(TypeData));
    const CJBSCablesType* fibre = m_types.FindById(CDatabaseId(TypeFibre));
    ASSERT_TRUE(power && data && fibre);
    // Power already listed Data before this reload, so a single name also shows that the pair was
    // not added twice.
    EXPECT_EQ(namesOf(power->GetCompatibleTypes()), QStringList{QStringLiteral("Data")});
    EXPECT_EQ(namesOf(data->GetCompatibleTypes()), QStringList{QStringLiteral("Power")});
    // With its only pair skipped, Fibre has a list that is empty, not a missing one.
    ASSERT_TRUE(fibre->HasCompatibleList());
    EXPECT_EQ(fibre->GetCompatibleTypes()->GetCount(), 0);
    EXPECT_TRUE(power->IsCompatibleWith(data));
    EXPECT_FALSE(power->IsCompatibleWith(fibre));
}

} // namespace
