#include "cad/document/PackedBoxTree_p.h"

#include <algorithm>
#include <cmath>

namespace {

template <class Box>
double centreX(const Box& box)
{
    return box.minX / 2 + box.maxX / 2;
}

template <class Box>
double centreY(const Box& box)
{
    return box.minY / 2 + box.maxY / 2;
}

// Orders `boxes` so that each run of `capacity` forms a compact tile: vertical slices of
// about √(n / capacity) tiles by the x of the centres, each slice sorted by y.
template <class Box>
void sortIntoTiles(std::vector<Box>& boxes, int capacity)
{
    const auto lessX = [](const Box& a, const Box& b) { return centreX(a) < centreX(b); };
    const auto lessY = [](const Box& a, const Box& b) { return centreY(a) < centreY(b); };
    std::sort(boxes.begin(), boxes.end(), lessX);
    const std::size_t tiles = (boxes.size() + capacity - 1) / capacity;
    const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(tiles))));
    const std::size_t sliceSize = slices * capacity;
    for (std::size_t start = 0; start < boxes.size(); start += sliceSize) {
        const std::size_t end = std::min(boxes.size(), start + sliceSize);
        std::sort(boxes.begin() + start, boxes.begin() + end, lessY);
    }
}

} // namespace

void PackedBoxTree::build(std::vector<Item> items)
{
    m_items = std::move(items);
    m_levels.clear();
    if (m_items.empty())
        return;
    sortIntoTiles(m_items, Capacity);

    // Group each level by runs of `Capacity`, then tile the new nodes for the next level;
    // moving a node keeps its own children where they are.
    const auto group = [](const auto& children) {
        std::vector<Node> nodes;
        for (std::size_t first = 0; first < children.size(); first += Capacity) {
            const std::size_t end = std::min(children.size(), first + Capacity);
            Node node { children[first].minX, children[first].minY, children[first].maxX,
                children[first].maxY, static_cast<int>(first), static_cast<int>(end - first) };
            for (std::size_t i = first + 1; i < end; ++i) {
                node.minX = std::min(node.minX, children[i].minX);
                node.minY = std::min(node.minY, children[i].minY);
                node.maxX = std::max(node.maxX, children[i].maxX);
                node.maxY = std::max(node.maxY, children[i].maxY);
            }
            nodes.push_back(node);
        }
        return nodes;
    };
    m_levels.push_back(group(m_items));
    while (m_levels.back().size() > static_cast<std::size_t>(Capacity)) {
        sortIntoTiles(m_levels.back(), Capacity);
        m_levels.push_back(group(m_levels.back()));
    }
}

void PackedBoxTree::clear()
{
    m_items.clear();
    m_levels.clear();
}
