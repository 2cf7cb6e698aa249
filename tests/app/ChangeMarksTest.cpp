// Changes made through the project tree show their mark in the tree, and
// a project reopened from its state file after them still has them to save.
#include "ProjectTreeFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "fw/CView.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QStatusBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

using namespace ProjectTreeNodes;
using Answer = MessageService::Answer;


// Expected label of a changed node: the name followed directly by string 40153. Taking the mark
// from the string table keeps the tests independent of its wording.
QString marked(const QString& name)
{
    return name + StringTable::text(40153);
}

// Expected labels and status texts are worked out from the model and the string table, then
// compared with what the tree and status bar show. The tests call markSaved() before the change
// they check, so that a mark seen afterwards can only come from that change.
class ChangeMarks : public ProjectTreeFixture {
protected:
    /// Marks the project, its transits and the document unchanged, as a save leaves them.
    void markSaved() const
    {
        // Transits carry a modified flag of their own, apart from the document's. They are cleared
        // first, so the document's refresh below finds them already unchanged.
        for (int i = 0; i < project.GetTransits().GetCount(); ++i)
            project.GetTransits().GetAt(i)->SetModified(false);
        document->SetModifiedAndRefresh(false, &project);
    }

    /// The texts of the transit nodes, in the tree's order.
    QStringList transitNodeTexts() const
    {
        QStringList texts;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        // Only direct children of the first top-level item are looked at, and those of other node
        // types are skipped. The text taken is the label as shown, so a mark stays part of the
        // result.
        for (int index = 0; index < root->childCount(); ++index) {
            if (tree->GetNodeType(root->child(index)) == TransitNode)
                texts << root->child(index)->text(0);
        }
        return texts;
    }

    /// The project node's status text with `transits` transits.
    static QString projectStatus(int transits) { return StringTable::text(11786).arg(transits); }

    QString statusText() const { return mainFrame().statusBar()->currentMessage(); }
};

} // namespace

// Runs each change in turn on the same project, without a reset between them. The first two passes
// remove the transit they added, so the count is back at 0 and every pass adds «1»; the third
// leaves its transit in place, and the restart then works on that project.
TEST_F(ChangeMarks, TransitsCutOrDeletedAndTheProjectsSwitchesShowTheirMarkAndAreKeptAcrossAStart)
{
    struct Change {
        const char* what;
        // Returns void because ASSERT_TRUE needs it. A failed assertion in here leaves only the
        // lambda, so the checks after change.make() still run.
        std::function<void()> make;
    };
    const Change changes[] = {
        { "a transit cut out",
            [&] {
                tree->setCurrentItem(node(TransitNode, transit(0)));
                tree->setFocus();
                QTest::keyClick(tree, Qt::Key_X, Qt::ControlModifier);
            } },
        { "a transit deleted",
            [&] {
                tree->setCurrentItem(node(TransitNode, transit(0)));
                // The answer is queued before the command, because the question comes up while the
                // command is running.
                prompts.answerMessage(Answer::Yes);
                ASSERT_TRUE(chooseProjectItem(QStringLiteral("Удалить объект ...")));
            } },
        { "EMC switched on the project",
            [&] {
                tree->setCurrentItem(tree->topLevelItem(0));
                ASSERT_TRUE(chooseProjectItem(QStringLiteral("Использовать EMC")));
            } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        addTransits({ QStringLiteral("Ввод «%1»").arg(project.GetTransits().GetCount() + 1) });
        // Adding a transit is itself a change, so its marks must go before the change under test
        // is made.
        markSaved();
        tree->setCurrentItem(tree->topLevelItem(0));
        ASSERT_EQ(tree->topLevelItem(0)->text(0), project.GetName());

        change.make();
        EXPECT_EQ(tree->topLevelItem(0)->text(0), marked(project.GetName()));
        EXPECT_TRUE(document->IsModified());
    }

    // The program ends with the changes unsaved and reopens the project from its state file.
    const QString uid = project.GetUid();
    // From the restart on, the test works through `reopened` only; the uid copied beforehand shows
    // that it is the same project.
    app->SetActiveDocument(document);
    endRun();
    restart();
    CDRNDoc* reopened = onlyDocument();
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->GetProject()->GetUid(), uid);
    EXPECT_TRUE(reopened->IsModified());
    EXPECT_EQ(treeOf(reopened)->topLevelItem(0)->text(0), marked(reopened->GetProject()->GetName()));
    closeAskedToSave(reopened, QStringLiteral("Новый проект"));
}

