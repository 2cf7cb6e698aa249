/*
 * Builds the data that design tests run on: SQL rows for a small catalogue, transits and cables
 * set up against those rows, and a journal that records removal callbacks. The catalogue
 * statements have to be run before addFrame or addModule, because both refer to rows created
 * there. A frame and its draft share one id, which lets a single number select both. Transits,
 * cables and cable types are kept in the fixture's member vectors, and callers get plain
 * references or pointers into them.
 */
#include "DesignFixture.h"

#include "catalogue/CSealingModules.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "support/PlainPictureFile.h"

#include <tuple>

using namespace DesignCatalogue;

namespace {

// The two id arguments are text placed unquoted in the SQL, so "null" becomes a real NULL and "1"
// a number. The type fills %2 twice: "D2" gives both the frame type and the picture name D2.jpg.
QString frameRow(long id, const char* type, int comprUnitType, const char* comprUnitId,
    const char* coverPlateId, double packingX = 120, double packingY = 120)
{
    return QStringLiteral(
        "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, PackingDiamMin, "
        "PackingDiamMax, ImgJpg, EMCType, ComprUnitType, ComprUnitId, SpecialComprUnitId, "
        "CoverPlateId, IsActive, ExImgJpg, ExType, MaxCablesNo) values (%1, 1, '%2', %6, %7, 0, "
        "100, '%2.jpg', 0, %3, %4, null, %5, 1, '', 1, null)")
        .arg(id)
        .arg(QString::fromLatin1(type))
        .arg(comprUnitType)
        .arg(QString::fromLatin1(comprUnitId), QString::fromLatin1(coverPlateId))
        .arg(packingX)
        .arg(packingY);
}

// Apertures are square: space fills both aperture sizes and both packing spaces, and bar fills
// both intersections. The last argument, down, fills %7, which stands fourth among the column
// values, so the order of the arg calls must follow the marker numbers and not the columns.
QString draftRow(
    long id, const char* name, int across, double externalX, double space, double bar, int down = 1)
{
    return QStringLiteral(
        "insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, "
        "ExternalX, ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, "
        "ApertureDiamMin, ApertureDiamMax, InterSectionX, InterSectionY, PackingSpaceX, "
        "PackingSpaceY, ExternalZ, IsUseFlange) values (%1, '%2', '', %3, %7, %4, 170, 0, 0, %5, "
        "%5, "
        "0, 0, %6, %6, %5, %5, 60, false)")
        .arg(id)
        .arg(QString::fromLatin1(name))
        .arg(across)
        .arg(externalX)
        .arg(space)
        .arg(bar)
        .arg(down);
}

/// Links draft `id` to the frame of the same id and to material 1.
QStringList draftLinks(long id)
{
    // The weight is the id followed by .5, so draft 3 weighs 3.5 and each draft can be told apart
    // by its weight.
    return { QStringLiteral("insert into FramesDraftsInfo(DraftInfoId, FrameId) values (%1, %1)")
                 .arg(id),
        QStringLiteral(
            "insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (1, %1, %1.5)")
            .arg(id) };
}

} // namespace

