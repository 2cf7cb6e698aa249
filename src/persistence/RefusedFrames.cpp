#include "persistence/RefusedFrames.h"

#include "catalogue/CDRNDictionary.h"
#include "catalogue/OfferedFrames.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSTransit_Serializator.h"

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

namespace {

/// The frames offered for each set of the filter's wishes met, read once per set: a project's
/// transits share few.
class FrameOffers {
public:
    explicit FrameOffers(CDRNStorage* storage) : m_storage(storage) {}

    /// Whether the catalogue offers a frame of `transit`'s class for `count` cables and
    /// pipes, the classes for plastic pipes only taken into account with `plasticOnlyClasses`.
    bool offersClass(const CJBSTransit& transit, long count, bool plasticOnlyClasses)
    {
        const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
        const Key key{filter.GetTypeFlags(), filter.IsEmc() ? filter.GetEmcTypeMask() : 0, plasticOnlyClasses};
        auto found = m_offers.find(key);
        if (found == m_offers.end())
            found = m_offers.emplace(key, OfferedFrames(m_storage, filter, plasticOnlyClasses)).first;
        return found->second.IsOffered(transit.GetSealedFrame().GetClassId(), CDatabaseId(), count);
    }

private:
    using Key = std::tuple<std::uint32_t, int, bool>;

    CDRNStorage* m_storage;
    std::map<Key, OfferedFrames> m_offers;
};

/// The rule of `transit`'s class that the transit breaks, read from what the catalogue offers
/// the class for one item and for two, with and without the classes for plastic pipes only;
/// none when it breaks neither.
std::optional<RefusedFrame::Reason> brokenRule(FrameOffers& offers, const CJBSTransit& transit)
{
    const long count = transit.GetCablesPipes().GetCount();
    const bool forPlasticPipesOnly = offers.offersClass(transit, 1, /*plasticOnlyClasses=*/true)
                                     && !offers.offersClass(transit, 1, /*plasticOnlyClasses=*/false);
    if (forPlasticPipesOnly && !transit.RoutesPlasticPipesOnly())
        return RefusedFrame::Reason::PlasticPipesOnly;
    const bool forOneItem = offers.offersClass(transit, 1, /*plasticOnlyClasses=*/true)
                            && !offers.offersClass(transit, 2, /*plasticOnlyClasses=*/true);
    if (forOneItem && count >= 2)
        return RefusedFrame::Reason::OneCableOrPipe;
    return std::nullopt;
}

} // namespace

std::vector<RefusedFrame> DropRefusedFrames(CDRNStorage* storage, CJBSProject& project)
{
    std::vector<RefusedFrame> refused;
    FrameOffers offers(storage);
    CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        CJBSTransit* transit = transits.GetAt(i);
        if (!transit || !transit->GetSealedFrame().HasClassId())
            continue;
        const std::optional<RefusedFrame::Reason> rule = brokenRule(offers, *transit);
        if (!rule)
            continue;
        RefusedFrame lost;
        lost.transitName = transit->GetName();
        lost.className = CDRNDictionary(storage).GetClassName(transit->GetSealedFrame().GetClassId(), /*shortForm=*/true);
        lost.reason = *rule;
        lost.cablesAndPipes = transit->GetCablesPipes().GetCount();
        if (CJBSTransit_Serializator(storage, transit).DropRefusedFrame() == CJBSTransit_Serializator::FrameFit::Offered)
            continue;
        transit->SetModified(true);
        refused.push_back(lost);
    }
    return refused;
}
