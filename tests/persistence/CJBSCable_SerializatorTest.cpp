/*
 * Saves cables and pipes to the ProjectCables table, reads them back and checks both the rows and
 * the rebuilt objects. Tests either fill a cable through ApplyValues and save it, or insert rows
 * with SQL and load them into a separate project, which then holds the marks, categories and cable
 * types its cables share. A saved row has either a mark or the cable's own category and diameter.
 * The project needs its id before a cable is saved, and Rekey follows a load before cables are
 * looked up by id.
 */
#include "persistence/CJBSCable_Serializator.h"

#include "PersistenceFixture.h"

#include "db/CMFCDaoRecordset.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"

#include <memory>
#include <utility>

namespace {

using namespace ReferenceBooks;

class CJBSCable_SerializatorTest : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        addProjectRow(1, QStringLiteral("P1"));
        // Saving a cable fails while its project has no id, so the model takes the id of the row
        // just added.
        project().SetId(CDatabaseId(1));
    }

    /// Saves `cable` of `owner` through a dynaset opened now, as the project's save does.
    bool save(CJBSProjectCablePipe& cable, CJBSProject* owner = nullptr)
    {
        // Opened over the whole table, so the same call serves a new cable and one that already
        // has a row.
        CMFCDaoRecordset rows(&m_db);
        EXPECT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from ProjectCables")));
        // A cable that was read into another project is saved with that project as owner instead
        // of the fixture's.
        return CJBSCable_Serializator(&m_db, owner ? owner : &project(), &cable).Save(rows);
    }

    /// Reads every stored cable of project 1 into `into`, in CableId order.
    bool load(CJBSProject& into, const QString& select = QStringLiteral("select * from ProjectCables"))
    {
        // The caller's select must not end in an order of its own. Ordering by CableId fixes which
        // cable is the first to bring in a shared mark or type.
        const auto rows = open(select + QStringLiteral(" order by CableId"));
        for (; rows->IsOpen() && !rows->IsEOF(); rows->MoveNext()) {
            // Stops at the first row that cannot be read, which leaves the project partly loaded
            // and without the Rekey below.
            if (!CJBSCable_Serializator(&m_db, &into, into.NewCablePipe()).ReadRow(*rows))
                return false;
        }
        // NewCablePipe runs before ReadRow supplies the id, so the keys are renewed once the ids
        // are known and before a test calls FindById.
        into.GetCablesPipes().Rekey();
        return true;
    }

    QString column(long cableId, const char* name)
    {
        return text(QStringLiteral("select * from ProjectCables where CableId = %1").arg(cableId),
                    QString::fromLatin1(name));
    }
    // Asks for null itself, since an empty text would not prove it.
    bool nullColumn(long cableId, const char* name)
    {
        return isNull(QStringLiteral("select * from ProjectCables where CableId = %1").arg(cableId),
                      QString::fromLatin1(name));
    }
};

