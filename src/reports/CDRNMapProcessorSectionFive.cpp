// The builders of a specification's fifth section: compression units, stayplates, cover
// plates and strips.
#include "reports/CDRNMapProcessor.h"

#include "catalogue/CArticles.h"
#include "catalogue/CClasses.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CStrips.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "model/CStayplateLayout.h"
#include "model/PlanRect.h"
#include "reports/ArticleKey.h"

#include <array>

namespace {

/// The compression-unit type whose units are counted.
constexpr int countedComprUnitType = 2;

/// Weight in kilograms of one stayplate of kinds 1 to 4.
constexpr std::array<double, 4> stayplateWeights{0.02, 0.1, 0.06, 0.05};

/// The demonstration catalogue's stayplate articles: the normal and the Ex number of a kind
/// in a stayplate material; null, or no entry, where the catalogue has none.
struct StayplateArticle {
    // Compared with the kind passed to GetStayplateArticle, which AddStayplates has already
    // limited to 1 to 4.
    int kind;
    int materialId;
    // A null number and a missing entry both become an empty QString in GetStayplateArticle.
    const char* number;
    const char* exNumber;
};

// Searched from the top by kind and material, so a pair belongs here once: a second entry for the
// same pair would not be reached.
constexpr std::array<StayplateArticle, 9> stayplateArticles{{
    {1, 2, "KV4401020", nullptr},
    {1, 3, "KV4401030", nullptr},
    {2, 2, "KV4402020", "KV4402020-EX"},
    {2, 3, "KV4402030", "KV4402030-EX"},
    {2, 4, "KV4402040", nullptr},
    {3, 2, "KV4403020", "KV4403020-EX"},
    {3, 3, "KV4403030", "KV4403030-EX"},
    {3, 4, "KV4403040", nullptr},
    {4, 3, "KV4404030", nullptr},
}};

} // namespace

// Reads what the builders need to know of the transit's frame in one go, filed under frame,
// material and draft id. It dereferences m_transit, so callers check that first. They also check
// `read` before relying on the rest, which is filled in only when a row was found.
const CDRNMapProcessor::FrameFacts& CDRNMapProcessor::frameFacts()
{
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // Everything the query below depends on has to be among these inputs; otherwise two frames
    // that differ in the omitted value would share one answer.
    const std::array<std::int32_t, 3> inputs{frame.GetFrameId().GetValue(), frame.GetMaterialId().GetValue(),
                                             frame.GetDraftInfoId().GetValue()};
    return m_answers.frameFacts.Get(inputs, [&] {
        FrameFacts facts;
        CTechnicalInfo info(m_storage);
        facts.read =
            info.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId()) && !info.IsEOF();
        if (facts.read) {
            facts.stayplateSupport = info.GetIsStayplateSupport(CDatabaseId());
            info.GetPackingXY(facts.section.rwidth(), facts.section.rheight(), /*withComprUnit=*/true, CDatabaseId());
            info.GetTotalPackingXY(facts.total.rwidth(), facts.total.rheight(), CDatabaseId());
            facts.perimeter = info.GetPerimeter();
            facts.comprUnitType = info.GetComprUnitType(CDatabaseId());
            // Last: finding the draft's row may move the set.
            facts.coverPlateId = info.GetCoverPlateId(frame.GetDraftInfoId());
        }
        return facts;
    });
}

// Adds the transit's placed cover plates, multiplied by sides(true, false), under a key made of
// the plate's id and article number. Nothing is added without a transit, a placed plate, a
// readable frame row or a valid plate id.
void CDRNMapProcessor::AddCoverPlates(ArticleMap& coverPlates)
{
    if (!m_transit)
        return;
    const int count = m_transit->CountPlacedCoverPlates();
    if (count == 0)
        return;
    const FrameFacts& facts = frameFacts();
    const CDatabaseId coverPlateId = facts.coverPlateId;
    if (!facts.read || !coverPlateId.IsValid())
        return;
    const QString& key = m_answers.coverPlateKeys.Get(coverPlateId, [this](const CDatabaseId& id) {
        ArticleKey text;
        text.Append(id).Append(articles().GetCoverPlateArticle(id));
        return text.Text();
    });
    // Adding to the entry lets transits that use the same plate share one row.
    coverPlates[key] += sides(true, false) * count;
}

