/*
 * Decides whether a transit may keep its frame and class, and says why not. Apply calls Judge and
 * drops what was refused; Judge checks retired records for incoming transits and leaves the rest
 * to JudgeClass, which compares the routed items with the frames offered. Those offers are read on
 * demand and kept per filter in m_offers, and the retired ids are read once, so an object goes on
 * answering from what it first read.
 */
#include "catalogue/TransitFrameRule.h"

#include "catalogue/CDRNDictionary.h"
#include "catalogue/CatalogueRow.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

namespace {

/// Why, with the class's name (and the numbers of cables and pipes, or the frame's type).
enum : int {
    PlasticPipesOnlyText = 332,
    OneItemText = 333,
    FewItemsText = 334,
    RetiredClassText = 335,
    RetiredFrameText = 336
};

/// The ids of the first column of the rows `sql` selects.
std::set<long> idsOf(CDRNStorage* storage, const QString& sql, const QString& column)
{
    std::set<long> ids;
    CMFCDaoRecordset rows(storage);
    // A failed read gives an empty set, so nothing counts as retired.
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        return ids;
    for (; !rows.IsEOF(); rows.MoveNext())
        ids.insert(CatalogueRow::Long(rows, column));
    return ids;
}

} // namespace

QString FrameRefusal::Text() const
{
    switch (reason) {
    case Reason::PlasticPipesOnly:
        return StringTable::text(PlasticPipesOnlyText).arg(className);
    case Reason::RetiredClass:
        return StringTable::text(RetiredClassText).arg(className);
    case Reason::RetiredFrame:
        return StringTable::text(RetiredFrameText).arg(className, frameType);
    case Reason::TooManyItems:
        // The wording depends on mostItems and is chosen below.
        break;
    }
    // A class that takes at most 6 items, in a transit routing 9, gets the second text with its
    // name, 6 and 9.
    if (mostItems <= 1)
        return StringTable::text(OneItemText).arg(className).arg(cablesAndPipes);
    return StringTable::text(FewItemsText).arg(className).arg(mostItems).arg(cablesAndPipes);
}

TransitFrameRule::TransitFrameRule(CDRNStorage* storage) : m_storage(storage) {}

const OfferedFrames& TransitFrameRule::offers(const CJBSProductsFilter& filter, bool plasticOnlyClasses)
{
    // The EMC mask counts only while EMC is asked for, so filters that differ just in an unused
    // mask share one entry.
    const Key key{filter.GetTypeFlags(), filter.IsEmc() ? filter.GetEmcTypeMask() : 0, plasticOnlyClasses};
    auto found = m_offers.find(key);
    if (found == m_offers.end())
        found = m_offers.emplace(key, OfferedFrames(m_storage, filter, plasticOnlyClasses)).first;
    // The reference stays valid when further entries are added, because a std::map does not move
    // its elements. JudgeClass relies on this: it holds one while IsForPlasticPipesOnly may add
    // others.
    return found->second;
}

void TransitFrameRule::readRetired()
{
    if (m_retiredRead)
        return;
    // Set before the reads, so a failed read is not repeated for each transit.
    m_retiredRead = true;
    m_retiredClasses = idsOf(m_storage, QStringLiteral("select ClassId from Classes where IsActive = 0"),
                             QStringLiteral("ClassId"));
    m_retiredFrames = idsOf(m_storage, QStringLiteral("select FrameId from Frames where IsActive = 0"),
                            QStringLiteral("FrameId"));
}

bool TransitFrameRule::IsForPlasticPipesOnly(const CJBSProductsFilter& filter, const CDatabaseId& classId)
{
    // Offered only in the list that includes the plastic-only classes gives true; offered in both,
    // or in neither, gives false. The second list is not needed when the first already lacks the
    // class.
    return offers(filter, /*plasticOnlyClasses=*/true).IsOffered(classId, CDatabaseId(), 1)
           && !offers(filter, /*plasticOnlyClasses=*/false).IsOffered(classId, CDatabaseId(), 1);
}

