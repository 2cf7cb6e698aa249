/*
 * Builds cable transits in memory on fixed catalogue rows, writes them to the test database, reads
 * them back into a second project and compares the two results. The builders fill the fixture's
 * project(): a transit gets its frame first, then modules, other sealed objects, sleeve and
 * installation. save stores the project's cables before the transit, and reload reads the cables
 * before the transit, because a transit refers to cables of its project. Values that a load takes
 * from the catalogue are set by hand in some builders, so they have to agree with the catalogue
 * rows for expectSameTransit to pass.
 */
#include "DesignedTransitFixture.h"

#include "catalogue/CSealingModules.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSSealedModule_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"

#include <algorithm>
#include <tuple>
#include <vector>

using namespace TransitCatalogue;

// The sleeve and article statements are appended, so they run after the shared persistence
// catalogue if the list is executed in order.
QStringList DesignedTransitFixture::catalogueStatements() const
{
    return persistenceCatalogueStatements() + sleeveAndArticleStatements();
}

void DesignedTransitFixture::SetUp()
{
    // The base set-up comes first, as the steps below use the database and the project it
    // provides.
    PersistenceFixture::SetUp();
    addProjectRow(1, QStringLiteral("P"));
    // The in-memory project takes the same id and name as the row just added. save passes this id
    // to SaveTransit, so the transit is stored under a project that exists in the database.
    project().SetId(CDatabaseId(1));
    project().SetName(QStringLiteral("P"));
}

CJBSProjectCablePipe* DesignedTransitFixture::addCable(const QString& journalId, double diameter, bool plastic)
{
    CJBSProjectCablePipe* cable = project().NewCablePipe();
    cable->SetJournalId(journalId);
    cable->SetDiameter(diameter);
    cable->SetPlastic(plastic);
    return cable;
}

// Cables that already have an id are skipped, so repeated calls, such as one for each save, write
// only the cables added since. The function returns void because ASSERT_TRUE needs that; a failed
// open ends this function only, and the caller carries on.
void DesignedTransitFixture::storeNewCables()
{
    CMFCDaoRecordset rows(&m_db);
    ASSERT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from ProjectCables")));
    CJBSProjectCablesPipes& cables = project().GetCablesPipes();
    for (auto it = cables.Begin(); it != cables.End(); ++it) {
        if (!it->second->HasId()) {
            EXPECT_TRUE(CJBSCable_Serializator(&m_db, &project(), it->second).Save(rows));
        }
    }
    // Rekeying waits for the end of the loop, so the container is not rearranged under the
    // iterator that walks it.
    cables.Rekey();
}

CJBSTransit& DesignedTransitFixture::addTransit(const QString& name)
{
    CJBSTransit& transit = *project().NewTransit();
    transit.SetName(name);
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    frame.SetClassId(CDatabaseId(ClassId));
    frame.SetFrameId(CDatabaseId(FrameId));
    frame.SetDraftInfoId(CDatabaseId(DraftId));
    frame.SetMaterialId(CDatabaseId(MaterialId));
    // The serializer gets only the database and the transit, so the frame ids above have to be set
    // before this call. It fills in the geometry that expectSameTransit later compares with the
    // loaded frame.
    CJBSTransit_Serializator(&m_db, &transit).UpdateFrameGeometry();
    return transit;
}

