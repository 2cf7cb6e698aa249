#include "xml/state/StateDumpCache.h"

#include "StateTestSupport.h"
#include "model/CJBSMark.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "xml/state/CDRNXMLDUMPio.h"

#include <QDateTime>

#include <functional>

#include <gtest/gtest.h>

namespace {

/// The designed project with forty transits as the auto-design leaves them and a journal of
/// removed objects: cables in several stretches of ids, transits with and without rows.
class StateDumpCacheTest : public ::testing::Test {
protected:
    StateDumpCacheTest()
    {
        m_project->SetObserver(&m_journal);
        fillDesignedProject(*m_project);
        fillLargeDesignedProject(*m_project, 40);
        removeIntoJournal(*m_project);
    }

    CJBSTransit& transit(int index) { return *m_project->GetTransits().GetAt(index); }
    CJBSSealedModule& firstModule(int transitIndex)
    {
        return *transit(transitIndex).GetSealedObjects().GetModuleAt(0);
    }

    /// The whole dump, as SaveDump writes it.
    QByteArray wholeDump() { return dumpBytes(m_dump, *m_project); }

    CDRNDocProcessingHistory m_journal;
    std::unique_ptr<CJBSProject> m_project = newProject();
    CDRNXMLDUMPio m_dump { nullptr };
    StateDumpCache m_cache;
};

TEST_F(StateDumpCacheTest, UnchangedProjectMakesNoPieceAndKeepsItsVersion)
{
    const StateDumpCache::Take first = m_cache.take(*m_project, QDateTime());
    EXPECT_EQ(first.text.joined(), wholeDump());
    EXPECT_GT(first.piecesMade, 40);
    const StateDumpCache::Take second = m_cache.take(*m_project, QDateTime());
    EXPECT_EQ(second.piecesMade, 0);
    EXPECT_EQ(second.version, first.version);
    EXPECT_EQ(second.text.joined(), wholeDump());
    // A cache of its own makes every piece again, under a version of its own.
    StateDumpCache other;
    const StateDumpCache::Take fresh = other.take(*m_project, QDateTime());
    EXPECT_EQ(fresh.piecesMade, first.piecesMade);
    EXPECT_NE(fresh.version, first.version);
}

// Nothing tells the cache what changed: every edit goes straight into the model, as the
// dialogs, the design, the imports and the reference books change it. After each, the text
// taken equals the whole dump byte for byte, and only the pieces that hold what changed are
// made again.
TEST_F(StateDumpCacheTest, TextAfterEditsOfEveryKindEqualsTheWholeDump)
{
    CJBSMark& mark = *m_project->GetMarks(/*cables=*/true).GetAt(0);
    const struct {
        const char* edit;
        std::function<void()> apply;
        /// The pieces made anew; the project's start tag is made at every take.
        int piecesMade;
        /// When the project's first save began, while one is under way.
        QDateTime firstSaveBegun {};
    } edits[] = {
        { "project fields",
            [&] {
                m_project->SetNotes(QStringLiteral("Примечание «новое»"));
                m_project->SetModified(false);
            },
            0 },
        { "project without row, its first save under way", [&] { m_project->SetId(CDatabaseId()); }, 0,
            QDateTime(QDate(2026, 3, 1), QTime(9, 30)) },
        { "transit's texts", [&] { transit(5).SetComment(QStringLiteral("проход & <щит>")); }, 1 },
        { "transit's drawing options",
            [&] {
                CJBSTransitUIConfig& config = transit(6).GetUIConfig();
                config.SetShowLegend(!config.GetShowLegend());
            },
            1 },
        { "transit's products filter",
            [&] {
                CJBSProductsFilter& filter = transit(7).GetUIConfig().GetProductsFilter();
                filter.SetLocalProductPreferred(!filter.IsLocalProductPreferred());
            },
            1 },
        // In the project's cables, in its transit and in the module that carries it.
        { "cable's diameter", [&] { transit(9).GetCablesPipes().GetAt(0)->SetDiameter(17.25); }, 2 },
        // Cable K-12 of this mark runs through the project's cables and both first transits.
        { "mark renamed in the book", [&] { mark.SetName(QStringLiteral("МК-2")); }, 3 },
        { "module placed", [&] { firstModule(12).SetPosition(5, 15); }, 1 },
        { "module's cables",
            [&] { firstModule(13).RemoveCable(firstModule(13).GetCables().GetAt(0)); }, 1 },
        { "frame", [&] { transit(14).GetSealedFrame().SetSize(610, 330); }, 1 },
        { "installation", [&] { transit(15).GetInstallation().SetDepth(175); }, 1 },
        // A sleeve is written once it has a type.
        { "sleeve", [&] { transit(16).GetSealedSleeve().SetTypeId(CDatabaseId(4)); }, 1 },
        { "transit added",
            [&] { m_project->NewTransit()->SetName(QStringLiteral("Т-новый")); }, 1 },
        { "transit removed into the journal", [&] { m_project->RemoveTransit(&transit(20), true); }, 1 },
        // The transit without it, and the journal's sealed objects.
        { "module emptied and removed into the journal",
            [&] {
                CJBSSealedModule& module = firstModule(21);
                module.ClearCables();
                transit(21).RemoveSealedObject(&module, /*unplaceOnly=*/false);
            },
            2 },
        { "transits reordered",
            [&] { m_project->GetTransits().Place(&transit(3), &transit(30), nullptr); }, 0 },
        { "as a save leaves it",
            [&] {
                transit(25).SetId(CDatabaseId(90001));
                transit(26).SetModified(!transit(26).IsModified());
                m_journal.Clear();
            },
            2 },
    };
    QByteArray before = m_cache.take(*m_project, QDateTime()).text.joined();
    std::uint64_t version = 0;
    for (const auto& [edit, apply, piecesMade, firstSaveBegun] : edits) {
        apply();
        m_dump.SetFirstSaveBegun(firstSaveBegun);
        const StateDumpCache::Take take = m_cache.take(*m_project, firstSaveBegun);
        const QByteArray text = take.text.joined();
        EXPECT_EQ(text, wholeDump()) << edit;
        EXPECT_NE(text, before) << edit;
        EXPECT_EQ(take.piecesMade, piecesMade) << edit;
        EXPECT_NE(take.version, version) << edit;
        before = text;
        version = take.version;
    }
}

} // namespace