// Adds one entry per compression unit among the sealed objects, multiplied by the sides. Transits
// with a configuration id and frames whose unit type is not 2 contribute nothing.
void CDRNMapProcessor::AddCompressionUnits(ArticleMap& comprUnits)
{
    if (!m_transit)
        return;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (!frame.GetFrameId().IsValid())
        return;
    // The type the transit's packing plan reads, of a frame with class, frame and draft.
    const long comprUnitType = frame.IsDefined() ? frameFacts().comprUnitType : 0;
    // An undefined frame has received type 0 above, so it leaves here as well.
    if (comprUnitType != countedComprUnitType || m_transit->HasConfigId())
        return;
    const CDatabaseId materialId = frame.GetMaterialId();
    // The key names material 3 as it stands and every other material as 2.
    const long keyMaterial = materialId.GetValue() == 3 ? 3 : 2;
    const long count = sides(true, true);
    const CJBSProductsFilter& filter = m_transit->GetUIConfig().GetProductsFilter();
    const bool ex = filter.IsEx();
    const long emcType = filter.GetEmcType();
    const long language = m_transit->GetUIConfig().GetLanguageFlag();
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    // Each object counts by itself: three equal units with a count of 2 raise the same key by 6.
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        if (!object || object->GetKind() != CJBSSealedObject::KindCompressionUnit)
            continue;
        const CDatabaseId unitId = object->GetComponentId();
        // The inputs name each value that the lookups below pass on, including the language, which
        // changes the article name but not the number.
        const std::array<std::int32_t, 6> inputs{unitId.GetValue(), materialId.GetValue(),           ex,
                                                 filter.IsLocalProductPreferred(), static_cast<std::int32_t>(emcType),
                                                 static_cast<std::int32_t>(language)};
        const auto& [number, name] = m_answers.comprUnitArticles.Get(inputs, [&] {
            CArticles& articleRows = articles();
            // The local article is tried first when the filter prefers it. An empty answer falls
            // through to the general one, so a unit without a local number is still listed.
            QString found;
            if (filter.IsLocalProductPreferred())
                found = articleRows.GetComprUnitLocalArticle(unitId, materialId, ex, emcType);
            if (found.isEmpty())
                found = articleRows.GetComprUnitArticle(unitId, materialId, ex, emcType);
            return std::make_pair(found,
                                  articleRows.GetComprUnitArticleName(unitId, materialId, ex, language, emcType));
        });
        ArticleKey key;
        // The key uses the reduced material while the article was looked up with the real one. The
        // weight is part of the key, so units with the same id but different weights stay in
        // separate rows.
        key.Append(unitId)
            .Append(exSuffix())
            .Append(number)
            .Append(keyMaterial)
            .AppendWeight(object->GetWeight())
            .AppendTail(name);
        comprUnits[key.Text()] += count;
    }
}

// Works out the stayplate kind from the frame and the number of lines from the sealed objects,
// then adds lines times sides. With 3 lines and 2 sides the entry grows by 6.
void CDRNMapProcessor::AddStayplates(ArticleMap& stayplates)
{
    if (!m_transit)
        return;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    const long frameMaterial = frame.GetMaterialId().GetValue();
    // Stayplate material follows from the frame's: 3 and 4 give 3, and every other value gives 2.
    const long stayplateMaterial = frameMaterial == 3 || frameMaterial == 4 ? 3 : 2;
    const FrameFacts& facts = frameFacts();
    if (!facts.read || facts.stayplateSupport == 0)
        return;
    const int kind = GetStayplateKind();
    // Drops both 0, where no kind fits the section width, and 5, where the class takes no
    // stayplates. It also keeps the index into stayplateWeights below in range.
    if (kind < 1 || kind > 4)
        return;
    // The layout gets whole numbers, total size first and section size second; fractions are cut
    // off, not rounded.
    CStayplateLayout layout(truncateToInt(facts.total.width()), truncateToInt(facts.total.height()),
                            truncateToInt(facts.section.width()), truncateToInt(facts.section.height()));
    layout.AddSealedObjects(&m_transit->GetSealedObjects());
    const int lines = layout.GetLineCount();
    if (lines == 0)
        return;
    const bool ex = m_transit->GetUIConfig().GetProductsFilter().IsEx();
    const std::array<std::int32_t, 3> inputs{kind, ex, static_cast<std::int32_t>(stayplateMaterial)};
    const QString& key = m_answers.stayplateKeys.Get(inputs, [&] {
        ArticleKey text;
        text.Append(static_cast<long>(kind))
            .Append(exSuffix())
            .Append(GetStayplateArticle(kind, CDatabaseId(stayplateMaterial), ex))
            .Append(stayplateMaterial)
            .AppendWeight(stayplateWeights[kind - 1]);
        return text.Text();
    });
    stayplates[key] += lines * sides(true, true);
}

