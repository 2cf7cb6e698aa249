#ifndef KVX_CAD_DOCUMENT_PACKEDBOXTREE_P_H
#define KVX_CAD_DOCUMENT_PACKEDBOXTREE_P_H

#include <cstddef>
#include <utility>
#include <vector>

/// A static R-tree over 2-D boxes, packed in one pass by sorting them into tiles (first by
/// the x of their centres, then within vertical slices by y), so that each node holds up to
/// `Capacity` neighbouring children. A query visits only the nodes whose box meets the query
/// box, which keeps small-region queries logarithmic in the number of items. Coordinates must
/// be finite.
class PackedBoxTree {
public:
    struct Item {
        double minX;
        double minY;
        double maxX;
        double maxY;
        int id;
        int position;
    };

    /// Replaces the content by `items`.
    void build(std::vector<Item> items);
    void clear();
    std::size_t size() const { return m_items.size(); }

    /// Calls `visit` (const Item&) for every item whose box meets the given one, bounds
    /// included.
    template <class Visit>
    void forEachOverlapping(double minX, double minY, double maxX, double maxY, Visit visit) const;

private:
    static constexpr int Capacity = 16;

    struct Node {
        double minX;
        double minY;
        double maxX;
        double maxY;
        int first;
        int count;
    };

    template <class Box>
    static bool meets(const Box& box, double minX, double minY, double maxX, double maxY)
    {
        return box.minX <= maxX && box.maxX >= minX && box.minY <= maxY && box.maxY >= minY;
    }

    std::vector<Item> m_items;
    // m_levels[0] groups the items, each further level the nodes of the one before; the last
    // level holds the roots.
    std::vector<std::vector<Node>> m_levels;
};

template <class Visit>
void PackedBoxTree::forEachOverlapping(
    double minX, double minY, double maxX, double maxY, Visit visit) const
{
    if (m_levels.empty())
        return;
    // (level, node) pairs still to look into.
    std::vector<std::pair<int, int>> pending;
    const int top = static_cast<int>(m_levels.size()) - 1;
    for (int i = 0; i < static_cast<int>(m_levels[top].size()); ++i)
        pending.emplace_back(top, i);
    while (!pending.empty()) {
        const auto [level, index] = pending.back();
        pending.pop_back();
        const Node& node = m_levels[level][index];
        if (!meets(node, minX, minY, maxX, maxY))
            continue;
        for (int child = node.first; child < node.first + node.count; ++child) {
            if (level > 0) {
                pending.emplace_back(level - 1, child);
            } else if (meets(m_items[child], minX, minY, maxX, maxY)) {
                visit(m_items[child]);
            }
        }
    }
}

#endif
