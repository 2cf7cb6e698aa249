/*
 * Checks how a whole transit is stored, reloaded and kept in step with its rows. Most tests save a
 * designed transit with two cables and five sealed objects, change the object, the rows or the
 * catalogue, and then save again or reload into a separate project to compare. Record ids link the
 * two sides: an object without an id gets a new row, one with an id has its row updated, and a
 * failed save must restore both rows and ids. Row counts cover whole tables, so they are exact
 * because a test keeps a single transit.
 */
#include "DesignedTransitFixture.h"

#include "catalogue/CArticles.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace TransitCatalogue;

namespace {

class CJBSTransit_SerializatorTest : public DesignedTransitFixture {
protected:
    // Reads by the transit's record id, so the transit must have been saved before its columns can
    // be looked up.
    QString transitColumn(const CJBSTransit& transit, const QString& column)
    {
        return text(QStringLiteral("select * from Transit where TransitId = %1").arg(transit.GetId().GetValue()),
                    column);
    }
    // Needed beside transitColumn because a null and an empty text look the same there.
    bool transitColumnIsNull(const CJBSTransit& transit, const QString& column)
    {
        return isNull(QStringLiteral("select * from Transit where TransitId = %1").arg(transit.GetId().GetValue()),
                      column);
    }
    /// The rows under the transit, in the tables its save writes.
    std::vector<long> dependentRowCounts()
    {
        // The order is fixed, as the tests compare against literal lists. For the designed transit
        // {1, 2, 3, 2, 1, 1, 1, 1, 1} means one transit, two cables, three modules, two of them
        // with a cable, and one row in each of the other tables. Modules, compression unit and
        // cover plate make the five sealed objects, 3 + 1 + 1.
        return {count(QStringLiteral("Transit")),           count(QStringLiteral("TransitCables")),
                count(QStringLiteral("SealedModules")),     count(QStringLiteral("ModulesCables")),
                count(QStringLiteral("SealedComprUnits")),  count(QStringLiteral("SealedCoverPlates")),
                count(QStringLiteral("SealedSleeves")),     count(QStringLiteral("SealedInstallation")),
                count(QStringLiteral("TransitConfig"))};
    }
    /// Whether the transit or any of its sealed objects, sleeve or installation has a record id.
    static bool hasAnyId(const CJBSTransit& transit)
    {
        // One id left anywhere is enough for true, so a false answer proves that a failed save
        // cleaned up the sealed objects as well as the transit.
        bool any = transit.HasId() || transit.GetSealedSleeve().HasId() || transit.GetInstallation().HasId();
        for (int i = 0; i < transit.GetSealedObjects().GetCount(); ++i)
            any = any || transit.GetSealedObjects().GetAt(i)->HasId();
        return any;
    }
};

TEST_F(CJBSTransit_SerializatorTest, ADesignedTransitSurvivesASaveAndAReloadIntoAFreshProject)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    // The second argument is the transit's place in the project and must arrive in OrderNum.
    ASSERT_TRUE(save(transit, 3));
    EXPECT_EQ(transitColumn(transit, QStringLiteral("OrderNum")), QStringLiteral("3"));
    EXPECT_EQ(transitColumn(transit, QStringLiteral("ProjectId")), QStringLiteral("1"));
    EXPECT_EQ(dependentRowCounts(), (std::vector<long>{1, 2, 3, 2, 1, 1, 1, 1, 1}));

    // The reload builds another project from the rows, so nothing can be carried over from the
    // objects in memory.
    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    expectSameTransit(transit, *loaded);
    // The values derived from the catalogue are there, not only the stored ones: the frame's
    // packing area (one 60 x 120 opening), the draft's weight in the material, the class's
    // modules type and the sleeve's weight.
    double width = 0, height = 0;
    loaded->GetSealedFrame().GetSize(width, height);
    EXPECT_EQ(std::tuple(width, height), std::tuple(60.0, 120.0));
    EXPECT_DOUBLE_EQ(loaded->GetSealedFrame().GetWeight(), 1.5);
    EXPECT_EQ(loaded->GetModulesType(), 1);
    EXPECT_DOUBLE_EQ(loaded->GetSealedSleeve().GetWeight(), 2.25);
}

