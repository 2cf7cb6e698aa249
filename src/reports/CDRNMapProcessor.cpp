/*
 * Turns one transit at a time into counted articles: each Add method builds keys from the transit
 * and the catalogue and adds quantities to the caller's maps. SetTransit() comes first, since the
 * Add methods work on the transit it stores and do nothing without one. Catalogue answers and
 * finished keys are kept in m_answers under the values they depend on, and SetTransit() drops them
 * when the storage's change stamp differs. ResolveSleeve() decides whether a sleeve gets its own
 * row or joins the frame's, and both AddFrames() and AddSleeveArticles() follow its answer.
 */
#include "reports/CDRNMapProcessor.h"

#include "catalogue/CArticles.h"
#include "catalogue/CClasses.h"
#include "catalogue/CInstallClassesCombinations.h"
#include "catalogue/CInstallSleevesCombinations.h"
#include "catalogue/CParts.h"
#include "catalogue/CSealingModules.h"
#include "catalogue/CatalogueCaches.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "reports/ArticleKey.h"
#include "reports/ReportText.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

/// The unit of the depth note.
const ReportText depthUnitText{10413, 10433};

/// The material the special-class frame articles are looked up in.
const CDatabaseId specialFrameMaterialId(2);

const CJBSProductsFilter& filterOf(const CJBSTransit& transit)
{
    return transit.GetUIConfig().GetProductsFilter();
}

/// Whether `id` names the special catalogue row `special`; a row the catalogue lacks
/// matches nothing.
bool isSpecial(const CDatabaseId& id, const CDatabaseId& special)
{
    return special.IsValid() && id.IsEqual(special);
}

} // namespace

CDRNMapProcessor::CDRNMapProcessor(CDRNStorage* storage) : m_storage(storage), m_dictionary(storage) {}

CDRNMapProcessor::~CDRNMapProcessor() = default;

// Opened on first use and kept with the other answers, so forgetChangedAnswers() closes the matter
// for all of them at once. The set is shared and has a current row, so a caller must not count on
// its position from one call to the next.
CClasses& CDRNMapProcessor::classes()
{
    if (!m_answers.classes) {
        m_answers.classes = std::make_unique<CClasses>(m_storage);
        m_answers.classes->OpenFramesClasses();
    }
    return *m_answers.classes;
}

CArticles& CDRNMapProcessor::articles()
{
    if (!m_answers.articles) {
        m_answers.articles = std::make_unique<CArticles>(m_storage);
        m_answers.articles->OpenAll();
    }
    return *m_answers.articles;
}

CSealingModules& CDRNMapProcessor::sealingModules()
{
    if (!m_answers.sealingModules) {
        m_answers.sealingModules = std::make_unique<CSealingModules>(m_storage);
        m_answers.sealingModules->OpenAll();
    }
    return *m_answers.sealingModules;
}

// Kept under the draft id, not the transit, so that transits with the same draft share the answer.
// frameType() and hasRoundOpenings() work the same way.
QString CDRNMapProcessor::draftName()
{
    return m_answers.draftNames.Get(m_transit->GetSealedFrame().GetDraftInfoId(),
                                    [this](const CDatabaseId& id) { return m_dictionary.GetDraftInfoName(id); });
}

QString CDRNMapProcessor::frameType()
{
    return m_answers.frameTypes.Get(m_transit->GetSealedFrame().GetFrameId(),
                                    [this](const CDatabaseId& id) { return m_dictionary.GetFrameType(id); });
}

bool CDRNMapProcessor::hasRoundOpenings()
{
    return m_answers.roundDrafts.Get(m_transit->GetSealedFrame().GetDraftInfoId(),
                                     [this](const CDatabaseId& id) { return m_dictionary.HasApertureDiam(id); });
}

