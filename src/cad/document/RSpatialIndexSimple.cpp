/*
 * Keeps the boxes in `m_boxes`, which alone decides what exists; the tree and the two side lists
 * only propose candidates. Adding writes the map and `m_unpacked`, while removing erases from the
 * map and merely counts. A query first packs the tree if that is due, then gathers candidates from
 * the tree and both lists and tests each against its stored box. Packing happens inside const
 * queries and writes the mutable members, so two queries on one index must not run at the same
 * time.
 */
#include "cad/document/RSpatialIndexSimple.h"

#include "cad/document/SlotUnder.h"
#include "platform/InternalCheck.h"

#include <cmath>

namespace {

bool hasFiniteCoordinates(const RBoundingBox& box)
{
    const RVector low = box.GetMinimum();
    const RVector high = box.GetMaximum();
    return std::isfinite(low.GetX()) && std::isfinite(low.GetY()) && std::isfinite(low.GetZ())
        && std::isfinite(high.GetX()) && std::isfinite(high.GetY())
        && std::isfinite(high.GetZ());
}

} // namespace

void RSpatialIndexSimple::RemoveAll()
{
    m_boxes.clear();
    m_unpacked.clear();
    m_unsortable.clear();
    m_tree.clear();
    m_removedSincePacking = 0;
    m_mustPack = false;
}

void RSpatialIndexSimple::AddBoxCoords(
    int id, int position, double x1, double y1, double z1, double x2, double y2, double z2)
{
    // Ids mostly come in ascending order (a rebuild, new entities): those go to the end.
    std::vector<RBoundingBox>& boxes = slotUnder(m_boxes, id);
    const RBoundingBox box(RVector(x1, y1, z1), RVector(x2, y2, z2));
    if (KVX_CHECK(static_cast<std::size_t>(position) == boxes.size())) {
        boxes.push_back(box);
        m_unpacked.emplace_back(id, position);
        return;
    }
    if (position >= 0 && static_cast<std::size_t>(position) < boxes.size()) {
        // The later boxes of the id move up a position: the tree must be packed anew.
        boxes.insert(boxes.begin() + position, box);
        // With three boxes and an insertion at 1, the old boxes 1 and 2 become 2 and 3, and no
        // list knows position 3. Packing reads all positions from `m_boxes` again, so no entry in
        // `m_unpacked` is needed.
        m_mustPack = true;
        return;
    }
    // The position recorded is where the box really lands, not the one asked for: position 7 on an
    // id with two boxes is stored as 2.
    m_unpacked.emplace_back(id, static_cast<int>(boxes.size()));
    boxes.push_back(box);
}

void RSpatialIndexSimple::AddBoxes(int id, std::vector<RBoundingBox>&& boxes)
{
    std::vector<RBoundingBox>& stored = slotUnder(m_boxes, id);
    // An id that already has boxes cannot take over the list, so the boxes go one by one through
    // `AddBoxCoords`, which handles the occupied positions.
    if (!stored.empty()) {
        RSpatialIndex::AddBoxes(id, boxes);
        return;
    }
    // Stored as AddBoxCoords stores them: by their two corners, each a valid point.
    for (RBoundingBox& box : boxes) {
        const RVector& c1 = box.GetCorner1();
        const RVector& c2 = box.GetCorner2();
        box = RBoundingBox(RVector(c1.GetX(), c1.GetY(), c1.GetZ()), RVector(c2.GetX(), c2.GetY(), c2.GetZ()));
    }
    // Must come before the move, which leaves `boxes` without a size to rely on.
    for (std::size_t position = 0; position < boxes.size(); ++position)
        m_unpacked.emplace_back(id, static_cast<int>(position));
    stored = std::move(boxes);
}

bool RSpatialIndexSimple::RemoveItem(int id, const std::vector<RBoundingBox>&)
{
    const auto found = m_boxes.find(id);
    if (found != m_boxes.end()) {
        // Tree items and list entries of the id stay behind and fail the lookup in `find`. The
        // count only brings the next packing nearer. If the id is added again before that, its new
        // boxes are found through `m_unpacked`.
        m_removedSincePacking += found->second.size();
        m_boxes.erase(found);
    }
    return true;
}

