/*
 * Checks the arithmetic that places MDI child windows, using plain rectangles and no windows.
 * Tiling and cascading are tested by properties that must hold for a range of areas and counts,
 * and then against one layout worked out by hand. Fitting a kept place is tested by a table of
 * cases.
 */
#include "fw/MdiArrangement.h"

#include <QRegion>

#include <gtest/gtest.h>

namespace {

// Odd sizes and an area off the origin, with more windows than fit in a row or a column.
const QRect areas[] = { QRect(0, 0, 1024, 640), QRect(3, 17, 333, 201), QRect(0, 0, 50, 30) };

TEST(MdiArrangement, TiledWindowsCoverTheAreaWithoutOverlapping)
{
    for (const QRect& area : areas) {
        for (int count = 1; count <= 11; ++count) {
            SCOPED_TRACE(testing::Message() << count << " in " << area.width() << "x" << area.height());
            const QList<QRect> places = MdiArrangement::tiled(area, count);
            ASSERT_EQ(places.size(), count);
            // Each tile must miss what is covered so far, and the union must end up equal to the
            // area. Pixels left over by an uneven division, such as a width of 333 in two columns,
            // therefore have to go to some tile.
            QRegion covered;
            for (const QRect& place : places) {
                EXPECT_TRUE(area.contains(place));
                EXPECT_FALSE(place.isEmpty());
                EXPECT_FALSE(covered.intersects(place));
                covered |= place;
            }
            EXPECT_EQ(covered, QRegion(area));
        }
    }
    // Side by side first: three windows make three columns, four a square.
    EXPECT_EQ(MdiArrangement::tiled(QRect(0, 0, 900, 600), 3),
              (QList<QRect>{ QRect(0, 0, 300, 600), QRect(300, 0, 300, 600), QRect(600, 0, 300, 600) }));
    // Two columns of 450 and two rows of 300 put the last window at the bottom right.
    EXPECT_EQ(MdiArrangement::tiled(QRect(0, 0, 900, 600), 4).last(), QRect(450, 300, 450, 300));
    EXPECT_TRUE(MdiArrangement::tiled(QRect(0, 0, 900, 600), 0).isEmpty());
}

TEST(MdiArrangement, CascadedWindowsStayInsideAndShowTheTitleBarsBeneath)
{
    const int step = 23;
    for (const QRect& area : areas) {
        for (int count = 1; count <= 30; ++count) {
            SCOPED_TRACE(testing::Message() << count << " in " << area.width() << "x" << area.height());
            const QList<QRect> places = MdiArrangement::cascaded(area, count, step);
            ASSERT_EQ(places.size(), count);
            for (int index = 0; index < count; ++index) {
                // Windows stay at least half the size of the area, which limits how far a cascade
                // can go. In the 50x30 area a height of 15 leaves 15 px of room, less than the
                // step of 23, so no window there can stand lower than the one before.
                EXPECT_TRUE(area.contains(places[index]));
                EXPECT_GE(places[index].width(), area.width() / 2);
                EXPECT_GE(places[index].height(), area.height() / 2);
                // The next window leaves this one's title bar free, unless a new round began.
                if (index + 1 < count && places[index + 1].top() > places[index].top()) {
                    EXPECT_GE(places[index + 1].top() - places[index].top(), step);
                }
            }
        }
    }
    // Three windows need two steps of 20, so each is 40 px smaller than the area: 1000 - 40 = 960
    // and 600 - 40 = 560.
    EXPECT_EQ(MdiArrangement::cascaded(QRect(0, 0, 1000, 600), 3, 20),
              (QList<QRect>{ QRect(0, 0, 960, 560), QRect(20, 20, 960, 560), QRect(40, 40, 960, 560) }));
}

TEST(MdiArrangement, AKeptPlaceIsMovedAndShrunkIntoTheArea)
{
    // The area ends before x = 336 and y = 218. A 100x80 window kept at (300, 190) therefore moves
    // to 336 - 100 = 236 and 218 - 80 = 138. A size is cut only where it exceeds the area: 500
    // becomes 333, while the height of 150 stays.
    const QRect area(3, 17, 333, 201);
    const struct {
        QRect kept;
        QRect fitted;
    } cases[] = {
        { QRect(10, 20, 100, 80), QRect(10, 20, 100, 80) },
        { QRect(300, 190, 100, 80), QRect(236, 138, 100, 80) },
        { QRect(-50, -40, 100, 80), QRect(3, 17, 100, 80) },
        { QRect(100, 50, 500, 150), QRect(3, 50, 333, 150) },
        { QRect(-9, 0, 900, 700), area },
    };
    for (const auto& fit : cases)
        EXPECT_EQ(MdiArrangement::fittedInto(area, fit.kept), fit.fitted) << fit.kept.x() << "," << fit.kept.y();
}

} // namespace