TEST_F(CJBSTransit_SerializatorTest, ASecondSaveUpdatesTheSameRowsInPlace)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    const auto rowsAfterFirst = dependentRowCounts();
    // The ids are noted as well as the counts: a save that deleted the rows and inserted them
    // again would give the same counts but other ids.
    const auto modulesAfterFirst = open(QStringLiteral("select SealedPosId from SealedModules order by SealedPosId"));
    std::vector<long> firstIds;
    for (; !modulesAfterFirst->IsEOF(); modulesAfterFirst->MoveNext()) {
        long id = 0;
        modulesAfterFirst->GetLong(QStringLiteral("SealedPosId"), id);
        firstIds.push_back(id);
    }
    const CDatabaseId transitId = transit.GetId();

    transit.SetComment(QStringLiteral("changed"));
    ASSERT_TRUE(save(transit));
    // The id stays with the object, so a second save is an update and not a second transit.
    EXPECT_EQ(transit.GetId(), transitId);
    EXPECT_EQ(dependentRowCounts(), rowsAfterFirst);
    std::vector<long> secondIds;
    for (auto modules = open(QStringLiteral("select SealedPosId from SealedModules order by SealedPosId"));
         !modules->IsEOF(); modules->MoveNext()) {
        long id = 0;
        modules->GetLong(QStringLiteral("SealedPosId"), id);
        secondIds.push_back(id);
    }
    EXPECT_EQ(secondIds, firstIds);
    EXPECT_EQ(transitColumn(transit, QStringLiteral("Comment")), QStringLiteral("changed"));
}