bool RSpatialIndexSimple::RemoveBoxCoords(
    int, int, double, double, double, double, double, double)
{
    InternalCheck::report("single boxes cannot be removed", __FILE__, __LINE__);
    return true;
}

RSpatialIndex::Result RSpatialIndexSimple::FindOverlappingCoords(
    double x1, double y1, double z1, double x2, double y2, double z2, void*) const
{
    const RBoundingBox query(RVector(x1, y1, z1), RVector(x2, y2, z2));
    return find(query, [&](const RBoundingBox& stored) { return query.Overlaps(stored); });
}

RSpatialIndex::Result RSpatialIndexSimple::FindInsideCoords(
    double x1, double y1, double z1, double x2, double y2, double z2, void*) const
{
    const RBoundingBox query(RVector(x1, y1, z1), RVector(x2, y2, z2));
    return find(query, [&](const RBoundingBox& stored) { return query.ContainsBox(stored); });
}

RSpatialIndex::Result RSpatialIndexSimple::FindNearestItems(
    int, double, double, double, void*) const
{
    return {};
}

template <class Matches>
RSpatialIndex::Result RSpatialIndexSimple::find(const RBoundingBox& query, Matches matches) const
{
    Result result;
    // Skips stale candidates, whose id is gone or has fewer boxes now. `result[id]` is touched
    // only on a match, so ids without one do not appear, and the set absorbs a position proposed
    // twice.
    const auto test = [&](int id, int position) {
        const auto boxes = m_boxes.find(id);
        if (boxes == m_boxes.end() || position >= static_cast<int>(boxes->second.size()))
            return;
        if (matches(boxes->second[position]))
            result[id].insert(position);
    };

    // A NaN bound orders nothing, and the box tests then pass where a tree would prune.
    const RVector low = query.GetMinimum();
    const RVector high = query.GetMaximum();
    // Only x and y matter here because the tree is searched by those two; z is left to `matches`.
    if (std::isnan(low.GetX()) || std::isnan(low.GetY()) || std::isnan(high.GetX())
        || std::isnan(high.GetY())) {
        for (const auto& [id, boxes] : m_boxes) {
            for (std::size_t position = 0; position < boxes.size(); ++position)
                test(id, static_cast<int>(position));
        }
        return result;
    }

    // Has to run before the loops below, since it may empty `m_unpacked` and refill
    // `m_unsortable`.
    packIfDue();
    m_tree.forEachOverlapping(low.GetX(), low.GetY(), high.GetX(), high.GetY(),
        [&](const PackedBoxTree::Item& item) { test(item.id, item.position); });
    for (const auto& [id, position] : m_unpacked)
        test(id, position);
    for (const auto& [id, position] : m_unsortable)
        test(id, position);
    return result;
}

void RSpatialIndexSimple::packIfDue() const
{
    // The allowance grows with the tree, so that packing stays rare while the one-by-one tests
    // stay few. For 10000 packed boxes it is 32 + 2 * 100 = 232 added or 16 + 5000 = 5016 removed
    // boxes, and one more makes packing due. With an empty tree the 33rd added box does.
    const auto packed = static_cast<double>(m_tree.size());
    const bool due = m_mustPack
        || static_cast<double>(m_unpacked.size()) > 32 + 2 * std::sqrt(packed)
        || static_cast<double>(m_removedSincePacking) > 16 + packed / 2;
    if (!due)
        return;

    std::vector<PackedBoxTree::Item> items;
    m_unsortable.clear();
    for (const auto& [id, boxes] : m_boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int position = static_cast<int>(i);
            // Such a box has no usable place in the tree's order, so it stays a candidate for
            // every query that uses the tree.
            if (!hasFiniteCoordinates(boxes[i])) {
                m_unsortable.emplace_back(id, position);
                continue;
            }
            const RVector low = boxes[i].GetMinimum();
            const RVector high = boxes[i].GetMaximum();
            items.push_back({ low.GetX(), low.GetY(), high.GetX(), high.GetY(), id, position });
        }
    }
    m_tree.build(std::move(items));
    // Every stored box is now in the tree or in `m_unsortable`, so the record of changes starts
    // afresh.
    m_unpacked.clear();
    m_removedSincePacking = 0;
    m_mustPack = false;
}