// Picks the kind from the frame's sealing modules type and section width. Type 1 gives kind 1 at
// width 120 and kind 4 at 160; type 0 gives kind 3 at 60 and kind 2 at 120. Other widths give 0.
// The widths are compared exactly, so 119.5 matches nothing.
int CDRNMapProcessor::GetStayplateKind()
{
    if (!m_transit)
        return 0;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (!frame.GetFrameId().IsValid())
        return 0;
    const double sectionWidth = frameFacts().section.width();
    const long modulesType = m_answers.modulesTypes.Get(
        frame.GetFrameId(), [this](const CDatabaseId& id) { return m_dictionary.GetFrameSealingModulesType(id); });
    switch (modulesType) {
    case 1:
        return sectionWidth == 120.0 ? 1 : sectionWidth == 160.0 ? 4 : 0;
    case 0:
        return sectionWidth == 60.0 ? 3 : sectionWidth == 120.0 ? 2 : 0;
    default:
        // The class takes no stayplates.
        return 5;
    }
}

// Finds the article number in the table, or an empty string if there is none. Kind 2 in material 3
// with `ex` gives KV4402030-EX. Kind 2 in material 7 is looked up as material 2, whereas kind 3 in
// material 7 with `ex` gives an empty string.
QString CDRNMapProcessor::GetStayplateArticle(int kind, const CDatabaseId& materialId, bool ex)
{
    long material = materialId.GetValue();
    // Materials other than 2, 3 and 4 take the numbers of material 2, kind 3 without its Ex one.
    const bool otherMaterial = material < 2 || material > 4;
    if (otherMaterial)
        material = 2;
    for (const StayplateArticle& article : stayplateArticles) {
        if (article.kind != kind || article.materialId != material)
            continue;
        const char* number = ex ? (otherMaterial && kind == 3 ? nullptr : article.exNumber) : article.number;
        return number ? QString::fromLatin1(number) : QString();
    }
    return QString();
}

// Adds the strip length for one transit in metres. The perimeter comes from the sleeve if there is
// one, else from the frame, and is multiplied by a factor of 1, 2 or 4.
void CDRNMapProcessor::AddStrips(StripMap& strips)
{
    if (!m_transit || !m_transit->GetSealedFrame().IsDefined())
        return;
    const CDatabaseId stripId = m_transit->GetInstallation().GetStripId();
    if (!stripId.IsValid())
        return;
    const QString& key = m_answers.stripKeys.Get(stripId, [this](const CDatabaseId& id) {
        ArticleKey text;
        text.Append(id).Append(articles().GetStripArticle(id));
        return text.Text();
    });
    const bool singleSided = sides(false, false) == 1;
    // A narrow strip doubles the length. The single-sided cases below may double it again, which
    // is how the factor reaches 4.
    int factor = m_answers.narrowStrips.Get(stripId, [this](const CDatabaseId& id) {
        CStrips stripRows(m_storage);
        stripRows.OpenAll();
        return stripRows.GetIsNarrow(id) != 0;
    }) ? 2 : 1;
    double length = 0.0;
    const CJBSSealedSleeve* sleeve = m_transit->GetSleeveIfDefined();
    if (!sleeve) {
        if (singleSided && m_secondaryClass)
            factor *= 2;
        length = frameFacts().perimeter * factor;
    } else {
        if (singleSided && m_secondarySleeve)
            factor *= 2;
        length = sleevePerimeter(*sleeve) * factor;
    }
    // Strips are sold by the tenth of a metre: millimetres rounded up to whole 100 mm.
    long tenths = static_cast<long>(length) / 100;
    // A length of 1234 gives 12 tenths with 34 left over, so 13 tenths or 1.3 m; exactly 1200
    // stays at 1.2 m. The tolerance keeps floating-point noise from adding a tenth.
    if (length - 100.0 * static_cast<double>(tenths) > 1e-6)
        ++tenths;
    // Rounding happens per transit, before the sum: two transits of 1234 mm add up to 2.6 m, not
    // the 2.5 m their joint length would give.
    strips[key] += static_cast<float>(tenths) / 10.0f;
}

// Looks up the perimeter of the sleeve's type within the class that the frame belongs to. It needs
// a transit, which AddStrips has checked.
double CDRNMapProcessor::sleevePerimeter(const CJBSSealedSleeve& sleeve)
{
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    const CJBSProductsFilter& filter = m_transit->GetUIConfig().GetProductsFilter();
    // The filter flags are inputs too, because they help select the sleeve types that are opened
    // below.
    const std::array<std::int32_t, 5> inputs{frame.GetFrameId().GetValue(), frame.GetDraftInfoId().GetValue(),
                                             filter.IsEmc(), filter.IsEx(), sleeve.GetTypeId().GetValue()};
    return m_answers.sleevePerimeters.Get(inputs, [&] {
        CSleeves sleeveTypes(m_storage);
        sleeveTypes.OpenForClass(classes().GetClassIdByFrameId(frame.GetFrameId()), frame.GetDraftInfoId(),
                                 CDatabaseId(), filter.IsEmc(), filter.IsEx());
        return sleeveTypes.GetPerimeter(sleeve.GetTypeId());
    });
}
