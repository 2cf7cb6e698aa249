/*
 * Saves and loads whole projects through CJBSProject_Serializator and compares the objects with
 * the rows of Project, ProjectCables, Transit and TransitConfig. Cables go through the real code,
 * while transits go through FakeTransitMapper, which lets a test make a transit fail to load,
 * change one after loading or record calls. Many tests start from fullProject, save it and then
 * load it into a new object or disturb the database before the next save. The rule behind most of
 * the failure tests is that record ids in memory must match the rows that exist, since a later
 * save relies on them.
 */
#include "persistence/CJBSProject_Serializator.h"

#include "FakeTransitMapper.h"
#include "PersistenceFixture.h"

#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "persistence/CJBSCable_Serializator.h"
#include "platform/StringTable.h"

#include <memory>

namespace {

using namespace ReferenceBooks;

class CJBSProject_SerializatorTest : public PersistenceFixture {
protected:
    // The mapper lives for this one call, so a second save knows of the first only through the ids
    // kept in the project, its cables and its transits.
    bool save(CJBSProject& project) { return CJBSProject_Serializator(&m_db, &project, m_transits).Save(); }

    /// A fresh project loaded from the row of `id`; null when the load fails.
    std::unique_ptr<CJBSProject> load(const CDatabaseId& id)
    {
        // Apart from the id the project is new, so what a test reads from it comes from the
        // database or from the defaults and not from the object that was saved.
        auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
        project->SetId(id);
        if (!CJBSProject_Serializator(&m_db, project.get(), m_transits).Load())
            return nullptr;
        return project;
    }

    // A markId of 0 makes a cable without a mark, which keeps the diameter of 11 given here. With
    // a mark the diameter can follow the reference book instead, a difference the module test
    // relies on.
    CJBSProjectCablePipe* addCable(CJBSProject& project, const QString& journalId, long markId = 0)
    {
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        CJBSCable_Serializator(&m_db, &project, cable)
            .ApplyValues(cable, journalId, CDatabaseId(markId), CDatabaseId(CategoryPower), nullptr, 11, false);
        return cable;
    }

    // The name is more than a label: failing writes, failing loads and the recorded calls are all
    // matched by it, so names within a test should differ.
    CJBSTransit* addTransit(CJBSProject& project, const QString& name)
    {
        CJBSTransit* transit = project.NewTransit();
        transit->SetName(name);
        return transit;
    }

    /// A project named "Alpha" with every stored field set, three cables and two transits.
    CJBSProject& fullProject()
    {
        // The separators and the language differ from the defaults, which are ";", ",", "-" and
        // Russian. A setting lost on the way would come back as its default and fail the
        // comparison.
        CJBSProject& p = project();
        p.SetName(QStringLiteral("Alpha"));
        p.SetResponsible(QStringLiteral("Engineer"));
        p.SetStatus(QStringLiteral("Draft"));
        p.SetCustomerAddress(QStringLiteral("Harbour 1"));
        p.SetAgentDistr(QStringLiteral("Agent"));
        // The apostrophe is there on purpose: in SQL it ends a text literal, so the notes survive
        // only if the mapper quotes or binds them properly.
        p.SetNotes(QStringLiteral("It's noted"));
        p.SetPackingPlanReserve(12.5);
        CJBSProjectUIConfig& settings = p.GetUIConfig();
        settings.SetEnglishLanguage(1);
        settings.SetTopVariationDiam(7);
        settings.SetModulesEmcType(3);
        settings.SetCsvFieldsSeparator(QStringLiteral("|"));
        settings.SetScalePrecisionSeparator(QStringLiteral("."));
        settings.SetTransitsInRouteSeparator(QStringLiteral("/"));
        settings.SetCablesJournalFormat(2);
        settings.SetCablesJournalMinSpace(false);
        addCable(p, QStringLiteral("C1"), MarkVvg);
        addCable(p, QStringLiteral("C2"));
        addCable(p, QStringLiteral("C3"), MarkKvvg);
        addTransit(p, QStringLiteral("T1"))->GetUIConfig().SetShowLegend(false);
        addTransit(p, QStringLiteral("T2"));
        return p;
    }

