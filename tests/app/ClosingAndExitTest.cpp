#include "DocumentFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "fw/DeferredDelete.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/UserActions.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace {

using UserActions::chooseMenuItem;
using UserActions::clickToolBarButton;
using UserActions::menuBarTexts;

const QStringList closeProject{QStringLiteral("Текущий проект"), QStringLiteral("Закрыть")};
const QStringList newProject{QStringLiteral("Система"), QStringLiteral("Новый проект")};
const QStringList exitProgram{QStringLiteral("Система"), QStringLiteral("Выход")};

/// The menu bar while no project window is open.
const QStringList mainMenuTexts{QStringLiteral("Система"), QStringLiteral("Вид"), QStringLiteral("Справочники"),
                                QStringLiteral("Справка")};

/// Every value of the settings profile after an exit, section by section.
QStringList everyProfileKey()
{
    QStringList keys;
    for (const char* key :
         {"ActiveProjectUID", "AutoDesignFrameClass", "AutoDesignFrameSealClass", "AutoDesignSealSleeve",
          "AutoDesignSleeve", "Font", "FrameBorder", "IsFullNotesDrawing", "IsUnicodeUsedInDrawingTexts",
          "MassOperationType", "ShowCableIds", "ShowHiddenLines", "ShowLegend", "ShowProjectName", "ShowSpec",
          "ShowTransitName"})
        keys.append(QStringLiteral("Common/") + QLatin1String(key));
    for (const char* key :
         {"CfgCSVFieldsSeparator", "CfgCablesJournalMinSpace", "CfgCablesJournalUseCustomSeparators",
          "CfgFormatCablesJournal", "CfgScalePrecisionSeparator", "CfgTransitsInRouteSeparator", "ModulesEMCType",
          "TopVariationDiam"})
        keys.append(QStringLiteral("CablesJournal/") + QLatin1String(key));
    keys.sort();
    return keys;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

QString uidOf(const CDRNDoc* document)
{
    return document->GetProject()->GetUid();
}

/// The program run as a person runs it: commands come from clicks on the menus and the
/// toolbar of the main window.
class ClosingAndExitTest : public DocumentFixture {
protected:
    QMainWindow& mainWindow() const { return *app->GetMainWnd(); }

    /// Returns to the event loop, which deletes what the last command closed.
    static void returnToEventLoop() { fw::flushDeferredDeletes(); }

    /// A new project window opened from the menu; it becomes the active one.
    CDRNDoc* openNewProject()
    {
        const qsizetype before = documents().size();
        if (!chooseMenuItem(mainWindow(), newProject) || documents().size() != before + 1)
            return nullptr;
        return documents().back();
    }

    /// Adds transits named `names` to the project of `document`, as the project tree does.
    static void addTransits(CDRNDoc* document, const QStringList& names)
    {
        for (const QString& name : names)
            ASSERT_TRUE(document->RenameTransit(document->CreateNewTransit(), name));
    }

    /// The status-bar text of a project's root node.
    static QString projectStatusText(const CDRNDoc* document)
    {
        return StringTable::text(11786).arg(document->GetProject()->GetTransits().GetCount());
    }

    /// Exits from the menu as a person does, and checks that the program ended soundly: no
    /// question, the main window gone, every setting written and exactly the state files of
    /// `open` kept. The run is over afterwards.
    void exitAndExpectStateFilesOf(const QList<CDRNDoc*>& open)
    {
        QStringList uids;
        for (const CDRNDoc* document : open)
            uids.append(uidOf(document));
        const qsizetype questions = prompts.messages().size();
        ASSERT_TRUE(chooseMenuItem(mainWindow(), exitProgram));
        EXPECT_EQ(prompts.messages().size(), questions) << "nothing is asked at exit";
        EXPECT_FALSE(mainWindow().isVisible());
        EXPECT_TRUE(documents().isEmpty());
        quit(std::move(app));

        const QSettings profile(sandbox.path() + QStringLiteral("settings/user/Nerith/KVX.ini"), QSettings::IniFormat);
        EXPECT_EQ(sorted(profile.allKeys()), everyProfileKey());
        EXPECT_EQ(sorted(stateFiles()), sorted(uids));
    }
};

struct CloseCase {
    const char* name;
    bool modified;
    MessageService::Answer answer;
    bool closes;
    /// The name under which Yes stores the project; empty when nothing is stored.
    const char* storedAs;
};

class ClosingFromTheMenuTest : public ClosingAndExitTest, public testing::WithParamInterface<CloseCase> {};

} // namespace

