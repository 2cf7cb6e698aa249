/*
 * Supplies the database rows and in-memory transits that the specification tests work on. The SQL
 * statements extend the shared catalogue, SetUp fills the static caches from the resulting
 * database, and TearDown empties them again. A test starts with addTransit and passes the transit
 * it returns to the other helpers, which add modules and objects to it or change its class
 * combination.
 */
#include "SpecificationFixture.h"

#include "catalogue/CatalogueCaches.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"

#include <tuple>

namespace {

// The id is substituted first and holds no percent sign. The name goes in last, so its text is
// never searched for markers.
QString classRow(long id, const QString& name)
{
    return QStringLiteral("insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, "
                          "Description, SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, "
                          "UseWithOnlyPlastic, IsFireResistance) values (%1, '%2', 1, 1, '', '', '', 1, 0, false, 1, "
                          "0, 0)")
        .arg(id)
        .arg(name);
}

/// The special classes A and B as combinations of RS, a frame of class A with the draft name
/// of S2 and its article; modules made from module 27; a compression-unit article whose name
/// holds "%" and "_"; a narrow strip; S2 with compression units of type 2 and a cover plate.
QStringList specificationStatements()
{
    using namespace SpecCatalogue;
    // Order matters here: the combinations name classes 27 and 34, and the article names frame 7
    // with its draft entry, so those rows come first. The closing updates change frame 1 and
    // module 27, which this list does not insert itself.
    QStringList rows{
        classRow(ClassA, CatalogueCaches::specialClassAName()),
        classRow(ClassB, CatalogueCaches::specialClassBName()),
        "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (6, 1, 27)",
        "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (7, 1, 34)",
        "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, ImgJpg, EMCType, ComprUnitType, "
        "IsActive, ExImgJpg, ExType) values (7, 27, 'Z2', 60, 120, '', 1, 0, 1, '', 1)",
        "insert into FramesDraftsInfo(DraftInfoId, FrameId) values (1, 7)",
        "insert into Articles(ArticleId, DraftInfoId, MaterialId, FrameId, Name, NameLocal, NameEnu) values "
        "(120, 1, 2, 7, 'KV-Z2-1', 'Рама Z2 1x1', 'Frame Z2 1x1')",
        "insert into Articles(ArticleId, ComprUnitId, MaterialId, Name, NameLocal, NameEnu) values "
        "(121, 1, 1, 'KV-CU60', 'Блок 50%_A', 'Unit 50%_A')",
        "insert into Strips(StripId, Name, OnlyForEqualWall, IsNarrow, IsActive) values (95, 'Узкая 8x4', 0, 1, 1)",
        "update Frames set ComprUnitType = 2, CoverPlateId = 1 where FrameId = 1",
        "update SealingModules set MaxWeight = 0.85 where SealingModuleId = 27",
    };
    // The third value is how many parts make one module 27: 2 for id 301, 4 for id 302. The row
    // has to be inserted before the update can find it by its id.
    for (const auto& [id, name, part] : {std::tuple{HalfModule27, "D27/2", 2}, {QuarterModule27, "D27/4", 4}}) {
        rows << moduleRow(id, QString::fromUtf8(name), id, 1, 0, 100, 1, 20, 27)
             << QStringLiteral("update SealingModules set ParentModuleId = 27, ParentModulePart = %1 where "
                               "SealingModuleId = %2")
                    .arg(part)
                    .arg(id);
    }
    return rows;
}

} // namespace

QStringList SpecificationFixture::catalogueStatements() const
{
    // The specification rows come last because their updates only take effect on frame and module
    // rows that already exist.
    return catalogueFixtureStatements() + sleeveAndArticleStatements() + specificationStatements();
}

void SpecificationFixture::SetUp()
{
    // The base set-up runs first because the caches are read from m_db. Clearing before caching
    // drops ids that an earlier test in the same process may have left.
    CatalogueFixture::SetUp();
    CatalogueCaches::clear();
    CatalogueCaches::CacheSpecialClassIds(&m_db);
    CatalogueCaches::CacheWallSleeveIds(&m_db);
}

void SpecificationFixture::TearDown()
{
    // The caches are static and outlive the fixture, so ids of this test's database would
    // otherwise reach the next test.
    CatalogueCaches::clear();
}

CJBSTransit& SpecificationFixture::addTransit(const QString& name, double frameWeight)
{
    using namespace SpecCatalogue;
    CJBSTransit& transit = *m_project.NewTransit();
    transit.SetName(name);
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    frame.SetClassId(CDatabaseId(ClassRS));
    frame.SetFrameId(CDatabaseId(FrameS2));
    frame.SetDraftInfoId(CDatabaseId(DraftS2));
    frame.SetMaterialId(CDatabaseId(Material));
    frame.SetWeight(frameWeight);
    CJBSInstallation& installation = transit.GetInstallation();
    installation.SetMainInstallationTypeId(CDatabaseId(InstallationType));
    installation.SetClassCombinationId(CDatabaseId(CombinationAlone));
    installation.ResetDepth();
    return transit;
}

CJBSSealedModule* SpecificationFixture::addModule(CJBSTransit& transit, long moduleId, double weight, double x,
                                                   double y)
{
    CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(moduleId), /*add=*/true);
    // The height is 33 for module 33 and 27 for any other id, so the part modules 301 and 302 are
    // also 27 high.
    module->SetExternalSize(20, moduleId == SpecCatalogue::Module33 ? 33 : 27);
    module->SetWeight(weight);
    // Only x decides whether the module is placed; with a negative x, y is ignored. The default
    // corner (0, 120) is the top left of S2's 60 x 120 packing area, so a module 27 there reaches
    // down to y = 93.
    if (x >= 0)
        module->SetPosition(x, y);
    return module;
}

CJBSSealedObject* SpecificationFixture::addObject(CJBSTransit& transit, int kind, double weight)
{
    auto* object = new CJBSSealedObject(kind);
    // Any kind other than a compression unit gets the cover plate's id. Both ids are 1 in this
    // catalogue, so only the kind tells the two objects apart.
    object->SetComponentId(CDatabaseId(kind == CJBSSealedObject::KindCompressionUnit ? SpecCatalogue::ComprUnit
                                                                                       : SpecCatalogue::CoverPlate));
    object->SetExternalSize(60, 15);
    object->SetWeight(weight);
    object->SetPosition(0, 15);
    transit.GetSealedObjects().Add(object);
    return object;
}

// The two ids must agree with a ClassCombinations row: combination 6, for example, pairs main
// class 1 with secondary class 27.
void SpecificationFixture::setSecondaryClass(CJBSTransit& transit, long combinationId, long secondaryClassId)
{
    CJBSInstallation& installation = transit.GetInstallation();
    installation.SetClassCombinationId(CDatabaseId(combinationId));
    installation.SetSecondaryClassId(CDatabaseId(secondaryClassId));
}