// The module is created from its id alone and then filled from whichever catalogue set contains
// it. A failed lookup is recorded as a non-fatal failure, and the module is still positioned and
// returned.
CJBSSealedModule* DesignedTransitFixture::addModule(CJBSTransit& transit, long moduleId, double x, double y,
                                                  CJBSProjectCablePipe* cable)
{
    CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(moduleId), /*add=*/true);
    // The catalogue sets the load reads modules from: the class's cable modules, then the
    // frame's fillers.
    CSealingModules cableModules(&m_db);
    CSealingModules fillers(&m_db);
    EXPECT_TRUE(cableModules.OpenForCable(CDatabaseId(ClassId), 0, 0, /*plainOnly=*/false, /*emcType=*/0));
    EXPECT_TRUE(fillers.OpenFillersForFrame(CDatabaseId(FrameId), CDatabaseId(ClassId), 0, false));
    CJBSSealedModule_Serializator mapper(&m_db, module);
    // The second read runs only when the first finds nothing. Module27 is read from the cable
    // modules, while Filler60 falls through to the frame's fillers. If both fail, the module id is
    // printed with the failure.
    EXPECT_TRUE(mapper.ReadFromCatalogue(&cableModules, /*ex=*/false) || mapper.ReadFromCatalogue(&fillers, false))
        << moduleId;
    module->SetPosition(x, y);
    // The cable goes into both the transit's list and the module's own list, and the comparison
    // checks the two separately. Fillers pass null and skip this.
    if (cable) {
        transit.AddCablePipe(cable);
        module->AddCable(cable);
    }
    return module;
}

// Any kind other than KindCompressionUnit is built as a cover plate. A unit gets 60 x 15 and
// weight 0.5, a plate 120 x 120 and weight 0.
CJBSSealedObject* DesignedTransitFixture::addObject(CJBSTransit& transit, int kind, double x, double y)
{
    const bool unit = kind == CJBSSealedObject::KindCompressionUnit;
    auto* object = new CJBSSealedObject(kind);
    object->SetComponentId(CDatabaseId(unit ? ComprUnitId : CoverPlateId));
    // The sizes, weight and pictures the catalogue join gives on load.
    object->SetExternalSize(unit ? 60 : 120, unit ? 15 : 120);
    object->SetRect(0, 0, 0, 0);
    object->SetWeight(unit ? 0.5 : 0.0);
    object->SetImage(unit ? QStringLiteral("cu.pln") : QStringLiteral("cp.pln"));
    object->SetPosition(x, y);
    transit.GetSealedObjects().Add(object);
    return object;
}

void DesignedTransitFixture::addSleeveAndInstallation(CJBSTransit& transit)
{
    CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    sleeve.SetTypeId(CDatabaseId(SleeveTypeId));
    sleeve.SetMaterialId(CDatabaseId(MaterialId));
    sleeve.SetSleeveId(CDatabaseId(SleeveId));
    // Matches the draft weight in the catalogue for this sleeve and material; the comparison
    // checks it against the loaded sleeve.
    sleeve.SetWeight(2.25);
    CJBSInstallation& installation = transit.GetInstallation();
    installation.SetMainInstallationTypeId(CDatabaseId(InstallationTypeId));
    installation.SetClassCombinationId(CDatabaseId(ClassCombinationId));
    installation.SetDepth(150);
}

// The texts and journal ids are derived from the name: "T" gives "T comment", "No. T" and the
// cables "T-1" and "T-2". Transits with different names therefore get different cables within the
// same project.
CJBSTransit& DesignedTransitFixture::addDesignedTransit(const QString& name)
{
    CJBSTransit& transit = addTransit(name);
    transit.SetComment(name + QStringLiteral(" comment"));
    transit.SetNameDraw(name + QStringLiteral(" drawing"));
    transit.SetNumberDraw(QStringLiteral("No. ") + name);
    transit.SetTextOnDetailSpec(QStringLiteral("spec ") + name);
    transit.SetConfigId(CDatabaseId(1));
    transit.SetGrouping(false);
    transit.SetPackingPlanReserve(12.5);
    CJBSTransitUIConfig& config = transit.GetUIConfig();
    config.SetEnglishLanguage(1);
    config.SetFont(QStringLiteral("Mono"));
    config.SetFrameBorder(QStringLiteral("A3"));
    config.SetShowLegend(false);
    CJBSProductsFilter& filter = config.GetProductsFilter();
    filter.SetTypeFlags(CJBSProductsFilter::TypeFireResistant);
    // back() picks the last id offered for an empty argument, so both of these lists must have at
    // least one entry.
    filter.SetWallTypeRadioId(CJBSProductsFilter::GetWallTypeRadioIds({}).back());
    filter.SetInstallationTypeRadioId(CJBSProductsFilter::GetInstallationTypeRadioIds({}).back());
    filter.SetLocalProductPreferred(false);
    // The load takes the EMC level from the modules' catalogue rows.
    filter.SetEmcLevel(1);

    addModule(transit, Module27, 0, 27, addCable(name + QStringLiteral("-1"), 12));
    // The x of 20 is the width of Module27, which puts this module directly beside the first one.
    CJBSSealedModule* turned = addModule(transit, Module33, 20, 33, addCable(name + QStringLiteral("-2"), 14));
    // The rotation is applied after addModule has filled the module from the catalogue.
    turned->SetRotation(CJBSSealedModule::RotationHalf, /*apply=*/true);
    addModule(transit, Filler60, 0, 120);
    addObject(transit, CJBSSealedObject::KindCompressionUnit, 0, 15);
    addObject(transit, CJBSSealedObject::KindCoverPlate, 0, 0);
    addSleeveAndInstallation(transit);
    // Validation comes last so that it sees the complete transit.
    transit.Validate();
    return transit;
}

