// The "Окно" menu's arrangements of the project windows in the started program's main window.
#include "ProjectTreeFixture.h"

#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/views/CProjectTreeView.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

class WindowArrangement : public ProjectTreeFixture {
protected:
    /// Three project windows in a main window of 1024 x 768, the first with a transit of a
    /// long name.
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        mainFrame().resize(1024, 768);
        addTransits({ QStringLiteral("Кабельный ввод КВ-12 насосной станции, ось А/7") });
        ASSERT_TRUE(openNewProject());
        ASSERT_TRUE(openNewProject());
        QCoreApplication::processEvents();
        ASSERT_EQ(windows().size(), 3);
    }

    QList<QMdiSubWindow*> windows() const { return mainFrame().mdiArea()->subWindowList(QMdiArea::StackingOrder); }
    QRect clientArea() const { return mainFrame().mdiArea()->viewport()->rect(); }

    bool arrange(const QString& item)
    {
        const bool chosen = UserActions::chooseMenuItem(mainFrame(), { QStringLiteral("Окно"), item });
        QCoreApplication::processEvents();
        return chosen;
    }
};

} // namespace

TEST_F(WindowArrangement, TilingPutsTheWindowsSideBySideInsideTheClientArea)
{
    // The windows come maximised or cascaded from their opening; tiling takes them as they are.
    ASSERT_TRUE(arrange(QStringLiteral("Расположение без перекрытия")));
    saveUiSnapshot(&mainFrame(), QStringLiteral("windows-tiled"));
    const QList<QMdiSubWindow*> shown = windows();
    QRegion covered;
    for (QMdiSubWindow* window : shown) {
        EXPECT_FALSE(window->isMaximized());
        EXPECT_TRUE(clientArea().contains(window->geometry())) << window->windowTitle().toStdString();
        EXPECT_FALSE(covered.intersects(window->geometry())) << window->windowTitle().toStdString();
        covered |= window->geometry();
    }
    // Side by side, they leave no part of the area unused.
    EXPECT_EQ(covered, QRegion(clientArea()));

    // In the narrow windows every label of the trees shows whole; the tree scrolls to it.
    for (CDRNDoc* shownDocument : documents()) {
        CProjectTreeView* view = treeOf(shownDocument);
        for (QTreeWidgetItemIterator it(view); *it; ++it) {
            const QModelIndex label = view->indexFromItem(*it);
            // Nodes under a collapsed one are not drawn.
            if (view->visualRect(label).isEmpty())
                continue;
            EXPECT_LE(view->sizeHintForIndex(label).width(), view->visualRect(label).width())
                << (*it)->text(0).toStdString();
        }
    }
}

TEST_F(WindowArrangement, CascadingKeepsEveryTitleBarInView)
{
    ASSERT_TRUE(arrange(QStringLiteral("Каскадное расположение")));
    saveUiSnapshot(&mainFrame(), QStringLiteral("windows-cascaded"));
    const QList<QMdiSubWindow*> shown = windows();
    for (qsizetype index = 0; index < shown.size(); ++index) {
        QMdiSubWindow* window = shown[index];
        EXPECT_TRUE(clientArea().contains(window->geometry())) << window->windowTitle().toStdString();
        // The title bar, less the windows stacked above it, still shows a part to click.
        const int titleHeight = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        QRegion title(QRect(window->geometry().topLeft(), QSize(window->width(), titleHeight)));
        for (qsizetype above = index + 1; above < shown.size(); ++above)
            title -= shown[above]->geometry();
        EXPECT_FALSE(title.isEmpty()) << window->windowTitle().toStdString();
    }
}