// Objects that leave the transit without a journal to note them (a project given its
// window's journal only after it was read) lose their rows at the next save all the same:
// a design that puts new objects at their places stores each place once.
TEST_F(CJBSTransit_SerializatorTest, ObjectsThatLeftTheTransitUnnotedLoseTheirRowsAtTheNextSave)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("Ввод 4, машинное отделение"));
    ASSERT_TRUE(save(transit));
    ASSERT_EQ(dependentRowCounts(), (std::vector<long>{1, 2, 3, 2, 1, 1, 1, 1, 1}));

    // The filler, the compression unit and the cover plate go, and new ones take their places.
    ASSERT_EQ(project().GetObserver(), nullptr);
    CJBSSealedObjects& objects = transit.GetSealedObjects();
    // Runs backwards because a removal shifts the objects behind it. The two modules that carry
    // cables stay, with their ids and rows.
    for (int i = objects.GetCount() - 1; i >= 0; --i) {
        CJBSSealedObject* object = objects.GetAt(i);
        if (object->GetKind() != CJBSSealedObject::KindModule || object->GetComponentId() == CDatabaseId(Filler60)) {
            ASSERT_EQ(transit.RemoveSealedObject(object, /*unplaceOnly=*/false), 1);
        }
    }
    // The new objects have no ids and stand where the old ones stood. If the old rows were kept,
    // there would be 4 modules, 2 compression units and 2 cover plates.
    addModule(transit, Filler60, 0, 120);
    addObject(transit, CJBSSealedObject::KindCompressionUnit, 0, 15);
    addObject(transit, CJBSSealedObject::KindCoverPlate, 0, 0);
    transit.Validate();
    ASSERT_TRUE(save(transit));
    EXPECT_EQ(dependentRowCounts(), (std::vector<long>{1, 2, 3, 2, 1, 1, 1, 1, 1}));
    // Counts distinct places. Three modules at three places means that no place was stored twice.
    EXPECT_EQ(count(QStringLiteral("(select TopLeftX, TopLeftY from SealedModules group by TopLeftX, TopLeftY)")), 3);
    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    expectSameTransit(transit, *loaded);

    // A transit left without objects keeps no rows of them.
    transit.ClearDesign();
    ASSERT_TRUE(save(transit));
    for (const char* table : {"SealedModules", "ModulesCables", "SealedComprUnits", "SealedCoverPlates"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

TEST_F(CJBSTransit_SerializatorTest, TextsAreCutToTheirStoredLengths)
{
    CJBSTransit& transit = addTransit(QString(60, QLatin1Char('n')));
    // The texts are longer than their columns: 300 characters must come back as 255 and the 60 of
    // the name as 50. The save succeeds and cuts them instead of failing.
    transit.SetComment(QString(300, QLatin1Char('c')));
    transit.SetNameDraw(QString(300, QLatin1Char('d')));
    transit.SetNumberDraw(QString(300, QLatin1Char('u')));
    transit.SetTextOnDetailSpec(QString(300, QLatin1Char('s')));
    ASSERT_TRUE(save(transit));
    const struct {
        const char* column;
        int length;
    } cases[] = {{"TransitName", 50}, {"Comment", 255}, {"NameDraw", 255}, {"NumDraw", 255}, {"TextOnMaterialSpec", 255}};
    for (const auto& c : cases)
        EXPECT_EQ(transitColumn(transit, QString::fromLatin1(c.column)).size(), c.length) << c.column;
}

TEST_F(CJBSTransit_SerializatorTest, ATransitWithoutNameOrWithoutTransitIsNotSaved)
{
    CJBSTransit& transit = addTransit(QString());
    // A missing name is refused before anything is kept: there is no row, and no id that would
    // make a later save look for one.
    EXPECT_FALSE(save(transit));
    EXPECT_FALSE(transit.HasId());
    EXPECT_EQ(count(QStringLiteral("Transit")), 0);

    // SaveTransit and LoadTransit work on a recordset that the caller opens. It is valid here, so
    // the false answers come from the missing transit.
    CMFCDaoRecordset rows(&m_db);
    ASSERT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Transit")));
    CJBSTransit_Serializator noTransit(&m_db);
    EXPECT_FALSE(noTransit.SaveTransit(project().GetId(), rows, 1));
    EXPECT_FALSE(noTransit.LoadTransit(rows, project().GetNewTransitDefaults()));
}

TEST_F(CJBSTransit_SerializatorTest, ASleeveClearedByTheDesignIsDeletedAndDoesNotComeBackOnLoad)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    ASSERT_EQ(count(QStringLiteral("SealedSleeves")), 1);

    // Clear empties the sleeve in memory; its row goes with the next save. That save must also
    // null the transit's reference, or the row would point at a deleted sleeve.
    transit.GetSealedSleeve().Clear();
    ASSERT_TRUE(save(transit));
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 0);
    EXPECT_TRUE(transitColumnIsNull(transit, QStringLiteral("SealedSleeveId")));
    // The id must go together with the row, so that a sleeve chosen later is inserted as a new
    // one.
    EXPECT_FALSE(transit.GetSealedSleeve().HasId());

    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->GetSealedSleeve().GetTypeId().IsValid());
    EXPECT_FALSE(loaded->GetSealedSleeve().HasSleeve());
}