// Gathers the values a transit article depends on. They serve as the key under which answers are
// kept, so whatever else the article lookup comes to read from the transit has to be added here,
// or two different transits would share one answer.
CDRNMapProcessor::TransitInputs CDRNMapProcessor::transitInputs(bool useSleeveMaterial,
                                                                 const CDatabaseId& partId) const
{
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    const CJBSSealedSleeve& sleeve = m_transit->GetSealedSleeve();
    const CJBSTransitUIConfig& settings = m_transit->GetUIConfig();
    return {useSleeveMaterial,
            partId.GetValue(),
            sleeve.GetSleeveId().GetValue(),
            sleeve.GetMaterialId().GetValue(),
            sleeve.GetDraftId().GetValue(),
            frame.GetFrameId().GetValue(),
            frame.GetDraftInfoId().GetValue(),
            frame.GetMaterialId().GetValue(),
            m_transit->GetInstallation().GetMainInstallationTypeId().GetValue(),
            settings.GetProductsFilter().IsEx(),
            settings.GetProductsFilter().IsLocalProductPreferred(),
            static_cast<std::int32_t>(settings.GetLanguageFlag())};
}

CJBSArticle CDRNMapProcessor::transitArticle(bool useSleeveMaterial, const CDatabaseId& partId)
{
    return m_answers.transitArticles.Get(transitInputs(useSleeveMaterial, partId), [&] {
        CJBSArticle article;
        m_dictionary.GetTransitArticle(*m_transit, useSleeveMaterial, article, partId, articles());
        return article;
    });
}

// Returns a reference to the kept answer, which the next SetTransit() may drop; a caller that
// needs it longer must copy it.
const QString& CDRNMapProcessor::moduleArticle(const CDatabaseId& moduleId, const CJBSProductsFilter& filter)
{
    // Only what the lookup below is given belongs here. The EMC flag is left out because it does
    // not choose the article number, although it does order the module rows.
    const std::array<std::int32_t, 3> inputs{moduleId.GetValue(), filter.IsEx(), filter.IsLocalProductPreferred()};
    return m_answers.moduleArticles.Get(inputs, [&] {
        return articles().GetModuleArticle(moduleId, filter.IsEx(), filter.IsLocalProductPreferred());
    });
}

const CDatabaseId& CDRNMapProcessor::parentModule(const CDatabaseId& moduleId)
{
    return m_answers.parentModules.Get(
        moduleId, [this](const CDatabaseId& id) { return sealingModules().GetParentModuleId(id); });
}

// An empty name means that the sleeve type is no kit; ResolveSleeve() relies on this.
QString CDRNMapProcessor::sleeveKitName()
{
    return m_answers.sleeveKits.Get(m_transit->GetSealedSleeve().GetTypeId(),
                                    [this](const CDatabaseId& id) { return m_dictionary.GetSleeveSpecification(id); });
}

// Drops the kept answers, and the opened catalogue sets with them, when the storage's stamp is no
// longer the one they were read under. The sets are opened again when next needed.
void CDRNMapProcessor::forgetChangedAnswers()
{
    const std::uint64_t stamp = m_storage->ChangeStamp();
    if (stamp == m_answersStamp)
        return;
    m_answersStamp = stamp;
    m_answers = {};
}

// The transit is kept by pointer and must outlive the Add calls that follow. The two secondary
// flags are worked out once here, so a later change to its installation, or to the catalogue,
// takes effect only with another SetTransit(). Null clears the flags and turns the Add methods
// off.
void CDRNMapProcessor::SetTransit(CJBSTransit* transit)
{
    forgetChangedAnswers();
    m_transit = transit;
    m_secondaryClass = false;
    m_secondarySleeve = false;
    if (!transit)
        return;
    const CJBSInstallation& installation = transit->GetInstallation();
    // Special class A switches off both doublings, special class B only that of the sleeve. The
    // special frame itself is counted by addSpecialClassFrame() instead.
    const bool classA = CatalogueCaches::UsesSpecialClassA(installation);
    m_secondaryClass = installation.GetSecondaryClassId().IsValid() && !classA;
    m_secondarySleeve = installation.GetSecondarySleeveId().IsValid() && !classA &&
                        !CatalogueCaches::UsesSpecialClassB(installation);
}

