#include "DocumentFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSTransit.h"
#include "support/UiSnapshot.h"
#include "ui/views/CProjectTreeView.h"

#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ProjectTreeHint = DocumentFixture;

TEST_F(ProjectTreeHint, TheMouseRestingOnATransitShowsItsProblemsUntilAClick)
{
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    CJBSTransit* transit = document->CreateNewTransit();
    ASSERT_TRUE(transit);
    transit->SetName(QStringLiteral("Ввод КВ-7"));
    document->RefreshProjectTree(false);
    CProjectTreeView* tree = treeOf(document);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* node = nodeIn(tree, 1, transit);
    ASSERT_TRUE(node);
    const QString problems = tree->NodeHint(node);
    ASSERT_TRUE(problems.startsWith(QStringLiteral("Не выбрана рама")));

    // The mouse comes to rest on the transit's label; the tip follows the delay.
    const QRect label = tree->visualItemRect(node);
    QCursor::setPos(tree->viewport()->mapToGlobal(label.center()));
    CPPToolTip& tip = tree->GetHintTip();
    EXPECT_FALSE(tip.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&tip] { return tip.isVisible(); }, 5000));
    EXPECT_EQ(tip.GetCurrentTool().text, problems);
    // At the label's corner one pixel in: above it, or below it near the screen's top (the
    // shadow adds 6 pixels below the body).
    const QPoint corner = tree->viewport()->mapToGlobal(label.topLeft() + QPoint(1, 1));
    EXPECT_EQ(tip.geometry().left(), corner.x());
    EXPECT_TRUE(tip.geometry().bottom() == corner.y() + 5 || tip.geometry().top() == corner.y());
    saveUiSnapshot(&tip, QStringLiteral("project-tree-hint"));

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, label.center());
    EXPECT_FALSE(tip.isVisible());
    QCursor::setPos(0, 0);
}

} // namespace