bool DesignedTransitFixture::save(CJBSTransit& transit, long orderNumber)
{
    // The cables have to be stored before the transit, so that they have ids when the transit's
    // own rows are written.
    storeNewCables();
    CMFCDaoRecordset rows(&m_db);
    EXPECT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Transit")));
    return CJBSTransit_Serializator(&m_db, &transit).SaveTransit(project().GetId(), rows, orderNumber);
}

// Each call replaces m_reloaded and destroys the project of the previous call, so finish with an
// earlier result before reloading again. Null means that either no row has this id or LoadTransit
// failed.
CJBSTransit* DesignedTransitFixture::reload(const CDatabaseId& transitId)
{
    m_reloaded = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
    m_reloaded->SetId(project().GetId());
    // Reads every stored cable, whatever transit uses it, into the new project before the transit
    // is loaded.
    for (auto cables = open(QStringLiteral("select * from ProjectCables")); !cables->IsEOF(); cables->MoveNext()) {
        CJBSProjectCablePipe* cable = m_reloaded->NewCablePipe();
        EXPECT_TRUE(CJBSCable_Serializator(&m_db, m_reloaded.get(), cable).ReadRow(*cables));
    }
    // The cables were created empty and got their values from the rows afterwards, so the
    // container is rekeyed before LoadTransit needs to find them.
    m_reloaded->GetCablesPipes().Rekey();
    QString sql;
    FormatSql(sql, QStringLiteral("select * from Transit where TransitId = {*}"), transitId);
    const auto rows = open(sql);
    if (rows->IsEOF())
        return nullptr;
    CJBSTransit* transit = m_reloaded->NewTransit();
    if (!CJBSTransit_Serializator(&m_db, transit).LoadTransit(*rows, m_reloaded->GetNewTransitDefaults()))
        return nullptr;
    return transit;
}