// Gives the number of sides a piece counts for: the frame's own number, raised from 1 to 2 by a
// secondary class or sleeve if the caller lets that one count. A frame with 2 sides stays at 2
// even with a secondary class, so nothing is doubled twice.
long CDRNMapProcessor::sides(bool doubledByClass, bool doubledBySleeve)
{
    const CDatabaseId frameId = m_transit->GetSealedFrame().GetFrameId();
    // Without a frame the class set would answer for its current row.
    const long count = frameId.IsValid() ? m_answers.sideCounts.Get(frameId,
                                                                    [this](const CDatabaseId& id) {
                                                                        return classes().GetSideNumByFrameId(id);
                                                                    })
                                         : 1;
    const bool doubled = (doubledByClass && m_secondaryClass) || (doubledBySleeve && m_secondarySleeve);
    return count == 1 && doubled ? 2 : count;
}

// Begins with a blank because it is joined directly to the draft name.
QString CDRNMapProcessor::exSuffix() const
{
    return filterOf(*m_transit).IsEx() ? QStringLiteral(" Ex") : QString();
}

// Counts the placed modules in the packing area by module id, then adds each count times the sides
// to one of the two maps. For example, 12 pieces of one module on a transit with two sides add 24
// to its row. Modules that have a parent module go to `derivedModules`, the others to `modules`.
void CDRNMapProcessor::AddModules(ModuleArticleMap& modules, ModuleArticleMap& derivedModules)
{
    if (!m_transit)
        return;
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    if (objects.GetCount() == 0)
        return;
    // The packing area the transit's packing plan reads, of a frame with class, frame and draft.
    const bool defined = m_transit->GetSealedFrame().IsDefined();
    // An undefined frame is not asked for its facts; its pieces are tested against an area of 0 by
    // 0.
    const double packingWidth = defined ? frameFacts().total.width() : 0.0;
    const double packingHeight = defined ? frameFacts().total.height() : 0.0;
    // A transit holds many pieces of a few modules: they are counted by module first, and
    // each module is then looked up and keyed once. Only module id and the transit's flags
    // order the keys, so the key of a module's first piece is the one a map keeps.
    struct Pieces {
        CDatabaseId moduleId;
        double firstWeight;
        long count;
    };
    std::vector<Pieces> pieces;
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        if (!object || object->GetKind() != CJBSSealedObject::KindModule || !object->IsPlaced())
            continue;
        const PlanRect outline = object->GetBoundingRect();
        // Only the left and top of the outline are passed, so the test says nothing about whether
        // the whole module fits.
        if (!CJBSPackingPlan::IsInsidePackingArea(outline.left, outline.top, packingWidth, packingHeight))
            continue;
        const CDatabaseId moduleId = object->GetComponentId();
        const auto counted = std::find_if(pieces.begin(), pieces.end(), [&moduleId](const Pieces& module) {
            return module.moduleId.GetValue() == moduleId.GetValue();
        });
        if (counted != pieces.end())
            ++counted->count;
        else
            pieces.push_back({moduleId, object->GetWeight(), 1});
    }
    // Depends on the transit alone, so one value serves all its modules.
    const long sidesPerPiece = sides(true, true);
    const CJBSTransitUIConfig& settings = m_transit->GetUIConfig();
    const CJBSProductsFilter& filter = settings.GetProductsFilter();
    for (const Pieces& module : pieces) {
        ModuleArticleKey key;
        key.moduleId = module.moduleId;
        key.ex = filter.IsEx();
        key.emc = filter.IsEmc();
        key.articleNumber = moduleArticle(key.moduleId, filter);
        key.unitWeight = module.firstWeight;
        key.local = filter.IsLocalProductPreferred();
        key.russian = settings.IsRussianLanguage();
        // Whichever map is chosen, a key it does not hold yet starts at 0 before the addition.
        const bool derived = parentModule(key.moduleId).IsValid();
        (derived ? derivedModules : modules)[key] += sidesPerPiece * module.count;
    }
}