    // Sorted, because the cables are held in a map by id and its order says nothing about the
    // journal ids. Two projects can then be compared by content alone.
    static QStringList journalIds(const CJBSProject& project)
    {
        QStringList ids;
        const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
        for (auto it = cables.Begin(); it != cables.End(); ++it)
            ids << it->second->GetJournalId();
        ids.sort();
        return ids;
    }

    // Not sorted, unlike journalIds: the order of the transits is part of what is stored, and
    // tests compare it.
    static QStringList transitNames(const CJBSProject& project)
    {
        QStringList names;
        for (int i = 0; i < project.GetTransits().GetCount(); ++i)
            names << project.GetTransits().GetAt(i)->GetName();
        return names;
    }

    /// Whether every cable is filed under its own id (the map's key matches the object's id).
    static bool cablesFiledByTheirIds(const CJBSProject& project)
    {
        // A cable gets its record id during a save, after it was put into the map, so its key has
        // to change with it. The same must hold backwards when a failed save takes the id away
        // again.
        const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
        for (auto it = cables.Begin(); it != cables.End(); ++it) {
            if (it->first != it->second->GetId())
                return false;
        }
        return true;
    }

    /// Whether the project, all its cables and all its transits have record ids (`stored`)
    /// or none of them has.
    static void expectIds(const CJBSProject& project, bool stored)
    {
        // All or nothing: a mix would mean that part of a save was kept in memory while the
        // database took it back, or the reverse. The map keys are checked in both states.
        EXPECT_EQ(project.HasId(), stored);
        const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
        for (auto it = cables.Begin(); it != cables.End(); ++it)
            EXPECT_EQ(it->second->HasId(), stored) << it->second->GetJournalId().toStdString();
        for (int i = 0; i < project.GetTransits().GetCount(); ++i)
            EXPECT_EQ(project.GetTransits().GetAt(i)->HasId(), stored);
        EXPECT_TRUE(cablesFiledByTheirIds(project));
    }

