/*
 * Runs the open, delete, export and save project dialogs against a small stored database and
 * checks their lists, prompts, results and writes. The fixture fills the database, installs a main
 * window that can show one project, and offers helpers that find rows by visible name, select them
 * and rename in place. A test builds a dialog, shows it, sets the selection or name field, and
 * then triggers the action by handler, key or mouse. Answers to expected message boxes are handed
 * to m_prompts beforehand, since the boxes come up inside the action. Results are read from both
 * the widgets and the database.
 */
#include "ui/dialogs/CDeleteProjectDlg.h"
#include "ui/dialogs/CExportProjectsDlg.h"
#include "ui/dialogs/COpenProjectDlg.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/dialogs/ProjectWindowFinder.h"

#include "FakeTransitMapper.h"
#include "PersistenceFixture.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CWinApp.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSProject_Serializator.h"
#include "platform/StringTable.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

/// A main window with one project window, showing `project` (its in-memory name may differ
/// from the stored one).
class OneProjectWindow : public fw::CFrameWnd, public ProjectWindowFinder {
public:
    fw::CMDIChildWnd* FindChildByProjectId(const CDatabaseId& id) override
    {
        // With no project shown the lookup finds nothing, so the dialogs treat the stored projects
        // as closed.
        return project && project->GetId().IsEqual(id) ? &child : nullptr;
    }
    // Matches the name in memory regardless of case. After showProject(2, "Beta (изм.)") a lookup
    // of "Beta" finds nothing here, although that name is still stored.
    fw::CMDIChildWnd* FindChildByProjectName(const QString& name) override
    {
        return project && project->GetName().compare(name, Qt::CaseInsensitive) == 0 ? &child
                                                                                     : nullptr;
    }
    CJBSProject* GetProjectOf(fw::CMDIChildWnd* frame) override
    {
        // A frame other than the one child gives null, and so does the child itself while no
        // project is set.
        return frame == &child ? project : nullptr;
    }

    // Not owned: it points at the fixture's openProject and is set by showProject.
    CJBSProject* project = nullptr;
    fw::CMDIChildWnd child;
};