// Adds the frame's row, the parts of its draft and a special class frame. An Ex transit gets no
// parts. A transit with a config id gets no frame row here, because AddStandardConfig() counts it
// as a whole; the special class frame is added in either case.
void CDRNMapProcessor::AddFrames(ArticleMap& frames, ArticleMap& parts, long language)
{
    if (!m_transit || !m_transit->GetSealedFrame().IsDefined())
        return;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (!filterOf(*m_transit).IsEx())
        AddParts(parts, frame.GetDraftInfoId());
    if (!m_transit->HasConfigId()) {
        double sleeveWeight = 0.0;
        bool useSleeveMaterial = false;
        // The weight comes back as 0 when the sleeve gets a row of its own, and the sum below is
        // then the frame alone. A frame of 12.5 with a kit sleeve of 3.25 gives 15.75, which ends
        // the key as "15.75_2".
        ResolveSleeve(sleeveWeight, useSleeveMaterial);
        const double weight = frame.GetWeight() + sleeveWeight;
        const std::pair<TransitInputs, std::uint64_t> inputs{transitInputs(useSleeveMaterial, CDatabaseId()),
                                                            std::bit_cast<std::uint64_t>(weight)};
        const QString& key = m_answers.frameKeys.Get(inputs, [&] { return frameKey(useSleeveMaterial, weight); });
        // A secondary class and a secondary sleeve together still give 2, not 4. The frame's own
        // number of sides plays no part here, unlike in sides().
        frames[key] += m_secondaryClass || m_secondarySleeve ? 2 : 1;
    }
    addSpecialClassFrame(frames, language);
}

// Joins name, material, class, type, article number, weight and its decimals. The row generator
// reads these by position, so a field added, dropped or moved here must be changed there too.
QString CDRNMapProcessor::frameKey(bool useSleeveMaterial, double weight)
{
    const CJBSArticle article = transitArticle(useSleeveMaterial, CDatabaseId());
    const QString frameType = this->frameType();
    const QString className = GetFrameClassName();
    QString name = article.GetName();
    // An article without a name gets one made of class, type and draft: "A", "B" and "C" give "A B
    // C", and "A B C Ex" under an Ex filter.
    if (name.isEmpty())
        name = className + QLatin1Char(' ') + frameType + QLatin1Char(' ') + draftName() + exSuffix();
    ArticleKey key;
    key.Append(name)
        .Append(m_transit->GetSealedFrame().GetMaterialId())
        .Append(className)
        .Append(frameType)
        .Append(article.GetArticle())
        .AppendWeight(weight);
    return key.Text();
}

// Adds one frame of special class A or B when the installation uses one; the quantity is 1
// whatever the secondary flags say. The array must list everything specialClassFrameKey() reads
// from the transit. An empty key, meaning no special class, is kept like any other, so that
// ordinary transits do not repeat the search.
void CDRNMapProcessor::addSpecialClassFrame(ArticleMap& frames, long language)
{
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    const CJBSSealedSleeve& sleeve = m_transit->GetSealedSleeve();
    const CJBSInstallation& installation = m_transit->GetInstallation();
    const std::array<std::int32_t, 9> inputs{frame.GetFrameId().GetValue(),
                                             frame.GetDraftInfoId().GetValue(),
                                             installation.GetMainInstallationTypeId().GetValue(),
                                             installation.GetClassCombinationId().GetValue(),
                                             installation.GetSleeveCombinationId().GetValue(),
                                             sleeve.GetSleeveId().GetValue(),
                                             installation.GetFrameDepth(),
                                             filterOf(*m_transit).IsEx(),
                                             static_cast<std::int32_t>(language)};
    const QString& key = m_answers.specialFrameKeys.Get(inputs, [&] { return specialClassFrameKey(language); });
    if (!key.isEmpty())
        frames[key] += 1;
}

// Class A is tried first and wins over class B. Only class A brings the depth suffix into the
// article search, while the depth note joins the name in both cases. Without an article name the
// class name stands in for it.
QString CDRNMapProcessor::specialClassFrameKey(long language)
{
    QString className = GetSpecialClassAName();
    const bool classA = !className.isEmpty();
    if (!classA)
        className = GetSpecialClassBName();
    if (className.isEmpty())
        return QString();
    CJBSArticle article;
    FindSpecialClassFrameArticle(className, classA ? GetDepthSuffix(language) : QString(), language, article);
    const QString text = article.GetName().isEmpty() ? className : article.GetName();
    ArticleKey key;
    // The two empty fields stand where frameKey() has class and type, so the article number is the
    // fifth field in both kinds of key. No weight follows it here.
    key.Append(text + GetDepthNote(language))
        .Append(specialFrameMaterialId)
        .Append(QString())
        .Append(QString())
        .Append(article.GetArticle());
    return key.Text();
}