QStringList designCatalogueStatements()
{
    // Region 1 has no area, while region 2 covers 20 by 20 and is given to the corner filler by
    // the update near the end.
    QStringList statements {
        "insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, "
        "Description, SideNum, "
        "IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, "
        "IsFireResistance) values (1, 'DS', "
        "1, 2, 'ds.jpg', 'DS', '', 1, 1, false, 1, 0, 0)",
        "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values "
        "(1, 1, null)",
        "insert into CompressionUnits(ComprUnitId, Name, ExternalX, ExternalY, ImgJpg, ImgJpgEMC, "
        "PackPlnImg, "
        "IsActive, Weight) values (1, 'CU', 120, 20, 'cu.jpg', 'cue.jpg', 'cu', 1, 0.5)",
        "insert into CoverPlates(CoverPlateId, Name, PackPlanImg) values (1, 'CP', 'cp')",
        "insert into Materials(MaterialId, IsEMC, IsEx, RUSName, ENUName) values (1, false, false, "
        "'M1', 'EN1')",
        "insert into ExcludeRegions(ExcludeRegionId, LeftX, BottomY, ExternalX, ExternalY) values "
        "(1, 0, 0, 0, 0)",
        "insert into ExcludeRegions(ExcludeRegionId, LeftX, BottomY, ExternalX, ExternalY) values "
        "(2, 0, 0, 20, 20)",
    };
    // The external width is the apertures plus 30: 2 x 130 + 30 = 290 and 1 x 120 + 30 = 150.
    // addFrame uses the same sum.
    statements << frameRow(FrameTwoApertures, "D2", 1, "1", "1")
               << frameRow(FrameOneAperture, "D1", 0, "null", "null")
               << draftRow(DraftTwoApertures, "D2 2x1", 2, 290, 130, 10)
               << draftRow(DraftOneAperture, "D1 1x1", 1, 150, 120, 0);
    for (long draft : { DraftTwoApertures, DraftOneAperture })
        statements << draftLinks(draft);
    // Only the first entry names std::tuple, and it fixes the element type for the rest. Sizes are
    // therefore int, and a fractional size in a later row would be cut to a whole number.
    for (const auto& [id, name, type, places, width, height, woc] :
        { std::tuple { Module30x60, "M30", 38, 2, 30, 60, false },
            { Module40x60, "M40", 38, 2, 40, 60, false },
            { Module60x60, "M60", 39, 4, 60, 60, false },
            { Module40x40, "M44", 40, 2, 40, 40, false },
            { Module120x120, "M120", 40, 8, 120, 120, false },
            { ModuleWoc120x120, "W120", 40, 8, 120, 120, true } }) {
        statements << moduleRow(
            id, QString::fromLatin1(name), type, 1, 0, 100, places, width, height, woc);
    }
    // Fillers pass 0 where the modules above pass 100 and their number of cable places. Each one
    // is also linked to frame 1, with the corner filler alone at special position 1.
    for (const auto& [id, name, type, width, height, specialPos] :
        { std::tuple { Filler10x60, "S10", 20, 10, 60, 0 }, { Filler20x60, "S20", 20, 20, 60, 0 },
            { Filler60x100, "S60", 20, 60, 100, 0 }, { Filler120x120, "S120", 20, 120, 120, 0 },
            { Filler20x10, "S21", 20, 20, 10, 0 }, { CornerFiller60x60, "C60", 21, 60, 60, 1 } }) {
        statements
            << moduleRow(id, QString::fromLatin1(name), type, 1, 0, 0, 0, width, height)
            << QStringLiteral(
                   "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values "
                   "(%1, 1, %2)")
                   .arg(id)
                   .arg(specialPos);
    }
    // Has to come after the filler rows, since an update run earlier would match nothing. The
    // second statement makes the 120x120 filler available to frame 2 as well.
    statements
        << QStringLiteral(
               "update SealingModules set ExcludeRegionId = 2 where SealingModuleId = %1")
               .arg(CornerFiller60x60)
        << QStringLiteral(
               "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values "
               "(%1, 2, 0)")
               .arg(Filler120x120);
    return statements;
}

// Adds a frame without compression unit or cover plate, plus a draft under the same id. With
// packingX 120 and two apertures across, the draft is 120 x 2 + 30 = 270 wide.
void DesignFixture::addFrame(long id, double packingX, double packingY, int across, int down)
{
    QStringList statements { frameRow(id, "DX", 0, "null", "null", packingX, packingY),
        draftRow(id, "DX", across, packingX * across + 30, packingX, 0, down) };
    statements << draftLinks(id);
    // The corner filler is left out, so frames added here offer only fillers at position 0.
    for (long filler : { Filler10x60, Filler20x60, Filler60x100, Filler120x120, Filler20x10 }) {
        statements << QStringLiteral("insert into FramesSealingModules(SealingModuleId, FrameId, "
                                     "SpecialPos) values (%1, %2, 0)")
                          .arg(filler)
                          .arg(id);
    }
    run(statements);
}