    // One fake serves all saves and loads of a test. What a test sets on it, such as failLoadOf or
    // afterLoad, stays in force for later loads, and its list of calls keeps growing.
    FakeTransitMapper m_transits{&m_db};
};

TEST_F(CJBSProject_SerializatorTest, AProjectSurvivesASaveAndReload)
{
    CJBSProject& saved = fullProject();
    ASSERT_TRUE(save(saved));
    expectIds(saved, true);

    const auto loaded = load(saved.GetId());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Alpha"));
    EXPECT_EQ(loaded->GetResponsible(), QStringLiteral("Engineer"));
    EXPECT_EQ(loaded->GetStatus(), QStringLiteral("Draft"));
    EXPECT_EQ(loaded->GetCustomerAddress(), QStringLiteral("Harbour 1"));
    EXPECT_EQ(loaded->GetAgentDistr(), QStringLiteral("Agent"));
    EXPECT_EQ(loaded->GetNotes(), QStringLiteral("It's noted"));
    EXPECT_DOUBLE_EQ(loaded->GetPackingPlanReserve(), 12.5);
    const CJBSProjectUIConfig& settings = loaded->GetUIConfig();
    EXPECT_FALSE(settings.IsRussianLanguage());
    EXPECT_EQ(settings.GetTopVariationDiam(), 7);
    EXPECT_EQ(settings.GetModulesEmcType(), 3);
    EXPECT_EQ(settings.GetCsvFieldsSeparator(), QStringLiteral("|"));
    EXPECT_EQ(settings.GetScalePrecisionSeparator(), QStringLiteral("."));
    EXPECT_EQ(settings.GetTransitsInRouteSeparator(), QStringLiteral("/"));
    EXPECT_EQ(settings.GetCablesJournalFormat(), 2);
    EXPECT_FALSE(settings.GetCablesJournalMinSpace());
    EXPECT_EQ(journalIds(*loaded), journalIds(saved));
    EXPECT_TRUE(cablesFiledByTheirIds(*loaded));
    EXPECT_EQ(transitNames(*loaded), (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
    EXPECT_FALSE(loaded->GetTransits().GetAt(0)->GetUIConfig().GetShowLegend());
    // Order numbers start at 1, so T2 at index 1 is stored with OrderNum 2.
    EXPECT_EQ(count(QStringLiteral("Transit"), QStringLiteral("TransitName = 'T2' and OrderNum = 2")), 1);
}

TEST_F(CJBSProject_SerializatorTest, ASecondSaveUpdatesTheSameRowsAndKeepsTheCreationDate)
{
    CJBSProject& p = fullProject();
    ASSERT_TRUE(save(p));
    const long projectId = p.GetId().GetValue();
    // Both dates are moved to a fixed day in the past. The test can then tell a kept date from a
    // rewritten one without depending on the clock or on how much time lies between the saves.
    ASSERT_TRUE(m_db.Execute(QStringLiteral("update Project set CreateDate = '2001-02-03 04:05:06', "
                                            "ModifiedDate = '2001-02-03 04:05:06'")));
    // Reordering the transits rewrites their order numbers.
    p.GetTransits().Swap(0, 1);
    p.SetNotes(QStringLiteral("Changed"));
    ASSERT_TRUE(save(p));

    EXPECT_EQ(p.GetId().GetValue(), projectId);
    EXPECT_EQ(count(QStringLiteral("Project")), 1);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 3);
    EXPECT_EQ(count(QStringLiteral("Transit")), 2);
    const QString row = QStringLiteral("select * from Project");
    EXPECT_EQ(text(row, QStringLiteral("Notes")), QStringLiteral("Changed"));
    EXPECT_TRUE(text(row, QStringLiteral("CreateDate")).startsWith(QStringLiteral("2001-02-03")));
    EXPECT_FALSE(text(row, QStringLiteral("ModifiedDate")).startsWith(QStringLiteral("2001-02-03")));
    // Loading follows the order numbers and not the ids: T1 was inserted first, but after the swap
    // T2 comes back first.
    EXPECT_EQ(transitNames(*load(p.GetId())), (QStringList{QStringLiteral("T2"), QStringLiteral("T1")}));
}

TEST_F(CJBSProject_SerializatorTest, NullSettingsLoadAsDefaultsAndTheDefaultSeparatorsAreWrittenBack)
{
    // The row has an id and a name and leaves the settings null, which Load must take as defaults
    // and not as a failure.
    addProjectRow(5, QStringLiteral("Bare"));
    const auto loaded = load(CDatabaseId(5));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->GetUIConfig().IsRussianLanguage());
    EXPECT_DOUBLE_EQ(loaded->GetPackingPlanReserve(), 0);
    EXPECT_EQ(loaded->GetUIConfig().GetTopVariationDiam(), 0);
    EXPECT_EQ(loaded->GetUIConfig().GetModulesEmcType(), 0);
    EXPECT_EQ(loaded->GetUIConfig().GetCsvFieldsSeparator(), QStringLiteral(";"));

    // The save makes the defaults explicit: what was null in the row is now ";", "," and "-". The
    // language read as Russian is written as 0.
    ASSERT_TRUE(save(*loaded));
    const QString row = QStringLiteral("select * from Project where ProjectId = 5");
    EXPECT_EQ(text(row, QStringLiteral("CfgCSVFieldsSeparator")), QStringLiteral(";"));
    EXPECT_EQ(text(row, QStringLiteral("CfgScalePrecisionSeparator")), QStringLiteral(","));
    EXPECT_EQ(text(row, QStringLiteral("CfgTransitsInRouteSeparator")), QStringLiteral("-"));
    EXPECT_EQ(text(row, QStringLiteral("ReportLangId")), QStringLiteral("0"));
}

TEST_F(CJBSProject_SerializatorTest, LongTextsAreCutToTheirColumnsAndANamelessProjectIsNotSaved)
{
    CJBSProject& p = project();
    // At this point the project has no name. Save refuses it before any row is written, and the
    // same object can be saved once it has one.
    EXPECT_FALSE(save(p));
    EXPECT_EQ(count(QStringLiteral("Project")), 0);

    // The name has 60 characters and 50 are stored. The separator "<tab>;" has six and loses the
    // last, so "<tab>" is left; overlong texts are cut and do not make the save fail.
    p.SetName(QString(60, QLatin1Char('n')));
    p.GetUIConfig().SetCsvFieldsSeparator(QStringLiteral("<tab>;"));
    ASSERT_TRUE(save(p));
    const QString row = QStringLiteral("select * from Project");
    EXPECT_EQ(text(row, QStringLiteral("ProjectName")), QString(50, QLatin1Char('n')));
    EXPECT_EQ(text(row, QStringLiteral("CfgCSVFieldsSeparator")), QStringLiteral("<tab>"));
}

TEST_F(CJBSProject_SerializatorTest, ASaveFailingHalfWayLeavesTheDatabaseAsItWasAndARetrySucceeds)
{
    struct Case {
        const char* table;
        const char* condition;
    };
    // Each case refuses a write to another table. C3 and T2 are the last cable and transit added,
    // so rows written before them have to be taken back, and the last case fails on the settings
    // of a transit.
    const Case cases[] = {
        {"Project", "new.ProjectName = 'Alpha'"},
        {"ProjectCables", "new.JournalId = 'C3'"},
        {"Transit", "new.TransitName = 'T2'"},
        {"TransitConfig", "new.ShowLegend = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Built anew in each round, so that every case starts with objects that were never stored.
        CJBSProject p{CJBSTransitUIConfig()};
        p.SetName(QStringLiteral("Alpha"));
        addCable(p, QStringLiteral("C1"), MarkVvg);
        addCable(p, QStringLiteral("C2"));
        addCable(p, QStringLiteral("C3"));
        addTransit(p, QStringLiteral("T1"));
        // The legend is switched off for T2 alone, so in the last case only its settings meet the
        // condition and those of T1 can be written.
        addTransit(p, QStringLiteral("T2"))->GetUIConfig().SetShowLegend(false);

        failWritesTo(QString::fromLatin1(c.table), QString::fromLatin1(c.condition));
        EXPECT_FALSE(save(p));
        // An id left behind here would make the retry update a row that was rolled back instead of
        // inserting one.
        expectIds(p, false);
        for (const char* table : {"Project", "ProjectCables", "Transit", "TransitConfig"})
            EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;

        allowWritesTo(QString::fromLatin1(c.table));
        // The retry uses the same objects without any repair by the caller, which works only
        // because the failed save restored them completely.
        ASSERT_TRUE(save(p));
        expectIds(p, true);
        EXPECT_EQ(count(QStringLiteral("ProjectCables")), 3);
        EXPECT_EQ(count(QStringLiteral("Transit")), 2);
        // Removes the dependent rows along with the project; otherwise the zero counts of the next
        // round would find the cables and transits of this one.
        ASSERT_TRUE(m_db.Execute(QStringLiteral("delete from Project")));
    }
}

TEST_F(CJBSProject_SerializatorTest, AFailedSaveOfAStoredProjectKeepsItsRowsAndTakesBackOnlyTheNewIds)
{
    CJBSProject& p = fullProject();
    ASSERT_TRUE(save(p));
    // Kept to show that a cable stored earlier can still be found by its id after the failure,
    // although the ids given out in the failed save are withdrawn.
    const CDatabaseId c1 = p.GetCablesPipes().Begin()->second->GetId();
    CJBSProjectCablePipe* added = addCable(p, QStringLiteral("C4"));
    CJBSTransit* newTransit = addTransit(p, QStringLiteral("T3"));
    p.SetNotes(QStringLiteral("Changed"));

    // Only the new transit is refused. The changed notes and the new cable C4 are no obstacle
    // themselves, but they belong to the same save and must not stay in the database.
    failWritesTo(QStringLiteral("Transit"), QStringLiteral("new.TransitName = 'T3'"));
    EXPECT_FALSE(save(p));
    EXPECT_TRUE(p.HasId());
    EXPECT_FALSE(added->HasId());
    EXPECT_FALSE(newTransit->HasId());
    EXPECT_TRUE(cablesFiledByTheirIds(p));
    EXPECT_NE(p.GetCablesPipes().FindById(c1), nullptr);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 3);
    EXPECT_EQ(count(QStringLiteral("Transit")), 2);
    EXPECT_EQ(text(QStringLiteral("select * from Project"), QStringLiteral("Notes")), QStringLiteral("It's noted"));

    allowWritesTo(QStringLiteral("Transit"));
    ASSERT_TRUE(save(p));
    expectIds(p, true);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 4);
    EXPECT_EQ(count(QStringLiteral("Transit")), 3);
}

