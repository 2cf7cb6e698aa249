#ifndef KVX_CATALOGUE_OFFEREDFRAMES_H
#define KVX_CATALOGUE_OFFEREDFRAMES_H

#include "db/CDatabaseId.h"

#include <optional>
#include <vector>

class CDRNStorage;
class CJBSProductsFilter;

/// The frames the catalogue offers for a products filter's Ex, EMC and fire-resistance wishes,
/// read once with the number of cables and pipes each takes, to answer for many transits what
/// CDRNDictionary::IsFrameInFilter answers for one at the cost of a query.
class OfferedFrames {
public:
    /// Reads the frames offered for `filter`, those of the classes for plastic pipes only
    /// among them with `plasticOnlyClasses`; none when the catalogue cannot be read.
    OfferedFrames(CDRNStorage* storage, const CJBSProductsFilter& filter, bool plasticOnlyClasses);

    /// Whether frame `frameId` of class `classId` is offered for `count` cables and pipes; for
    /// the null frame id, whether a frame of the class is.
    bool IsOffered(const CDatabaseId& classId, const CDatabaseId& frameId, long count) const;
    /// The most cables and pipes a frame of class `classId` takes among those offered; no
    /// value when one takes any number, 0 when none is offered.
    std::optional<long> MostItems(const CDatabaseId& classId) const;

private:
    struct Frame {
        CDatabaseId classId;
        CDatabaseId frameId;
        /// No value for a frame that takes any number.
        std::optional<long> mostCables;
    };

    std::vector<Frame> m_frames;
};

#endif
