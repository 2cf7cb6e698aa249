// The transit search box above the project tree, typed into and cleared with its button.
#include "DocumentFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNDoc.h"
#include "app/CFilterTreeSplitterWnd.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CFilterEditBrowse.h"
#include "ui/views/CProjectFilterTreeView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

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
