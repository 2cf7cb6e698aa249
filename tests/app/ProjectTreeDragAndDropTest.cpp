// Exchange files dragged over the project tree and dropped on it: where a drop goes, and
// transits moved within a project window and copied between project windows.
#include "ProjectTreeFixture.h"
#include "TreeDrops.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/CFileManager.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompts.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/views/CCablesGroupForm.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <memory>

namespace {

using namespace ProjectTreeNodes;
using TreeDrops::dragAndDrop;
using TreeDrops::dragOver;
using TreeDrops::leave;

// Any project uid other than that of the fixture's project will do: files that carry it count as
// coming from another project.
const QString otherUid = QStringLiteral("{7E41B2C9-0A5D-4F36-B8E1-2C9D04A6F513}");

// Adds to the tree fixture the two sources of dragged data the tests need: made-up file
// descriptions for the decisions taken while dragging, and files really exported for complete
// drops.
class ProjectTreeDragAndDrop : public ProjectTreeFixture {
protected:
    // Nothing is written to the path given. That is enough for questions answered from the
    // description alone, but not for a drop, which has to read the file.
    XmlFileInfo transitFile(const QString& uid, const QString& name) const
    {
        return { QStringLiteral("/tmp/%1.xml").arg(name), ExchangeFileKind::Transit, uid, name };
    }

    /// The data a drag of `item` offers: its exported file, as the tree's copy makes it.
    QMimeData* dragDataOf(QTreeWidgetItem* item)
    {
        // The data go through the clipboard by way of the popup's copy command. The result is null
        // when no popup opens, and the callers keep what they get in a unique_ptr, so each has to
        // test it before use.
        QMenu* menu = openContextMenu(item);
        if (!menu)
            return nullptr;
        menuItem(menu, QStringLiteral("Копировать объект ..."))->trigger();
        menu->close();
        return TreeDrops::clipboardDragData();
    }
};

// The rules for the drop position are asked of the tree directly, with no drag events: a table
// pairs the dragged files with the node under the pointer and lists the neighbours and the mark
// expected.
TEST_F(ProjectTreeDragAndDrop, WhereADropGoes)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2"), QStringLiteral("Ввод 3") });
    QTreeWidgetItem* first = node(TransitNode, transit(0));
    QTreeWidgetItem* second = node(TransitNode, transit(1));
    QTreeWidgetItem* third = node(TransitNode, transit(2));
    QTreeWidgetItem* specification = node(ProjectSpecificationNode);
    // The file says «ввод 2» while the node is «Ввод 2»: a dragged transit is recognised by the
    // project's uid and its name, whatever the case of the letters.
    const QList<XmlFileInfo> ownSecond { transitFile(project.GetUid(), QStringLiteral("ввод 2")) };
    const QList<XmlFileInfo> foreign { transitFile(otherUid, QStringLiteral("Ввод 9")) };
    const QList<XmlFileInfo> foreignGroup { { QStringLiteral("/tmp/Группа.xml"), ExchangeFileKind::CablesPipesGroup,
        otherUid, QStringLiteral("Причал №3") } };
    // The table depends on this distinction between own and foreign transits, so the test stops
    // here if it fails.
    ASSERT_EQ(tree->FindDraggedTransitNode(ownSecond), second);
    ASSERT_EQ(tree->FindDraggedTransitNode(foreign), nullptr);

