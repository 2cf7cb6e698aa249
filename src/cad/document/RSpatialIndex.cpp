/*
 * Turns every call that takes a box into its coordinate form, which the derived index implements,
 * and every call that takes a list into one call per box. A box's place in its list becomes its
 * position, so adding and removing must pass the list in the same order.
 */
#include "cad/document/RSpatialIndex.h"

#include <array>

namespace {

// The box's first and second corner as they were given: x1, y1, z1, x2, y2, z2.
std::array<double, 6> cornerCoordinates(const RBoundingBox& box)
{
    const RVector& c1 = box.GetCorner1();
    const RVector& c2 = box.GetCorner2();
    return { c1.GetX(), c1.GetY(), c1.GetZ(), c2.GetX(), c2.GetY(), c2.GetZ() };
}

} // namespace

void RSpatialIndex::AddItems(
    const std::vector<int>& ids, const std::vector<std::vector<RBoundingBox>>& boxLists)
{
    // The shorter list sets the end: three ids with two box lists add only the first two ids.
    for (std::size_t i = 0; i < ids.size() && i < boxLists.size(); ++i)
        AddBoxes(ids[i], boxLists[i]);
}

void RSpatialIndex::AddBoxes(int id, const std::vector<RBoundingBox>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        AddBox(id, static_cast<int>(i), boxes[i]);
}

void RSpatialIndex::AddBoxes(int id, std::vector<RBoundingBox>&& boxes)
{
    // The cast names the copying overload, so this default does not call itself and `boxes` is
    // left unchanged.
    AddBoxes(id, static_cast<const std::vector<RBoundingBox>&>(boxes));
}

void RSpatialIndex::AddBox(int id, int position, const RBoundingBox& box)
{
    const auto c = cornerCoordinates(box);
    AddBoxCoords(id, position, c[0], c[1], c[2], c[3], c[4], c[5]);
}

bool RSpatialIndex::RemoveItem(int id, const std::vector<RBoundingBox>& boxes)
{
    bool removedAll = true;
    // `RemoveBox` stands before `&&` so that it still runs for the remaining boxes after one has
    // failed.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        removedAll = RemoveBox(id, static_cast<int>(i), boxes[i]) && removedAll;
    return removedAll;
}

bool RSpatialIndex::RemoveBox(int id, int position, const RBoundingBox& box)
{
    const auto c = cornerCoordinates(box);
    return RemoveBoxCoords(id, position, c[0], c[1], c[2], c[3], c[4], c[5]);
}

RSpatialIndex::Result RSpatialIndex::FindOverlapping(const RBoundingBox& box, void* filter) const
{
    const auto c = cornerCoordinates(box);
    return FindOverlappingCoords(c[0], c[1], c[2], c[3], c[4], c[5], filter);
}

RSpatialIndex::Result RSpatialIndex::FindInside(const RBoundingBox& box, void* filter) const
{
    const auto c = cornerCoordinates(box);
    return FindInsideCoords(c[0], c[1], c[2], c[3], c[4], c[5], filter);
}

std::pair<int, int> RSpatialIndex::FindNearest(double x, double y, double z) const
{
    // Map and set are both ordered, so their first elements are the smallest id and its smallest
    // position.
    const Result nearest = FindNearestItems(1, x, y, z, nullptr);
    if (nearest.empty() || nearest.begin()->second.empty())
        return { -1, -1 };
    return { nearest.begin()->first, *nearest.begin()->second.begin() };
}
