// The transit search box above the project tree, typed into and cleared with its button.
#include "DocumentFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNDoc.h"
#include "app/CFilterTreeSplitterWnd.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CFilterEditBrowse.h"
#include "ui/views/CProjectFilterTreeView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>

#include <random>
#include <set>

namespace {

using namespace ProjectTreeNodes;

class TransitSearchBox : public DocumentFixture {
protected:
    TransitSearchBox()
        : document(onlyDocument())
        , tree(treeOf(document))
    {
        for (fw::CView* view : document->GetViews())
            form = form ? form : dynamic_cast<CProjectFilterTreeView*>(view);
        box = form->searchText();
        box->window()->activateWindow();
        box->setFocus();
    }

    /// Transits named `names`, in this order, shown by a rebuild of the tree.
    void makeTransits(const QStringList& names)
    {
        CJBSProject& project = *document->GetProject();
        for (const QString& name : names)
            project.NewTransit()->SetName(name);
        document->RefreshProjectTree(false);
    }

    /// The labels of the transit nodes shown, in order, and "9" and "17" for the project's
    /// specification and drawings nodes.
    QStringList shown() const
    {
        QStringList labels;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int index = 0; index < root->childCount(); ++index) {
            const int type = tree->GetNodeType(root->child(index));
            if (type == TransitNode)
                labels.append(tree->GetNodeObject(root->child(index))->GetName());
            else if (type == ProjectSpecificationNode || type == AllDrawingsNode)
                labels.append(QString::number(type));
        }
        return labels;
    }

    /// What a person sees of `item` and the nodes below it: the label, its colour, the
    /// product marks of its picture, and whether it is open.
    QString seen(const QTreeWidgetItem* item) const
    {
        QStringList below;
        for (int index = 0; index < item->childCount(); ++index)
            below << seen(item->child(index));
        return QStringLiteral("%1 %2 marks %3 %4 [%5]")
            .arg(item->text(0), item->foreground(0).color().name())
            .arg(item->data(0, CProjectTreeView::StateImageRole).toInt())
            .arg(item->isExpanded() ? QStringLiteral("open") : QStringLiteral("closed"), below.join(QStringLiteral(", ")));
    }

    /// What a person sees of each node under the root, in order.
    QStringList seenUnderRoot() const
    {
        QStringList nodes;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int index = 0; index < root->childCount(); ++index)
            nodes << seen(root->child(index));
        return nodes;
    }

    QToolButton* clearButton() const
    {
        const QList<QToolButton*> buttons = box->findChildren<QToolButton*>();
        return buttons.isEmpty() ? nullptr : buttons.first();
    }

    CDRNDoc* document;
    CProjectTreeView* tree = nullptr;
    CProjectFilterTreeView* form = nullptr;
    CFilterEditBrowse* box = nullptr;
};

TEST_F(TransitSearchBox, LetterCaseCountsAndTheTextMayStandAnywhere)
{
    makeTransits({ QStringLiteral("Ввод 1"), QStringLiteral("Мой ввод 2") });
    struct Case {
        QString text;
        QStringList shown;
    };
    const Case cases[] = {
        { QStringLiteral("Ввод"), { QStringLiteral("Ввод 1"), QStringLiteral("9"), QStringLiteral("17") } },
        { QStringLiteral("вод"),
            { QStringLiteral("Ввод 1"), QStringLiteral("Мой ввод 2"), QStringLiteral("9"), QStringLiteral("17") } },
        { QStringLiteral("д 2"), { QStringLiteral("Мой ввод 2"), QStringLiteral("9"), QStringLiteral("17") } },
    };
    for (const Case& c : cases) {
        box->clear();
        UserActions::typeText(box, c.text);
        EXPECT_EQ(shown(), c.shown) << c.text.toStdString();
    }
}