bool TransitFrameRule::IsForOneItem(const CJBSProductsFilter& filter, const CDatabaseId& classId)
{
    const OfferedFrames& all = offers(filter, /*plasticOnlyClasses=*/true);
    // Frames with limits 1 and 1 give true; limits 1 and 4, or a frame without a limit, give
    // false.
    return all.IsOffered(classId, CDatabaseId(), 1) && !all.IsOffered(classId, CDatabaseId(), 2);
}

std::optional<FrameRefusal> TransitFrameRule::JudgeClass(const CJBSTransit& transit, const CDatabaseId& classId)
{
    const int count = transit.GetCablesPipes().GetCount();
    // What a transit will route is not known while it routes nothing.
    if (!classId.IsValid() || count == 0)
        return std::nullopt;
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    FrameRefusal refusal;
    refusal.cablesAndPipes = count;
    const bool plasticPipes = transit.RoutesPlasticPipesOnly();
    const OfferedFrames& forWhatItRoutes = offers(filter, plasticPipes);
    if (!plasticPipes && IsForPlasticPipesOnly(filter, classId)) {
        // For limits 4 and 10, a transit with 10 items keeps the class and one with 12 is refused
        // with mostItems 10. The test with 1 item separates this from a class that is not offered
        // at all.
        refusal.reason = FrameRefusal::Reason::PlasticPipesOnly;
    } else if (forWhatItRoutes.IsOffered(classId, CDatabaseId(), 1)
               && !forWhatItRoutes.IsOffered(classId, CDatabaseId(), count)) {
        refusal.reason = FrameRefusal::Reason::TooManyItems;
        // A value is present here, since a frame without a limit would have passed the count test
        // above.
        refusal.mostItems = forWhatItRoutes.MostItems(classId).value_or(0);
    } else {
        // Offered, or refused for the filter's wishes, which are not this rule's.
        return std::nullopt;
    }
    refusal.className = CDRNDictionary(m_storage).GetClassName(classId, /*shortForm=*/true);
    return refusal;
}

std::optional<FrameRefusal> TransitFrameRule::Judge(const CJBSTransit& transit, bool incoming)
{
    const CJBSSealedFrame& frame = transit.GetSealedFrame();
    const CDatabaseId classId = frame.GetClassId();
    if (!classId.IsValid())
        return std::nullopt;
    if (incoming) {
        readRetired();
        const CDatabaseId frameId = frame.GetFrameId();
        const bool classRetired = m_retiredClasses.count(classId.GetValue()) > 0;
        // A retired class outweighs a retired frame, so classGoes is true whenever both are
        // retired.
        if (classRetired || (frameId.IsValid() && m_retiredFrames.count(frameId.GetValue()) > 0)) {
            FrameRefusal refusal;
            refusal.reason = classRetired ? FrameRefusal::Reason::RetiredClass : FrameRefusal::Reason::RetiredFrame;
            refusal.classGoes = classRetired;
            refusal.cablesAndPipes = transit.GetCablesPipes().GetCount();
            CDRNDictionary dictionary(m_storage);
            refusal.className = dictionary.GetClassName(classId, /*shortForm=*/true);
            refusal.frameType = dictionary.GetFrameType(frameId);
            // A class that goes for what the transit routes is told so, not only its frame.
            if (classRetired)
                return refusal;
            // A refusal from JudgeClass has classGoes true and takes the class as well; without
            // one, the retired frame goes alone and the class stays.
            return JudgeClass(transit, classId).value_or(refusal);
        }
    }
    return JudgeClass(transit, classId);
}

std::optional<FrameRefusal> TransitFrameRule::Apply(CJBSTransit& transit, bool incoming)
{
    // Judged before anything is dropped, since the refusal takes its names from the class and
    // frame the transit still holds.
    std::optional<FrameRefusal> refusal = Judge(transit, incoming);
    if (refusal)
        transit.DropFrame(refusal->classGoes);
    return refusal;
}