// Looks for the frame of class `className` whose draft has the same name as the transit's own,
// then for the article of that frame. When there is no such frame, the search still runs, with
// both ids left as they were constructed.
void CDRNMapProcessor::FindSpecialClassFrameArticle(const QString& className, const QString& suffix, long language,
                                                    CJBSArticle& article)
{
    if (!m_transit)
        return;
    CDatabaseId draftId;
    CDatabaseId frameId;
    {
        // A set of its own, so that the rows opened in the shared classes() set stay as they are.
        CClasses specialFrames(m_storage);
        if (specialFrames.OpenFrameByClassAndDraftName(className, draftName()) && !specialFrames.IsEOF()) {
            draftId = specialFrames.GetDraftInfoId();
            frameId = specialFrames.GetFrameId();
        }
    }
    articles().FindArticle(draftId, specialFrameMaterialId, filterOf(*m_transit).IsEx(), /*localNumbering=*/false,
                         language, article, CDatabaseId(), frameId, CDatabaseId(), CDatabaseId(), suffix);
}

// Adds the parts of a draft with the amounts listed for it. The list is kept per draft, and the
// key per part and transit inputs, so a repeated transit reads nothing from the catalogue. The
// amounts are not multiplied by sides or by a secondary class.
void CDRNMapProcessor::AddParts(ArticleMap& parts, const CDatabaseId& draftId)
{
    if (!m_transit)
        return;
    const auto& rows = m_answers.draftParts.Get(draftId, [this](const CDatabaseId& id) { return draftParts(id); });
    for (const auto& [partId, amount] : rows) {
        const QString& key = m_answers.partKeys.Get(transitInputs(false, partId), [&] {
            const CJBSArticle article = transitArticle(false, partId);
            ArticleKey text;
            text.Append(article.GetArticle())
                .Append(frameType())
                .Append(GetFrameClassName())
                .Append(article.GetArticle());
            return text.Text();
        });
        parts[key] += amount;
    }
}

// Reads the part rows of a draft in one pass. A part listed twice gives two entries, which
// AddParts() sums under one key: amounts of 2 and 3 add 5. A set that does not open gives an empty
// list.
std::vector<std::pair<CDatabaseId, long>> CDRNMapProcessor::draftParts(const CDatabaseId& draftId)
{
    std::vector<std::pair<CDatabaseId, long>> amounts;
    CParts rows(m_storage);
    rows.OpenForDraft(draftId);
    if (!rows.IsOpen())
        return amounts;
    // Each row counts with its own amount; a row without one counts nothing. (Reading the
    // amount by part id would move the set back to the part's first row and walk a part
    // listed twice for ever.)
    for (; !rows.IsEOF(); rows.MoveNext()) {
        long amount = 0;
        // An amount of 0 passes and puts the part into the map with no pieces; a negative one is
        // dropped.
        if (rows.GetLong(QStringLiteral("Amount"), amount) && amount >= 0)
            amounts.emplace_back(rows.GetPartId(), amount);
    }
    return amounts;
}

// Decides where the sleeve is counted. A returned sleeve gets a row of its own, and `weight` stays
// 0. Null means that no such row is due: either there is no sleeve, or its weight is handed back
// for the frame's row. `useSleeveMaterial` is set only for a kit, and as the Ex test comes first,
// an Ex frame with round openings leaves it clear even when the sleeve is a kit.
const CJBSSealedSleeve* CDRNMapProcessor::ResolveSleeve(double& weight, bool& useSleeveMaterial)
{
    weight = 0.0;
    useSleeveMaterial = false;
    if (!m_transit)
        return nullptr;
    const CJBSSealedSleeve& sleeve = m_transit->GetSealedSleeve();
    if (!sleeve.GetSleeveId().IsValid())
        return nullptr;
    // An Ex frame with round openings takes the sleeve into its own row and article.
    if (filterOf(*m_transit).IsEx() && hasRoundOpenings()) {
        weight = sleeve.GetWeight();
        return nullptr;
    }
    // A sleeve sold as a kit with the frame.
    if (!sleeveKitName().isEmpty()) {
        weight = sleeve.GetWeight();
        useSleeveMaterial = true;
        return nullptr;
    }
    return &sleeve;
}