/// Stored projects 1 "Alpha", 2 "Beta" (modified last), 3 "Gamma" (created last), a main
/// window that can show one of them, and the dialogs over the fixture's database.
class ProjectsDlgTest : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        // setPath affects QSettings objects created later, so it has to come before a dialog is
        // built. It keeps user settings in the temporary folder, and holds for the whole process
        // rather than for this fixture alone.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        addProjectRow(1, QStringLiteral("Alpha"));
        addProjectRow(2, QStringLiteral("Beta"));
        addProjectRow(3, QStringLiteral("Gamma"));
        addTransitRow(10, 1, QStringLiteral("T1"));
        // The two dates make the sort columns tell projects apart: by modification Beta is the
        // newest, by creation Gamma is. Dates left alone tie, which the sorting tests use to check
        // that ties keep their order.
        run({ QStringLiteral(
                  "update Project set ModifiedDate = '2024-06-01 10:00:00' where ProjectId = 2"),
            QStringLiteral(
                "update Project set CreateDate = '2024-03-01 10:00:00' where ProjectId = 3") });
        // The raw pointer is taken before the move, because the application owns the window
        // afterwards. It stays usable as long as app keeps that main window.
        auto frame = std::make_unique<OneProjectWindow>();
        windows = frame.get();
        app.SetMainWnd(std::move(frame));
    }

    /// Shows `dialog` without blocking, as its modal run would.
    template <class Dialog> Dialog& show(std::unique_ptr<Dialog>& dialog)
    {
        dialog->Create();
        // Keyboard focus belongs to the active window, so without this step the focus checks and
        // typed keys would depend on the desktop.
        QApplication::setActiveWindow(dialog.get());
        return *dialog;
    }
    std::unique_ptr<CProjectsDlg> openDialog()
    {
        return std::make_unique<COpenProjectDlg>(&m_db, transits, defaults);
    }
    /// Shows project `id` in the main window's project window, under the name `name`.
    void showProject(long id, const QString& name)
    {
        // Call this before the dialog is shown when the list should present the project as open. A
        // second call destroys the earlier project and points the window at the new one. The
        // stored row is not touched, so the name in memory can differ from it.
        openProject = std::make_unique<CJBSProject>(defaults);
        openProject->SetId(CDatabaseId(id));
        openProject->SetName(name);
        windows->project = openProject.get();
    }

    static QStringList names(const CProjectsDlg& dialog)
    {
        // Names are in column 1; the result follows the current display order, which is what the
        // sorting tests compare.
        QStringList shown;
        for (int index = 0; index < dialog.list()->topLevelItemCount(); ++index)
            shown << dialog.list()->topLevelItem(index)->text(1);
        return shown;
    }
    static QTreeWidgetItem* row(const CProjectsDlg& dialog, const QString& name)
    {
        // The match is exact and includes case, so after a rename from "Delta" to "delta" the old
        // spelling no longer finds the row. Returns null when no row matches, and the first one
        // when several do.
        const auto found = dialog.list()->findItems(name, Qt::MatchExactly, 1);
        return found.isEmpty() ? nullptr : found.front();
    }
    static void select(CProjectsDlg& dialog, const QStringList& rows)
    {
        // Starting from a cleared selection makes the result exactly the given rows; an empty list
        // leaves nothing selected. Each name must be present as currently shown, because the row
        // is used without a null check.
        dialog.list()->clearSelection();
        for (const QString& name : rows)
            row(dialog, name)->setSelected(true);
    }
    /// Renames the first selected project in place, as typed and confirmed with Enter.
    static void rename(CProjectsDlg& dialog, const QString& name)
    {
        dialog.OnRenameProject();
        // The in-place editor is a line edit below the list in the widget tree, so it can be found
        // as a child. A failed assertion leaves just this helper and the calling test goes on,
        // hence the checks on the stored name after a call.
        auto* editor = dialog.list()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over, and goes, once control is back in the event loop.
        QCoreApplication::processEvents();
        // processEvents does not carry out deferred deletions, so they are flushed by hand. A
        // leftover editor could otherwise be the one found by the next rename.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString storedName(long id)
    {
        return text(QStringLiteral("select ProjectName from Project where ProjectId = %1").arg(id),
            QStringLiteral("ProjectName"));
    }

    // Members are destroyed in reverse order: the shown project goes first, and the settings
    // folder outlasts the application object.
    QTemporaryDir settings;
    fw::CWinApp app { QStringLiteral("KVX") };
    OneProjectWindow* windows = nullptr;
    CJBSTransitUIConfig defaults;
    FakeTransitMapper transits { &m_db };
    std::unique_ptr<CJBSProject> openProject;
};