// The folder must end with a separator, because the file name is appended directly: "plans" would
// give "planscu.jpg".
void writeDesignPlanPictures(const QString& folder)
{
    for (const char* name : { "cu.jpg", "cp.jpg", "solid.jpg" })
        writePlainPictureFile(folder + QLatin1String(name), QColor(70, 72, 76));
}

// One id serves as both frame and draft, which holds only for rows linked the way draftLinks does
// it.
void chooseDesignFrame(CJBSTransit& transit, long frameId)
{
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    frame.SetClassId(CDatabaseId(ClassId));
    frame.SetFrameId(CDatabaseId(frameId));
    frame.SetDraftInfoId(CDatabaseId(frameId));
    frame.SetMaterialId(CDatabaseId(MaterialId));
}

CJBSSealedModule* addCatalogueModule(CMFCDaoDatabase* database, CJBSTransit& transit, long moduleId)
{
    CSealingModules set(database);
    // EXPECT records a failure and carries on; the ASSERT form returns without a value and would
    // not compile in a function that returns a pointer.
    EXPECT_TRUE(set.OpenAll());
    const CDatabaseId id(moduleId);
    CJBSSealedModule* module = transit.NewSealedModule(id, /*add=*/true);
    double width = 0.0;
    double height = 0.0;
    EXPECT_TRUE(set.GetExternalXY(width, height, id)) << moduleId;
    module->SetExternalSize(width, height);
    module->SetCablesPlacesNum(static_cast<int>(set.GetCablesPlacesNum(id)));
    module->SetWoc(set.GetIsWOC(id) != 0);
    module->SetDiameterRange(set.GetMinValue(id), set.GetMaxValue(id));
    return module;
}

CJBSTransit& DesignFixture::newTransit(long frameId)
{
    // Each transit is allocated separately, so references handed out earlier stay valid when the
    // vector grows.
    m_transits.push_back(std::make_unique<CJBSTransit>());
    chooseDesignFrame(*m_transits.back(), frameId);
    return *m_transits.back();
}

// Every cable is put in the transit's list as well as in the module, as the same object. An empty
// diameter list gives a module without cables, and all cables of one call share the given type.
CJBSSealedModule* DesignFixture::addModule(CJBSTransit& transit, long moduleId,
    const std::vector<double>& cableDiameters, CJBSCablesType* type)
{
    CJBSSealedModule* module = addCatalogueModule(&m_db, transit, moduleId);
    for (double diameter : cableDiameters) {
        CJBSProjectCablePipe* cable = newCable(diameter, type);
        transit.GetCablesPipes().Add(cable);
        module->AddCable(cable);
    }
    return module;
}

// The fixture keeps ownership, so callers must not delete the returned cable.
CJBSProjectCablePipe* DesignFixture::newCable(double diameter, CJBSCablesType* type)
{
    m_cables.push_back(std::make_unique<CJBSProjectCablePipe>());
    m_cables.back()->SetDiameter(diameter);
    m_cables.back()->SetCablesType(type);
    return m_cables.back().get();
}

CJBSCablesType* DesignFixture::newCablesType(int sortOrder)
{
    m_types.push_back(std::make_unique<CJBSCablesType>());
    m_types.back()->SetSortOrder(sortOrder);
    return m_types.back().get();
}

// Defined here so that the members are created and destroyed where the model headers are included.
RemovedObjectsJournal::RemovedObjectsJournal() = default;
RemovedObjectsJournal::~RemovedObjectsJournal() = default;

// Each kind of object goes to its own list, so the order of removals between different kinds is
// not kept.
void RemovedObjectsJournal::OnTransitRemoved(CJBSTransit* transit)
{
    m_transits.emplace_back(transit);
}

void RemovedObjectsJournal::OnSealedObjectRemoved(CJBSSealedObject* object)
{
    // Appending keeps the order of the callbacks, so a test can check which sealed object went
    // first.
    removed.emplace_back(object);
}

void RemovedObjectsJournal::OnCablePipeRemoved(CJBSProjectCablePipe* cable)
{
    m_cables.emplace_back(cable);
}
