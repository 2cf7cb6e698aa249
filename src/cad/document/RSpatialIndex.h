#ifndef KVX_CAD_DOCUMENT_RSPATIALINDEX_H
#define KVX_CAD_DOCUMENT_RSPATIALINDEX_H

#include "cad/shapes/RBoundingBox.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

/// The region index of a drawing: for each entity id a list of boxes, the box at position i
/// being the item (id, i). Area queries answer, ascending by id, the positions of the boxes
/// that overlap the query box or lie inside it, bounds included and x, y and z compared; the
/// corners of any box may come in any order. `filter` is handed through to the abstract
/// operations and read by neither; callers pass null.
class RSpatialIndex {
public:
    /// Entity id -> positions of its matching boxes; only ids with a match appear.
    using Result = std::map<int, std::set<int>>;

    virtual ~RSpatialIndex() = default;

    virtual void RemoveAll() = 0;
    /// `AddBoxes` for each pair of id and list, as far as both lists reach.
    virtual void AddItems(const std::vector<int>& ids,
        const std::vector<std::vector<RBoundingBox>>& boxLists);
    /// Adds `boxes` at positions 0, 1, ... of an id that has none yet.
    virtual void AddBoxes(int id, const std::vector<RBoundingBox>& boxes);
    /// The same, the index free to keep the list itself.
    virtual void AddBoxes(int id, std::vector<RBoundingBox>&& boxes);
    virtual void AddBox(int id, int position, const RBoundingBox& box);
    /// Stores a box at `position`, which must be the number of boxes the id already has.
    virtual void AddBoxCoords(
        int id, int position, double x1, double y1, double z1, double x2, double y2, double z2)
        = 0;
    /// `RemoveBox` for each box; true when every call was.
    virtual bool RemoveItem(int id, const std::vector<RBoundingBox>& boxes);
    virtual bool RemoveBox(int id, int position, const RBoundingBox& box);
    virtual bool RemoveBoxCoords(
        int id, int position, double x1, double y1, double z1, double x2, double y2, double z2)
        = 0;
    virtual Result FindOverlapping(const RBoundingBox& box, void* filter) const;
    virtual Result FindOverlappingCoords(
        double x1, double y1, double z1, double x2, double y2, double z2, void* filter) const
        = 0;
    virtual Result FindInside(const RBoundingBox& box, void* filter) const;
    virtual Result FindInsideCoords(
        double x1, double y1, double z1, double x2, double y2, double z2, void* filter) const
        = 0;
    /// The item nearest to the point: the smallest id of `FindNearestItems` (1, ...) with its
    /// smallest position; (-1, -1) when there is none.
    virtual std::pair<int, int> FindNearest(double x, double y, double z) const;
    virtual Result FindNearestItems(int count, double x, double y, double z, void* filter) const
        = 0;
};

#endif