// The first check covers the order on opening: by modification date, so Gamma's later creation
// date does not lift it. The table then sorts by a column and direction packed into one number.
TEST_F(ProjectsDlgTest, ListsTheStoredProjectsNewestFirstAndOpenOnesUnderTheirNameInMemory)
{
    showProject(3, QStringLiteral("Gamma unsaved"));
    auto dialog = openDialog();
    show(dialog);
    EXPECT_EQ(dialog->windowTitle(), StringTable::text(13018));
    EXPECT_EQ(names(*dialog),
        (QStringList {
            QStringLiteral("Beta"), QStringLiteral("Alpha"), QStringLiteral("Gamma unsaved") }));
    EXPECT_TRUE(CProjectsDlg::recordOf(row(*dialog, QStringLiteral("Gamma unsaved")))->open);
    // Column 3 holds the modification date as day, month, two-digit year and time: 2024-06-01
    // 10:00:00 becomes 01.06.24 10:00.
    EXPECT_EQ(row(*dialog, QStringLiteral("Beta"))->text(3), QStringLiteral("01.06.24 10:00"));

    struct Case {
        int column;
        // For names 1 is ascending and 0 descending. For the dates 1 puts the newest first, and
        // for column 0 it puts the open project first.
        int direction;
        QStringList order;
    };
    const Case cases[] = {
        { 1, 1, { "Alpha", "Beta", "Gamma unsaved" } },
        { 1, 0, { "Gamma unsaved", "Beta", "Alpha" } },
        { 2, 1, { "Gamma unsaved", "Alpha", "Beta" } },
        { 0, 1, { "Gamma unsaved", "Alpha", "Beta" } },
        { 0, 0, { "Alpha", "Beta", "Gamma unsaved" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " direction " << c.direction);
        // Sorting by name ascending first, (1 << 8) | 1 = 257, gives each case the same start.
        // Rows equal in the tested column keep that order: with column 0 and direction 0 the
        // closed Alpha and Beta stay in name order ahead of the open Gamma.
        dialog->list()->SortItems((1 << 8) | 1);
        dialog->list()->SortItems((c.column << 8) | c.direction);
        EXPECT_EQ(names(*dialog), c.order);
    }
}

TEST_F(ProjectsDlgTest, HeaderClicksSortTheStoredProjectsAndMoveTheArrow)
{
    addProjectRow(4, QStringLiteral("южный ввод"));
    addProjectRow(5, QStringLiteral("Щит 2"));
    // Both new projects get the same date, older than the others', so they form a tied pair at one
    // end of the date order.
    run({ QStringLiteral(
        "update Project set ModifiedDate = '2023-11-30 08:15:00' where ProjectId in (4, 5)") });
    auto dialog = openDialog();
    show(dialog);
    CColorList* list = dialog->list();
    QHeaderView* header = list->header();
    // Collects the header image of the four columns. In the expected values -2 stands for a column
    // without an arrow, while 0 and 1 equal the sort direction in force.
    const auto arrows = [&] {
        QList<int> images;
        for (int column = 0; column < 4; ++column)
            images << list->GetHeaderImage(column);
        return images;
    };
    // The dialog opens sorted by modification date, newest first, so the arrow starts on column 3.
    EXPECT_EQ(arrows(), (QList<int> { -2, -2, -2, 1 }));

    // Each click: the column, the order shown after it and the header arrows.
    const struct {
        int column;
        QStringList order;
        // A click on a newly chosen column sorts with direction 0 and a repeated click flips it.
        // Ties keep the previous order: the second click on column 3 moves Beta to the front, yet
        // Gamma stays before Alpha and "южный ввод" before "Щит 2", as the name sort had left
        // them.
        QList<int> arrows;
    } clicks[] = {
        { 1, { "южный ввод", "Щит 2", "Gamma", "Beta", "Alpha" }, { -2, 0, -2, -2 } },
        { 1, { "Alpha", "Beta", "Gamma", "Щит 2", "южный ввод" }, { -2, 1, -2, -2 } },
        { 1, { "южный ввод", "Щит 2", "Gamma", "Beta", "Alpha" }, { -2, 0, -2, -2 } },
        { 3, { "южный ввод", "Щит 2", "Gamma", "Alpha", "Beta" }, { -2, -2, -2, 0 } },
        { 3, { "Beta", "Gamma", "Alpha", "южный ввод", "Щит 2" }, { -2, -2, -2, 1 } },
    };
    for (const auto& click : clicks) {
        // The middle of the section avoids the edges, where a press would start resizing the
        // column. The click goes to the viewport because that is the widget that receives the
        // header's mouse events.
        const int x = header->sectionViewportPosition(click.column) + header->sectionSize(click.column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        EXPECT_EQ(names(*dialog), click.order) << "column " << click.column;
        EXPECT_EQ(arrows(), click.arrows) << "column " << click.column;
    }
    saveUiSnapshot(dialog.get(), QStringLiteral("project-list-dialog"));
}

// The cases run in sequence on project 1 in a single dialog, so each starts from the name the
// previous one left. Taken names are compared without regard to case, but the project's own name
// does not count as taken.
TEST_F(ProjectsDlgTest, RenamesInPlaceUnlessTheNameIsTakenOrTheDatabaseRefusesIt)
{
    showProject(3, QStringLiteral("Gamma"));
    auto dialog = openDialog();
    show(dialog);

    select(*dialog, { QStringLiteral("Alpha") });
    rename(*dialog, QStringLiteral("Delta"));
    EXPECT_EQ(storedName(1), QStringLiteral("Delta"));
    EXPECT_TRUE(row(*dialog, QStringLiteral("Delta")));

    struct Case {
        const char* name;
        const char* why;
        /// The name stored and shown afterwards.
        const char* after;
        // Zero means that no message may appear.
        int message;
        Icon icon;
    };
    const Case cases[] = {
        { "delta", "its own name in other letters", "delta", 0, Icon::None },
        { "BETA", "a closed project's name", "delta", 11800, Icon::Stop },
        { "GAMMA", "an open project's name", "delta", 11803, Icon::Information },
        { "Zeta", "the database refuses it", "delta", 11805, Icon::Exclamation },
    };
    // The condition is limited to the new name Zeta, so the successful rename to "delta" in the
    // same loop still reaches the database.
    failWritesTo(QStringLiteral("Project"), QStringLiteral("new.ProjectName = 'Zeta'"));
    QString current = QStringLiteral("Delta");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The messages pile up over the loop, so the count before the rename shows whether this
        // case added one.
        const qsizetype shown = m_prompts.messages().size();
        select(*dialog, { current });
        if (c.message != 0)
            m_prompts.answerMessage(Answer::Ok);
        rename(*dialog, QString::fromLatin1(c.name));
        current = QString::fromLatin1(c.after);
        EXPECT_EQ(storedName(1), current);
        // Stops here if the row is gone, because the next round selects it by this name and would
        // use a null row.
        ASSERT_TRUE(row(*dialog, current));
        ASSERT_EQ(m_prompts.messages().size(), shown + (c.message != 0 ? 1 : 0));
        if (c.message != 0) {
            EXPECT_EQ(m_prompts.messages().last().text, StringTable::text(c.message));
            EXPECT_EQ(m_prompts.messages().last().icon, c.icon);
        }
    }

    // A project shown in a window cannot be renamed or copied.
    select(*dialog, { QStringLiteral("Gamma") });
    const std::unique_ptr<QMenu> popup = dialog->CreateListPopup();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->actions().size(), 3);
    EXPECT_FALSE(popup->actions().at(0)->isEnabled());
    EXPECT_FALSE(popup->actions().at(1)->isEnabled());
    EXPECT_TRUE(popup->actions().at(2)->isEnabled());
    dialog->OnRenameProject();
    // A hidden editor is accepted as well as none; what matters is that no editor is open for
    // typing.
    EXPECT_FALSE(dialog->list()->findChild<QLineEdit*>()
        && dialog->list()->findChild<QLineEdit*>()->isVisible());
    EXPECT_EQ(storedName(3), QStringLiteral("Gamma"));
}

