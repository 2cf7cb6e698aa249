/*
 * Drags and clicks column headers with synthetic mouse events. A plain QHeaderView goes through
 * the same drag first, to show that the events do move a column; only then does an unmoved column
 * say something about the other header. Clicks must still be reported.
 */
#include "ui/controls/CNoMoveHeaderCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

/// Drags the third column's header onto the second one with the mouse (a tree's first
/// column never moves); the visual position of the third column afterwards.
int dragThirdColumnOntoSecond(QHeaderView* header)
{
    QTreeWidget list;
    // The list takes ownership of the header and deletes it at the end of this function, so each
    // call needs a new one and the position is read before returning.
    list.setHeader(header);
    list.setHeaderLabels({QStringLiteral("Марка"), QStringLiteral("Жилы"), QStringLiteral("Ø, мм")});
    // Moving is switched on for both headers, so the one that stays put does so in spite of this
    // setting.
    header->setSectionsMovable(true);
    for (int column = 0; column < 3; ++column)
        list.setColumnWidth(column, 90);
    list.resize(300, 120);
    list.show();
    QApplication::setActiveWindow(&list);
    QWidget* viewport = header->viewport();
    const auto send = [viewport](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF at(x, viewport->height() / 2);
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // Columns of 90 pixels put the third from 180 on: the press at 220 is inside it and the
    // release at 100 is in the second. The moves between them, from 210 to 110, carry the drag
    // past the distance Qt waits for.
    send(QEvent::MouseButtonPress, 220, Qt::LeftButton);
    for (int x = 210; x >= 100; x -= 20)
        send(QEvent::MouseMove, x, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 100, Qt::NoButton);
    return header->visualIndex(2);
}

TEST(NoMoveHeader, ColumnsStayWhereTheyAreWhenDragged)
{
    EXPECT_EQ(dragThirdColumnOntoSecond(new QHeaderView(Qt::Horizontal)), 1); // the drag is real
    EXPECT_EQ(dragThirdColumnOntoSecond(new CNoMoveHeaderCtrl), 2);
}

TEST(NoMoveHeader, ClicksStillReachTheHeader)
{
    QTreeWidget list;
    auto* header = new CNoMoveHeaderCtrl;
    list.setHeader(header);
    list.setHeaderLabels({QStringLiteral("Марка"), QStringLiteral("Жилы")});
    // QHeaderView reports section clicks only when its sections are clickable.
    header->setSectionsClickable(true);
    list.resize(240, 100);
    list.show();
    int clicked = -1;
    QObject::connect(header, &QHeaderView::sectionClicked, [&](int section) { clicked = section; });
    // Ten pixels into the second section keeps clear of its border, where a press could start a
    // resize instead.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(clicked, 1);
}

} // namespace
