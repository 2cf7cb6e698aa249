#include "DesignedTransitFixture.h"

#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"
#include "persistence/ProjectSaveSequence.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace TransitCatalogue;

namespace {

/// A whole project saved through the document's save sequence with the program's transit
/// mapper, and read back into a fresh model by the project mapper.
class ProjectRoundTripTest : public DesignedTransitFixture {
protected:
    /// Project "Round trip" with three designed transits and one without design, observed by
    /// the journal.
    void SetUp() override
    {
        DesignedTransitFixture::SetUp();
        CJBSProject& p = project();
        p.SetObserver(&m_journal);
        p.SetResponsible(QStringLiteral("Engineer"));
        p.SetNotes(QStringLiteral("Notes"));
        for (const char* name : {"T1", "T2", "T3"})
            addDesignedTransit(QString::fromLatin1(name));
        p.NewTransit()->SetName(QStringLiteral("Bare"));
    }

    bool saveProject()
    {
        return ProjectSaveSequence(&m_db, &project(), m_journal, m_mapper, nullptr).Run(QStringLiteral("Round trip"));
    }

    /// The stored project read into a new model; null when the load fails.
    std::unique_ptr<CJBSProject> loadProject()
    {
        auto loaded = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
        loaded->SetId(project().GetId());
        if (!CJBSProject_Serializator(&m_db, loaded.get(), m_mapper).Load())
            return nullptr;
        return loaded;
    }

    /// The project in memory and the one read back agree in every stored value.
    void expectStoredAsInMemory()
    {
        const auto loaded = loadProject();
        ASSERT_NE(loaded, nullptr);
        const CJBSProject& saved = project();
        EXPECT_EQ(loaded->GetName(), saved.GetName());
        EXPECT_EQ(loaded->GetResponsible(), saved.GetResponsible());
        EXPECT_EQ(loaded->GetNotes(), saved.GetNotes());
        EXPECT_EQ(cables(*loaded), cables(saved));
        ASSERT_EQ(loaded->GetTransits().GetCount(), saved.GetTransits().GetCount());
        for (int i = 0; i < saved.GetTransits().GetCount(); ++i)
            expectSameTransit(*saved.GetTransits().GetAt(i), *loaded->GetTransits().GetAt(i));
    }

    /// Journal id, record id, diameter and plastic flag of every cable.
    static std::map<QString, std::tuple<long, double, bool>> cables(const CJBSProject& project)
    {
        std::map<QString, std::tuple<long, double, bool>> values;
        const CJBSProjectCablesPipes& list = project.GetCablesPipes();
        for (auto it = list.Begin(); it != list.End(); ++it)
            values[it->second->GetJournalId()] = {it->second->GetId().GetValue(), it->second->GetDiameter(),
                                                  it->second->IsPlastic()};
        return values;
    }

    /// Row counts of the project's tables.
    std::vector<long> rowCounts()
    {
        std::vector<long> counts;
        for (const char* table : {"Project", "ProjectCables", "Transit", "TransitCables", "SealedModules",
                                  "ModulesCables", "SealedComprUnits", "SealedCoverPlates", "SealedSleeves",
                                  "SealedInstallation", "TransitConfig"})
            counts.push_back(count(QString::fromLatin1(table)));
        return counts;
    }

    CJBSTransit& transit(int index) { return *project().GetTransits().GetAt(index); }

