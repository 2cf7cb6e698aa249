// The project tree's labels as a person reads them on the screen in a project of many
// transits, the tree rebuilt as a journal import ends: the import results at its top, the
// project's specification and drawings at its bottom.
#include "ProjectTreeFixture.h"

#include "app/CDRNDoc.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "support/QStringPrinter.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <set>

namespace {

using namespace ProjectTreeNodes;

class ProjectTreeLabels : public ProjectTreeFixture {
protected:
    /// The labels of the nodes in sight that the picture of the tree shows cut short, each
    /// with its reason; `seen` gathers the types of the nodes in sight.
    QStringList labelsCutInSight(std::set<int>& seen) const
    {
        QStringList cut;
        const QImage picture = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inSight = tree->viewport()->rect();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect cell = tree->visualItemRect(*it);
            if (cell.isEmpty() || !inSight.contains(cell.topLeft()) || cell.bottom() > inSight.bottom())
                continue;
            seen.insert(tree->GetNodeType(*it));
            const int needed = tree->sizeHintForIndex(tree->indexFromItem(*it)).width();
            if (cell.width() < needed)
                cut << QStringLiteral("«%1» is given %2 px of %3").arg((*it)->text(0)).arg(cell.width()).arg(needed);
            // The text ends where the label drawn whole ends, not at an ellipsis short of it
            // (past the margin after the text and the glyphs' bearing).
            const int inkEnd = lastInkColumn(picture, cell);
            if (inkEnd < cell.left() + needed - 8)
                cut << QStringLiteral("«%1» is drawn to %2 px of %3").arg((*it)->text(0)).arg(inkEnd - cell.left()).arg(needed);
        }
        return cut;
    }

    /// The rightmost column of `picture` in the rows of `cell`, from its left edge on, whose
    /// pixel differs from the row's background (its colour at the picture's right edge).
    static int lastInkColumn(const QImage& picture, const QRect& cell)
    {
        int last = cell.left() - 1;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QRgb background = picture.pixel(picture.width() - 1, y);
            for (int x = picture.width() - 1; x > last; --x) {
                if (picture.pixel(x, y) != background) {
                    last = x;
                    break;
                }
            }
        }
        return last;
    }
};

// Qt measures the labels of a thousand rows about those in sight: in a tree of 1,200
// transits rebuilt as a journal import ends, a transit opened in the middle with a click on its
// arrow left «Результаты загрузки» above and «Спецификация» below cut short.
TEST_F(ProjectTreeLabels, ReadWholeThroughATreeOf1200Transits)
{
    const QStringList names = { QStringLiteral("Ввод %1"), QStringLiteral("ЩР-%1"), QStringLiteral("КВ-%1 (н)"),
                                QStringLiteral("Г-%1") };
    for (int i = 0; i < 1200; ++i)
        project.NewTransit()->SetName(names[i % names.size()].arg(i + 1));
    document->NotifyProjectTree(0);
    document->RefreshProjectTree(false);
    ASSERT_TRUE(node(ImportResultsNode));
    QCoreApplication::processEvents();

    tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    ASSERT_GT(tree->verticalScrollBar()->value(), 500);
    QTreeWidgetItem* opened = tree->itemAt(QPoint(5, tree->viewport()->height() / 2));
    ASSERT_TRUE(opened && tree->GetNodeType(opened) == TransitNode);
    const QRect label = tree->visualItemRect(opened);
    QTest::mouseClick(
        tree->viewport(), Qt::LeftButton, {}, QPoint(label.left() - tree->indentation() / 2, label.center().y()));
    ASSERT_TRUE(opened->isExpanded());
    QCoreApplication::processEvents();

    std::set<int> seen;
    EXPECT_EQ(labelsCutInSight(seen), QStringList()) << "about the opened transit";
    tree->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(labelsCutInSight(seen), QStringList()) << "at the top";
    tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(labelsCutInSight(seen), QStringList()) << "at the bottom";
    for (const int type : { ProjectNode, ImportResultsNode, ProjectCablesNode, TransitNode, ComponentsNode,
                            ProjectSpecificationNode, AllDrawingsNode })
        EXPECT_TRUE(seen.count(type)) << "node type " << type << " was in sight";
}

} // namespace
