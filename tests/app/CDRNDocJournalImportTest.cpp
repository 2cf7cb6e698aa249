/*
 * Runs the document's journal import from source rows to designed transits and checks the model,
 * the progress dialog and the import results left behind. A test generates a repeatable random
 * journal, makes it the document's import source and queues the answers to the dialogs before
 * starting, since the import call returns only once they have run. Meanwhile a timer looks at the
 * progress dialog on the event loop and lets the test react, for instance by clicking cancel at a
 * chosen bar position. Afterwards the tests judge the design mainly by which transits have a
 * defined sealed frame, also after clearing and designing again from the menus.
 */
#include "AutoDesignDialogDriver.h"
#include "DocumentFixture.h"
#include "GridCables.h"

#include "ui/dialogs/CCoolProgressDlg.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "catalogue/CCablesTypes.h"
#include "db/CDRNStorage.h"
#include "import/DRNXLSRecord.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitCablesPipes.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

using namespace AutoDesignDialogDriver;

// Names with capitals, lower case, digits, hyphens and blanks. None contains a comma, because the
// comma separates the transits of a route.
const QStringList transitNames { "ЩР-1", "КП-4", "Отсек 12", "ГРЩ", "шкаф А3", "Щ-9" };

/// Journal imports of a project window over the program's database with its built-in
/// catalogue: cables of diameters that modules of class "VA" take, routed over six transits,
/// built and then designed under the document's progress dialog.
class CDRNDocJournalImportTest : public DocumentFixture {
protected:
    // A fatal assertion that fails here makes gtest skip the test body, so the tests use the
    // document and the diameters without checking them again.
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        CDatabaseId classId;
        CDatabaseId material;
        // Fills classId, which the diameter lookup below needs.
        ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), frameClass, classId, material));
        CJBSProject& project = *document->GetProject();
        project.GetUIConfig().SetMassOperationType(7);
        project.GetUIConfig().SetTopVariationDiam(0);
        // The journal joins its routes with a comma and a blank, so the import also meets a blank
        // in front of a second transit name.
        project.GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
        diameters = GridCables::diameters(app->GetStorage(), classId);
        // The journal draws indexes from 0 to size() - 1; for an empty vector that unsigned
        // subtraction would wrap round to a huge upper bound.
        ASSERT_FALSE(diameters.empty());
    }

    /// A journal of `count` cables without mark, with a header row: journal id, diameter
    /// (written with a comma), the cable type (one of `cableTypes`, spelt now in capitals,
    /// now not; empty when there are none) and a route of one or two transits.
    PreviewRows journal(int count, unsigned seed) const
    {
        // Seeded by the caller, so one seed with the same diameters and types gives the same
        // journal on every run with the same standard library.
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> diameter(0, diameters.size() - 1);
        std::uniform_int_distribution<int> transit(0, static_cast<int>(transitNames.size()) - 1);
        // Without cable types size() - 1 is -1; it is lifted to 0 because a distribution's upper
        // bound must not lie below its lower one. The value is not drawn in that case.
        std::uniform_int_distribution<qsizetype> type(0, std::max<qsizetype>(cableTypes.size() - 1, 0));
        PreviewRows rows;
        const QStringList header { "№", "Ø", "", "", "Тип", "Маршрут" };
        // Row 0 is the header and rows 1 to count are cables, so the result has count + 1 entries,
        // keyed from 1.
        for (int r = 0; r <= count; ++r) {
            QStringList cells = header;
            if (r > 0) {
                QStringList route { transitNames[transit(random)] };
                // Every third cable gets a second transit. It is drawn independently, so it may
                // repeat the first.
                if (r % 3 == 0)
                    route.append(transitNames[transit(random)]);
                QString cableType = cableTypes.isEmpty() ? QString() : cableTypes.at(type(random));
                if (r % 5 == 0)
                    cableType = cableType.toUpper();
                // The running number keeps the journal ids distinct, which the cable counts in the
                // tests rely on, while the prefix cycles through 1 to 4. Cable 15 becomes "4Э-15",
                // has two transits in its route and its type in capitals; a diameter of 12.5 is
                // written "12,50".
                cells = { QStringLiteral("%1Э-%2").arg(r % 4 + 1).arg(r),
                          QString::number(diameters[diameter(random)], 'f', 2).replace('.', ','), QString(), QString(),
                          cableType, route.join(QStringLiteral(", ")) };
            }
            CPreviewString row;
            // Cells are numbered from 1, so the type at index 4 lands in column 5 and the route at
            // index 5 in column 6, the numbers importJournal passes on.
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
        // The type column is announced only when the journal names types; otherwise its number is
        // 0, as for the blank columns 3 and 4.
        const bool typed = !cableTypes.isEmpty();
        document->SetImportSource(rows, { 1, 2, 0, 0, typed ? 5 : 0, 6 },
                                  { QStringLiteral("Журнал Э-3"), true, /*fullReload=*/true, false, typed });
        // Handlers are queued in the order in which the dialogs appear, before the import opens
        // the first of them.
        dialogs.handleNext<CAutoDesign>([this](CAutoDesign& dialog) {
            ++designDialogs;
            if (!confirmDesign) {
                clickCancel(dialog);
                return;
            }
            designSolidWithClass(dialog, frameClass);
        });
        // Cancelling the auto-design dialog ends the import before the progress dialog runs, so a
        // handler for that one is queued only when the design is confirmed.
        if (confirmDesign)
            dialogs.handleNext<CCoolProgressDlg>([](CCoolProgressDlg& progress) { waitForProgressEnd(progress); });
        CCoolProgressDlg& dialog = document->GetProgressDlg();
        QTimer timer;
        // The slot captures locals and parameters by reference. That holds because the timer is
        // itself a local, and its destruction drops the connection before they go out of scope.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!dialog.isVisible())
                return;
            sawDialog = true;
            // The flag is sticky: one non-empty state text on any tick leaves it true, and the
            // document is not asked again.
            snapshotDuringRun = snapshotDuringRun || !document->TakeStateText().text.isEmpty();
            if (watch)
                watch(dialog);
        });
        // With an interval of 0 the timer fires each time the event loop has handled its pending
        // events, so it keeps ticking while the progress dialog runs.
        timer.start(0);
        return document->ImportCablesJournal();
    }

    // The widgets are found by object name and dereferenced at once, so these helpers depend on
    // the dialog keeping exactly these names.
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

    /// The design commands of the menus, answered as `importJournal` answers the import's:
    /// the project's «Выполнить автопроектирование...» under its progress dialog, the selected
    /// transit's, and the project's «Очистить результаты проектирования» confirmed.
    void designProjectFromMenu()
    {
        // Both handlers have to be waiting before the menu item is chosen, because the command
        // opens the dialogs. A failing ASSERT leaves only this helper, not the test that called
        // it.
        dialogs.handleNext<CAutoDesign>([this](CAutoDesign& dialog) { designSolidWithClass(dialog, frameClass); });
        dialogs.handleNext<CCoolProgressDlg>([](CCoolProgressDlg& progress) { waitForProgressEnd(progress); });
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), { QStringLiteral("Текущий проект"),
            QStringLiteral("Автопроектирование"), QStringLiteral("Выполнить автопроектирование...") }));
    }
    // Selects the transit's tree node first, since the command works on the current selection.
    // Unlike the project's design, it gets no handler for a progress dialog.
    void designTransitFromMenu(int index)
    {
        CProjectTreeView* tree = treeOf(document);
        CJBSTransit* transit = document->GetProject()->GetTransits().GetAt(index);
        tree->setCurrentItem(nodeIn(tree, ProjectTreeNodes::TransitNode, transit));
        ASSERT_EQ(tree->GetSelectedObject(), transit);
        dialogs.handleNext<CAutoDesign>([this](CAutoDesign& dialog) { designSolidWithClass(dialog, frameClass); });
        ASSERT_TRUE(UserActions::chooseMenuItem(
            *app->GetMainWnd(), { QStringLiteral("Текущий ввод"), QStringLiteral("Выполнить автопроектирование...") }));
    }
    void clearProjectFromMenu()
    {
        prompts.answerMessage(MessageService::Answer::Yes);
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), { QStringLiteral("Текущий проект"),
            QStringLiteral("Автопроектирование"), QStringLiteral("Очистить результаты проектирования") }));
    }

    /// What the design gave each transit: its frame, configuration and modules type, and
    /// where each module lies; empty for a transit without frame.
    static QStringList designs(const CJBSTransits& transits)
    {
        // An undesigned transit adds an empty string, so entry i always belongs to transit i.
        QStringList result;
        for (int i = 0; i < transits.GetCount(); ++i)
            result << designOf(*transits.GetAt(i));
        return result;
    }
    // Flattens a design into one string so that two designs can be compared for equality. Frame 5,
    // draft 2 and modules type 1 with component 12 at (30, 45.5) give "5 2 1 12@30,45.5". Modules
    // are listed in stored order, so another order counts as another design.
    static QString designOf(const CJBSTransit& transit)
    {
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        if (!frame.IsDefined())
            return {};
        QStringList parts { QString::number(frame.GetFrameId().GetValue()),
            QString::number(frame.GetDraftInfoId().GetValue()), QString::number(transit.GetModulesType()) };
        const CJBSSealedObjects& objects = transit.GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            double x = 0;
            double y = 0;
            objects.GetAt(i)->GetPosition(x, y);
            parts << QStringLiteral("%1@%2,%3").arg(objects.GetAt(i)->GetComponentId().GetValue()).arg(x).arg(y);
        }
        return parts.join(QLatin1Char(' '));
    }

    const QString frameClass = QStringLiteral("VA");
    ScriptedDialogs dialogs;
    CDRNDoc* document = nullptr;
    std::vector<double> diameters;
    /// The cable types a journal names; none by default.
    QStringList cableTypes;
    // Counts the auto-design dialogs answered for importJournal; those opened through the menu
    // helpers are not included.
    int designDialogs = 0;
    // Read while the import is prepared and again when the dialog appears, so it must be set
    // before importJournal is called.
    bool confirmDesign = true;
    bool sawDialog = false;
    bool snapshotDuringRun = false;
};