// Counts only a sleeve that ResolveSleeve() hands back, so that one joined to the frame does not
// appear a second time. A secondary sleeve doubles the quantity; a secondary class, unlike for the
// frame, does not.
void CDRNMapProcessor::AddSleeveArticles(ArticleMap& sleeves)
{
    if (!m_transit)
        return;
    double unusedWeight = 0.0;
    bool unusedMaterial = false;
    const CJBSSealedSleeve* sleeve = ResolveSleeve(unusedWeight, unusedMaterial);
    if (!sleeve)
        return;
    const CJBSProductsFilter& filter = filterOf(*m_transit);
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // Mirrors what sleeveKey() reads, so a new input there has to be added here. The Ex flag is
    // stored already combined with the seal kit: a sleeve without one has the same key whether or
    // not the filter asks for Ex.
    const std::pair<std::array<std::int32_t, 8>, std::uint64_t> inputs{
        {sleeve->GetTypeId().GetValue(), sleeve->GetDraftId().GetValue(), sleeve->GetMaterialId().GetValue(),
         sleeve->HasSealKit() && filter.IsEx(), filter.IsLocalProductPreferred(),
         static_cast<std::int32_t>(m_transit->GetUIConfig().GetLanguageFlag()), frame.GetFrameId().GetValue(),
         frame.GetMaterialId().GetValue()},
        std::bit_cast<std::uint64_t>(sleeve->GetWeight())};
    sleeves[m_answers.sleeveKeys.Get(inputs, [&] { return sleeveKey(*sleeve); })] += m_secondarySleeve ? 2 : 1;
}

QString CDRNMapProcessor::sleeveKey(const CJBSSealedSleeve& sleeve)
{
    const CJBSProductsFilter& filter = filterOf(*m_transit);
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    const bool ex = sleeve.HasSealKit() && filter.IsEx();
    CJBSArticle article;
    auto find = [&](bool localNumbering) {
        articles().FindArticle(sleeve.GetDraftId(), sleeve.GetMaterialId(), ex, localNumbering,
                               m_transit->GetUIConfig().GetLanguageFlag(), article, CDatabaseId(), frame.GetFrameId(),
                               frame.GetMaterialId(), CDatabaseId(), QString());
    };
    // Local numbering is tried first where it is preferred. The second search runs when it was not
    // preferred or gave no article number, and writes into the same `article`.
    if (filter.IsLocalProductPreferred())
        find(true);
    if (article.IsArticleEmpty())
        find(false);
    ArticleKey key;
    key.Append(sleeve.GetTypeId())
        .Append(sleeve.GetMaterialId())
        .Append(article.GetArticle())
        .Append(article.GetName())
        .AppendWeight(sleeve.GetWeight());
    return key.Text();
}

// Counts a transit with a config id as one row, in place of the frame row that AddFrames() leaves
// out, and doubles it under the same condition. The key holds config, material, article number,
// weight and its decimals.
void CDRNMapProcessor::AddStandardConfig(ArticleMap& configs)
{
    if (!m_transit || !m_transit->HasConfigId())
        return;
    const CDatabaseId configId = m_transit->GetConfigId();
    const CDatabaseId materialId = m_transit->GetSealedFrame().GetMaterialId();
    const bool ex = filterOf(*m_transit).IsEx();
    const std::array<std::int32_t, 3> inputs{configId.GetValue(), materialId.GetValue(), ex};
    const QString& key = m_answers.configKeys.Get(inputs, [&] {
        ArticleKey text;
        text.Append(configId)
            .Append(materialId)
            .Append(articles().GetStandardConfigArticle(configId, ex))
            .AppendWeight(m_dictionary.GetStandardConfigWeight(configId));
        return text.Text();
    });
    configs[key] += m_secondaryClass || m_secondarySleeve ? 2 : 1;
}