TEST_F(CJBSProject_SerializatorTest, AProjectWhoseRowIsGoneForgetsAllItsIdsAndIsStoredAnewNextTime)
{
    CJBSProject& p = fullProject();
    ASSERT_TRUE(save(p));
    // The project still holds its id, but the row is gone. The next save fails and drops all ids,
    // those of the cables and transits too; the one after that finds an unstored project and
    // inserts everything. A caller therefore has to save twice.
    ASSERT_TRUE(m_db.Execute(QStringLiteral("delete from Project")));
    EXPECT_FALSE(save(p));
    expectIds(p, false);

    ASSERT_TRUE(save(p));
    expectIds(p, true);
    EXPECT_EQ(count(QStringLiteral("Project")), 1);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 3);
}

TEST_F(CJBSProject_SerializatorTest, ATransitThatFailsToLoadIsLeftOutWithAMessageAndKeepsItsRows)
{
    CJBSProject& p = fullProject();
    addTransit(p, QStringLiteral("T3"));
    ASSERT_TRUE(save(p));

    m_transits.failLoadOf = QStringList{QStringLiteral("T2")};
    // The answer is laid down before the load, because the message appears while Load is still
    // running.
    m_prompts.answerMessage(MessageService::Answer::Ok);
    const auto loaded = load(p.GetId());
    ASSERT_NE(loaded, nullptr);
    // A transit that cannot be loaded does not fail the project, unlike a cable row that cannot be
    // read. The others keep their order: T1, then T3.
    EXPECT_EQ(transitNames(*loaded), (QStringList{QStringLiteral("T1"), QStringLiteral("T3")}));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_EQ(m_prompts.messages()[0].text, StringTable::text(12772));
    EXPECT_EQ(m_prompts.messages()[0].icon, MessageService::Icon::None);

    // The loaded project knows two transits, yet three rows remain. A save does not delete rows
    // that are missing from the list, so the data of T2 is not lost by saving.
    ASSERT_TRUE(save(*loaded));
    EXPECT_EQ(count(QStringLiteral("Transit")), 3);
}