    struct Case {
        const char* what;
        QList<XmlFileInfo> files;
        QTreeWidgetItem* over;
        // `after` and `before` are the neighbours of the place where the transit would go; both
        // null means there is no drop here. Where there is a node to go before, the mark is at
        // that one; with only a node to go after, the mark is at it and `markAfter` is true.
        QTreeWidgetItem* after;
        QTreeWidgetItem* before;
        QTreeWidgetItem* mark;
        bool markAfter;
    };
    // The order is 1, 2, 3 and the own transit is 2. Over 1 it would go right after 1, where it
    // already is, so no place is offered; over 3 it goes between 3 and the specification. Nodes
    // above the transits mean before the first one, and a node inside a transit counts as that
    // transit.
    const Case cases[] = {
        { "own transit over itself", ownSecond, second, nullptr, nullptr, nullptr, false },
        { "own transit over a node of its own", ownSecond, node(ComponentsNode, transit(1)), nullptr, nullptr,
            nullptr, false },
        { "own transit over the transit before it", ownSecond, first, nullptr, nullptr, nullptr, false },
        { "own transit over a node of the transit before it", ownSecond, node(ComponentsNode, transit(0)),
            nullptr, nullptr, nullptr, false },
        { "own transit over the last transit", ownSecond, third, third, specification, specification, false },
        { "own transit over the groups node", ownSecond, node(GroupsNode), nullptr, first, first, false },
        { "own transit over the project cables", ownSecond, node(ProjectCablesNode), nullptr, first, first, false },
        { "own transit over the root", ownSecond, tree->topLevelItem(0), nullptr, first, first, false },
        { "own transit over the project specification", ownSecond, specification, nullptr, nullptr, nullptr,
            false },
        { "foreign transit over the first transit", foreign, first, first, second, second, false },
        { "foreign transit over a node of the second", foreign, node(PackingPlanNode, transit(1)), second, third,
            third, false },
        { "foreign group over the root", foreignGroup, tree->topLevelItem(0), tree->topLevelItem(0), nullptr,
            tree->topLevelItem(0), true },
        { "nothing under the point", foreign, nullptr, nullptr, nullptr, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CProjectTreeView::DropPositions positions = tree->GetDropPositions(c.over, c.files);
        EXPECT_EQ(positions.insertAfter, c.after);
        EXPECT_EQ(positions.insertBefore, c.before);
        EXPECT_EQ(positions.mark, c.mark);
        EXPECT_EQ(positions.markAfter, c.markAfter);
    }
}

// Two answers are checked for the same lists of files: the effect shown while dragging, and the
// kind the files have in common. They follow different rules, so one can be definite while the
// other is not.
TEST_F(ProjectTreeDragAndDrop, TheFirstTransitOrGroupFileDecidesTheEffect)
{
    const XmlFileInfo own = transitFile(project.GetUid(), QStringLiteral("Ввод 1"));
    const XmlFileInfo foreign = transitFile(otherUid, QStringLiteral("Ввод 1"));
    const XmlFileInfo ownGroup { QStringLiteral("/tmp/Группа.xml"), ExchangeFileKind::CablesPipesGroup,
        project.GetUid(), QStringLiteral("Новый проект") };
    // Neither of these has a project uid, and neither may influence the effect or the common kind
    // when a transit or a group is dragged along with it.
    const XmlFileInfo projectFile { QStringLiteral("/tmp/Причал.xml"), ExchangeFileKind::Project, {}, {} };
    const XmlFileInfo broken { QStringLiteral("/tmp/Журнал.xml"), ExchangeFileKind::Unknown, {}, {} };
    struct Case {
        const char* what;
        QList<XmlFileInfo> files;
        Qt::DropAction effect;
        ExchangeFileKind common;
    };
    // A file of this project gives a move, one of another project a copy, and the first transit or
    // group in the list settles it: a foreign transit before an own one is a copy. A group
    // together with a transit still has an effect, but no common kind.
    const Case cases[] = {
        { "nothing", {}, Qt::IgnoreAction, ExchangeFileKind::Unknown },
        { "a transit of this project", { own }, Qt::MoveAction, ExchangeFileKind::Transit },
        { "a transit of another project", { foreign }, Qt::CopyAction, ExchangeFileKind::Transit },
        { "a project and a broken file", { projectFile, broken }, Qt::IgnoreAction, ExchangeFileKind::Unknown },
        { "a project, then a foreign transit", { projectFile, foreign }, Qt::CopyAction, ExchangeFileKind::Transit },
        { "an own group, then a foreign transit", { ownGroup, foreign }, Qt::MoveAction, ExchangeFileKind::Unknown },
        { "two transits", { foreign, own }, Qt::CopyAction, ExchangeFileKind::Transit },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The effect depends on the uid of the tree's project and is asked of the tree. The common
        // kind depends on the files alone and needs no tree.
        EXPECT_EQ(tree->GetDropEffect(c.files), c.effect);
        EXPECT_EQ(CProjectTreeView::GetCommonDropKind(c.files), c.common);
    }
}

// One exported transit is dropped in turn on another project, on its neighbours, on itself and on
// the groups node, and after the drops the order in the model is compared.
TEST_F(ProjectTreeDragAndDrop, ATransitMovesWithinItsWindowAndIsCopiedIntoAnother)
{
    addTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2-К"), QStringLiteral("Ввод 3") });
    // The copy is taken once and used for each transit drop below. It stays valid after the
    // transit has moved, because the tree matches the file by uid and name and not by position.
    std::unique_ptr<QMimeData> dragged(dragDataOf(node(TransitNode, transit(0))));
    ASSERT_TRUE(dragged && dragged->urls().size() == 1);

    CDRNDoc* other = openNewProject();
    ASSERT_TRUE(other);
    CProjectTreeView* otherTree = treeOf(other);
    CJBSProject& otherProject = *other->GetProject();
    // Into an empty project: the transit and the project's specification and drawings.
    EXPECT_EQ(dragAndDrop(otherTree, otherTree->topLevelItem(0), *dragged), Qt::CopyAction);
    EXPECT_EQ(transitNames(otherProject), QStringList { QStringLiteral("Ввод 1") });
    EXPECT_TRUE(nodeIn(otherTree, ProjectSpecificationNode));
    EXPECT_TRUE(nodeIn(otherTree, AllDrawingsNode));
    EXPECT_TRUE(other->IsModified());
    // A copy must leave the source project as it was, in names and in order.
    EXPECT_EQ(transitNames(project),
        QStringList({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2-К"), QStringLiteral("Ввод 3") }));

    // Within its own window the transit moves after the one it is dropped on; while it is
    // over that one, the mark shows before the next.
    QWidget* window = tree;
    // The tree sits some levels below its MDI window, so the parents are climbed until one is a
    // QMdiSubWindow; reaching the top without finding it leaves null.
    while (window && !qobject_cast<QMdiSubWindow*>(window))
        window = window->parentWidget();
    ASSERT_TRUE(window);
    // Opening the second project has put its window in front, so the first project's window has to
    // be activated before anything is dragged over its tree.
    mainFrame().mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
    // This drag only hovers and then leaves, so the mark can be captured in a picture without the
    // order changing. The drop itself is a separate drag below.
    ASSERT_TRUE(dragOver(tree, node(TransitNode, transit(1)), *dragged));
    saveUiSnapshot(tree->window(), QStringLiteral("transit-drag-insert-mark"));
    leave(tree);
    EXPECT_EQ(dragAndDrop(tree, node(TransitNode, transit(1)), *dragged), Qt::MoveAction);
    // Dropping 1 on 2 puts it after 2, so 1, 2, 3 becomes 2, 1, 3.
    const QStringList moved { QStringLiteral("Ввод 2-К"), QStringLiteral("Ввод 1"), QStringLiteral("Ввод 3") };
    EXPECT_EQ(transitNames(project), moved);
    EXPECT_EQ(transitNodeNames(tree), moved);
    // Dropped on itself or beside itself it stays.
    EXPECT_EQ(dragAndDrop(tree, node(TransitNode, transit(1)), *dragged), Qt::IgnoreAction);
    // The transit now stands at index 1, directly after the one at index 0. Dropping it there
    // would put it where it is, so nothing is done.
    EXPECT_EQ(dragAndDrop(tree, node(TransitNode, transit(0)), *dragged), Qt::IgnoreAction);
    EXPECT_EQ(transitNames(project), moved);
    // On the groups node it goes before the first transit.
    EXPECT_EQ(dragAndDrop(tree, node(GroupsNode), *dragged), Qt::MoveAction);
    // Going before the first transit turns 2, 1, 3 back into 1, 2, 3.
    EXPECT_EQ(transitNames(project),
        QStringList({ QStringLiteral("Ввод 1"), QStringLiteral("Ввод 2-К"), QStringLiteral("Ввод 3") }));
    EXPECT_EQ(transitNodeNames(tree), transitNames(project));

    // A project file brings nothing into a tree, and is told so.
    std::unique_ptr<QMimeData> projectData(dragDataOf(tree->topLevelItem(0)));
    // Copying the root node exports the project itself, which gives a readable exchange file of a
    // kind the tree does not take.
    ASSERT_TRUE(projectData && projectData->urls().size() == 1);
    prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_EQ(dragAndDrop(otherTree, otherTree->topLevelItem(0), *projectData), Qt::IgnoreAction);
    EXPECT_EQ(transitNames(otherProject), QStringList { QStringLiteral("Ввод 1") });
    ASSERT_FALSE(prompts.messages().isEmpty());
    // The message is nested: the outer text takes the path and a reason, and the reason names the
    // kind found and the kind wanted, here a project instead of a transit.
    EXPECT_EQ(prompts.messages().back().text,
        StringTable::text(24280).arg(QDir::toNativeSeparators(projectData->urls().front().toLocalFile()),
            StringTable::text(255).arg(StringTable::text(258), StringTable::text(259))));
}

// The page with the project's cables is open before the drop and is not clicked again afterwards,
// so it has to take up the new cables by itself.
TEST_F(ProjectTreeDragAndDrop, ATransitDroppedIntoAnotherProjectIsListedOnItsOpenCablesPage)
{
    addTransits({ QStringLiteral("Ввод 5-Ц, котельная") });
    // КЛ-502 is added before КЛ-501, the reverse of the order expected in the list, so rows shown
    // merely in the order of adding would fail.
    const struct {
        const char* index;
        double diameter;
    } cables[] = { { "КЛ-502", 17.3 }, { "КЛ-501", 9.85 } };
    for (const auto& each : cables) {
        // The cable is made in the project and then attached to the transit. Both steps are needed
        // for the page to list it with the transit's name.
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        cable->SetJournalId(QString::fromUtf8(each.index));
        cable->SetDiameter(each.diameter);
        transit(0)->AddCablePipe(cable);
    }
    // The transit is exported only now, because the file has to contain the cables just attached.
    std::unique_ptr<QMimeData> dragged(dragDataOf(node(TransitNode, transit(0))));
    ASSERT_TRUE(dragged && dragged->urls().size() == 1);

    CDRNDoc* other = openNewProject();
    ASSERT_TRUE(other);
    CProjectTreeView* otherTree = treeOf(other);
    clickNodeIn(otherTree, ProjectCablesNode, other->GetProject());
    auto* page = shownViewOf<CCablesGroupForm>(other);
    ASSERT_TRUE(page);
    // The list is found by its object name, which is its control number written as text.
    auto* list = page->findChild<CColorList*>(QString::number(CCablesGroupForm::List));
    ASSERT_TRUE(list);
    // The page must start empty, so that the rows read after the drop can only come from the
    // dropped transit.
    EXPECT_EQ(list->topLevelItemCount(), 0);

    EXPECT_EQ(dragAndDrop(otherTree, otherTree->topLevelItem(0), *dragged), Qt::CopyAction);
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        rows << item->text(CCablesGroupForm::IndexColumn) + QLatin1Char(' ') + item->text(CCablesGroupForm::TransitsColumn);
    }
    // Each row joins the cable's index and the transits it belongs to, which shows that the link
    // between the two came across as well.
    EXPECT_EQ(rows, QStringList({ QStringLiteral("КЛ-501 Ввод 5-Ц, котельная"), QStringLiteral("КЛ-502 Ввод 5-Ц, котельная") }));
    // The same page object must still be shown. `list` belongs to it, so the rows read above are
    // those a person would see.
    EXPECT_EQ(shownViewOf<CCablesGroupForm>(other), page);
}

// Exchange files dropped on the tree none of which is a transit's are taken to be told, each
// with its name and why, as the menu's import of projects tells its refusals; a project file
// among transit files dropped is told beside the transits it lets through.
TEST_F(ProjectTreeDragAndDrop, FilesDroppedThatAreNoTransitsAreToldOneByOne)
{
    addTransits({ QStringLiteral("Ввод 1") });
    const QString folder = CFileManager().CreateTempFile();
    // The file is closed when the lambda returns, which puts its bytes on disk before the drop
    // reads them. EXPECT is used because the fatal ASSERT macros cannot stand in a function that
    // returns a value.
    const auto write = [&folder](const QString& name, const QByteArray& bytes) {
        const QString path = folder + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const QString projectFile = write(QStringLiteral("Причал №3.xml"),
        declaration + "<project name=\"Причал №3\" version=\"1\">\r\n</project>\r\n");
    // This is plain text with no XML in it, so the reason given is that it is no exchange file,
    // and not that it is of the wrong kind.
    const QString journal = write(QStringLiteral("Журнал Э-3.xml"),
        QStringLiteral("№ кабеля;Марка;Трасса\r\n1Э-001;КВВГЭнг(А)-FRHF 7х1,5;ЩР-1\r\n").toUtf8());
    const QString cutShort = write(QStringLiteral("Ввод 9.xml"),
        declaration + "<transit name=\"Ввод 9\" project_uid=\"" + otherUid.toUtf8() + "\" version=\"1\">\r\n\t<cab");
    // The path is never written to, so opening it fails and the reason is the system's own text
    // for a missing file.
    const QString missing = folder + QStringLiteral("Ввод 10.xml");
    const QString refused = StringTable::text(24280);
    const QString wanted = StringTable::text(259);
    // The expected texts stand in the order in which the files are put into the drag data below;
    // the two must be kept in step.
    const QStringList told {
        refused.arg(QDir::toNativeSeparators(projectFile), StringTable::text(255).arg(StringTable::text(258), wanted)),
        refused.arg(QDir::toNativeSeparators(journal), StringTable::text(256).arg(wanted)),
        // Cut short after the fifth character of its third line.
        StringTable::text(24275).arg(QDir::toNativeSeparators(cutShort)).arg(3).arg(6).arg(StringTable::text(24278)),
        refused.arg(QDir::toNativeSeparators(missing), StringTable::text(254).arg(qt_error_string(ENOENT))),
    };
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(projectFile), QUrl::fromLocalFile(journal), QUrl::fromLocalFile(cutShort),
        QUrl::fromLocalFile(missing) });
    ASSERT_TRUE(dragOver(tree, node(TransitNode, transit(0)), data)) << "taken, to be told";
    leave(tree);
    // Each refused file has its own message, so an Ok is needed for every one of them.
    for (qsizetype i = 0; i < told.size(); ++i)
        prompts.answerMessage(MessageService::Answer::Ok);
    // The drag was accepted, yet the drop reports that nothing was done, as none of the files
    // brought anything in.
    EXPECT_EQ(dragAndDrop(tree, node(TransitNode, transit(0)), data), Qt::IgnoreAction);
    QStringList shown;
    for (const ScriptedPrompts::Message& message : prompts.messages())
        shown << message.text;
    // Comparing the whole lists checks the number and order of the messages along with their
    // texts.
    EXPECT_EQ(shown, told);
    EXPECT_EQ(transitNames(project), QStringList { QStringLiteral("Ввод 1") });

    // A transit of another project dropped with a project file comes in; the project file is told.
    CDRNDoc* other = openNewProject();
    ASSERT_TRUE(other);
    CProjectTreeView* otherTree = treeOf(other);
    QTreeWidgetItem* otherRoot = otherTree->topLevelItem(0);
    std::unique_ptr<QMimeData> transitData(dragDataOf(node(TransitNode, transit(0))));
    ASSERT_TRUE(transitData && transitData->urls().size() == 1);
    QMimeData both;
    // The project file comes first on purpose: it must neither decide the effect nor keep the
    // transit behind it from being copied.
    both.setUrls({ QUrl::fromLocalFile(projectFile), transitData->urls().front() });
    prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_EQ(dragAndDrop(otherTree, otherRoot, both), Qt::CopyAction);
    EXPECT_EQ(transitNames(*other->GetProject()), QStringList { QStringLiteral("Ввод 1") });
    // The first expected text is the one for the project file, and it must be the latest message
    // shown.
    EXPECT_EQ(prompts.messages().back().text, told.front());
}

// The group file is complete and holds a cable, so it is turned away for its kind and not for
// being unreadable.
TEST_F(ProjectTreeDragAndDrop, AGroupFileDroppedOnTheTreeBringsNothing)
{
    const QString path = CFileManager().CreateTempFile() + QStringLiteral("Группа кабелей.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cables-pipes-group name=\"Причал №3\" project_uid=\""
        + otherUid.toUtf8()
        + "\">\r\n\t<cable journal_id=\"К-101\" diameter=\"14.3\" is_cable=\"1\"/>\r\n</cables-pipes-group>\r\n");
    // The file object lives until the end of the test, so it is closed by hand; otherwise the drop
    // could read the file before all of its bytes are written.
    file.close();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(path) });
    prompts.answerMessage(MessageService::Answer::Ok);
    // While a foreign group is dragged over the root the tree does offer a place for it. The
    // refusal comes only with the drop, after the file has been looked at.
    EXPECT_EQ(dragAndDrop(tree, tree->topLevelItem(0), data), Qt::IgnoreAction);
    EXPECT_EQ(project.GetTransits().GetCount(), 0);
    // With no transit brought in, the specification node that comes with the first one must be
    // absent too.
    EXPECT_FALSE(node(ProjectSpecificationNode));
    ASSERT_EQ(prompts.messages().size(), 1);
    // The reason names a group as the kind found and a transit as the kind wanted, in the same
    // form as for a project file.
    EXPECT_EQ(prompts.messages().front().text,
        StringTable::text(24280).arg(QDir::toNativeSeparators(path),
            StringTable::text(255).arg(StringTable::text(260), StringTable::text(259))));
}

} // namespace