    CDRNDocProcessingHistory m_journal;
    DatabaseTransitMapper m_mapper{&m_db};
};

TEST_F(ProjectRoundTripTest, AProjectWithSeveralDesignedTransitsIsReadBackAsItWasSaved)
{
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(rowCounts(), (std::vector<long>{1, 6, 4, 6, 9, 6, 3, 3, 3, 3, 4}));
    expectStoredAsInMemory();

    // A second save of the unchanged project writes the same rows again.
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(rowCounts(), (std::vector<long>{1, 6, 4, 6, 9, 6, 3, 3, 3, 3, 4}));
    expectStoredAsInMemory();
}

TEST_F(ProjectRoundTripTest, ObjectsRemovedInMemoryAreGoneFromTheDatabaseAfterTheNextSave)
{
    ASSERT_TRUE(saveProject());
    CJBSProject& p = project();
    // A transit with everything below it, a filler of another transit, and a cable that runs
    // in a module of a third transit (the module, left empty, goes with it).
    p.RemoveTransit(&transit(0), /*record=*/true);
    CJBSTransit& second = transit(0);
    CJBSSealedObject* filler = nullptr;
    for (int i = 0; i < second.GetSealedObjects().GetCount(); ++i) {
        if (second.GetSealedObjects().GetAt(i)->GetComponentId() == CDatabaseId(Filler60))
            filler = second.GetSealedObjects().GetAt(i);
    }
    ASSERT_NE(filler, nullptr);
    ASSERT_EQ(second.RemoveSealedObject(filler, /*unplaceOnly=*/true), 1);
    CJBSProjectCablePipe* cable = transit(1).GetCablesPipes().GetAt(0);
    const long cableId = cable->GetId().GetValue();
    p.DeleteCablePipe(cable);

    ASSERT_TRUE(saveProject());
    EXPECT_EQ(count(QStringLiteral("Transit"), QStringLiteral("TransitName = 'T1'")), 0);
    EXPECT_EQ(rowCounts(), (std::vector<long>{1, 5, 3, 3, 4, 3, 2, 2, 2, 2, 3}));
    EXPECT_EQ(count(QStringLiteral("TransitCables"), QStringLiteral("CableId = %1").arg(cableId)), 0);
    EXPECT_EQ(count(QStringLiteral("ModulesCables"), QStringLiteral("CableId = %1").arg(cableId)), 0);
    expectStoredAsInMemory();
}

TEST_F(ProjectRoundTripTest, TransitsStoredOutOfTheOrderTheyWereMadeInEachGetTheirOwnRows)
{
    ASSERT_TRUE(saveProject());
    // One order number for all, as no save writes it: the transits load in the order made.
    run(QStringLiteral("update Transit set OrderNum = 7"));
    expectStoredAsInMemory();

    // Reordered and saved again: the order numbers run against the record ids, the bare
    // transit comes between designed ones.
    project().GetTransits().Swap(0, 2);
    project().GetTransits().Swap(1, 3);
    ASSERT_TRUE(saveProject());
    expectStoredAsInMemory();
}

TEST_F(ProjectRoundTripTest, CablesChangedAndAddedAfterASaveAreStoredAsInMemoryBesideAnotherProjectsCables)
{
    // Another project of the file with cables of the same journal ids.
    CJBSProject other{CJBSTransitUIConfig()};
    other.SetName(QStringLiteral("Соседний"));
    for (const char* journalId : {"T1-1", "T2-2"}) {
        CJBSProjectCablePipe* cable = other.NewCablePipe();
        cable->SetJournalId(QString::fromUtf8(journalId));
        cable->SetDiameter(21.5);
    }
    ASSERT_TRUE(CJBSProject_Serializator(&m_db, &other, m_mapper).Save());
    ASSERT_TRUE(saveProject());

    // A stored cable changes; new cables, one in a module, come beside and between the stored.
    transit(0).GetCablesPipes().GetAt(0)->SetDiameter(13.75);
    addModule(transit(1), Module33, 40, 33, addCable(QStringLiteral("Т2-новый"), 31.25));
    transit(1).Validate();
    addCable(QStringLiteral("запас"), 8.5, /*plastic=*/true);
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(rowCounts(), (std::vector<long>{2, 10, 4, 7, 10, 7, 3, 3, 3, 3, 4}));
    expectStoredAsInMemory();
    QString otherCables;
    FormatSql(otherCables, QStringLiteral("ProjectId = {*} and ExternalDiameter = 21.5"), other.GetId());
    EXPECT_EQ(count(QStringLiteral("ProjectCables"), otherCables), 2);
}

TEST_F(ProjectRoundTripTest, ASaveThatFailsHalfWayLeavesTheDatabaseAsBeforeAndARetrySucceeds)
{
    ASSERT_TRUE(saveProject());
    const auto before = rowCounts();
    const QString modified = text(QStringLiteral("select * from Project"), QStringLiteral("ModifiedDate"));

    // Changes in every part of the project; the new transit comes last and its row is refused.
    transit(0).SetComment(QStringLiteral("changed"));
    transit(1).GetSealedSleeve().Clear();
    CJBSTransit& added = addDesignedTransit(QStringLiteral("T9"));
    failWritesTo(QStringLiteral("Transit"), QStringLiteral("new.TransitName = 'T9'"));
    m_prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_FALSE(saveProject());
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages()[0].text.startsWith(StringTable::text(61698) + QStringLiteral("\nВвод «T9»: ")))
        << m_prompts.messages()[0].text.toStdString();