TEST_P(ClosingFromTheMenuTest, AProjectClosesFromItsMenuAfterTheSaveQuestionAndTheOtherStaysActive)
{
    const CloseCase& c = GetParam();
    CDRNDoc* staying = onlyDocument();
    addTransits(staying, {QStringLiteral("Ввод 1-А"), QStringLiteral("Ввод 2-Б")});
    CDRNDoc* closing = openNewProject();
    ASSERT_TRUE(closing);
    EXPECT_EQ(app->GetActiveDocument(), closing);
    if (c.modified)
        addTransits(closing, {QStringLiteral("Переборка №7 (палуба 3)")});
    // Both were auto-saved while active.
    for (CDRNDoc* document : {staying, closing})
        document->WriteStateFile(stateFolder());
    ASSERT_EQ(stateFiles().size(), 2);
    if (c.modified)
        prompts.answerMessage(c.answer);
    if (*c.storedAs)
        answerSaveDialog(QString::fromUtf8(c.storedAs));

    ASSERT_TRUE(chooseMenuItem(mainWindow(), closeProject));
    returnToEventLoop();

    EXPECT_EQ(prompts.messages().size(), c.modified ? 1 : 0);
    if (!c.closes) {
        EXPECT_EQ(documents(), (QList<CDRNDoc*>{staying, closing}));
        EXPECT_EQ(app->GetActiveDocument(), closing);
        EXPECT_EQ(stateFiles().size(), 2);
        exitAndExpectStateFilesOf({staying, closing});
        return;
    }
    EXPECT_EQ(documents(), QList<CDRNDoc*>{staying});
    EXPECT_EQ(app->GetActiveDocument(), staying);
    EXPECT_EQ(stateFiles(), QStringList{uidOf(staying)}) << "the closed project's state file goes";
    EXPECT_TRUE(menuBarTexts(mainWindow()).contains(QStringLiteral("Текущий проект")));
    if (*c.storedAs) {
        EXPECT_EQ(storedProjects(QString::fromUtf8(c.storedAs)), 1);
    }
    exitAndExpectStateFilesOf({staying});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingFromTheMenuTest,
    testing::Values(CloseCase{"Unmodified", false, MessageService::Answer::Cancel, true, ""},
                    CloseCase{"No", true, MessageService::Answer::No, true, ""},
                    CloseCase{"Yes", true, MessageService::Answer::Yes, true, "Причал «Северный» — 2"},
                    CloseCase{"Cancel", true, MessageService::Answer::Cancel, false, ""}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(ClosingAndExitTest, AfterTheLastProjectTheMainMenuAndTheToolbarCreateProjects)
{
    onlyDocument()->WriteStateFile(stateFolder());

    ASSERT_TRUE(chooseMenuItem(mainWindow(), closeProject));
    returnToEventLoop();
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_EQ(app->GetActiveDocument(), nullptr);
    EXPECT_TRUE(stateFiles().isEmpty());
    EXPECT_EQ(menuBarTexts(mainWindow()), mainMenuTexts);
    auto& frame = static_cast<CMainFrame&>(mainWindow());
    EXPECT_EQ(frame.findChildren<QToolBar*>(), QList<QToolBar*>{frame.GetMainToolBar()})
        << "the page toolbars went with the project window";

    CDRNDoc* fromMenu = openNewProject();
    ASSERT_TRUE(fromMenu);
    EXPECT_EQ(fromMenu->GetTitle(), QStringLiteral("Новый проект"));
    EXPECT_TRUE(menuBarTexts(mainWindow()).contains(QStringLiteral("Текущий проект")));
    ASSERT_TRUE(clickToolBarButton(mainWindow(), fw::IdFileNew));
    ASSERT_EQ(documents().size(), 2);
    EXPECT_EQ(app->GetActiveDocument(), documents().back());
    exitAndExpectStateFilesOf(documents());
}

/// Exits with two projects open, the one whose state file the folder lists at this place
/// (first or last) being the active one.
class ExitingWithTwoProjectsTest : public ClosingAndExitTest, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(ActiveListed, ExitingWithTwoProjectsTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "First" : "Last");
                         });