TEST_F(CJBSCable_SerializatorTest, CablesAndPipesSurviveASaveAndReload)
{
    // After the journal id, ApplyValues takes the mark, category, cable type, diameter and plastic
    // flag; an empty CDatabaseId stands for none. This cable has a mark, so its diameter argument
    // is just 0.
    CJBSProjectCablePipe* marked = project().NewCablePipe();
    CJBSCable_Serializator(&m_db, &project(), marked)
        .ApplyValues(marked, QStringLiteral("K-1"), CDatabaseId(MarkVvg), CDatabaseId(), nullptr, 0, true);
    CJBSProjectCablePipe* ownDiameter = project().NewCablePipe();
    CJBSCable_Serializator(&m_db, &project(), ownDiameter)
        .ApplyValues(ownDiameter, QStringLiteral("K-2"), CDatabaseId(), CDatabaseId(CategorySignal), nullptr, 12.5,
                     false);
    CJBSProjectCablePipe* pipe = project().NewCablePipe();
    // Done before ApplyValues, so that the object is already a pipe when its mark id is resolved.
    pipe->SetCable(false);
    CJBSCable_Serializator(&m_db, &project(), pipe)
        .ApplyValues(pipe, QStringLiteral("T-1"), CDatabaseId(MarkPe32), CDatabaseId(), nullptr, 0, false);
    for (CJBSProjectCablePipe* cable : {marked, ownDiameter, pipe})
        ASSERT_TRUE(save(*cable));

    // Without a mark the category and diameter are stored, with one only the mark.
    const long ownId = ownDiameter->GetId().GetValue();
    EXPECT_TRUE(nullColumn(ownId, "MarkCableId"));
    EXPECT_EQ(column(ownId, "CategoryCableId"), QStringLiteral("3"));
    EXPECT_EQ(column(ownId, "ExternalDiameter"), QStringLiteral("12.5"));
    const long pipeId = pipe->GetId().GetValue();
    EXPECT_EQ(column(pipeId, "MarkPipeId"), QString::number(MarkPe32));
    EXPECT_TRUE(nullColumn(pipeId, "CategoryPipeId"));
    EXPECT_TRUE(nullColumn(pipeId, "ExternalDiameter"));

    // A new project shares no objects with the first, so what is compared below was read from the
    // rows.
    CJBSProject reloaded{CJBSTransitUIConfig()};
    ASSERT_TRUE(load(reloaded));
    ASSERT_EQ(reloaded.GetCablesPipes().GetCount(), 3);
    for (const CJBSProjectCablePipe* original : {marked, ownDiameter, pipe}) {
        SCOPED_TRACE(original->GetJournalId().toStdString());
        const CJBSProjectCablePipe* copy = reloaded.GetCablesPipes().FindById(original->GetId());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetJournalId(), original->GetJournalId());
        EXPECT_EQ(copy->IsCable(), original->IsCable());
        EXPECT_EQ(copy->IsPlastic(), original->IsPlastic());
        // For the two with a mark the row holds no diameter, so the equal value comes from the
        // mark read again.
        EXPECT_DOUBLE_EQ(copy->GetDiameter(), original->GetDiameter());
        // A missing mark counts as 0, so null matches null but not a stored mark.
        EXPECT_EQ(copy->GetMark() ? copy->GetMark()->GetId().GetValue() : 0,
                  original->GetMark() ? original->GetMark()->GetId().GetValue() : 0);
        // Compared by name, because the two projects do not share category objects.
        EXPECT_EQ(copy->GetCategory() ? copy->GetCategory()->GetName() : QString(),
                  original->GetCategory() ? original->GetCategory()->GetName() : QString());
    }
}

TEST_F(CJBSCable_SerializatorTest, APipeWithAMarkReadsOnlyTheMarkAndSavesWithoutTouchingTheCableType)
{
    // Diameter and pipe category are stored but must not be read; the cable type stays.
    run({QStringLiteral("insert into ProjectCables(CableId, JournalId, MarkPipeId, MarkCableId, ExternalDiameter, "
                        "CategoryPipeId, IsPlastic, CableTypeId, IsCable, ProjectId) "
                        "values (40, 'T-7', 7, 5, 99, 1, 0, 2, 0, 1)")});
    CJBSProject loaded{CJBSTransitUIConfig()};
    // Needed by the save further down; a load works without it.
    loaded.SetId(CDatabaseId(1));
    ASSERT_TRUE(load(loaded));
    CJBSProjectCablePipe* pipe = loaded.GetCablesPipes().FindById(CDatabaseId(40));
    ASSERT_NE(pipe, nullptr);
    EXPECT_FALSE(pipe->IsCable());
    ASSERT_NE(pipe->GetMark(), nullptr);
    EXPECT_EQ(pipe->GetMark()->GetName(), QStringLiteral("PE32"));
    EXPECT_FALSE(pipe->GetMark()->IsCable());
    EXPECT_EQ(pipe->GetCategory(), nullptr);
    // 32 comes from the mark PE32, not from the 99 in the row.
    EXPECT_DOUBLE_EQ(pipe->GetDiameter(), 32);
    // MarkCableId 5 is in the row too, but a pipe does not read it, so no cable mark was created.
    EXPECT_EQ(loaded.GetMarks(true).GetCount(), 0);
    EXPECT_EQ(loaded.GetMarks(false).GetCount(), 1);

    ASSERT_TRUE(save(*pipe, &loaded));
    EXPECT_EQ(column(40, "MarkPipeId"), QStringLiteral("7"));
    // The save clears the 1 and the 99 that the row held beside its mark.
    EXPECT_TRUE(nullColumn(40, "CategoryPipeId"));
    EXPECT_TRUE(nullColumn(40, "ExternalDiameter"));
    EXPECT_EQ(column(40, "CableTypeId"), QStringLiteral("2"));
    // Still one row: the pipe came with an id, so its row was changed and none was added.
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 1);
}