// Asks for the short form without Ex whatever the filter says, which is why the frame id alone is
// enough to keep the answer under.
QString CDRNMapProcessor::GetFrameClassName()
{
    if (!m_transit)
        return QString();
    return m_answers.frameClassNames.Get(m_transit->GetSealedFrame().GetFrameId(), [this](const CDatabaseId& id) {
        return m_dictionary.GetFrameClassName(id, /*shortForm=*/true, /*ex=*/false);
    });
}

// Goes from the frame's main class to the combinations open to it for the installation type, picks
// the chosen one and compares its secondary class with special class A or B. The transit must be
// set. The id tests come first, so that no set is opened when the catalogue lacks the special
// class or no combination was chosen.
bool CDRNMapProcessor::usesSpecialClass(bool classA)
{
    const CJBSInstallation& installation = m_transit->GetInstallation();
    const CDatabaseId special = classA ? CatalogueCaches::specialClassAId() : CatalogueCaches::specialClassBId();
    if (!special.IsValid() || !installation.GetClassCombinationId().IsValid())
        return false;
    const CDatabaseId mainClassId = classes().GetClassIdByFrameId(m_transit->GetSealedFrame().GetFrameId());
    CInstallClassesCombinations combinations(m_storage);
    // The order matters: the combination is looked for among the rows just opened, and the
    // secondary class is then read from the row found.
    return combinations.OpenSecondaryClasses(mainClassId, installation.GetMainInstallationTypeId()) &&
           combinations.FindByClassCombinationId(installation.GetClassCombinationId()) &&
           isSpecial(combinations.GetSecondaryClassId(), special);
}

// Class A can be reached in two ways: through the secondary class, or through a secondary sleeve
// that is one of the two wall sleeves. The result is empty when neither applies, which callers
// take as "not class A".
QString CDRNMapProcessor::GetSpecialClassAName()
{
    if (!m_transit || !m_transit->GetSealedFrame().GetFrameId().IsValid())
        return QString();
    if (usesSpecialClass(true))
        return CatalogueCaches::specialClassAName();
    const CJBSSealedSleeve& sleeve = m_transit->GetSealedSleeve();
    const CJBSInstallation& installation = m_transit->GetInstallation();
    if (!sleeve.GetSleeveId().IsValid() || !installation.GetSleeveCombinationId().IsValid())
        return QString();
    CInstallSleevesCombinations combinations(m_storage);
    if (!combinations.OpenSecondarySleeves(sleeve.GetSleeveId(), installation.GetMainInstallationTypeId()) ||
        !combinations.FindBySleeveCombinationId(installation.GetSleeveCombinationId()))
        return QString();
    const CDatabaseId secondary = combinations.GetSecondarySleeveId();
    if (isSpecial(secondary, CatalogueCaches::firstWallSleeveId()) ||
        isSpecial(secondary, CatalogueCaches::secondWallSleeveId()))
        return CatalogueCaches::specialClassAName();
    return QString();
}

// Looks at the secondary class only; no sleeve leads to class B here.
QString CDRNMapProcessor::GetSpecialClassBName()
{
    if (!m_transit || !m_transit->GetSealedFrame().GetFrameId().IsValid())
        return QString();
    return usesSpecialClass(false) ? CatalogueCaches::specialClassBName() : QString();
}

// A depth of 120 gives "D120", or "Д120" with a Cyrillic letter for language 0. Without a transit
// the depth counts as 0.
QString CDRNMapProcessor::GetDepthSuffix(long language)
{
    const int depth = m_transit ? m_transit->GetInstallation().GetFrameDepth() : 0;
    return (language != 0 ? QStringLiteral("D") : QStringLiteral("Д")) + QString::number(depth);
}

// Begins with a blank because it is joined directly to the name. A depth of 0 or less gives no
// note, whereas GetDepthSuffix() still writes its number.
QString CDRNMapProcessor::GetDepthNote(long language)
{
    if (!m_transit || !m_transit->GetSealedFrame().GetFrameId().IsValid())
        return QString();
    const int depth = m_transit->GetInstallation().GetFrameDepth();
    if (depth <= 0)
        return QString();
    // Language 0 picks the unit's text here, as it picks the Cyrillic letter in GetDepthSuffix(),
    // so both must treat it alike.
    return QStringLiteral(" (%1 %2)").arg(depth).arg(depthUnitText.Load(language == 0));
}