namespace {

// The lists are compared with ==, so the order of the ids counts as well as their values.
QStringList journalIds(const CJBSTransitCablesPipes& cables)
{
    QStringList ids;
    cables.GetJournalIds(ids);
    return ids;
}

// Gives both transits a common order, since a load may return objects in another sequence than
// they were added. Kind and id pairs (2, 7), (1, 9), (1, 4) become (1, 4), (1, 9), (2, 7). Objects
// without distinct ids have no defined order among themselves, so compare transits that have been
// saved. The pointers are borrowed from the container.
std::vector<const CJBSSealedObject*> byKindAndId(const CJBSSealedObjects& objects)
{
    std::vector<const CJBSSealedObject*> sorted;
    for (int i = 0; i < objects.GetCount(); ++i)
        sorted.push_back(objects.GetAt(i));
    std::sort(sorted.begin(), sorted.end(), [](const CJBSSealedObject* a, const CJBSSealedObject* b) {
        return std::tuple(a->GetKind(), a->GetId().GetValue()) < std::tuple(b->GetKind(), b->GetId().GetValue());
    });
    return sorted;
}

void expectSameObject(const CJBSSealedObject& expected, const CJBSSealedObject& actual)
{
    SCOPED_TRACE(testing::Message() << "sealed object " << expected.GetId().GetValue());
    EXPECT_EQ(actual.GetKind(), expected.GetKind());
    EXPECT_EQ(actual.GetComponentId(), expected.GetComponentId());
    double x = 0, y = 0, actualX = 0, actualY = 0;
    expected.GetPosition(x, y);
    actual.GetPosition(actualX, actualY);
    // Positions and sizes must match exactly, while weights below are allowed the few units of
    // rounding that EXPECT_DOUBLE_EQ accepts.
    EXPECT_EQ(std::tuple(actualX, actualY), std::tuple(x, y));
    expected.GetExternalSize(x, y);
    actual.GetExternalSize(actualX, actualY);
    EXPECT_EQ(std::tuple(actualX, actualY), std::tuple(x, y));
    EXPECT_EQ(actual.GetRect(), expected.GetRect());
    EXPECT_EQ(actual.GetSpecialPos(), expected.GetSpecialPos());
    EXPECT_EQ(actual.GetImage(), expected.GetImage());
    EXPECT_DOUBLE_EQ(actual.GetWeight(), expected.GetWeight());
    const auto* expectedModule = dynamic_cast<const CJBSSealedModule*>(&expected);
    const auto* actualModule = dynamic_cast<const CJBSSealedModule*>(&actual);
    // Ends the comparison of this object when only one side is a module. Past this point both
    // casts succeeded or both gave null, so the single null check below covers both pointers.
    ASSERT_EQ(actualModule != nullptr, expectedModule != nullptr);
    if (!expectedModule)
        return;
    EXPECT_EQ(actualModule->GetRotation(), expectedModule->GetRotation());
    EXPECT_EQ(actualModule->GetCablesPlacesNum(), expectedModule->GetCablesPlacesNum());
    EXPECT_EQ(actualModule->IsWoc(), expectedModule->IsWoc());
    EXPECT_EQ(actualModule->GetName(), expectedModule->GetName());
    expectedModule->GetDiameterRange(x, y);
    actualModule->GetDiameterRange(actualX, actualY);
    EXPECT_EQ(std::tuple(actualX, actualY), std::tuple(x, y));
    EXPECT_EQ(journalIds(actualModule->GetCables()), journalIds(expectedModule->GetCables()));
}

} // namespace

