#include "AutoDesignDialogDriver.h"
#include "DocumentFixture.h"
#include "GridCables.h"

#include "ui/dialogs/CCoolProgressDlg.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "import/DRNXLSRecord.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "ui/dialogs/CAutoDesign.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using namespace AutoDesignDialogDriver;

const QStringList transitNames { "ЩР-1", "КП-4", "Отсек 12", "ГРЩ", "шкаф А3", "Щ-9" };

/// Journal imports of a project window over the program's database with its built-in
/// catalogue: cables of diameters that modules of class "VA" take, routed over six transits,
/// built and then designed under the document's progress dialog.
class CDRNDocJournalImportTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        CDatabaseId classId;
        CDatabaseId material;
        ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), frameClass, classId, material));
        CJBSProject& project = *document->GetProject();
        project.GetUIConfig().SetMassOperationType(7);
        project.GetUIConfig().SetTopVariationDiam(0);
        project.GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
        diameters = GridCables::diameters(app->GetStorage(), classId);
        ASSERT_FALSE(diameters.empty());
    }

    /// A journal of `count` cables without mark, with a header row: journal id, diameter
    /// (written with a comma) and a route of one or two transits.
    PreviewRows journal(int count, unsigned seed) const
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> diameter(0, diameters.size() - 1);
        std::uniform_int_distribution<int> transit(0, static_cast<int>(transitNames.size()) - 1);
        PreviewRows rows;
        const QStringList header { "№", "Ø", "", "", "", "Маршрут" };
        for (int r = 0; r <= count; ++r) {
            QStringList cells = header;
            if (r > 0) {
                QStringList route { transitNames[transit(random)] };
                if (r % 3 == 0)
                    route.append(transitNames[transit(random)]);
                cells = { QStringLiteral("%1Э-%2").arg(r % 4 + 1).arg(r),
                          QString::number(diameters[diameter(random)], 'f', 2).replace('.', ','), QString(), QString(),
                          QString(), route.join(QStringLiteral(", ")) };
            }
            CPreviewString row;
            for (int c = 0; c < cells.size(); ++c)
                row.SetAt(c + 1, cells[c]);
            rows.emplace(r + 1, row);
        }
        return rows;
    }

    /// Imports `rows` as a full reload of the file "Журнал Э-3": the auto-design dialog asked
    /// first is answered with class "VA" for both kinds of transit and solid filling (OK), or
    /// cancelled; the import then runs under the progress dialog, which `watch` sees at every
    /// turn of the event loop.
    bool importJournal(const PreviewRows& rows, const std::function<void(CCoolProgressDlg&)>& watch = {})
    {
        document->SetImportSource(rows, { 1, 2, 0, 0, 0, 6 },
                                  { QStringLiteral("Журнал Э-3"), true, /*fullReload=*/true, false, false });
        dialogs.handleNext<CAutoDesign>([this](CAutoDesign& dialog) {
            ++designDialogs;
            if (!confirmDesign) {
                clickCancel(dialog);
                return;
            }
            designSolidWithClass(dialog, frameClass);
        });
        if (confirmDesign)
            dialogs.handleNext<CCoolProgressDlg>([](CCoolProgressDlg& progress) { waitForProgressEnd(progress); });
        CCoolProgressDlg& dialog = document->GetProgressDlg();
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!dialog.isVisible())
                return;
            sawDialog = true;
            snapshotDuringRun = snapshotDuringRun || !document->TakeStateSnapshot().isEmpty();
            if (watch)
                watch(dialog);
        });
        timer.start(0);
        return document->ImportCablesJournal();
    }

    int bar() const { return document->GetProgressDlg().findChild<QProgressBar*>(QStringLiteral("14085"))->value(); }
    QString status() const { return document->GetProgressDlg().findChild<QLabel*>(QStringLiteral("40049"))->text(); }
    static void cancelProgress(CCoolProgressDlg& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("2"))->click(); }

    int designedTransits() const
    {
        const CJBSTransits& transits = document->GetProject()->GetTransits();
        int designed = 0;
        for (int i = 0; i < transits.GetCount(); ++i)
            designed += transits.GetAt(i)->GetSealedFrame().IsDefined() ? 1 : 0;
        return designed;
    }

    int cables() const
    {
        const CJBSProjectCablesPipes& all = document->GetProject()->GetCablesPipes();
        return static_cast<int>(std::distance(all.Begin(), all.End()));
    }

    const QString frameClass = QStringLiteral("VA");
    ScriptedDialogs dialogs;
    CDRNDoc* document = nullptr;
    std::vector<double> diameters;
    int designDialogs = 0;
    bool confirmDesign = true;
    bool sawDialog = false;
    bool snapshotDuringRun = false;
};