// A load and a save judge a mixed transit by the same cable, its first: the design stored
// for its cables is theirs, and a save after the reopen writes it back as it was.
TEST_F(CJBSTransit_SerializatorTest, AMixedTransitIsJudgedByItsFirstCableAndKeepsItsStoredDesign)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    // The third cable is plastic while the first two are not, so the result depends on which cable
    // is asked.
    addCable(QStringLiteral("P"), 10, /*plastic=*/true);
    transit.AddCablePipe(project().GetCablesPipes().FindByJournalId(QStringLiteral("P")));
    ASSERT_TRUE(save(transit));
    const long sleeves = count(QStringLiteral("SealedSleeves"));
    // Keeps the comparison at the end from passing as 0 equal to 0.
    ASSERT_GT(sleeves, 0);

    // The cables are read in row order: not plastic, not plastic, plastic.
    CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsPlastic());
    // False means there was nothing to drop: the reloaded transit sees its design as made for its
    // own cables.
    EXPECT_FALSE(loaded->DropDesignMadeForOtherCables());

    CMFCDaoRecordset rows(&m_db);
    ASSERT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Transit")));
    // Saves the reloaded object and not the original, since the risk lies in a design lost between
    // opening and saving. It belongs to another project, so the mapper is called directly with a
    // recordset opened here.
    ASSERT_TRUE(CJBSTransit_Serializator(&m_db, loaded).SaveTransit(project().GetId(), rows, 1));
    EXPECT_EQ(transitColumn(*loaded, QStringLiteral("FrameId")), QString::number(FrameId));
    EXPECT_EQ(transitColumn(*loaded, QStringLiteral("ClassId")), QString::number(ClassId));
    for (const char* column : {"ConfigId", "DraftInfoId", "MaterialId"})
        EXPECT_FALSE(transitColumnIsNull(*loaded, QString::fromLatin1(column))) << column;
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), sleeves);
    EXPECT_EQ(loaded->GetSealedFrame().GetFrameId(), CDatabaseId(FrameId));
}

TEST_F(CJBSTransit_SerializatorTest, AFailedSaveOfANewTransitWritesNothingAndLeavesNoIdsBehind)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    const auto before = dependentRowCounts();
    // The last write of the save fails: the transit's options row.
    failWritesTo(QStringLiteral("TransitConfig"), QStringLiteral("1"));
    EXPECT_FALSE(save(transit));
    EXPECT_EQ(dependentRowCounts(), before);
    // An id left behind would make the retry look for a row that was rolled back and fail, as it
    // does for a transit whose row has gone.
    EXPECT_FALSE(hasAnyId(transit));

    allowWritesTo(QStringLiteral("TransitConfig"));
    // The same object is saved again without any repair, which works only if the failure left it
    // as it was before.
    ASSERT_TRUE(save(transit));
    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    expectSameTransit(transit, *loaded);
}

TEST_F(CJBSTransit_SerializatorTest, AFailedSaveOfAStoredTransitTakesBackTheIdsItHandedOutAndGivesBackThoseItTook)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    const auto before = dependentRowCounts();
    const CDatabaseId transitId = transit.GetId();
    // Noted before Clear and the save, because the failed save has to hand this very id back.
    const CDatabaseId sleeveId = transit.GetSealedSleeve().GetId();

    // A new module and a sleeve cleared by the design, then a failure at the end of the save.
    CJBSSealedModule* added = addModule(transit, Module27, 40, 27, addCable(QStringLiteral("N"), 12));
    transit.GetSealedSleeve().Clear();
    failWritesTo(QStringLiteral("TransitConfig"), QStringLiteral("1"));
    EXPECT_FALSE(save(transit));
    EXPECT_EQ(dependentRowCounts(), before);
    EXPECT_EQ(transit.GetId(), transitId);
    EXPECT_FALSE(added->HasId());
    // Without its id the cleared sleeve could no longer be matched to its row, which the rollback
    // has kept, and the retry would leave that row behind.
    EXPECT_EQ(transit.GetSealedSleeve().GetId(), sleeveId);

    // The retry stores the module as a new row and deletes the sleeve's row after all.
    allowWritesTo(QStringLiteral("TransitConfig"));
    ASSERT_TRUE(save(transit));
    EXPECT_TRUE(added->HasId());
    // The three stored modules and the added one, 3 + 1 = 4.
    EXPECT_EQ(count(QStringLiteral("SealedModules")), 4);
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 0);
    EXPECT_TRUE(transitColumnIsNull(transit, QStringLiteral("SealedSleeveId")));
}