TEST_P(ExitingWithTwoProjectsTest, KeepsBothForTheNextStartWithTheActiveOneMaximisedInFront)
{
    CDRNDoc* changed = onlyDocument();
    changed->RenameProject(QStringLiteral("Танкер «Волга», пр. 19614"));
    addTransits(changed, {QStringLiteral("Ввод К-12"), QStringLiteral("Ввод К-13"), QStringLiteral("Шкаф ГРЩ-1")});
    CDRNDoc* unchanged = openNewProject();
    ASSERT_TRUE(unchanged);
    const QString changedUid = uidOf(changed);
    // The next start opens the state files in the order the folder lists them; the active
    // project comes to the front whether its window opens first or last.
    for (CDRNDoc* document : {changed, unchanged})
        document->WriteStateFile(stateFolder());
    const QString activeUid = QDir(stateFolder()).entryList(QDir::Files, QDir::NoSort).at(GetParam());
    CChildFrame* activeFrame = app->FindFrameByProjectUid(activeUid);
    activeFrame->subWindow()->mdiArea()->setActiveSubWindow(activeFrame->subWindow());

    exitAndExpectStateFilesOf({changed, unchanged});
    EXPECT_EQ(QSettings(sandbox.path() + QStringLiteral("settings/user/Nerith/KVX.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("Common/ActiveProjectUID")),
              activeUid);

    restart();
    ASSERT_EQ(documents().size(), 2);
    CChildFrame* reopenedChanged = app->FindFrameByProjectUid(changedUid);
    CChildFrame* reopenedActive = app->FindFrameByProjectUid(activeUid);
    ASSERT_TRUE(reopenedChanged && reopenedActive);
    auto* changedDocument = static_cast<CDRNDoc*>(reopenedChanged->GetActiveDocument());
    EXPECT_TRUE(changedDocument->IsModified());
    EXPECT_EQ(changedDocument->GetTitle(), QStringLiteral("Танкер «Волга», пр. 19614"));
    EXPECT_TRUE(changedDocument->GetProject()->FindTransitByName(QStringLiteral("Шкаф ГРЩ-1")));
    auto* activeDocument = static_cast<CDRNDoc*>(reopenedActive->GetActiveDocument());
    EXPECT_EQ(app->GetActiveDocument(), activeDocument);
    EXPECT_EQ(static_cast<CMainFrame&>(mainWindow()).MDIGetActive(), reopenedActive);
    EXPECT_EQ(reopenedActive->subWindow()->mdiArea()->subWindowList(QMdiArea::StackingOrder).back(),
              reopenedActive->subWindow())
        << "in front";
    EXPECT_TRUE(reopenedActive->subWindow()->isMaximized());
    EXPECT_EQ(mainWindow().statusBar()->currentMessage(), projectStatusText(activeDocument));
    // Left in front, it is the one the start after the next exit brings to the front again.
    exitAndExpectStateFilesOf(documents());
    EXPECT_EQ(QSettings(sandbox.path() + QStringLiteral("settings/user/Nerith/KVX.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("Common/ActiveProjectUID")),
              activeUid);
}