TEST_F(ProjectsDlgTest, CopiesAProjectWithItsTransitsUnderANewName)
{
    auto dialog = openDialog();
    show(dialog);
    select(*dialog, { QStringLiteral("Alpha") });
    dialog->OnCopyProject();

    // The message text is a pattern into which the source name is put, so the expected name
    // follows the string table.
    const QString copyName = StringTable::text(11798).arg(QStringLiteral("Alpha"));
    const CDatabaseId copyId = dialog->GetCopyId();
    ASSERT_TRUE(copyId.IsValid());
    EXPECT_EQ(names(*dialog).front(), copyName);
    EXPECT_TRUE(dialog->list()->topLevelItem(0)->isSelected());
    EXPECT_EQ(storedName(copyId.GetValue()), copyName);
    // Three projects were stored, so the copy makes four. The transit must be duplicated rather
    // than moved: one row belongs to the copy and one still to project 1.
    EXPECT_EQ(count(QStringLiteral("Project")), 4);
    EXPECT_EQ(
        count(QStringLiteral("Transit"), QStringLiteral("ProjectId = %1").arg(copyId.GetValue())),
        1);
    EXPECT_EQ(count(QStringLiteral("Transit"), QStringLiteral("ProjectId = 1")), 1);

    // A copy whose name would be too long is refused before the database is touched.
    addProjectRow(100, QString(48, QLatin1Char('x')));
    auto again = openDialog();
    show(again);
    // The stored name fits with its 48 characters; it is the text added by the copy pattern that
    // makes the new name too long.
    select(*again, { QString(48, QLatin1Char('x')) });
    m_prompts.answerMessage(Answer::Ok);
    again->OnCopyProject();
    EXPECT_EQ(m_prompts.messages().last().text, StringTable::text(11799));
    // Four projects after the first copy plus the long-named one make five, so the refused copy
    // added nothing.
    EXPECT_EQ(count(QStringLiteral("Project")), 5);
}