TEST_F(CJBSTransit_SerializatorTest, ACableHeldTwiceFailsTheSaveAndRollsEverythingBack)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    CJBSProjectCablePipe* twice = transit.GetCablesPipes().GetAt(0);
    // The same cable object is now in the transit's list twice. The save must refuse this as a
    // whole, not store the transit with one of the two entries.
    transit.AddCablePipe(twice);
    EXPECT_FALSE(save(transit));
    EXPECT_EQ(count(QStringLiteral("Transit")), 0);
    EXPECT_EQ(count(QStringLiteral("SealedModules")), 0);
    EXPECT_FALSE(hasAnyId(transit));
}

TEST_F(CJBSTransit_SerializatorTest, ATransitWhoseRowHasGoneLosesItsIdsAndIsStoredAnewByTheNextSave)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    // Removes the row behind the object's back, so the object still carries an id that no longer
    // leads anywhere.
    run({QStringLiteral("delete from Transit where TransitId = %1").arg(transit.GetId().GetValue())});

    // The first save finds no row to update and fails, but it drops the ids of the transit and its
    // sealed objects. That turns the next save into an insert.
    EXPECT_FALSE(save(transit));
    EXPECT_FALSE(transit.HasId());
    for (int i = 0; i < transit.GetSealedObjects().GetCount(); ++i)
        EXPECT_FALSE(transit.GetSealedObjects().GetAt(i)->HasId());

    ASSERT_TRUE(save(transit));
    // The counts equal those of a first save, so no rows of the vanished transit remain beside the
    // new ones.
    EXPECT_EQ(dependentRowCounts(), (std::vector<long>{1, 2, 3, 2, 1, 1, 1, 1, 1}));
    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    expectSameTransit(transit, *loaded);
}

TEST_F(CJBSTransit_SerializatorTest, ATransitOnAnInactiveFrameLoadsWithoutSealedObjects)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    // Needs no condition, since this test has stored a single transit.
    run({QStringLiteral("update Transit set FrameId = %1").arg(InactiveFrameId)});

    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsActive());
    // The design is left out but the load succeeds: the transit is reported as not active and its
    // two cables are still there.
    EXPECT_EQ(loaded->GetSealedObjects().GetCount(), 0);
    EXPECT_EQ(loaded->GetCablesPipes().GetCount(), 2);
}

TEST_F(CJBSTransit_SerializatorTest, AModuleNamingACableOutsideTheTransitIsDroppedAndTheOthersLoad)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    const CJBSProjectCablePipe* first = transit.GetCablesPipes().GetAt(0);
    // Takes the cable out of the transit but not out of the module that holds it, so the stored
    // module names a cable the transit does not have.
    run({QStringLiteral("delete from TransitCables where CableId = %1").arg(first->GetId().GetValue())});

    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    // One object fewer than the five saved: the module goes as a whole and is not loaded without
    // its cable.
    EXPECT_EQ(loaded->GetSealedObjects().GetCount(), transit.GetSealedObjects().GetCount() - 1);
    EXPECT_EQ(loaded->GetCablesPipes().GetCount(), 1);
    for (int i = 0; i < loaded->GetSealedObjects().GetCount(); ++i) {
        const auto* module = dynamic_cast<const CJBSSealedModule*>(loaded->GetSealedObjects().GetAt(i));
        if (module) {
            // The reloaded project has its own cable objects, so the cable is found by its journal
            // id; comparing with the original pointer would never match.
            EXPECT_FALSE(module->ContainsCable(m_reloaded->GetCablesPipes().FindByJournalId(first->GetJournalId())));
        }
    }
}