// Marks 500 transits with one switch, saves, and checks that no node in the tree keeps a mark.
TEST_F(ChangeMarks, ASaveOfManyChangedTransitsLeavesEveryNodeShowingItsName)
{
    // Enough transits that a tree measuring all its labels at each changed one takes seconds.
    const QStringList places = { QStringLiteral("Насосная №%1"), QStringLiteral("Щитовая «%1-К»"),
        QStringLiteral("Эстакада кабельная %1"), QStringLiteral("Тоннель ТК-%1 (резерв)") };
    constexpr int transitCount = 500;
    // The four patterns are used in rotation with a running number: i = 0 gives "Насосная №1" and
    // i = 4 gives "Насосная №5", so no two names are equal.
    for (int i = 0; i < transitCount; ++i)
        project.NewTransit()->SetName(places[i % places.size()].arg(i + 1));
    // These transits were added to the project directly, not by a command of the tree, so the tree
    // is refreshed before it is used.
    document->RefreshProjectTree(true);
    answerSaveDialog(QStringLiteral("Подстанция «Южная» 110 кВ"));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Сохранить")));

    // The project's EMC switch changes every transit; the save then clears every mark.
    tree->setCurrentItem(tree->topLevelItem(0));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Использовать EMC")));
    QStringList shownMarked;
    // Walks nodes at every depth until the iterator yields null, collecting transits whose label
    // is exactly their name plus the mark.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (tree->GetNodeType(*it) == TransitNode && (*it)->text(0) == marked(tree->GetNodeObject(*it)->GetName()))
            shownMarked << tree->GetNodeObject(*it)->GetName();
    }
    // Guards the checks below: had nothing been marked, they would pass without the save clearing
    // anything.
    ASSERT_EQ(shownMarked, transitNames(project));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Сохранить")));

    EXPECT_EQ(tree->topLevelItem(0)->text(0), project.GetName());
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        EXPECT_FALSE(item->text(0).endsWith(StringTable::text(40153))) << item->text(0).toStdString();
        if (tree->GetNodeType(item) == TransitNode) {
            EXPECT_EQ(item->text(0), tree->GetNodeObject(item)->GetName());
        }
    }
    EXPECT_EQ(transitNodeNames(tree), transitNames(project));
    EXPECT_FALSE(document->IsModified());
}

// Follows the transit count in the project's status text through 1, 2, 4 and 3 as transits are
// added, pasted and deleted.
TEST_F(ChangeMarks, NewAndPastedTransitsAreMarkedAndTheProjectsStatusCountsThem)
{
    addTransits({ QStringLiteral("Ввод 1-Н") });
    markSaved();
    clickNodeIn(tree, ProjectNode, &project);
    ASSERT_EQ(statusText(), projectStatus(1));

    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Новый ввод")));
    // Only the new transit carries the mark; the one saved earlier keeps its plain name.
    EXPECT_EQ(transitNodeTexts(), QStringList({ QStringLiteral("Ввод 1-Н"), marked(transit(1)->GetName()) }));
    // The new transit is selected; the project's node counts it.
    clickNodeIn(tree, ProjectNode, &project);
    EXPECT_EQ(statusText(), projectStatus(2));

    // A copy of the first transit, pasted on the project's node with the menu, then the key.
    markSaved();
    clickNodeIn(tree, TransitNode, transit(0));
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Копировать объект ...")));
    clickNodeIn(tree, ProjectNode, &project);
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Вставить объект ...")));
    // The second paste is expected to bear the prefix twice, and the two pastes bring the count
    // from 2 to 4.
    QTest::keyClick(tree, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(project.GetTransits().GetCount(), 4);
    EXPECT_EQ(transitNodeTexts(),
        QStringList({ QStringLiteral("Ввод 1-Н"), transit(1)->GetName(), marked(QStringLiteral("Копия Ввод 1-Н")),
            marked(QStringLiteral("Копия Копия Ввод 1-Н")) }));
    // Read without another click: the project's node was the last one clicked, and its text must
    // follow the pastes by itself.
    EXPECT_EQ(statusText(), projectStatus(4));
    EXPECT_TRUE(document->IsModified());

    // Deleting one counts down again.
    clickNodeIn(tree, TransitNode, transit(3));
    prompts.answerMessage(Answer::Yes);
    ASSERT_TRUE(chooseProjectItem(QStringLiteral("Удалить объект ...")));
    // The project's node is clicked again so that the status bar shows its text, whatever the
    // deletion left selected.
    clickNodeIn(tree, ProjectNode, &project);
    EXPECT_EQ(statusText(), projectStatus(3));
}

TEST_F(ChangeMarks, ClearingTheProjectsDesignMarksEveryTransit)
{
    addTransits({ QStringLiteral("Ввод 2-К"), QStringLiteral("Ввод 5"), QStringLiteral("Ввод 11, насосная") });
    markSaved();
    tree->setCurrentItem(tree->topLevelItem(0));
    // Equal to the plain names, so no transit is marked before the command.
    ASSERT_EQ(transitNodeTexts(), transitNames(project));

    prompts.answerMessage(Answer::Yes);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(),
        { QStringLiteral("Текущий проект"), QStringLiteral("Автопроектирование"),
            QStringLiteral("Очистить результаты проектирования") }));
    QStringList allMarked;
    for (const QString& name : transitNames(project))
        allMarked << marked(name);
    // Compares whole lists, so a single unmarked, missing or reordered transit fails the test.
    EXPECT_EQ(transitNodeTexts(), allMarked);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), marked(project.GetName()));
    EXPECT_TRUE(document->IsModified());
}