TEST_F(ProjectsDlgTest, DeletesClosedProjectsAndKeepsTheOpenOne)
{
    showProject(2, QStringLiteral("Beta"));
    auto dialog = openDialog();
    show(dialog);

    // Deleting the last row with the Delete key asks and selects the new last row.
    dialog->list()->SortItems((1 << 8) | 1);
    select(*dialog, { QStringLiteral("Gamma") });
    m_prompts.answerMessage(Answer::Yes);
    dialog->list()->setFocus();
    QTest::keyClick(dialog->list(), Qt::Key_Delete);
    // Lets events posted by the key press run before the list and the database are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(
        m_prompts.messages().last().text, StringTable::text(13118).arg(QStringLiteral("Gamma")));
    EXPECT_EQ(count(QStringLiteral("Project"), QStringLiteral("ProjectId = 3")), 0);
    EXPECT_EQ(names(*dialog), (QStringList { QStringLiteral("Alpha"), QStringLiteral("Beta") }));
    EXPECT_TRUE(row(*dialog, QStringLiteral("Beta"))->isSelected());

    // The open project stays, with the reason.
    m_prompts.answerMessage(Answer::Ok);
    // Works on Beta, which the previous deletion left selected; no new selection is made here.
    dialog->OnDeleteProject();
    EXPECT_EQ(
        m_prompts.messages().last().text, StringTable::text(13119).arg(QStringLiteral("Beta")));
    EXPECT_EQ(count(QStringLiteral("Project"), QStringLiteral("ProjectId = 2")), 1);
}

TEST_F(ProjectsDlgTest, TheDeleteDialogDeletesEverySelectedProjectThatIsNotOpen)
{
    showProject(2, QStringLiteral("Beta"));
    // Held as the base type, because select and the other helpers work on CProjectsDlg.
    auto dialog = std::unique_ptr<CProjectsDlg>(
        std::make_unique<CDeleteProjectDlg>(&m_db, transits, defaults));
    show(dialog);
    select(*dialog, { QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma") });
    // Two boxes are expected: Yes confirms the deletion, and Ok closes the notice that the open
    // Beta is kept.
    m_prompts.answerMessage(Answer::Yes);
    m_prompts.answerMessage(Answer::Ok);
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), fw::IdOk);
    EXPECT_EQ(names(*dialog), QStringList { QStringLiteral("Beta") });
    EXPECT_EQ(count(QStringLiteral("Project")), 1);
    // The only stored transit belonged to Alpha and must go with it.
    EXPECT_EQ(count(QStringLiteral("Transit")), 0);
}

