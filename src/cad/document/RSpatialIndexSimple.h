#ifndef KVX_CAD_DOCUMENT_RSPATIALINDEXSIMPLE_H
#define KVX_CAD_DOCUMENT_RSPATIALINDEXSIMPLE_H

#include "cad/document/PackedBoxTree_p.h"
#include "cad/document/RSpatialIndex.h"

/// The spatial index of every drawing: the boxes of each id in a map ordered by id, with a
/// packed R-tree over them for area queries. Boxes added since the tree was last packed, and
/// boxes with a coordinate that is not finite, are tested one by one; the tree is packed
/// again on the next query once enough boxes were added or removed, so that a query costs
/// about the logarithm of the number of boxes plus what it finds. Ids are removed whole;
/// removing single boxes is not supported. No nearest-item search: `FindNearestItems`
/// always answers the empty map.
class RSpatialIndexSimple : public RSpatialIndex {
public:
    void RemoveAll() override;
    using RSpatialIndex::AddBoxes;
    /// Keeps the list itself when the id has no boxes yet: a polyline of millions of segments
    /// is then indexed without a second copy of its boxes.
    void AddBoxes(int id, std::vector<RBoundingBox>&& boxes) override;
    /// A position other than the id's box count is reported; the box is then inserted at
    /// that position (the later boxes moving up), or appended when the position lies beyond.
    void AddBoxCoords(int id, int position, double x1, double y1, double z1, double x2,
        double y2, double z2) override;
    /// Removes every box of `id`, whatever `boxes` holds; true.
    bool RemoveItem(int id, const std::vector<RBoundingBox>& boxes) override;
    /// Not supported: reported, removes nothing, true.
    bool RemoveBoxCoords(int id, int position, double x1, double y1, double z1, double x2,
        double y2, double z2) override;
    Result FindOverlappingCoords(double x1, double y1, double z1, double x2, double y2,
        double z2, void* filter) const override;
    Result FindInsideCoords(double x1, double y1, double z1, double x2, double y2, double z2,
        void* filter) const override;
    Result FindNearestItems(int count, double x, double y, double z, void* filter) const override;

private:
    /// The items whose stored box passes `matches` (const RBoundingBox& stored).
    template <class Matches>
    Result find(const RBoundingBox& query, Matches matches) const;
    void packIfDue() const;

    std::map<int, std::vector<RBoundingBox>> m_boxes;
    // (id, position) of the boxes the tree does not hold: added since packing, or with a
    // coordinate that is not finite. Entries may be stale; every candidate is checked
    // against m_boxes.
    mutable std::vector<std::pair<int, int>> m_unpacked;
    mutable std::vector<std::pair<int, int>> m_unsortable;
    mutable PackedBoxTree m_tree;
    mutable std::size_t m_removedSincePacking = 0;
    mutable bool m_mustPack = false;
};

#endif