TEST_F(CJBSProject_SerializatorTest, CablesThatOutgrewTheirModulesAreTakenOutWithAMessage)
{
    CJBSProject& p = fullProject();
    ASSERT_TRUE(save(p));
    // The reference book now gives mark VVG (cable C1) 40 mm; C2 keeps its own 11 mm.
    ASSERT_TRUE(m_db.Execute(QStringLiteral("update MarksCables set ExternalDiameter = 40 where MarkCableId = 5")));
    CJBSSealedModule* module = nullptr;
    // Called for each loaded transit, but it acts on T2 only. It writes to the local `module`
    // through a reference, so the load has to happen within this test.
    m_transits.afterLoad = [&](CJBSTransit& transit) {
        if (transit.GetName() != QStringLiteral("T2"))
            return;
        module = transit.NewSealedModule(CDatabaseId(27), true);
        // The range decides who stays: C2 with 11 mm lies between 10 and 20, C1 with its new 40 mm
        // does not and has to be taken out.
        module->SetDiameterRange(10, 20);
        for (const char* journalId : {"C1", "C2"}) {
            // Looks the cable up in the project being loaded, so the transit and the module share
            // the project's own object. This works only because the cables are loaded before the
            // transits.
            CJBSProjectCablePipe* cable = transit.GetProject()->FindCablePipeByJournalId(QString::fromLatin1(journalId));
            transit.GetCablesPipes().Add(cable);
            module->AddCable(cable);
        }
    };
    m_prompts.answerMessage(MessageService::Answer::Ok);

    const auto loaded = load(p.GetId());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->GetCables().GetCount(), 1);
    EXPECT_EQ(module->GetCables().GetAt(0)->GetJournalId(), QStringLiteral("C2"));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // The message names the project and then lists the affected transits, each on its own line;
    // here this is T2 alone.
    EXPECT_EQ(m_prompts.messages()[0].text, StringTable::text(11909).arg(QStringLiteral("Alpha")) + QStringLiteral("T2\n"));
    EXPECT_TRUE(m_prompts.messages()[0].text.contains(QStringLiteral("Alpha")));
    EXPECT_EQ(m_prompts.messages()[0].icon, MessageService::Icon::Information);
}