TEST_F(ProjectsDlgTest, OkRefusesWhatCannotBeDoneAndKeepsTheDialogOpen)
{
    struct Case {
        const char* what;
        // A factory rather than a finished dialog, so that set-up inside a case, such as showing
        // project 2, takes effect only when that case runs.
        std::function<std::unique_ptr<CProjectsDlg>()> make;
        QStringList selected;
        // A null string means that nothing is typed, which the loop tells apart from text made of
        // blanks.
        QString typed;
        int message;
    };
    const QString blockingFile = settings.filePath(QStringLiteral("file"));
    // Opening for writing creates an ordinary file, and the temporary QFile closes it at the end
    // of the statement. A path below a file cannot become a folder, which forces the export to
    // fail.
    QFile(blockingFile).open(QIODevice::WriteOnly);
    const Case cases[] = {
        { "open without a choice", [this] { return openDialog(); }, {}, {}, 13010 },
        { "export without a choice",
            [this] { return std::make_unique<CExportProjectsDlg>(&m_db, transits, defaults); }, {},
            {}, 13010 },
        { "export into a folder that cannot be made",
            [this] { return std::make_unique<CExportProjectsDlg>(&m_db, transits, defaults); },
            { QStringLiteral("Alpha") }, blockingFile + QStringLiteral("/sub"), 11821 },
        { "save without a name",
            [this] {
                return std::make_unique<CSaveProjectDlg>(
                    &m_db, transits, defaults, QString(), CDatabaseId(1));
            },
            {}, QString(), 11817 },
        { "save under a name of blanks",
            [this] {
                return std::make_unique<CSaveProjectDlg>(
                    &m_db, transits, defaults, QString(), CDatabaseId(1));
            },
            {}, QStringLiteral("  \t "), 11817 },
        { "save under another project's name",
            [this] {
                return std::make_unique<CSaveProjectDlg>(
                    &m_db, transits, defaults, QString(), CDatabaseId(1));
            },
            {}, QStringLiteral("beta"), 11800 },
        { "save a new project under a stored name",
            [this] {
                // An id without a value stands for a project not stored yet, so even a name
                // differing just in case, "ALPHA", clashes with project 1.
                return std::make_unique<CSaveProjectDlg>(
                    &m_db, transits, defaults, QString(), CDatabaseId());
            },
            {}, QStringLiteral("ALPHA"), 11800 },
        // Saved as a new project, the project would share the name with its stored self.
        { "save a project as a new one under its own stored name",
            [this] {
                return std::make_unique<CSaveProjectDlg>(
                    &m_db, transits, defaults, QStringLiteral("Alpha"), CDatabaseId(1));
            },
            {}, QStringLiteral("  Alpha "), 11800 },
        // The window shows another name; the stored one is taken all the same.
        { "save under the stored name of a project shown under another",
            [this] {
                showProject(2, QStringLiteral("Beta (изм.)"));
                return std::make_unique<CSaveProjectDlg>(
                    &m_db, transits, defaults, QString(), CDatabaseId());
            },
            {}, QStringLiteral("Beta"), 11800 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = c.make();
        show(dialog);
        select(*dialog, c.selected);
        // Open dialogs may have no name field, hence the null checks. A typed null with message
        // 11817 is the missing name, so the field is cleared; in the remaining cases without typed
        // text it keeps its initial content.
        if (dialog->nameEdit() && !c.typed.isNull())
            dialog->nameEdit()->setText(c.typed);
        else if (dialog->nameEdit() && c.message == 11817)
            dialog->nameEdit()->clear();
        m_prompts.answerMessage(Answer::Ok);
        // As a person ends it: Enter in the dialog.
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        // The result is still 0 and the dialog still visible, so the refused OK has not ended it.
        EXPECT_EQ(dialog->result(), 0);
        ASSERT_FALSE(m_prompts.messages().isEmpty());
        EXPECT_EQ(m_prompts.messages().last().text, StringTable::text(c.message));
        // These two refusals concern the selection or the folder, so there is no project name to
        // correct.
        if (c.message == 13010 || c.message == 11821)
            continue;
        // The refused name stays to be corrected, and what is typed next replaces it.
        EXPECT_EQ(dialog->nameEdit()->text(), c.typed);
        QWidget* focused = dialog->focusWidget();
        ASSERT_EQ(focused, dialog->nameEdit());
        // Typing without clearing first gives exactly the new text only if the refused name was
        // left selected.
        UserActions::typeText(focused, QStringLiteral("Омега"));
        EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Омега"));
    }
}

// A click on a row proposes its name; blanks typed around a name or a new name in the list
// are left out of what is stored.
TEST_F(ProjectsDlgTest, AClickedRowProposesItsNameAndNamesAreStoredWithoutBlanksAround)
{
    auto save = std::unique_ptr<CProjectsDlg>(std::make_unique<CSaveProjectDlg>(
        &m_db, transits, defaults, QStringLiteral("Судно А"), CDatabaseId()));
    show(save);
    QTreeWidget* list = save->list();
    // Gamma comes first so that both clicks change the field: from the proposed "Судно А" to
    // Gamma, then to Alpha.
    for (const QString& name : { QStringLiteral("Gamma"), QStringLiteral("Alpha") }) {
        const QRect at = list->visualItemRect(row(*save, name));
        // Item rectangles are in viewport coordinates, so the click goes to the viewport; 40
        // pixels from the left edge lands inside the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(at.left() + 40, at.center().y()));
        EXPECT_TRUE(row(*save, name)->isSelected());
        EXPECT_EQ(save->nameEdit()->text(), name);
    }

    select(*save, { QStringLiteral("Gamma") });
    rename(*save, QStringLiteral("   Gamma 2  "));
    EXPECT_EQ(storedName(3), QStringLiteral("Gamma 2"));
    EXPECT_EQ(row(*save, QStringLiteral("Gamma 2"))->text(1), QStringLiteral("Gamma 2"));
    // The renamed row is the selected one, so its trimmed new name also reaches the name field.
    EXPECT_EQ(save->nameEdit()->text(), QStringLiteral("Gamma 2"));

    save->nameEdit()->setText(QStringLiteral("     Судно А  "));
    QTest::keyClick(save.get(), Qt::Key_Return);
    EXPECT_EQ(save->result(), fw::IdOk);
    // Blanks are removed at both ends while the one inside the name stays.
    EXPECT_EQ(save->GetChosenName(), QStringLiteral("Судно А"));
    EXPECT_TRUE(m_prompts.messages().isEmpty());
}

TEST_F(ProjectsDlgTest, OkGivesTheChoiceOfEachMode)
{
    // Open: the chosen projects by record id.
    auto open = openDialog();
    show(open);
    select(*open, { QStringLiteral("Gamma"), QStringLiteral("Alpha") });
    open->OnOK();
    EXPECT_EQ(open->result(), fw::IdOk);
    const ProjectSelection chosen = open->GetSelectedProjects();
    ASSERT_EQ(chosen.size(), 2u);
    // The selection is ordered by record id, not by the order of choosing: Alpha, id 1, comes
    // before Gamma, id 3, although Gamma was named first.
    EXPECT_EQ(chosen.begin()->second, QStringLiteral("Alpha"));
    EXPECT_EQ(chosen.rbegin()->second, QStringLiteral("Gamma"));

    // Export: the folder is made when missing.
    auto exportDialog = std::unique_ptr<CProjectsDlg>(
        std::make_unique<CExportProjectsDlg>(&m_db, transits, defaults));
    show(exportDialog);
    const QString folder = settings.filePath(QStringLiteral("export"));
    exportDialog->nameEdit()->setText(folder);
    select(*exportDialog, { QStringLiteral("Beta") });
    exportDialog->OnOK();
    EXPECT_EQ(exportDialog->result(), fw::IdOk);
    // The folder did not exist in the fresh temporary directory, so its presence shows that OK
    // created it.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(exportDialog->GetExportFolder(), folder);

    // Save: the stored name keeps the copy made; a new name asks for a new project.
    auto save = std::unique_ptr<CProjectsDlg>(std::make_unique<CSaveProjectDlg>(
        &m_db, transits, defaults, QStringLiteral("Alpha"), CDatabaseId(1)));
    show(save);
    select(*save, { QStringLiteral("Alpha") });
    // The copy is what makes the project's own stored name acceptable below. Without one, saving
    // project 1 as "Alpha" is refused with message 11800, as the table of refusals expects.
    save->OnCopyProject();
    ASSERT_TRUE(save->GetCopyId().IsValid());
    // Choosing a row proposes its name.
    save->list()->setCurrentItem(row(*save, QStringLiteral("Beta")));
    EXPECT_EQ(save->nameEdit()->text(), QStringLiteral("Beta"));
    // Typed last on purpose: choosing the Beta row has just overwritten the field.
    save->nameEdit()->setText(QStringLiteral("Alpha"));
    save->OnOK();
    EXPECT_EQ(save->GetChosenName(), QStringLiteral("Alpha"));
    EXPECT_TRUE(save->GetCopyId().IsValid());
    // The same dialog is confirmed a second time, so the copy id from the first OK has to be
    // dropped, not merely left unset.
    save->nameEdit()->setText(QStringLiteral("Omega"));
    save->OnOK();
    EXPECT_EQ(save->GetChosenName(), QStringLiteral("Omega"));
    EXPECT_FALSE(save->GetCopyId().IsValid());
}

TEST_F(ProjectsDlgTest, OpeningMoreThanFortyProjectsAsksFirst)
{
    // Ids 4 to 41 add 38 projects to the fixture's three, which makes 41.
    for (long id = 4; id <= 41; ++id)
        addProjectRow(id, QStringLiteral("P%1").arg(id));
    auto dialog = openDialog();
    show(dialog);
    dialog->list()->selectAll();
    // Taking one row out leaves 40, the largest selection that opens without a question.
    dialog->list()->topLevelItem(0)->setSelected(false);
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), fw::IdOk);
    EXPECT_TRUE(m_prompts.messages().isEmpty());

    auto all = openDialog();
    show(all);
    all->list()->selectAll();
    // All 41 are selected now, so the question appears; No must leave the dialog open for another
    // choice.
    m_prompts.answerMessage(Answer::No);
    all->OnOK();
    EXPECT_EQ(m_prompts.messages().last().text, StringTable::text(13009));
    EXPECT_TRUE(all->isVisible());
}

} // namespace