TEST_F(CJBSCable_SerializatorTest, CablesOfOneMarkShareItAndATypeComesWithItsCompatibility)
{
    // IsCable and IsPlastic use -1 for true. The two rows share mark 5 but differ in the plastic
    // flag and in having a cable type.
    run({QStringLiteral("insert into ProjectCables(CableId, JournalId, MarkCableId, IsPlastic, CableTypeId, IsCable, "
                        "ProjectId) values (1, 'A', 5, 0, 1, -1, 1)"),
         QStringLiteral("insert into ProjectCables(CableId, JournalId, MarkCableId, IsPlastic, CableTypeId, IsCable, "
                        "ProjectId) values (2, 'B', 5, -1, null, -1, 1)")});
    CJBSProject loaded{CJBSTransitUIConfig()};
    ASSERT_TRUE(load(loaded));
    const CJBSProjectCablePipe* a = loaded.GetCablesPipes().FindById(CDatabaseId(1));
    const CJBSProjectCablePipe* b = loaded.GetCablesPipes().FindById(CDatabaseId(2));
    ASSERT_TRUE(a && b);
    // Pointers are compared: the second cable gets the mark the project already holds, not a copy.
    EXPECT_EQ(a->GetMark(), b->GetMark());
    EXPECT_EQ(loaded.GetMarks(true).GetCount(), 1);
    // The category arrives with the mark, as neither row names one.
    EXPECT_EQ(loaded.GetCategories(true).GetCount(), 1);
    EXPECT_FALSE(a->IsPlastic());
    EXPECT_TRUE(b->IsPlastic());
    ASSERT_NE(a->GetCablesType(), nullptr);
    EXPECT_EQ(a->GetCablesType()->GetName(), QStringLiteral("Power"));
    EXPECT_TRUE(a->GetCablesType()->HasCompatibleList());
    EXPECT_EQ(b->GetCablesType(), nullptr);
}

TEST_F(CJBSCable_SerializatorTest, CablesOfCompatibleTypesShareEachTypeAndSeeThePairBothWays)
{
    // Type 1 is read first and brings type 2 in as its partner, before a cable names type 2.
    QStringList rows;
    // The marker %1 occurs twice and one arg call fills both, so cable 1 gets the journal id K-1.
    for (const auto& [id, type] : {std::pair{1, 1}, {2, 2}, {3, 1}})
        rows << QStringLiteral("insert into ProjectCables(CableId, JournalId, ExternalDiameter, IsPlastic, CableTypeId, "
                               "IsCable, ProjectId) values (%1, 'K-%1', 10, 0, %2, -1, 1)")
                    .arg(id)
                    .arg(type);
    run(rows);
    CJBSProject loaded{CJBSTransitUIConfig()};
    ASSERT_TRUE(load(loaded));
    const CJBSCablesType* power = loaded.GetCablesPipes().FindById(CDatabaseId(1))->GetCablesType();
    const CJBSCablesType* data = loaded.GetCablesPipes().FindById(CDatabaseId(2))->GetCablesType();
    ASSERT_TRUE(power && data);
    EXPECT_EQ(loaded.GetCablesPipes().FindById(CDatabaseId(3))->GetCablesType(), power);
    // The type 2 that came in as a partner also serves cable 2; reading it again as a new object
    // would give a third entry.
    EXPECT_EQ(loaded.GetCablesTypes().GetCount(), 2);
    EXPECT_TRUE(power->IsCompatibleWith(data));
    EXPECT_TRUE(data->IsCompatibleWith(power));
}

TEST_F(CJBSCable_SerializatorTest, ARowWithARequiredValueMissingFailsTheRead)
{
    // The row names no mark, so its diameter is a required value as well.
    run({QStringLiteral("insert into ProjectCables(CableId, JournalId, CategoryCableId, ExternalDiameter, IsPlastic, "
                        "IsCable, ProjectId) values (3, 'C', 1, 10, 0, -1, 1)")});
    // Each select puts null in place of one column, so the read meets a gap while the stored row
    // stays complete.
    const char* selects[] = {
        "select CableId, JournalId, IsCable, null as IsPlastic, ExternalDiameter from ProjectCables",
        "select CableId, JournalId, null as IsCable, IsPlastic, ExternalDiameter from ProjectCables",
        "select null as CableId, JournalId, IsCable, IsPlastic, ExternalDiameter from ProjectCables",
        "select CableId, JournalId, IsCable, IsPlastic, null as ExternalDiameter from ProjectCables",
    };
    for (const char* select : selects) {
        SCOPED_TRACE(select);
        // A new project for each select, so that nothing left by a failed read carries over.
        CJBSProject loaded{CJBSTransitUIConfig()};
        EXPECT_FALSE(load(loaded, QString::fromLatin1(select)));
    }
}