// Nearly all checks are non-fatal, so one run reports every field that differs. The ids of the
// transit, sleeve and installation are compared too, so the expected transit must already carry
// the ids of its stored rows.
void expectSameTransit(const CJBSTransit& expected, const CJBSTransit& actual)
{
    SCOPED_TRACE(testing::Message() << "transit " << expected.GetName().toStdString());
    EXPECT_EQ(actual.GetId(), expected.GetId());
    EXPECT_EQ(actual.GetName(), expected.GetName());
    EXPECT_EQ(actual.GetComment(), expected.GetComment());
    EXPECT_EQ(actual.GetNameDraw(), expected.GetNameDraw());
    EXPECT_EQ(actual.GetNumberDraw(), expected.GetNumberDraw());
    EXPECT_EQ(actual.GetTextOnDetailSpec(), expected.GetTextOnDetailSpec());
    EXPECT_EQ(actual.GetConfigId(), expected.GetConfigId());
    EXPECT_EQ(actual.IsGrouping(), expected.IsGrouping());
    EXPECT_EQ(actual.IsPlastic(), expected.IsPlastic());
    EXPECT_EQ(actual.IsActive(), expected.IsActive());
    EXPECT_EQ(actual.GetModulesType(), expected.GetModulesType());
    EXPECT_DOUBLE_EQ(actual.GetPackingPlanReserve(), expected.GetPackingPlanReserve());
    EXPECT_EQ(actual.GetStatus(), expected.GetStatus());

    const CJBSSealedFrame& frame = expected.GetSealedFrame();
    const CJBSSealedFrame& actualFrame = actual.GetSealedFrame();
    EXPECT_EQ(actualFrame.GetClassId(), frame.GetClassId());
    EXPECT_EQ(actualFrame.GetFrameId(), frame.GetFrameId());
    EXPECT_EQ(actualFrame.GetDraftInfoId(), frame.GetDraftInfoId());
    EXPECT_EQ(actualFrame.GetMaterialId(), frame.GetMaterialId());
    double x = 0, y = 0, actualX = 0, actualY = 0;
    frame.GetSize(x, y);
    actualFrame.GetSize(actualX, actualY);
    EXPECT_EQ(std::tuple(actualX, actualY), std::tuple(x, y));
    frame.GetSectionSize(x, y);
    actualFrame.GetSectionSize(actualX, actualY);
    EXPECT_EQ(std::tuple(actualX, actualY), std::tuple(x, y));
    EXPECT_DOUBLE_EQ(actualFrame.GetWeight(), frame.GetWeight());

    const CJBSTransitUIConfig& config = expected.GetUIConfig();
    const CJBSTransitUIConfig& actualConfig = actual.GetUIConfig();
    EXPECT_EQ(actualConfig.GetLanguageFlag(), config.GetLanguageFlag());
    EXPECT_EQ(actualConfig.GetFont(), config.GetFont());
    EXPECT_EQ(actualConfig.GetFrameBorder(), config.GetFrameBorder());
    EXPECT_EQ(actualConfig.GetShowLegend(), config.GetShowLegend());
    const CJBSProductsFilter& filter = config.GetProductsFilter();
    const CJBSProductsFilter& actualFilter = actualConfig.GetProductsFilter();
    EXPECT_EQ(actualFilter.GetTypeFlags(), filter.GetTypeFlags());
    EXPECT_EQ(actualFilter.GetWallTypeRadioId(), filter.GetWallTypeRadioId());
    EXPECT_EQ(actualFilter.GetInstallationTypeRadioId(), filter.GetInstallationTypeRadioId());
    EXPECT_EQ(actualFilter.IsLocalProductPreferred(), filter.IsLocalProductPreferred());
    EXPECT_EQ(actualFilter.GetEmcLevel(), filter.GetEmcLevel());

    EXPECT_EQ(journalIds(actual.GetCablesPipes()), journalIds(expected.GetCablesPipes()));

    const CJBSSealedSleeve& sleeve = expected.GetSealedSleeve();
    const CJBSSealedSleeve& actualSleeve = actual.GetSealedSleeve();
    EXPECT_EQ(actualSleeve.GetId(), sleeve.GetId());
    EXPECT_EQ(actualSleeve.GetTypeId(), sleeve.GetTypeId());
    EXPECT_EQ(actualSleeve.GetMaterialId(), sleeve.GetMaterialId());
    EXPECT_EQ(actualSleeve.GetSleeveId(), sleeve.GetSleeveId());
    EXPECT_EQ(actualSleeve.HasSealKit(), sleeve.HasSealKit());
    EXPECT_DOUBLE_EQ(actualSleeve.GetWeight(), sleeve.GetWeight());

    const CJBSInstallation& installation = expected.GetInstallation();
    const CJBSInstallation& actualInstallation = actual.GetInstallation();
    EXPECT_EQ(actualInstallation.GetId(), installation.GetId());
    EXPECT_EQ(actualInstallation.GetMainInstallationTypeId(), installation.GetMainInstallationTypeId());
    EXPECT_EQ(actualInstallation.GetClassCombinationId(), installation.GetClassCombinationId());
    EXPECT_EQ(actualInstallation.GetSleeveCombinationId(), installation.GetSleeveCombinationId());
    EXPECT_EQ(actualInstallation.GetSecondaryInstallationTypeId(), installation.GetSecondaryInstallationTypeId());
    EXPECT_EQ(actualInstallation.GetStripId(), installation.GetStripId());
    EXPECT_EQ(actualInstallation.GetDepth(), installation.GetDepth());

    const auto objects = byKindAndId(expected.GetSealedObjects());
    const auto actualObjects = byKindAndId(actual.GetSealedObjects());
    // Fatal because the loop indexes both lists by the size of the expected one: with five
    // expected and four loaded objects, the last step would read past the end.
    ASSERT_EQ(actualObjects.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        expectSameObject(*objects[i], *actualObjects[i]);
}