TEST_F(CDRNDocJournalImportTest, AJournalIsBuiltAndEveryTransitDesignedUnderTheProgressDialog)
{
    // Takes the bar's value only when it differs from the last one noted: 0, 0, 5, 5, 9 is kept as
    // 0, 5, 9. A step back would be noted as well and fail the sorting check below.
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
    // The header is not counted: 61 rows go in and 60 are loaded.
    EXPECT_EQ(project.GetImportRowsLoaded(), 60);
    EXPECT_EQ(designedTransits(), project.GetTransits().GetCount());
    // How many transits arise depends on which of the six names the seed draws, so only a lower
    // bound is checked.
    EXPECT_GE(project.GetTransits().GetCount(), 4);
    EXPECT_TRUE(document->IsModified());
    const ImportRowStates states = document->GetImportRowStates();
    // A single state holding all 60 rows means that no row ended up in any other state.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.at(ImportLoaded).size(), 60u);
}

TEST_F(CDRNDocJournalImportTest, CancellingTheAutoDesignDialogChangesNothing)
{
    // Makes the queued handler press cancel. The import then returns false, whereas a cancel in
    // the progress dialog, as in the next two tests, still lets it return true.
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
    // Gives the project contents that the cancelled second import has to leave in place, although
    // that one is a full reload.
    ASSERT_TRUE(importJournal(journal(20, 483)));
    const int cablesBefore = cables();
    const int transitsBefore = document->GetProject()->GetTransits().GetCount();

    bool clicked = false;
    ASSERT_TRUE(importJournal(journal(400, 484), [&](CCoolProgressDlg& dialog) {
        // The band from 10 to 39 puts the click inside the build, when some of the 400 rows have
        // been read but not all. Its upper limit also ignores a full bar that may still show from
        // the first import.
        if (!clicked && bar() >= 10 && bar() < 40) {
            clicked = true;
            cancelProgress(dialog);
        }
    }));
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(document->GetProgressDlg().isVisible());
    // Differs from the text expected after a complete run or a cancelled design, because here the
    // build itself was abandoned.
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
        // Above 50 the build is over and the transits are being designed; 100 is left out because
        // nothing would remain to cancel.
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
    // Transits are designed in list order, so the finished ones come first: with two designed,
    // transits 0 and 1 have a frame and the others have none.
    for (int i = 0; i < transits.GetCount(); ++i)
        EXPECT_EQ(transits.GetAt(i)->GetSealedFrame().IsDefined(), i < designed) << i;
    EXPECT_TRUE(document->IsModified());
}