    EXPECT_EQ(rowCounts(), before);
    EXPECT_EQ(text(QStringLiteral("select * from Project"), QStringLiteral("ModifiedDate")), modified);
    EXPECT_EQ(text(QStringLiteral("select * from Transit where TransitName = 'T1'"), QStringLiteral("Comment")),
              QStringLiteral("T1 comment"));
    EXPECT_FALSE(added.HasId());
    for (int i = 0; i < added.GetSealedObjects().GetCount(); ++i)
        EXPECT_FALSE(added.GetSealedObjects().GetAt(i)->HasId());
    for (int i = 0; i < added.GetCablesPipes().GetCount(); ++i)
        EXPECT_FALSE(added.GetCablesPipes().GetAt(i)->HasId());
    EXPECT_TRUE(transit(1).GetSealedSleeve().HasId());

    allowWritesTo(QStringLiteral("Transit"));
    ASSERT_TRUE(saveProject());
    EXPECT_EQ(count(QStringLiteral("Transit")), 5);
    EXPECT_EQ(count(QStringLiteral("SealedSleeves")), 3);
    expectStoredAsInMemory();
}

TEST_F(ProjectRoundTripTest, AFailedSaveNamesTheObjectAndWhyKeepsTheRowsAndSucceedsOnceMended)
{
    ASSERT_TRUE(saveProject());
    const QString failed = StringTable::text(61698) + QLatin1Char('\n');
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> mend;
        QString message;
    };
    CJBSTransit* twin = nullptr;
    CJBSProjectCablePipe* listedTwice = transit(0).GetCablesPipes().GetAt(0);
    const Case cases[] = {
        {"a new transit with a stored transit's name",
         [&] {
             twin = project().NewTransit();
             twin->SetName(QStringLiteral("T2"));
         },
         [&] { twin->SetName(QStringLiteral("T2-бис")); },
         failed + QStringLiteral("Ввод «T2»: в проекте уже есть ввод с таким именем.")},
        {"a cable listed twice by its transit", [&] { transit(0).AddCablePipe(listedTwice); },
         [&] {
             transit(0).GetCablesPipes().RemoveLast();
             transit(0).Validate();
         },
         failed + QStringLiteral("Ввод «T1»: кабель «%1» указан в списке ввода дважды.").arg(listedTwice->GetJournalId())},
        {"a cable row the database refuses",
         [&] {
             addCable(QStringLiteral("КЛ-отказ"), 14.5);
             failWritesTo(QStringLiteral("ProjectCables"), QStringLiteral("new.JournalId = 'КЛ-отказ'"));
         },
         [&] { allowWritesTo(QStringLiteral("ProjectCables")); },
         failed + QStringLiteral("Кабель «КЛ-отказ»: база данных отказала в записи")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = rowCounts();
        c.make();
        m_prompts.answerMessage(MessageService::Answer::Ok);
        EXPECT_FALSE(saveProject());
        ASSERT_FALSE(m_prompts.messages().isEmpty());
        EXPECT_TRUE(m_prompts.messages().last().text.startsWith(c.message))
            << m_prompts.messages().last().text.toStdString();
        EXPECT_EQ(m_prompts.messages().last().icon, MessageService::Icon::Stop);
        EXPECT_EQ(rowCounts(), before);
        c.mend();
        ASSERT_TRUE(saveProject());
        expectStoredAsInMemory();
    }
}

} // namespace