TEST_F(TransitSearchBox, NarrowingRemovesForGoodUntilTheBoxIsEmpty)
{
    makeTransits({ QStringLiteral("Ввод 12"), QStringLiteral("Ввод 1"), QStringLiteral("Щит 3") });
    EXPECT_FALSE(box->IsClearMode());

    UserActions::typeText(box, QStringLiteral("1"));
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("Ввод 12"), QStringLiteral("Ввод 1"), QStringLiteral("9"),
                           QStringLiteral("17") }));
    // Each keystroke selects the project's node; the focus stays in the box.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_EQ(box->window()->focusWidget(), box);
    UserActions::typeText(box, QStringLiteral("2"));
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("Ввод 12"), QStringLiteral("9"), QStringLiteral("17") }));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("Ввод 12"), QStringLiteral("9"), QStringLiteral("17") }));
    EXPECT_TRUE(box->IsClearMode());
    saveUiSnapshot(box->window(), QStringLiteral("transit-search-narrowed"));

    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("Ввод 12"), QStringLiteral("Ввод 1"), QStringLiteral("Щит 3"),
                           QStringLiteral("9"), QStringLiteral("17") }));
    EXPECT_FALSE(box->IsClearMode());
}

// A project as a journal's load leaves it: transits of odd names, some changed since the save,
// some with problems, some with Ex, EMC or fire-resistant products, some of standard modules
// with their packing plans, the import results open at the top. Each keystroke leaves the
// nodes of the transits whose names hold every text typed since the box was empty, each as it
// was, the one a person opened still open; the emptied box shows the tree as it is rebuilt,
// also with the status a transit took while its node was away.
TEST_F(TransitSearchBox, EachKeystrokeLeavesTheNodesOfTheTransitsFoundAsTheyWere)
{
    QStringList names { QStringLiteral("ЩР-0119"), QStringLiteral("Ввод 0119-А (насосная)"), QStringLiteral("Ввод 011"),
        QStringLiteral("КНС-2/0110"), QStringLiteral("Ввод 12-Б (котельная)"), QStringLiteral("Т-0192"),
        QStringLiteral("ПК-35"), QStringLiteral("Шахта №1"), QStringLiteral("ЩР-2А"), QStringLiteral("Б-01 19") };
    std::mt19937 random(146);
    const QStringList places { QStringLiteral("насосная"), QStringLiteral("электрощитовая"), QStringLiteral("тоннель"),
        QStringLiteral("ГРЩ"), QStringLiteral("отсек") };
    std::set<QString> unique(names.begin(), names.end());
    while (names.size() < 40) {
        const QString name = QStringLiteral("Ввод %1 (%2)")
                                 .arg(QString::number(random() % 2000).rightJustified(int(random() % 2) + 3, u'0'))
                                 .arg(places[int(random() % places.size())]);
        if (unique.insert(name).second)
            names << name;
    }
    CJBSProject& project = *document->GetProject();
    for (int index = 0; index < names.size(); ++index) {
        CJBSTransit* transit = project.NewTransit();
        transit->SetName(names[index]);
        transit->SetModified(index % 4 == 1);
        transit->ClearStatusFlags(~0);
        if (index % 5 == 2)
            transit->SetStatusFlags(8);
        transit->GetUIConfig().GetProductsFilter().SetTypeFlags(std::uint32_t(index % 3 == 0 ? index % 8 : 0));
        transit->SetModulesType(index % 2 ? 0 : 4);
    }
    project.SetImportRowsRead(2480);
    project.SetImportRowsLoaded(2391);
    document->NotifyProjectTree(0);
    document->RefreshProjectTree(false);
    const QStringList rebuilt = seenUnderRoot();
    ASSERT_EQ(rebuilt.size(), names.size() + 3);
    ASSERT_TRUE(rebuilt.front().contains(QStringLiteral(" open ["))) << rebuilt.front().toStdString();
    // The person opens the first transit with the arrow key and picks the components of the
    // second, which opens it too.
    clickNodeIn(tree, TransitNode, project.GetTransits().GetAt(0));
    QTest::keyClick(tree, Qt::Key_Right);
    ASSERT_TRUE(tree->currentItem()->isExpanded());
    clickNodeIn(tree, ComponentsNode, project.GetTransits().GetAt(1));
    box->setFocus();
    const QStringList before = seenUnderRoot();

    // What each keystroke should leave: the groups node, the transits found, the project's own
    // nodes, each as before the search.
    std::set<QString> found(names.begin(), names.end());
    const auto expected = [&](const QString& text) {
        QStringList nodes { before.front() };
        for (int index = 0; index < names.size(); ++index) {
            if (!names[index].contains(text))
                found.erase(names[index]);
            if (found.count(names[index]))
                nodes << before[index + 1];
        }
        return nodes << before[before.size() - 2] << before.back();
    };
    const auto checkKeystroke = [&](const QString& text) {
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(seenUnderRoot(), expected(text)) << "after «" << text.toStdString() << "»";
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)) << text.toStdString();
        EXPECT_EQ(box->window()->focusWidget(), box) << text.toStdString();
    };
    for (const QChar typed : QStringLiteral("0119")) {
        UserActions::typeText(box, QString(typed));
        checkKeystroke(box->text());
    }
    ASSERT_EQ(found.size(), 2u);
    saveUiSnapshot(box->window(), QStringLiteral("transit-search-0119"));
    for (int erased = 0; erased < 3; ++erased) {
        QTest::keyClick(box, Qt::Key_Backspace);
        checkKeystroke(box->text());
    }

    // A transit whose node is away gets a problem; the emptied box shows it red.
    project.GetTransits().GetAt(4)->SetStatusFlags(8);
    QStringList redrawn = rebuilt;
    const QString black = QStringLiteral(" #000000 ");
    redrawn[5].replace(redrawn[5].indexOf(black), black.size(), QStringLiteral(" #ff0000 "));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(seenUnderRoot(), redrawn);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    // Every label is whole: the column is as wide as the widest one.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int index = 0; index < root->childCount(); ++index) {
            const QModelIndex label = tree->indexFromItem(root->child(index));
            if (tree->visualRect(label).right() < tree->sizeHintForIndex(label).width())
                return false;
        }
        return true;
    }));
    saveUiSnapshot(box->window(), QStringLiteral("transit-search-0119-erased"));

    // A Cyrillic letter, then the button.
    found = std::set<QString>(names.begin(), names.end());
    const QStringList all = seenUnderRoot();
    UserActions::typeText(box, QStringLiteral("Б"));
    EXPECT_EQ(seenUnderRoot(), (QStringList { all[0], all[5], all[10], all[all.size() - 2], all.back() }));
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    EXPECT_EQ(seenUnderRoot(), redrawn);
    EXPECT_EQ(box->window()->focusWidget(), box);
}

TEST_F(TransitSearchBox, TheButtonClearsOnlyWhileThereIsASearch)
{
    makeTransits({ QStringLiteral("Ввод А-1"), QStringLiteral("Ввод Б-2") });
    QToolButton* button = clearButton();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown().size(), 4);

    UserActions::typeText(box, QStringLiteral("Б"));
    ASSERT_EQ(shown(), (QStringList { QStringLiteral("Ввод Б-2"), QStringLiteral("9"), QStringLiteral("17") }));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(box->IsClearMode());
    EXPECT_EQ(shown(), (QStringList { QStringLiteral("Ввод А-1"), QStringLiteral("Ввод Б-2"), QStringLiteral("9"),
                           QStringLiteral("17") }));
    saveUiSnapshot(box->window(), QStringLiteral("transit-search-cleared"));
}

TEST_F(TransitSearchBox, AProjectWithoutTransitsStaysAsItIs)
{
    UserActions::typeText(box, QStringLiteral("Ввод"));
    EXPECT_TRUE(shown().isEmpty());
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

} // namespace