TEST_F(CJBSCable_SerializatorTest, ANewCableTakesItsIdFirstAndLosesItWhenALaterColumnFails)
{
    // It has no id, so a cable that refers to it cannot be stored. It is also local, so the cable
    // has to let go of it before the test ends.
    CJBSCablesType unstored;
    struct Case {
        const char* what;
        bool projectWithoutRow;
        bool typeWithoutRow;
        bool journalIdTooLong;
    };
    const Case cases[] = {
        {"project without id", true, false, false},
        {"cable type without id", false, true, false},
        {"journal id too long", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CJBSProjectCablePipe* cable = project().NewCablePipe();
        // 51 characters are more than the JournalId column takes.
        cable->SetJournalId(c.journalIdTooLong ? QString(51, QLatin1Char('j')) : QStringLiteral("J"));
        if (c.typeWithoutRow)
            cable->SetCablesType(&unstored);
        if (c.projectWithoutRow)
            project().SetId(CDatabaseId());
        EXPECT_FALSE(save(*cable));
        // The id has to be withdrawn, or the cable would pass for a stored one although the table
        // has no row for it.
        EXPECT_FALSE(cable->HasId());
        EXPECT_EQ(count(QStringLiteral("ProjectCables")), 0);
        // All three obstacles are cleared, whichever was set. The same cable must then save, which
        // shows that the failed attempt does not block a later one.
        project().SetId(CDatabaseId(1));
        cable->SetCablesType(nullptr);
        cable->SetJournalId(QStringLiteral("J"));
        ASSERT_TRUE(save(*cable));
        EXPECT_TRUE(cable->HasId());
        // The next case expects an empty table, and the id goes with the row so that the cable
        // counts as new again.
        ASSERT_TRUE(m_db.Execute(QStringLiteral("delete from ProjectCables")));
        cable->ResetId();
    }
}

TEST_F(CJBSCable_SerializatorTest, ValuesFromTheEditorsSetAMarkOrACategoryWithADiameter)
{
    CJBSCablesType power;
    CJBSProjectCablePipe* cable = project().NewCablePipe();
    // Bound to this one cable; the end of the test passes a different one and is refused.
    CJBSCable_Serializator mapper(&m_db, &project(), cable);
    ASSERT_TRUE(mapper.ApplyValues(cable, QStringLiteral("A"), CDatabaseId(), CDatabaseId(CategoryControl), &power, 8,
                                   true));
    EXPECT_EQ(cable->GetJournalId(), QStringLiteral("A"));
    EXPECT_TRUE(cable->IsPlastic());
    EXPECT_EQ(cable->GetMark(), nullptr);
    ASSERT_NE(cable->GetCategory(), nullptr);
    EXPECT_EQ(cable->GetCategory()->GetName(), QStringLiteral("Control"));
    EXPECT_DOUBLE_EQ(cable->GetDiameter(), 8);
    EXPECT_EQ(cable->GetCablesType(), &power);

    // A mark gives the diameter and leaves category and, with no type given, the type.
    CJBSCategory* control = cable->GetCategory();
    // The 30 is ignored, since NYM brings its own diameter of 9.
    ASSERT_TRUE(mapper.ApplyValues(cable, QStringLiteral("B"), CDatabaseId(MarkNym), CDatabaseId(), nullptr, 30, false));
    ASSERT_NE(cable->GetMark(), nullptr);
    EXPECT_EQ(cable->GetMark()->GetName(), QStringLiteral("NYM"));
    EXPECT_DOUBLE_EQ(cable->GetDiameter(), 9);
    EXPECT_EQ(cable->GetCategory(), control);
    EXPECT_EQ(cable->GetCablesType(), &power);

    // Without a mark the empty category id does clear the category, unlike in the call above, and
    // the 5 is taken as the diameter.
    ASSERT_TRUE(mapper.ApplyValues(cable, QStringLiteral("C"), CDatabaseId(), CDatabaseId(), nullptr, 5, false));
    EXPECT_EQ(cable->GetMark(), nullptr);
    EXPECT_EQ(cable->GetCategory(), nullptr);
    EXPECT_DOUBLE_EQ(cable->GetDiameter(), 5);

    CJBSProjectCablePipe other;
    EXPECT_FALSE(mapper.ApplyValues(&other, QStringLiteral("D"), CDatabaseId(), CDatabaseId(), nullptr, 5, false));
    // The refusal comes before the journal id is written.
    EXPECT_EQ(other.GetJournalId(), QString());
    // power is destroyed at the end of this body, before the fixture and its project, so the cable
    // must not keep a pointer to it.
    cable->SetCablesType(nullptr);
}

} // namespace