TEST_F(CJBSProject_SerializatorTest, ACableRowThatCannotBeReadFailsTheLoad)
{
    addProjectRow(5, QStringLiteral("Broken"));
    // The statement gives no diameter. One such row fails the whole load, so the project is not
    // shown with a cable missing.
    run({QStringLiteral("insert into ProjectCables(CableId, JournalId, IsPlastic, IsCable, ProjectId) "
                        "values (1, 'no diameter', 0, -1, 5)")});
    EXPECT_EQ(load(CDatabaseId(5)), nullptr);
}

TEST_F(CJBSProject_SerializatorTest, AProjectWithoutIdLoadsNothingAndSucceeds)
{
    addProjectRow(1, QStringLiteral("Stored"));
    // A project without id is a new one: Load returns true and leaves it as it is, without picking
    // up the stored row 1. An id without a row, in contrast, is a failure.
    CJBSProject fresh{CJBSTransitUIConfig()};
    EXPECT_TRUE(CJBSProject_Serializator(&m_db, &fresh, m_transits).Load());
    EXPECT_EQ(fresh.GetName(), QString());
    EXPECT_EQ(load(CDatabaseId(2)), nullptr); // no such row
}

TEST_F(CJBSProject_SerializatorTest, RemovedRowsAreDeletedOnceAndANullEntryKeepsTheList)
{
    CJBSProject& p = fullProject();
    ASSERT_TRUE(save(p));
    CJBSProject_Serializator mapper(&m_db, &p, m_transits);

    CJBSTransits removed;
    // This transit is still in the project's own list as well, so for the moment two lists point
    // to the same object.
    removed.Add(p.GetTransits().GetAt(0));
    removed.Add(nullptr);
    // The null entry fails the call as a whole: the valid transit before it is not deleted either,
    // and the list keeps both entries for the caller.
    EXPECT_FALSE(mapper.DeleteRemovedTransits(&removed));
    EXPECT_EQ(removed.GetCount(), 2);
    EXPECT_EQ(count(QStringLiteral("Transit")), 2);
    // With false the objects stay alive, which is needed because the project still uses the
    // transit. The later RemoveAll(true) frees them, since by then no other list holds them.
    removed.RemoveAll(false);

    // A stored transit, one whose row is already gone, and one never stored.
    for (int i = 0; i < 2; ++i) {
        CJBSTransit* transit = p.GetTransits().GetAt(0);
        // Index 0 is right in both rounds: once T1 is out, T2 moves up. False keeps the transit
        // alive, as `removed` takes it over in the next line.
        p.GetTransits().RemoveRange(0, 1, false);
        removed.Add(transit);
    }
    ASSERT_TRUE(m_db.Execute(QStringLiteral("delete from Transit where TransitName = 'T2'")));
    // It has no record id, so there is no row to delete. Like the row already gone, this counts as
    // success, because the wanted state is reached.
    removed.Add(new CJBSTransit);
    EXPECT_TRUE(mapper.DeleteRemovedTransits(&removed));
    EXPECT_EQ(removed.GetCount(), 3) << "emptied by the caller once the deletion is committed";
    removed.RemoveAll(true);
    EXPECT_EQ(count(QStringLiteral("Transit")), 0);
    EXPECT_EQ(count(QStringLiteral("TransitConfig")), 0);

    CJBSProjectCablesPipes cables;
    // An empty list is nothing to do and succeeds, while a null list is an error; the two must not
    // be treated alike.
    EXPECT_TRUE(mapper.DeleteRemovedCables(&cables));
    EXPECT_FALSE(mapper.DeleteRemovedCables(nullptr));
}

TEST_F(CJBSProject_SerializatorTest, RereadingModulesGoesThroughEveryTransitInOrder)
{
    CJBSProject& p = fullProject();
    // The project has not been saved here, so rereading works without record ids, and the fake's
    // list holds nothing but these two calls.
    CJBSProject_Serializator(&m_db, &p, m_transits).RereadModulesFromCatalogue();
    EXPECT_EQ(m_transits.calls, (QStringList{QStringLiteral("reread T1"), QStringLiteral("reread T2")}));
}

} // namespace