TEST_F(CDRNDocJournalImportTest, AJournalIsBuiltAndEveryTransitDesignedUnderTheProgressDialog)
{
    std::vector<int> positions;
    ASSERT_TRUE(importJournal(journal(60, 481), [&](CCoolProgressDlg&) {
        if (positions.empty() || positions.back() != bar())
            positions.push_back(bar());
    }));

    EXPECT_EQ(designDialogs, 1);
    EXPECT_EQ(dialogs.runs(), 2) << "the auto-design dialog, then the progress dialog";
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(snapshotDuringRun) << "the auto-save must not read the model during the import";
    CCoolProgressDlg& dialog = document->GetProgressDlg();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), StringTable::text(40124));
    EXPECT_EQ(status(), StringTable::text(40126));
    EXPECT_EQ(bar(), 100);
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_TRUE(app->IsWorkerFinished());

    CJBSProject& project = *document->GetProject();
    EXPECT_EQ(project.GetName(), QStringLiteral("Журнал Э-3"));
    EXPECT_EQ(cables(), 60);
    EXPECT_EQ(project.GetImportRowsLoaded(), 60);
    EXPECT_EQ(designedTransits(), project.GetTransits().GetCount());
    EXPECT_GE(project.GetTransits().GetCount(), 4);
    EXPECT_TRUE(document->IsModified());
    const ImportRowStates states = document->GetImportRowStates();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.at(ImportLoaded).size(), 60u);
}

TEST_F(CDRNDocJournalImportTest, CancellingTheAutoDesignDialogChangesNothing)
{
    confirmDesign = false;
    EXPECT_FALSE(importJournal(journal(12, 482)));
    EXPECT_EQ(designDialogs, 1);
    EXPECT_FALSE(sawDialog);
    EXPECT_EQ(cables(), 0);
    EXPECT_EQ(document->GetProject()->GetTransits().GetCount(), 0);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CDRNDocJournalImportTest, CancelDuringTheBuildLeavesCablesAndTransitsUntouched)
{
    ASSERT_TRUE(importJournal(journal(20, 483)));
    const int cablesBefore = cables();
    const int transitsBefore = document->GetProject()->GetTransits().GetCount();

    bool clicked = false;
    ASSERT_TRUE(importJournal(journal(400, 484), [&](CCoolProgressDlg& dialog) {
        if (!clicked && bar() >= 10 && bar() < 40) {
            clicked = true;
            cancelProgress(dialog);
        }
    }));
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    EXPECT_EQ(status(), StringTable::text(40125));
    EXPECT_EQ(cables(), cablesBefore);
    EXPECT_EQ(document->GetProject()->GetTransits().GetCount(), transitsBefore);
    EXPECT_GT(document->GetProject()->GetImportRowsRead(), 0);
    EXPECT_LT(document->GetProject()->GetImportRowsRead(), 400);
    EXPECT_TRUE(app->IsWorkerFinished());
}

TEST_F(CDRNDocJournalImportTest, CancelDuringTheAutoDesignKeepsTheTransitsDesignedSoFar)
{
    bool clicked = false;
    ASSERT_TRUE(importJournal(journal(90, 485), [&](CCoolProgressDlg& dialog) {
        if (!clicked && bar() > 50 && bar() < 100) {
            clicked = true;
            cancelProgress(dialog);
        }
    }));
    ASSERT_TRUE(clicked);
    EXPECT_EQ(status(), StringTable::text(40126));
    EXPECT_EQ(cables(), 90) << "the build was complete";
    const int designed = designedTransits();
    EXPECT_GE(designed, 1);
    EXPECT_LT(designed, document->GetProject()->GetTransits().GetCount());
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        EXPECT_EQ(transits.GetAt(i)->GetSealedFrame().IsDefined(), i < designed) << i;
    EXPECT_TRUE(document->IsModified());
}

} // namespace