TEST_F(CJBSTransit_SerializatorTest, RemovedSealedObjectsLoseTheirRowsAndIds)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    CJBSSealedObjects removed;
    // One object of each kind, a module carrying a cable among them; an unsaved one and a
    // null entry are passed over.
    for (int i = transit.GetSealedObjects().GetCount() - 1; i >= 0; --i) {
        CJBSSealedObject* object = transit.GetSealedObjects().GetAt(i);
        const auto* module = dynamic_cast<const CJBSSealedModule*>(object);
        // The empty filler is left out of the list, so its row must be the one that survives the
        // deletion.
        if (module && module->IsEmpty())
            continue;
        removed.Add(object);
    }
    // Has no id and so no row to delete. It lives on the stack, and the list must not delete it.
    CJBSSealedObject unsaved(CJBSSealedObject::KindCoverPlate);
    removed.Add(&unsaved);
    removed.Add(nullptr);

    CJBSTransit_Serializator mapper(&m_db);
    ASSERT_TRUE(mapper.DeleteSealedObjects(&removed));
    EXPECT_EQ(count(QStringLiteral("SealedModules")), 1);
    EXPECT_EQ(count(QStringLiteral("ModulesCables")), 0);
    EXPECT_EQ(count(QStringLiteral("SealedComprUnits")), 0);
    EXPECT_EQ(count(QStringLiteral("SealedCoverPlates")), 0);
    // Stops one short of the end because the last entry is the null one.
    for (int i = 0; i < removed.GetCount() - 1; ++i)
        EXPECT_FALSE(removed.GetAt(i)->HasId());
    // Deleting again finds no rows and is no error; the objects belong to the transit.
    EXPECT_TRUE(mapper.DeleteSealedObjects(&removed));
    // The entries belong to the transit or to the stack, so the list has to let go of them without
    // deleting. An empty list is then still a success, while a null list is not.
    removed.RemoveAll(/*bDelete=*/false);
    EXPECT_TRUE(mapper.DeleteSealedObjects(&removed));
    EXPECT_FALSE(mapper.DeleteSealedObjects(nullptr));
}

TEST_F(CJBSTransit_SerializatorTest, ModulesAreRefilledFromTheirChangedCatalogueRows)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    // Changes the catalogue after the modules were filled, so they hold the old values until they
    // are read again. One module type gets a new width and number of cable places, the other a new
    // height.
    run({QStringLiteral("update SealingModules set ExternalX = 25, CablesPlacesNum = 3 where SealingModuleId = %1")
             .arg(Module27),
         QStringLiteral("update SealingModules set ExternalY = 50 where SealingModuleId = %1").arg(Filler60)});
    ASSERT_TRUE(CJBSTransit_Serializator(&m_db, &transit).RereadModulesFromCatalogue());
    for (int i = 0; i < transit.GetSealedObjects().GetCount(); ++i) {
        const CJBSSealedModule* module = transit.GetSealedObjects().GetModuleAt(i);
        if (!module)
            continue;
        double width = 0, height = 0;
        module->GetExternalSize(width, height);
        const long id = module->GetComponentId().GetValue();
        if (id == Module27) {
            // Width 25 and 3 places come from the update, while the height of 27 was not touched
            // and must remain.
            EXPECT_EQ(std::tuple(width, height, module->GetCablesPlacesNum()), std::tuple(25.0, 27.0, 3));
        } else if (id == Filler60) {
            EXPECT_EQ(std::tuple(width, height), std::tuple(60.0, 50.0));
        }
    }

    // Without a frame class there is nothing to read the modules from.
    transit.GetSealedFrame().Reset();
    EXPECT_FALSE(CJBSTransit_Serializator(&m_db, &transit).RereadModulesFromCatalogue());
    EXPECT_FALSE(CJBSTransit_Serializator(&m_db, &transit).RereadModuleFromCatalogue(nullptr));
}

