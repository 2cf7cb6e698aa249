#ifndef KVX_CATALOGUE_TRANSITFRAMERULE_H
#define KVX_CATALOGUE_TRANSITFRAMERULE_H

#include "catalogue/OfferedFrames.h"
#include "db/CDatabaseId.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>

class CDRNStorage;
class CJBSProductsFilter;
class CJBSTransit;

/// Why the catalogue does not let a transit keep its frame, or its frame class.
struct FrameRefusal {
    enum class Reason {
        /// The class is for plastic pipes only, and the transit routes something else.
        PlasticPipesOnly,
        /// No frame of the class takes as many cables and pipes as the transit routes.
        TooManyItems,
        /// The catalogue no longer supplies the class.
        RetiredClass,
        /// The catalogue no longer supplies the frame; its class it still does.
        RetiredFrame,
    };

    Reason reason = Reason::TooManyItems;
    /// The class goes with the frame; only a retired frame leaves it.
    bool classGoes = true;
    /// The most cables and pipes a frame of the class takes (TooManyItems).
    long mostItems = 0;
    /// The number of cables and pipes the transit routes.
    int cablesAndPipes = 0;
    /// The class's short name, and the type of the frame refused.
    QString className;
    QString frameType;

    /// Why, in the person's words: what a message says of the transit.
    QString Text() const;
};

/// The one rule of the frames a transit may take for what it routes: a frame class the
/// catalogue, for the transit's products filter, keeps for plastic pipes only while the
/// transit routes anything else, or none of whose frames takes as many cables and pipes as it
/// routes, is refused with its frame. A transit that routes nothing is refused nothing: its
/// design waits for what it will route. What a transit file brings in (pasted, dropped or
/// imported) is also refused a class or frame the catalogue no longer supplies. A frame the
/// catalogue refuses for anything else (its filter's wishes, the count a frame of a class
/// that takes the transit sets itself) is left to the checks that meet it.
///
/// The catalogue is read once for each set of the filters' wishes the transits judged hold:
/// one object serves many transits of one operation.
class TransitFrameRule {
public:
    explicit TransitFrameRule(CDRNStorage* storage);

    /// What the rule makes of the class and frame of `transit`; nothing when it keeps them
    /// (also for a transit without class). With `incoming` the transit came from a file, and
    /// a class or frame the catalogue no longer supplies is refused too.
    std::optional<FrameRefusal> Judge(const CJBSTransit& transit, bool incoming = false);
    /// What the rule makes of class `classId` given to `transit` as it routes now.
    std::optional<FrameRefusal> JudgeClass(const CJBSTransit& transit, const CDatabaseId& classId);
    /// Judge, and the frame taken away as refused (CJBSTransit::DropFrame); what was refused.
    std::optional<FrameRefusal> Apply(CJBSTransit& transit, bool incoming = false);

    /// Whether class `classId` is, for `filter`, one for plastic pipes only, and one whose
    /// frames take one cable or pipe each.
    bool IsForPlasticPipesOnly(const CJBSProductsFilter& filter, const CDatabaseId& classId);
    bool IsForOneItem(const CJBSProductsFilter& filter, const CDatabaseId& classId);

private:
    /// The frames offered for `filter`, the classes for plastic pipes only among them with
    /// `plasticOnlyClasses`.
    const OfferedFrames& offers(const CJBSProductsFilter& filter, bool plasticOnlyClasses);
    /// Reads which classes and frames the catalogue no longer supplies, once.
    void readRetired();

    using Key = std::tuple<std::uint32_t, int, bool>;

    CDRNStorage* m_storage;
    std::map<Key, OfferedFrames> m_offers;
    bool m_retiredRead = false;
    std::set<long> m_retiredClasses;
    std::set<long> m_retiredFrames;
};

#endif
