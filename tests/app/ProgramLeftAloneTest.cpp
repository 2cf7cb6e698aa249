// A program left alone is not woken again and again: no timer repeats while nothing moves.
#include "ProjectTreeFixture.h"

#include "support/QStringPrinter.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QTimer>

#include <set>

namespace {

using namespace ProjectTreeNodes;

/// The repeating timers that run among the application's objects and its windows', named by
/// the class of the object they belong to; empty for none.
QString repeatingTimers()
{
    QObjectList roots { QCoreApplication::instance() };
    for (QWidget* window : QApplication::topLevelWidgets())
        roots.append(window);
    std::set<QTimer*> running;
    for (QObject* root : std::as_const(roots)) {
        for (QTimer* timer : root->findChildren<QTimer*>()) {
            if (timer->isActive() && !timer->isSingleShot())
                running.insert(timer);
        }
    }
    QStringList owners;
    for (QTimer* timer : running)
        owners << QString::fromLatin1(timer->parent()->metaObject()->className());
    return owners.join(QStringLiteral(", "));
}

using ProgramLeftAlone = ProjectTreeFixture;

TEST_F(ProgramLeftAlone, RunsNoRepeatingTimerAfterStartUpNorWithProjectsShown)
{
    EXPECT_EQ(repeatingTimers(), QString()) << "after start-up";

    addTransits({ QStringLiteral("Ввод 2/КЛ-14") });
    for (const int type : { TransitNode, ComponentsNode, ProjectSpecificationNode }) {
        QTreeWidgetItem* item = node(type);
        ASSERT_TRUE(item) << type;
        tree->setCurrentItem(item);
        EXPECT_EQ(repeatingTimers(), QString()) << "with the page of node " << type;
    }

    ASSERT_TRUE(openNewProject());
    EXPECT_EQ(repeatingTimers(), QString()) << "with a second project window";
}

} // namespace