TEST_F(CJBSTransit_SerializatorTest, AnExTransitKeepsItsExModuleNamesPicturesAndArticlesThroughASaveAndReload)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("Ex"));
    transit.GetUIConfig().GetProductsFilter().SetTypeFlags(CJBSProductsFilter::TypeEx);
    // The flag alone does not rename modules that are already filled; reading them again gives
    // them the Ex names and pictures before the save.
    ASSERT_TRUE(CJBSTransit_Serializator(&m_db, &transit).RereadModulesFromCatalogue());
    ASSERT_TRUE(save(transit));
    const CJBSTransit* loaded = reload(transit.GetId());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->GetUIConfig().GetProductsFilter().IsEx());

    CArticles articles(&m_db);
    ASSERT_TRUE(articles.OpenAll());
    /// Name, picture and article of every module, by record id.
    const auto modules = [&](const CJBSTransit& of) {
        std::map<long, std::tuple<QString, QString, QString>> seen;
        for (int i = 0; i < of.GetSealedObjects().GetCount(); ++i) {
            if (const CJBSSealedModule* module = of.GetSealedObjects().GetModuleAt(i))
                seen[module->GetId().GetValue()] = {module->GetName(), module->GetImage(),
                    articles.GetModuleArticle(module->GetComponentId(), of.GetUIConfig())};
        }
        return seen;
    };
    const auto saved = modules(transit);
    // Ensures that the loop below has modules to check, since it would pass on an empty map.
    ASSERT_EQ(saved.size(), 3u);
    for (const auto& [id, values] : saved) {
        EXPECT_TRUE(std::get<0>(values).endsWith(QStringLiteral(" Ex"))) << id;
        EXPECT_EQ(std::get<1>(values), QStringLiteral("ex.jpg")) << id;
    }
    // The articles are compared here too, so the reloaded Ex filter must lead to the same article
    // as before the save.
    EXPECT_EQ(modules(*loaded), saved);
}

/// A catalogue change after the save, and what the load then makes of the transit.
struct CatalogueChange {
    const char* name;
    const char* sql;
    // False means that the transit as a whole does not load; the number of objects below is then
    // not looked at.
    bool loads;
    /// Sealed objects after the load, out of the five saved.
    int objects;
};

class TransitLoadAfterCatalogueChange : public CJBSTransit_SerializatorTest,
                                        public ::testing::WithParamInterface<CatalogueChange> {};

// A change that spoils one module or deactivates the compression unit costs one object, 5 - 1 = 4.
// A compression unit or cover plate without a size makes the whole load fail.
TEST_P(TransitLoadAfterCatalogueChange, DropsUnreadableModulesAndFailsOnUnreadableOtherObjects)
{
    CJBSTransit& transit = addDesignedTransit(QStringLiteral("T1"));
    ASSERT_TRUE(save(transit));
    run({QString::fromLatin1(GetParam().sql)});

    const CJBSTransit* loaded = reload(transit.GetId());
    // Compared with the expectation and not required to be non-null, because a null result is the
    // right one for some of the changes.
    ASSERT_EQ(loaded != nullptr, GetParam().loads);
    if (!loaded)
        return;
    EXPECT_EQ(loaded->GetSealedObjects().GetCount(), GetParam().objects);
    EXPECT_EQ(loaded->GetCablesPipes().GetCount(), 2);
}

// The last argument names the cases after their change. GoogleTest accepts letters, digits and
// underscores there, and the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    CJBSTransit_Serializator, TransitLoadAfterCatalogueChange,
    ::testing::Values(
        CatalogueChange{"ModuleWithoutSize", "update SealingModules set ExternalX = 0 where SealingModuleId = 27",
                        true, 4},
        CatalogueChange{"ModuleWithoutPicture",
                        "update SealingModules set PackPlnImgSolid = '' where SealingModuleId = 201", true, 4},
        CatalogueChange{"InactiveCompressionUnit", "update CompressionUnits set IsActive = 0", true, 4},
        CatalogueChange{"CompressionUnitWithoutSize", "update CompressionUnits set ExternalX = 0", false, 0},
        CatalogueChange{"CoverPlateWithoutSize", "update Frames set PackingX = 0 where CoverPlateId = 1", false, 0}),
    [](const ::testing::TestParamInfo<CatalogueChange>& info) { return std::string(info.param.name); });

} // namespace
