/*
 * Checks which stored boxes a box query finds, with answers given as a map from item id to the set
 * of positions of its matching boxes. Small indexes with hand-worked answers come first, covering
 * bounds, removal, uneven lists and positions given out of turn. A long random run then keeps a
 * plain map beside the index and compares both after testing every stored box directly. Each test
 * builds its own index, so no state passes between them.
 */
#include "cad/document/RSpatialIndexSimple.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using Result = RSpatialIndex::Result;

// The z range comes last and defaults to 0 for both corners, so most boxes here are flat. Corners
// go to RBoundingBox in the order given, and several tests depend on passing them reversed.
RBoundingBox box(double x1, double y1, double x2, double y2, double z1 = 0, double z2 = 0)
{
    return RBoundingBox(RVector(x1, y1, z1), RVector(x2, y2, z2));
}

TEST(RSpatialIndexSimple, AnEmptyIndexFindsNothing)
{
    const RSpatialIndexSimple index;
    EXPECT_TRUE(index.FindOverlapping(box(-1e9, -1e9, 1e9, 1e9), nullptr).empty());
    EXPECT_TRUE(index.FindInside(box(-1e9, -1e9, 1e9, 1e9), nullptr).empty());
    // The pair (-1, -1) is the answer for no item and no position.
    EXPECT_EQ(index.FindNearest(0, 0, 0), std::make_pair(-1, -1));
}

TEST(RSpatialIndexSimple, OverlapAndInsideIncludeTheBoundsAndCompareZ)
{
    // The stored box (0, 0, 0) - (10, 10, 0) against query boxes.
    struct Case {
        const char* what;
        RBoundingBox query;
        bool overlaps;
        bool inside;
    };
    // Bounds count as part of a box: a query over x 10 to 20 overlaps the stored x 0 to 10, while
    // one starting at 10.000001 misses it. In z, the range 1 to 2 leaves out the stored 0, but 2
    // to -2, once put in order, holds it.
    const Case cases[] = {
        { "containing it", box(-1, -1, 11, 11), true, true },
        { "containing it, corners reversed", box(11, 11, -1, -1), true, true },
        { "containing it, mixed corners", box(-1, 11, 11, -1), true, true },
        { "exactly its boundary", box(0, 0, 10, 10), true, true },
        { "touching its right edge", box(10, 2, 20, 8), true, false },
        { "touching a corner only", box(10, 10, 12, 12), true, false },
        { "inside it", box(2, 2, 3, 3), true, false },
        { "crossing it", box(5, -5, 6, 15), true, false },
        { "just beside it", box(10.000001, 0, 20, 10), false, false },
        { "below it, reversed", box(20, -1, -20, -0.5), false, false },
        { "another z range", box(-1, -1, 11, 11, 1, 2), false, false },
        { "a z range holding 0", box(-1, -1, 11, 11, 2, -2), true, true },
        { "a flat box at its edge", box(0, 5, 0, 5), true, false },
    };
    RSpatialIndexSimple index;
    // Stored with its corners reversed, so every case also checks that the order of the stored
    // corners does not matter.
    index.AddBox(3, 0, box(10, 10, 0, 0));
    for (const Case& c : cases) {
        // When nothing matches, the whole map must be empty; an entry for id 3 with an empty set
        // would fail the comparison.
        const Result expectedOverlap = c.overlaps ? Result { { 3, { 0 } } } : Result {};
        const Result expectedInside = c.inside ? Result { { 3, { 0 } } } : Result {};
        EXPECT_EQ(index.FindOverlapping(c.query, nullptr), expectedOverlap) << c.what;
        EXPECT_EQ(index.FindInside(c.query, nullptr), expectedInside) << c.what;
    }
}

TEST(RSpatialIndexSimple, AnswersThePositionsOfTheMatchingBoxesOfEachId)
{
    RSpatialIndexSimple index;
    index.AddBoxes(5, { box(0, 0, 1, 1), box(10, 0, 11, 1), box(20, 0, 21, 1) });
    index.AddBoxes(2, { box(10, 0, 21, 1) });
    index.AddBoxes(7, { box(100, 100, 101, 101) });
    // The query spans x 5 to 25. It misses the box of id 5 at x 0 to 1 but meets those at 10 and
    // 20, hence positions 1 and 2. Id 7 lies far away and gets no entry.
    EXPECT_EQ(index.FindOverlapping(box(5, -1, 25, 2), nullptr),
        (Result { { 2, { 0 } }, { 5, { 1, 2 } } }));
    // Up to x 15 only the box from 10 to 11 fits whole. The one of id 2 runs on to 21, so it
    // overlaps this query without being inside it.
    EXPECT_EQ(index.FindInside(box(5, -1, 15, 2), nullptr), (Result { { 5, { 1 } } }));
    // No nearest-item search here.
    EXPECT_EQ(index.FindNearest(0.5, 0.5, 0), std::make_pair(-1, -1));
    EXPECT_TRUE(index.FindNearestItems(3, 0.5, 0.5, 0, nullptr).empty());
}

TEST(RSpatialIndexSimple, RemovingAnIdDropsAllItsBoxes)
{
    RSpatialIndexSimple index;
    index.AddBoxes(5, { box(0, 0, 1, 1), box(2, 0, 3, 1) });
    index.AddBoxes(6, { box(0, 0, 1, 1) });
    // An empty box list still removes the whole item.
    EXPECT_TRUE(index.RemoveItem(5, {}));
    EXPECT_EQ(index.FindOverlapping(box(-1, -1, 4, 2), nullptr), (Result { { 6, { 0 } } }));
    // Id 5 is already gone, yet the answer is true again, so the return value does not tell
    // whether anything was removed.
    EXPECT_TRUE(index.RemoveItem(5, { box(0, 0, 1, 1) }));

    // Added again, its boxes start at position 0.
    index.AddBoxes(5, { box(2, 0, 3, 1) });
    // This same box was at position 1 before the removal; finding it at 0 shows that the old list
    // did not linger.
    EXPECT_EQ(index.FindOverlapping(box(2, 0, 3, 1), nullptr), (Result { { 5, { 0 } } }));

    index.RemoveAll();
    EXPECT_TRUE(index.FindOverlapping(box(-1, -1, 4, 2), nullptr).empty());
}