TEST_F(CDRNDocJournalImportTest, CablesOfTypesThatDoNotGoTogetherAreDesignedByTheFirstRunAfterClearing)
{
    // The book's power and control types go together; fibre goes with neither.
    CCablesTypes book(app->GetStorage());
    ASSERT_TRUE(book.OpenAll());
    struct BookType {
        QString name;
        long colour;
        CDatabaseId id;
    } types[] = { { QStringLiteral("Силовой 0,4 кВ"), 0x0000FF, {} }, { QStringLiteral("Контрольный"), 0x00A5FF, {} },
        { QStringLiteral("ВОЛС"), 0xFF8000, {} } };
    // Goes by reference because the id that saving leaves in the entry is needed for the insert
    // below. The names must be in cableTypes before the journal is made, since they fill its type
    // column and make importJournal announce that column.
    for (BookType& type : types) {
        ASSERT_TRUE(book.SaveCableType(type.id, type.name, type.colour));
        cableTypes << type.name;
    }
    // The pair is stored once, control type first; the reverse order is not added.
    ASSERT_TRUE(app->GetStorage()->Execute(
        QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (%1, %2)")
            .arg(types[1].id.GetValue())
            .arg(types[0].id.GetValue())));
    ASSERT_TRUE(importJournal(journal(72, 486)));
    // Bound once and read again after each clearing and design run, so it has to keep referring to
    // the project's live collection.
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    // The last step designs the transit at index 2 alone, which needs at least three transits.
    ASSERT_GE(transits.GetCount(), 4);
    // Every transit mixes fibre with power or control cables.
    for (int i = 0; i < transits.GetCount(); ++i) {
        QSet<QString> names;
        const CJBSTransitCablesPipes& cables = transits.GetAt(i)->GetCablesPipes();
        for (int c = 0; c < cables.GetCount(); ++c) {
            const CJBSCablesType* type = cables.GetAt(c)->GetCablesType();
            // Every fifth row spells its type in capitals, so this also checks that such names
            // still find a type.
            ASSERT_TRUE(type) << cables.GetAt(c)->GetJournalId().toStdString();
            names << type->GetName();
        }
        ASSERT_TRUE(names.contains(QStringLiteral("ВОЛС")) && names.size() > 1) << i;
    }
    EXPECT_EQ(designedTransits(), transits.GetCount()) << "the import's design is a first run too";

    clearProjectFromMenu();
    ASSERT_EQ(designedTransits(), 0);
    designProjectFromMenu();
    EXPECT_EQ(designedTransits(), transits.GetCount());
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit& transit = *transits.GetAt(i);
        EXPECT_TRUE(transit.AreAllCablesInModules()) << i;
        EXPECT_EQ(transit.GetSealedObjects().CountUnplacedModules(), 0) << i;
    }
    // Kept as text, because the following commands change the transits themselves.
    const QStringList once = designs(transits);
    // A second run finds nothing left to design.
    designProjectFromMenu();
    EXPECT_EQ(designs(transits), once);

    // A transit designed alone after clearing gets the design the project's run gave it.
    clearProjectFromMenu();
    designTransitFromMenu(2);
    EXPECT_EQ(designedTransits(), 1);
    EXPECT_EQ(designOf(*transits.GetAt(2)), once.at(2));
}

} // namespace
