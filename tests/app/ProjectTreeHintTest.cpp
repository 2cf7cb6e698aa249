#include "DocumentFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSTransit.h"
#include "support/UiSnapshot.h"
#include "ui/views/CProjectTreeView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ProjectTreeHint : public DocumentFixture {
protected:
    /// A new transit named `name` in the project of the program's window, its node in the
    /// rebuilt tree; null when there is none.
    QTreeWidgetItem* transitNode(const QString& name)
    {
        CDRNDoc* document = onlyDocument();
        CJBSTransit* transit = document ? document->CreateNewTransit() : nullptr;
        if (!transit)
            return nullptr;
        transit->SetName(name);
        document->RefreshProjectTree(false);
        tree = treeOf(document);
        return tree ? nodeIn(tree, 1, transit) : nullptr;
    }

    CProjectTreeView* tree = nullptr;
};

TEST_F(ProjectTreeHint, TheMouseRestingOnATransitShowsItsProblemsUntilAClick)
{
    QTreeWidgetItem* node = transitNode(QStringLiteral("Ввод КВ-7"));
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

TEST_F(ProjectTreeHint, TheHintsShadowDarkensWhatLiesUnderIt)
{
    QTreeWidgetItem* node = transitNode(QStringLiteral("Ввод ЩР-3, подвал"));
    ASSERT_TRUE(node);
    QCursor::setPos(tree->viewport()->mapToGlobal(tree->visualItemRect(node).center()));
    CPPToolTip& tip = tree->GetHintTip();
    ASSERT_TRUE(QTest::qWaitFor([&tip] { return tip.isVisible(); }, 5000));
    const QImage shown = tip.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect place = tip.geometry();
    saveUiSnapshot(&tip, QStringLiteral("project-tree-hint-shadow"));
    tip.hide();
    QCoreApplication::processEvents();
    QScreen* screen = QGuiApplication::screenAt(place.center());
    ASSERT_TRUE(screen);
    const QImage under = screen->grabWindow(0, place.x() - screen->geometry().x(), place.y() - screen->geometry().y(),
                                            place.width(), place.height()).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(under.size(), shown.size());
    QCursor::setPos(0, 0);

    // The shadow falls 6 pixels right of and below the body: there the tip shows what lay
    // under it, darkened by at most half, never a solid or see-through black.
    int darkened = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (x < shown.width() - 6 && y < shown.height() - 6)
                continue;
            const QRgb pixel = shown.pixel(x, y);
            const QRgb before = under.pixel(x, y);
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            const int channels[][2] = { { qRed(pixel), qRed(before) }, { qGreen(pixel), qGreen(before) },
                { qBlue(pixel), qBlue(before) } };
            for (const auto& [now, then] : channels) {
                EXPECT_LE(now, then + 2) << x << "," << y;
                EXPECT_GE(now, then * 45 / 100 - 2) << x << "," << y;
            }
            darkened += qGray(pixel) + 8 < qGray(before) ? 1 : 0;
        }
    }
    EXPECT_GT(darkened, shown.width() / 2);
}

} // namespace