TEST(RSpatialIndexSimple, AddItemsStopsAtTheShorterList)
{
    RSpatialIndexSimple index;
    // Three ids meet two box lists, so id 3 gets nothing.
    index.AddItems({ 1, 2, 3 }, { { box(0, 0, 1, 1) }, { box(0, 0, 1, 1), box(0, 0, 2, 2) } });
    EXPECT_EQ(index.FindOverlapping(box(0, 0, 1, 1), nullptr),
        (Result { { 1, { 0 } }, { 2, { 0, 1 } } }));
    // Here the ids run out first and the second list is dropped. The size checked next counts ids
    // (1, 2 and 4), not boxes.
    index.AddItems({ 4 }, { { box(0, 0, 1, 1) }, { box(0, 0, 1, 1) } });
    EXPECT_EQ(index.FindOverlapping(box(0, 0, 1, 1), nullptr).size(), 3u);
}

TEST(RSpatialIndexSimple, PositionsOutOfTurnAreReportedAndKeptInsideTheList)
{
    RSpatialIndexSimple index;
    index.AddBox(1, 0, box(0, 0, 1, 1));
    index.AddBox(1, 1, box(10, 0, 11, 1));
    {
        // Collects the failures reported by both calls. The block ends this capture before the
        // later one starts its own count.
        const InternalCheck::Capture capture;
        index.AddBox(1, 7, box(20, 0, 21, 1)); // appended at position 2
        index.AddBox(1, 0, box(30, 0, 31, 1)); // inserted before the first box
        EXPECT_EQ(capture.failures().size(), 2u);
    }
    EXPECT_EQ(index.FindOverlapping(box(30, 0, 31, 1), nullptr), (Result { { 1, { 0 } } }));
    EXPECT_EQ(index.FindOverlapping(box(0, 0, 1, 1), nullptr), (Result { { 1, { 1 } } }));
    // The box appended at position 2 moved to 3 when the insertion at the front shifted all the
    // others up by one.
    EXPECT_EQ(index.FindOverlapping(box(20, 0, 21, 1), nullptr), (Result { { 1, { 3 } } }));

    // Single boxes cannot be taken out.
    const InternalCheck::Capture capture;
    // The call answers true and reports one failure, but the box stays, as the query after it
    // shows.
    EXPECT_TRUE(index.RemoveBox(1, 0, box(30, 0, 31, 1)));
    EXPECT_EQ(capture.failures().size(), 1u);
    EXPECT_EQ(index.FindOverlapping(box(30, 0, 31, 1), nullptr), (Result { { 1, { 0 } } }));
}

// The answers of every query equal those of testing each stored box, while boxes of all
// sizes, and boxes and queries with unbounded or NaN coordinates, come and go.
TEST(RSpatialIndexSimple, AnswersLikeTestingEveryBox)
{
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::uniform_real_distribution<double> size(0, 30);
    std::uniform_int_distribution<int> percent(0, 99);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Of 100 kinds, 0 gives an infinite x, 1 a NaN x, and 2 to 4 a width of up to 5000 in either
    // direction. The rest are under 30 wide.
    const auto randomBox = [&]() {
        const int kind = percent(random);
        const double x = coordinate(random);
        const double y = coordinate(random);
        if (kind < 2)
            return box(x, y, x + (kind == 0 ? inf : nan), y + 1);
        const double w = kind < 5 ? 5 * coordinate(random) : size(random);
        // The corner at x + w comes first, so the x bounds are usually reversed. About one box in
        // twenty also reaches from z 1 down to 0.
        return box(x + w, y, x, y + size(random), percent(random) < 5 ? 1 : 0, 0);
    };

    RSpatialIndexSimple index;
    // The reference copy. It must change in step with the index, under the same ids and with the
    // boxes in the same order, because positions are compared too.
    std::map<int, std::vector<RBoundingBox>> stored;
    int nextId = 0;
    for (int round = 0; round < 3000; ++round) {
        // About 60 rounds in 100 add an item, 15 remove one and 25 query. A removal drawn while
        // nothing is stored becomes a query.
        const int action = percent(random);
        if (action < 60) {
            std::vector<RBoundingBox> boxes(1 + percent(random) % 3);
            for (auto& b : boxes)
                b = randomBox();
            index.AddBoxes(nextId, boxes);
            stored[nextId++] = boxes;
        } else if (action < 75 && !stored.empty()) {
            auto victim = stored.begin();
            std::advance(victim, percent(random) % stored.size());
            index.RemoveItem(victim->first, {});
            stored.erase(victim);
        } else {
            const RBoundingBox query = percent(random) < 3 ? box(nan, 0, 10, 10) : randomBox();
            Result overlapping;
            Result inside;
            // An id enters the expected maps only on its first match, which is the form the index
            // must answer in.
            for (const auto& [id, boxes] : stored) {
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    if (query.Overlaps(boxes[i]))
                        overlapping[id].insert(static_cast<int>(i));
                    if (query.ContainsBox(boxes[i]))
                        inside[id].insert(static_cast<int>(i));
                }
            }
            ASSERT_EQ(index.FindOverlapping(query, nullptr), overlapping) << "round " << round;
            ASSERT_EQ(index.FindInside(query, nullptr), inside) << "round " << round;
        }
    }
}

} // namespace
