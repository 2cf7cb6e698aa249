// Auto-design on the built-in catalogue: every active class the product filter offers designs
// transits of cables drawn at random from the diameter ranges of its modules, with either
// placement and either fill; a class it does not offer is left out for a reason its catalogue
// rows give. The catalogue's rows and the designs read the same from memory as from the engine.
#include "CreatedDatabase.h"

#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CSealingModules.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "db/schema/SchemaStatements.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/TransitAutoDesigner.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/PlanRect.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Lengths in millimetres, with both ends taken as part of the range wherever a diameter is checked
// against it.
struct DiameterRange {
    double min = 0;
    double max = 0;
};

/// What the product filter asks of a frame: no EMC protection, the cable count and, for a
/// single cable, its diameter; and the room its sections leave to cable modules.
struct FrameLimits {
    QString type;
    // The housing test takes its diameter range and capacity from active frames alone;
    // whyNotOffered and the single-cable test go through the frames whatever this says.
    bool active = false;
    // Read as a bit mask: 0 or any value with bit 1 set fits an unprotected transit, so 3 passes
    // and 2 does not.
    long emcType = 0;
    long maxCables = 0; // 0: no limit
    DiameterRange diameters;
    double sectionWidth = 0;
    /// The section's height without the compression unit and the corner modules.
    double freeHeight = 0;
};

// An active class with what the tests need to predict the filter's answer and to draw cables.
// readClasses fills the class's own fields first, then readFrames and readModules add the rest.
struct FrameClass {
    QString name;
    CDatabaseId classId;
    // Serves as the key into kNotHousedByAutoDesign and is handed to CJBSTransit::SetModulesType
    // to sort out special module types.
    long modulesType = 0;
    // The first valid material met among the class's frames in FrameId order; designTransit asks
    // for it together with the class.
    CDatabaseId materialId;
    bool mainClass = false;
    bool plasticOnly = false;
    bool hasBlanks = false;
    // One entry per cable module, neither merged nor sorted, so ranges that overlap or repeat
    // raise the chance of a diameter being drawn from them.
    std::vector<DiameterRange> cableRanges;
    std::vector<FrameLimits> frames;
};

/// A copy of the database the program creates with its built-in catalogue (made once per test
/// program), and its active classes.
class DemoCatalogue {
public:
    DemoCatalogue()
    {
        installCatalogueServices(m_storage);
        // The steps are chained so that a failed one stops the rest: without a valid temporary
        // directory nothing is copied, and without a database nothing is read. A constructor
        // cannot return the failure, so the tests assert ready() before they use the classes.
        m_ready = m_dir.isValid() && openCreatedCatalogueCopy(m_storage, path()) && readClasses();
    }

    bool ready() const { return m_ready; }
    CDRNStorage* storage() { return &m_storage; }
    QString path() const { return m_dir.filePath(QStringLiteral("data.mdb")); }
    const std::vector<FrameClass>& classes() const { return m_classes; }

private:
    bool readClasses()
    {
        CMFCDaoRecordset rows(&m_storage);
        // IsMain is computed by the query: it is true when at least one ClassCombinations row
        // names the class as its MainClassId.
        if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                       QStringLiteral("select ClassId, Name, SealingModulesType, UseWithOnlyPlastic, exists (select * from "
                                      "ClassCombinations where MainClassId = ClassId) as IsMain from Classes "
                                      "where IsActive <> 0 order by ClassId")))
            return false;
        for (; !rows.IsEOF(); rows.MoveNext()) {
            FrameClass frameClass;
            rows.GetId(QStringLiteral("ClassId"), frameClass.classId);
            rows.GetString(QStringLiteral("Name"), frameClass.name);
            rows.GetLong(QStringLiteral("SealingModulesType"), frameClass.modulesType);
            rows.GetBool(QStringLiteral("UseWithOnlyPlastic"), frameClass.plasticOnly);
            rows.GetBool(QStringLiteral("IsMain"), frameClass.mainClass);
            m_classes.push_back(frameClass);
        }
        // Frames and modules are added by reference to the elements already in the vector; filling
        // a copy here would leave the stored classes without them.
        for (FrameClass& frameClass : m_classes)
            if (!readFrames(frameClass) || !readModules(frameClass))
                return false;
        // No active class at all counts as a failure, since the tests would otherwise loop over
        // nothing.
        return !m_classes.empty();
    }

    bool readFrames(FrameClass& frameClass)
    {
        QString sql;
        // The {*} mark takes the class id. Correlated subqueries bring the compression unit's
        // height, the tallest module with a non-zero SpecialPos and a draft material into the
        // frame's own row, so one pass over the recordset is enough.
        FormatSql(sql,
                  QStringLiteral("select Frames.FrameType, Frames.IsActive, Frames.EMCType, Frames.MaxCablesNo, Frames.PackingDiamMin, "
                                 "Frames.PackingDiamMax, Frames.PackingX, Frames.PackingY, (select "
                                 "CompressionUnits.ExternalY from CompressionUnits where CompressionUnits.ComprUnitId = "
                                 "Frames.ComprUnitId) as UnitHeight, (select max(SealingModules.ExternalY) from "
                                 "FramesSealingModules, SealingModules where FramesSealingModules.FrameId = "
                                 "Frames.FrameId and FramesSealingModules.SpecialPos <> 0 and "
                                 "SealingModules.SealingModuleId = FramesSealingModules.SealingModuleId) as "
                                 "CornerHeight, (select DraftMaterials.MaterialId from FramesDraftsInfo, "
                                 "DraftMaterials where FramesDraftsInfo.FrameId = Frames.FrameId and "
                                 "DraftMaterials.DraftInfoId = FramesDraftsInfo.DraftInfoId) as MaterialId from "
                                 "Frames where Frames.ClassId = {*} order by Frames.FrameId"),
                  {frameClass.classId});
        CMFCDaoRecordset rows(&m_storage);
        if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
            return false;
        for (; !rows.IsEOF(); rows.MoveNext()) {
            FrameLimits frame;
            rows.GetString(QStringLiteral("FrameType"), frame.type);
            rows.GetBool(QStringLiteral("IsActive"), frame.active);
            rows.GetLong(QStringLiteral("EMCType"), frame.emcType);
            rows.GetLong(QStringLiteral("MaxCablesNo"), frame.maxCables);
            rows.GetDouble(QStringLiteral("PackingDiamMin"), frame.diameters.min);
            rows.GetDouble(QStringLiteral("PackingDiamMax"), frame.diameters.max);
            double height = 0, unit = 0, corner = 0;
            rows.GetDouble(QStringLiteral("PackingX"), frame.sectionWidth);
            rows.GetDouble(QStringLiteral("PackingY"), height);
            rows.GetDouble(QStringLiteral("UnitHeight"), unit);
            rows.GetDouble(QStringLiteral("CornerHeight"), corner);
            // The corner height is taken off twice. A section 120 high with a unit of 30 and
            // corner modules of 10 leaves 120 - 30 - 20 = 70 for cable modules.
            frame.freeHeight = height - unit - 2 * corner;
            // Once a frame has given a valid material, the later frames no longer change it.
            if (!frameClass.materialId.IsValid())
                rows.GetId(QStringLiteral("MaterialId"), frameClass.materialId);
            frameClass.frames.push_back(frame);
        }
        return true;
    }

    bool readModules(FrameClass& frameClass)
    {
        CSealingModules cables(&m_storage);
        // A query that does not open is no error here: the ranges stay empty, and
        // forEachOfferedTransit then lists the class as having no cable modules.
        if (cables.OpenForCable(frameClass.classId, 0, 0, /*plainOnly=*/true, /*emcType=*/1))
            for (; !cables.IsEOF(); cables.MoveNext()) {
                const CDatabaseId id = cables.GetSealingModuleId();
                frameClass.cableRanges.push_back({cables.GetMinValue(id), cables.GetMaxValue(id)});
            }
        CSealingModules blanks(&m_storage);
        // Needs both an opened query and at least one row. The value only adds to the explanation
        // for plastic-only classes and decides nothing.
        frameClass.hasBlanks = blanks.OpenFillersForFrame(CDatabaseId(), frameClass.classId, /*emcType=*/1,
                                                          /*leaveOutSpecialTypes=*/true)
                               && !blanks.IsEOF();
        return true;
    }

    QTemporaryDir m_dir;
    CDRNStorage m_storage;
    bool m_ready = false;
    std::vector<FrameClass> m_classes;
};

/// Why the catalogue's rows keep the product filter from offering `frameClass` for `cables`
/// cables (the single one of `diameter` mm); empty when nothing does.
std::string whyNotOffered(const FrameClass& frameClass, int cables, double diameter)
{
    // The checks run from the class to its frames and the first that applies gives the reason, so
    // a class with several obstacles reports one of them.
    if (!frameClass.mainClass)
        return "serves only as a secondary class: it is the main class of no class combination";
    if (frameClass.plasticOnly)
        return std::string("takes plastic pipes only (UseWithOnlyPlastic), which the product filter never offers")
               + (frameClass.hasBlanks ? "" : "; its module family has no blank modules for solid fills");
    long most = 0;
    bool takesCount = false;
    bool takesDiameter = false;
    for (const FrameLimits& frame : frameClass.frames) {
        // Frames that fail this test count neither towards the cable limit nor towards the
        // diameter.
        const bool plain = frame.emcType == 0 || (frame.emcType & 1) != 0;
        const bool count = frame.maxCables == 0 || cables <= frame.maxCables;
        if (plain && frame.maxCables > most)
            most = frame.maxCables;
        // Two flags are kept so that the reason can tell a count that is too high from a diameter
        // that does not fit. The diameter must fit a frame that also takes the count; two frames
        // meeting one condition each are not enough.
        takesCount = takesCount || (plain && count);
        takesDiameter = takesDiameter
                        || (plain && count && frame.diameters.min <= diameter && diameter <= frame.diameters.max);
    }
    // With frames limited to 1 and 6 cables, a request for 24 leaves takesCount false and the text
    // says "at most 6 cables". A frame with limit 0 takes any count, so this branch is not reached
    // when a plain one exists.
    if (!takesCount)
        return "its frames take at most " + std::to_string(most) + (most == 1 ? " cable" : " cables")
               + " (MaxCablesNo)";
    // With two or more cables the diameter plays no part in the reason, just as isOffered then
    // leaves it out of the query.
    if (cables == 1 && !takesDiameter)
        return "no frame's range PackingDiamMin to PackingDiamMax holds a cable of "
               + QString::number(diameter).toStdString() + " mm";
    return {};
}

// Puts the question to the product filter's own query, while whyNotOffered works the answer out
// from the catalogue rows. Keep the two independent, because forEachOfferedTransit checks one
// against the other.
bool isOffered(CDRNStorage* storage, const FrameClass& frameClass, int cables, double diameter)
{
    CDRNCustomCfgs query(storage);
    if (cables == 1)
        query.SetCableDiameter(diameter);
    CMFCDaoRecordset classes(storage);
    query.OpenClassNames(CJBSProductsFilter(), cables, classes);
    // The result of OpenClassNames is not looked at; a recordset that is not open ends the loop at
    // once and the class counts as not offered.
    for (; classes.IsOpen() && !classes.IsEOF(); classes.MoveNext()) {
        CDatabaseId classId;
        if (classes.GetId(QStringLiteral("ClassId"), classId) && classId == frameClass.classId)
            return true;
    }
    return false;
}

/// What is wrong with a designed transit; empty when nothing is.
std::string designFaults(CJBSTransit& transit)
{
    // Faults are appended, not returned at the first one, so a failing design shows all that was
    // found, and the caller compares the whole text with an empty one.
    std::string faults;
    if (!transit.GetSealedFrame().IsDefined())
        faults += " no frame;";
    if (!transit.Validate())
        faults += " status " + std::to_string(transit.GetStatus()) + ";";
    double width = 0, height = 0, sectionWidth = 0, sectionHeight = 0;
    transit.GetSealedFrame().GetSize(width, height);
    transit.GetSealedFrame().GetSectionSize(sectionWidth, sectionHeight);
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    std::vector<const CJBSSealedObject*> placed;
    // Objects without a place have no meaningful box to compare; housingFaults reports those that
    // are kept but not placed.
    for (int i = 0; i < objects.GetCount(); ++i)
        if (objects.GetAt(i)->IsPlaced())
            placed.push_back(objects.GetAt(i));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlanRect box = placed[i]->GetBoundingRect();
        // The vertical axis points up, so bottom is the smaller value. The 1e-6 absorbs rounding
        // for boxes that touch the frame's far edges.
        if (box.left < 0 || box.bottom < 0 || box.right > width + 1e-6 || box.top > height + 1e-6)
            faults += " outside the packing area;";
        // Compares the section index of both ends of the box. In sections 120 wide, a box from 60
        // to 120 gives int(0.5) = 0 and int(119 / 120) = 0 and passes, while one from 100 to 140
        // gives 0 and 1. Without the - 1, a box ending exactly on a section border would be
        // counted into the next one. The size check before it prevents a division by zero.
        if (sectionWidth > 0 && sectionHeight > 0
            && (int(box.left / sectionWidth) != int((box.right - 1) / sectionWidth)
                || int(box.bottom / sectionHeight) != int((box.top - 1) / sectionHeight)))
            faults += " across sections;";
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const PlanRect other = placed[j]->GetBoundingRect();
            // The area that one object's GetRect shares with the other's bounding box is taken off
            // in both directions, so objects that lie in each other's cut-outs are not reported
            // although their bounding boxes intersect.
            const double inCutOuts
                = PlanRectOverlapArea(placed[i]->GetRect(), other) + PlanRectOverlapArea(placed[j]->GetRect(), box);
            if (PlanRectOverlapArea(box, other) - inCutOuts > 1e-6)
                faults += " overlap;";
        }
        // Sealed objects that are not modules hold no cables to check, and the cast gives null for
        // them.
        const auto* module = dynamic_cast<const CJBSSealedModule*>(placed[i]);
        if (!module)
            continue;
        double min = 0, max = 0;
        module->GetDiameterRange(min, max);
        const CJBSTransitCablesPipes& cables = module->GetCables();
        for (int c = 0; c < cables.GetCount(); ++c)
            if (cables.GetAt(c)->GetDiameter() < min - 1e-6 || cables.GetAt(c)->GetDiameter() > max + 1e-6)
                faults += " a cable of " + std::to_string(cables.GetAt(c)->GetDiameter()) + " mm in "
                          + module->GetName().toStdString() + ";";
    }
    return faults;
}

// The name appears in failure messages only; the two flags are copied into the AutoDesignChoice by
// designTransit.
struct Strategy {
    const char* name;
    bool sequential;
    bool solid;
};

constexpr Strategy kStrategies[] = {
    {"sequential with spare modules", true, false},
    {"sequential with solid fillers", true, true},
    {"parallel with spare modules", false, false},
    {"parallel with solid fillers", false, true},
};

/// Calls `visit(frameClass, transitName, diameters)` for every class the product filter offers
/// with each cable count of `counts`, the diameters drawn from the class's module ranges to a
/// hundredth of a millimetre; returns the classes and counts left out, with the reason.
template <class Visit>
std::string forEachOfferedTransit(DemoCatalogue& catalogue, std::mt19937& random, std::initializer_list<int> counts,
                                  Visit visit)
{
    std::string leftOut;
    for (const FrameClass& frameClass : catalogue.classes()) {
        const std::string name = frameClass.name.toStdString();
        // This has to come before the distribution is built: size() - 1 on an empty vector would
        // wrap round to the largest index.
        if (frameClass.cableRanges.empty()) {
            leftOut += name + ": no cable modules\n";
            continue;
        }
        std::uniform_int_distribution<std::size_t> pickRange(0, frameClass.cableRanges.size() - 1);
        const auto drawDiameter = [&] {
            // The module is drawn first and the diameter within its range second, so a module with
            // a narrow range is picked as often as one with a wide range.
            const DiameterRange range = frameClass.cableRanges[pickRange(random)];
            // Rounding goes through hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
            return std::round(std::uniform_real_distribution<double>(range.min, range.max)(random) * 100) / 100;
        };
        for (int cables : counts) {
            std::vector<double> diameters(cables);
            // The diameters are drawn before it is known whether the class is offered, so a class
            // left out uses up random numbers too. Adding a class, a module or a count shifts the
            // diameters of everything after it.
            for (double& diameter : diameters)
                diameter = drawDiameter();
            const std::string transitName = name + ", " + std::to_string(cables) + (cables == 1 ? " cable" : " cables");
            const std::string reason = whyNotOffered(frameClass, cables, diameters[0]);
            const bool offered = isOffered(catalogue.storage(), frameClass, cables, diameters[0]);
            // The check works both ways: a class offered against its catalogue rows fails, and so
            // does one left out for no reason the rows give.
            EXPECT_EQ(offered, reason.empty()) << transitName << ": " << reason;
            // The visit needs both answers to agree. On a mismatch the expectation above has
            // already failed, and the transit is listed and passed over so that the run goes on.
            if (!reason.empty() || !offered) {
                leftOut += transitName + ": " + reason + "\n";
                continue;
            }
            visit(frameClass, transitName, diameters);
        }
    }
    return leftOut;
}

/// Designs a new transit of `project` with cables of `diameters` in `frameClass` on `storage`.
CJBSTransit& designTransit(CJBSProject& project, CDRNStorage* storage, const FrameClass& frameClass,
                           const std::vector<double>& diameters, const Strategy& strategy)
{
    // The same word 7 goes to FromDesignWord below; keep the two equal so that the project's
    // setting and the operations run agree.
    project.GetUIConfig().SetMassOperationType(7);
    project.GetUIConfig().SetTopVariationDiam(0);
    // The project creates the transit, so callers keep the project alive for as long as they use
    // the returned reference.
    CJBSTransit& transit = *project.NewTransit();
    transit.SetName(QStringLiteral("Проход %1").arg(diameters.size()));
    for (double diameter : diameters) {
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        // The id ends in the diameter, and housingFaults relies on that when it prints the id
        // followed by "mm not housed".
        cable->SetJournalId(QStringLiteral("КВ-%1/%2").arg(project.GetCablesPipes().GetCount()).arg(diameter));
        cable->SetDiameter(diameter);
        transit.AddCablePipe(cable);
    }
    AutoDesignChoice choice;
    // The class is set for both the single-cable and the multi-cable case, and the material
    // likewise, so the choice holds whatever the number of cables.
    choice.multiCableFrameClass = choice.singleCableFrameClass = frameClass.classId;
    choice.multiCableFrameMaterial = choice.singleCableFrameMaterial = frameClass.materialId;
    choice.sequential = strategy.sequential;
    choice.solid = strategy.solid;
    // The design steps work on the storage passed in, which is what lets one test run the same
    // design over two connections.
    DatabaseDesignSteps steps(storage);
    TransitAutoDesigner(choice, steps).DesignTransit(transit, AutoDesignOperations::FromDesignWord(7));
    return transit;
}

// Goes through the classes the product filter offers and judges the designs by geometry and status
// with designFaults. Whether every cable is housed and the frame is filled is left to the test
// built on the dialog's classes.
TEST(BuiltinCatalogueAutoDesign, EveryOfferedClassDesignsTransitsOfCablesDrawnFromItsRanges)
{
    DemoCatalogue catalogue;
    ASSERT_TRUE(catalogue.ready());
    // A fixed seed makes the draws repeat from run to run, so a failing transit can be reproduced
    // with the same standard library.
    std::mt19937 random(40);
    const std::string leftOut = forEachOfferedTransit(
        catalogue, random, {1, 6, 24, 48},
        [&](const FrameClass& frameClass, const std::string& transitName, const std::vector<double>& diameters) {
            for (const Strategy& strategy : kStrategies) {
                // A new project for each strategy keeps the cables and transits of one design out
                // of the next.
                CJBSProject project{CJBSTransitUIConfig()};
                CJBSTransit& transit = designTransit(project, catalogue.storage(), frameClass, diameters, strategy);
                EXPECT_EQ(designFaults(transit), "") << transitName << ", " << strategy.name;
            }
        });
    // The list is printed for the reader and not asserted; the reasons in it were already checked
    // against the filter during the walk.
    std::printf("Left out:\n%s", leftOut.c_str());
}

/// Module types of the classes whose transits auto-design does not house, with what it does.
const std::map<long, std::string> kNotHousedByAutoDesign = {
    {3, "modules are chosen and placed by hand: auto-design chooses the frame only, and its dialog says so"},
    {4, "sealed by a sleeve seal, without modules"},
    {9, "modules are chosen and placed by hand: auto-design chooses the frame only, and its dialog says so"},
};

/// The classes the auto-design dialog offers for transits of several cables: those with a frame
/// for two or more.
std::vector<const FrameClass*> classesAutoDesignMayChoose(DemoCatalogue& catalogue)
{
    std::vector<const FrameClass*> offered;
    CDRNCustomCfgs query(catalogue.storage());
    CMFCDaoRecordset rows(catalogue.storage());
    query.OpenClasses(CJBSProductsFilter(), 2, rows);
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId classId;
        rows.GetId(QStringLiteral("ClassId"), classId);
        // Rows are matched to the catalogue by id, and a class that is not among the active ones
        // is dropped. The pointers lead into the catalogue's own vector, which does not change
        // after construction, so they are valid as long as the catalogue lives.
        for (const FrameClass& frameClass : catalogue.classes())
            if (frameClass.classId == classId)
                offered.push_back(&frameClass);
    }
    return offered;
}

/// What keeps `transit` from being housed and filled; empty when nothing does.
std::string housingFaults(const CJBSTransit& transit)
{
    std::string faults;
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    // Complements designFaults, which passes over objects without a place.
    for (int i = 0; i < objects.GetCount(); ++i)
        if (objects.GetAt(i)->IsKept() && !objects.GetAt(i)->IsPlaced())
            faults += " a kept module not placed;";
    const CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
    for (int i = 0; i < cables.GetCount(); ++i) {
        const CJBSProjectCablePipe* cable = cables.GetAt(i);
        const CJBSSealedModule* module = transit.FindModuleWithCable(cable);
        double min = 0, max = 0;
        if (module)
            module->GetDiameterRange(min, max);
        // A missing module and a module of the wrong range give the same fault. The null test
        // comes first, so the zero range left by a missing module is never compared.
        if (!module || cable->GetDiameter() < min - 1e-6 || cable->GetDiameter() > max + 1e-6)
            faults += " " + cable->GetJournalId().toStdString() + " mm not housed;";
    }
    if (!transit.IsFrameFilled())
        faults += " the frame not filled;";
    return faults;
}

// Differs from the first test in the source of the diameters: they come from the combined range of
// the class's active frames, not from its modules, so a gap between the modules' ranges shows up
// as a cable not housed.
TEST(BuiltinCatalogueAutoDesign, EveryClassItsDialogOffersHousesAndPlacesCablesOfItsFramesRange)
{
    DemoCatalogue catalogue;
    ASSERT_TRUE(catalogue.ready());
    std::mt19937 random(95);
    const std::vector<const FrameClass*> offered = classesAutoDesignMayChoose(catalogue);
    // Guards against an empty or short list, with which the loops below would pass without
    // designing much.
    ASSERT_GT(offered.size(), 20u);
    int designed = 0;
    for (const FrameClass* frameClass : offered) {
        const std::string name = frameClass->name.toStdString();
        // The range starts inside out so that the first active frame replaces both ends.
        DiameterRange range{62, 4.5};
        long capacity = 0;
        for (const FrameLimits& frame : frameClass->frames)
            if (frame.active) {
                // The range widens over the frames and is then held within 4.5 to 62. A frame of 3
                // to 99 gives max(4.5, min(62, 3)) = 4.5 and min(62, max(4.5, 99)) = 62; a frame
                // of 10 to 40 after it changes nothing.
                range = {std::max(4.5, std::min(range.min, frame.diameters.min)),
                         std::min(62.0, std::max(range.max, frame.diameters.max))};
                // A limit of 0 means none, so it becomes the largest long; taken as a plain number
                // it would lose against every other limit.
                const long takes = frame.maxCables > 0 ? frame.maxCables : std::numeric_limits<long>::max();
                capacity = std::max(capacity, takes);
            }
        std::uniform_real_distribution<double> drawDiameter(range.min, range.max);
        // Six cables in three draws (as many as a frame of the class takes, where that is
        // fewer: a class none of whose frames takes the transit's cables is given none); more
        // only as many as a frame of the class takes.
        for (int wanted : {6, 6, 6, 12, 24, 36, 48}) {
            // A class that takes 24 cables gets 6, 6, 6, 12 and 24. One that takes 4 gets three
            // draws of 4, because the wanted 6 is cut down below while 12 and more are passed over
            // here.
            if (wanted > 6 && wanted > capacity)
                continue;
            // The result is at most 48, so the narrowing to int loses nothing even when the
            // capacity is the largest long.
            const int cables = static_cast<int>(std::min<long>(wanted, capacity));
            std::vector<double> diameters(cables);
            for (double& diameter : diameters)
                diameter = std::round(drawDiameter(random) * 100) / 100;
            for (const Strategy& strategy : kStrategies) {
                const std::string transitName
                    = name + ", " + std::to_string(cables) + " cables, " + strategy.name;
                CJBSProject project{CJBSTransitUIConfig()};
                CJBSTransit& transit = designTransit(project, catalogue.storage(), *frameClass, diameters, strategy);
                // For these module types the right outcome is a frame and no sealed objects at
                // all. They are not added to the designed count.
                const auto notHoused = kNotHousedByAutoDesign.find(frameClass->modulesType);
                if (notHoused != kNotHousedByAutoDesign.end()) {
                    EXPECT_TRUE(transit.GetSealedFrame().IsDefined()) << transitName;
                    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 0) << transitName << ": " << notHoused->second;
                    continue;
                }
                // Both fault texts are joined, so one failure message shows geometry and housing
                // together.
                EXPECT_EQ(designFaults(transit) + housingFaults(transit), "") << transitName;
                ++designed;
            }
        }
    }
    // A lower bound on the designs that were fully checked, so that the test cannot pass by
    // sending most classes through the branch for types that are not housed.
    EXPECT_GT(designed, 380);
}

/// The design of `transit` as text: frame, sleeve and every sealed object with its place.
std::string designText(const CJBSTransit& transit)
{
    const CJBSSealedFrame& frame = transit.GetSealedFrame();
    double width = 0, height = 0;
    frame.GetSize(width, height);
    // Numbers go in with QString's default format of six significant digits, so smaller
    // differences between two designs do not show.
    QString text = QStringLiteral("frame %1 %2 %3 %4 %5x%6 %7 sleeve %8 %9\n")
                       .arg(frame.GetClassId().GetValue())
                       .arg(frame.GetFrameId().GetValue())
                       .arg(frame.GetDraftInfoId().GetValue())
                       .arg(frame.GetMaterialId().GetValue())
                       .arg(width)
                       .arg(height)
                       .arg(frame.GetWeight())
                       .arg(transit.GetSealedSleeve().GetSleeveId().GetValue())
                       .arg(transit.GetSealedSleeve().GetTypeId().GetValue());
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    // Objects are written in the order the transit holds them, so two designs with the same
    // modules in a different order count as different.
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject& object = *objects.GetAt(i);
        const PlanRect box = object.GetBoundingRect();
        text += QStringLiteral("%1 %2 %3,%4,%5,%6 %7")
                    .arg(object.GetKind())
                    .arg(object.GetComponentId().GetValue())
                    .arg(box.left)
                    .arg(box.top)
                    .arg(box.right)
                    .arg(box.bottom)
                    .arg(object.GetWeight());
        // Modules add their name, rotation and number of cables, which the box alone does not tell
        // apart.
        if (const auto* module = dynamic_cast<const CJBSSealedModule*>(&object))
            text += QStringLiteral(" %1 %2 %3").arg(module->GetName()).arg(module->GetRotation()).arg(module->GetCables().GetCount());
        text += QLatin1Char('\n');
    }
    return text.toStdString();
}

/// A second connection to the catalogue's file whose recordsets read every snapshot and run
/// every find in the engine.
class EngineReads {
public:
    explicit EngineReads(const DemoCatalogue& catalogue)
    {
        // OpenDatabase reports success with 1. The file lies in the catalogue's temporary
        // directory, so the catalogue has to outlive this connection.
        m_open = m_storage.OpenDatabase(catalogue.path(), QString(), /*readBuild=*/false, /*backup=*/false, QString())
                 == 1;
        // Has to be set before any recordset is opened on this storage; otherwise the reads meant
        // as the reference could come from memory as well.
        m_storage.SetMemoryReads(false);
    }

    bool open() const { return m_open; }
    CDRNStorage* storage() { return &m_storage; }

private:
    CDRNStorage m_storage;
    bool m_open = false;
};

// Runs each design twice from the same diameters and compares the texts, with the engine's result
// as the expected one. It covers the queries the design really makes, where the table test below
// covers plain selects and finds.
TEST(BuiltinCatalogueAutoDesign, EveryOfferedClassDesignsTheSameFromMemoryAsFromTheEngine)
{
    DemoCatalogue catalogue;
    ASSERT_TRUE(catalogue.ready());
    EngineReads engine(catalogue);
    ASSERT_TRUE(engine.open());
    std::mt19937 random(41);
    int designs = 0;
    forEachOfferedTransit(
        catalogue, random, {1, 24},
        [&](const FrameClass& frameClass, const std::string& transitName, const std::vector<double>& diameters) {
            for (const Strategy& strategy : kStrategies) {
                // Each side has a project of its own, so both start from the same empty state and
                // number their cables alike.
                CJBSProject inMemory{CJBSTransitUIConfig()};
                CJBSProject inEngine{CJBSTransitUIConfig()};
                const std::string expected
                    = designText(designTransit(inEngine, engine.storage(), frameClass, diameters, strategy));
                EXPECT_EQ(designText(designTransit(inMemory, catalogue.storage(), frameClass, diameters, strategy)),
                          expected)
                    << transitName << ", " << strategy.name;
                ++designs;
            }
        });
    EXPECT_GT(designs, 100);
}

/// The tables of a new database and the columns of each, from the statements that create them.
std::vector<std::pair<QString, QStringList>> schemaTables()
{
    std::vector<std::pair<QString, QStringList>> tables;
    // The last group is greedy and runs to the closing bracket at the end, so brackets within a
    // column's type stay inside it: "create table T(A long, B text(50))" gives T and "A long, B
    // text(50)".
    const QRegularExpression table(QStringLiteral("^create table (\\w+)\\((.*)\\)$"),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression column(QStringLiteral("^\\s*(\\w+)\\s"));
    for (const auto statements : {SchemaStatements::tablesThroughMigrations(), SchemaStatements::tablesAfterMigrations()})
        for (const char* sql : statements) {
            const QRegularExpressionMatch match = table.match(QString::fromUtf8(sql));
            // Statements that do not create a table are passed over.
            if (!match.hasMatch())
                continue;
            QStringList columns;
            // The split also cuts at commas inside brackets, and the column pattern drops the
            // leftovers because it wants white space after the word. From "constraint K primary
            // key (A, B)" come a piece starting with "constraint", rejected by name, and " B)",
            // which does not match.
            for (const QString& part : match.captured(2).split(QLatin1Char(','))) {
                const QRegularExpressionMatch name = column.match(part);
                if (name.hasMatch() && name.captured(1).compare(QStringLiteral("constraint"), Qt::CaseInsensitive) != 0)
                    columns << name.captured(1);
            }
            tables.emplace_back(match.captured(1), columns);
        }
    return tables;
}

/// The values of the current row as one text, Null written as "<null>"; "-" past the end.
QString rowText(const CMFCDaoRecordset& rows, const QStringList& columns)
{
    // A fixed text stands for a missing row, so a recordset that ends early shows up as a
    // difference in the comparison.
    if (rows.IsEOF() || rows.IsBOF())
        return QStringLiteral("-");
    QStringList values;
    for (const QString& column : columns) {
        QString value;
        // The comma expression reads the field into value and then yields it. Null is tested first
        // so that it does not look like an empty string.
        values << (rows.IsFieldNull(column) ? QStringLiteral("<null>") : (rows.GetString(column, value), value));
    }
    return values.join(QLatin1Char('|'));
}

/// Where the finds of `filter` lead in `rows`: FindFirst and up to three FindNext, then FindLast.
QString findTrace(CMFCDaoRecordset& rows, const QStringList& columns, const QString& filter)
{
    QString trace;
    bool found = rows.FindFirst(filter);
    // The trace holds at most four matching rows; this bounds the work for filters that match most
    // of a large table.
    for (int step = 0; step < 4 && found; ++step) {
        trace += rowText(rows, columns) + QLatin1Char('\n');
        found = rows.FindNext(filter);
    }
    // FindLast runs even when FindFirst found nothing, so both directions are compared for filters
    // without a match too.
    trace += QStringLiteral("last: ") + (rows.FindLast(filter) ? rowText(rows, columns) : QStringLiteral("none"));
    return trace;
}

// Works in two stages for each table: a full read side by side, then finds whose filters are made
// from values that really occur in the table, so that many of them have matches.
TEST(BuiltinCatalogueMemoryReads, EveryTableReadsAndFindsTheSameRowsFromMemoryAsFromTheEngine)
{
    DemoCatalogue catalogue;
    ASSERT_TRUE(catalogue.ready());
    EngineReads engine(catalogue);
    ASSERT_TRUE(engine.open());
    int tablesWithRows = 0;
    for (const auto& [table, columns] : schemaTables()) {
        SCOPED_TRACE(table.toStdString());
        const QString sql = QStringLiteral("select * from %1").arg(table);
        // After the read comparison this recordset serves as the source of sample values. The
        // finds move the other two, so the sample row stays where it is.
        CMFCDaoRecordset first(catalogue.storage());
        CMFCDaoRecordset inMemory(catalogue.storage());
        CMFCDaoRecordset inEngine(engine.storage());
        // The second snapshot of the query is the kept one.
        ASSERT_TRUE(first.Open(CMFCDaoRecordset::dbOpenSnapshot, sql));
        ASSERT_TRUE(inMemory.Open(CMFCDaoRecordset::dbOpenSnapshot, sql));
        ASSERT_TRUE(inEngine.Open(CMFCDaoRecordset::dbOpenSnapshot, sql));
        QStringList rows;
        // The engine's recordset leads the loop. If memory has fewer rows, the row text "-" fails
        // the comparison; if it has more, the IsEOF check after the loop fails.
        for (; !inEngine.IsEOF(); inEngine.MoveNext(), inMemory.MoveNext()) {
            rows << rowText(inEngine, columns);
            ASSERT_EQ(rowText(inMemory, columns), rows.back());
        }
        ASSERT_TRUE(inMemory.IsEOF());
        // An empty table has no values to build filters from, and the last row's index would be
        // -1.
        if (rows.isEmpty())
            continue;
        ++tablesWithRows;
        // Finds on every column, with the values of the first, the middle and the last row.
        for (const qsizetype sample : {qsizetype(0), rows.size() / 2, rows.size() - 1}) {
            // Ten rows give the samples 0, 5 and 9; a single row gives 0 three times. Each sample
            // is reached by stepping from the start.
            first.MoveFirst();
            for (qsizetype i = 0; i < sample; ++i)
                first.MoveNext();
            for (const QString& column : columns) {
                QStringList filters;
                // Filled in two steps: arg puts the column in place of each %1, then FormatSql
                // puts the values in place of the {*} marks in order. For a column Width and the
                // value 5, "%1 >= {*} or %1 is null" becomes "Width >= 5 or Width is null".
                const auto add = [&](const char* shape, std::initializer_list<SqlParam> values) {
                    QString filter;
                    FormatSql(filter, QString::fromLatin1(shape).arg(column), values);
                    filters << filter;
                };
                long whole = 0;
                double number = 0;
                QString text;
                if (first.IsFieldNull(column)) {
                    add("%1 is null", {});
                    add("not %1 is null", {});
                } else if (first.GetLong(column, whole) || first.GetDouble(column, number)) {
                    // GetLong is asked again because the branch is also entered through GetDouble;
                    // a value that reads as a long is passed as one, and the rest as a double.
                    const SqlParam value = first.GetLong(column, whole) ? SqlParam(whole) : SqlParam(number);
                    add("%1 = {*}", {value});
                    add("%1 < {*}", {value});
                    add("%1 >= {*} or %1 is null", {value});
                    add("%1 in ({*}, 1, -1)", {value});
                } else if (first.GetString(column, text)) {
                    // Upper and lower case forms of the value show whether both sides treat letter
                    // case alike in equality and in ordering.
                    for (const QString& value : {text, text.toUpper(), text.toLower()}) {
                        add("%1 = {*}", {value});
                        add("%1 <= {*}", {value});
                        // Takes two values, the text to leave out and its first character as a
                        // lower bound, so the filter joins two comparisons of the same column.
                        add("%1 <> {*} and %1 > {*}", {value, text.left(1)});
                    }
                }
                for (const QString& filter : filters)
                    EXPECT_EQ(findTrace(inMemory, columns, filter).toStdString(),
                              findTrace(inEngine, columns, filter).toStdString())
                        << filter.toStdString();
            }
        }
    }
    EXPECT_GT(tablesWithRows, 20);
}

TEST(BuiltinCatalogueAutoDesign, ASingleCableAnywhereInAFramesRangeGetsAModuleItsSectionHolds)
{
    // The product filter offers a frame for a single cable within its diameter range, and the
    // module is chosen for the cable whatever the frame: every cable of the range, in steps of
    // a quarter of a millimetre and at its upper end, must get a module the frame's section
    // holds beside its compression unit and corner modules.
    DemoCatalogue catalogue;
    ASSERT_TRUE(catalogue.ready());
    int frames = 0;
    for (const FrameClass& frameClass : catalogue.classes()) {
        // This transit is never designed; it only answers whether the class's modules type is a
        // special one.
        CJBSTransit transit;
        transit.SetModulesType(static_cast<int>(frameClass.modulesType));
        // Classes that are not a main class or take plastic pipes only are left out too, since the
        // product filter does not offer them.
        if (transit.IsSpecialModulesType() || !frameClass.mainClass || frameClass.plasticOnly)
            continue;
        std::map<long, std::pair<double, double>> moduleSizes; // by hundredths of a millimetre
        const auto moduleSize = [&](double diameter) {
            // Rounded, not cut off, because a product such as 12.35 * 100 may come out just below
            // 1235 and would land on the neighbouring key.
            const long key = std::lround(diameter * 100);
            // The module depends on the class and the diameter but not on the frame, so frames
            // with overlapping ranges can share the answer and each diameter is looked up once per
            // class.
            const auto found = moduleSizes.find(key);
            if (found != moduleSizes.end())
                return found->second;
            CSealingModules modules(catalogue.storage());
            const CDatabaseId module
                = modules.SelectModuleForDiameter(frameClass.classId, diameter, /*emcType=*/1, /*tolerancePercent=*/0);
            // The huge size stands for no module: when none is found it stays, exceeds any section
            // and makes the expectation fail.
            std::pair<double, double> size{1e9, 1e9};
            if (module.IsValid())
                modules.GetExternalXY(size.first, size.second, module);
            return moduleSizes[key] = size;
        };
        for (const FrameLimits& frame : frameClass.frames) {
            ++frames;
            // The upper end is put in by itself because the steps stop short of it. A range of 10
            // to 10.6 gives 10.6, 10, 10.25 and 10.5; a range with equal ends gives just that one
            // diameter.
            std::vector<double> diameters{frame.diameters.max};
            for (double diameter = frame.diameters.min; diameter < frame.diameters.max; diameter += 0.25)
                diameters.push_back(std::round(diameter * 100) / 100);
            for (double diameter : diameters) {
                const auto [width, height] = moduleSize(diameter);
                // Both dimensions must fit: the width against the whole section, the height
                // against what the compression unit and the corner modules leave.
                EXPECT_TRUE(width <= frame.sectionWidth + 1e-6 && height <= frame.freeHeight + 1e-6)
                    << frameClass.name.toStdString() << " " << frame.type.toStdString() << ": a cable of "
                    << diameter << " mm gets a module of " << width << " x " << height << " mm, the section holds "
                    << frame.sectionWidth << " x " << frame.freeHeight;
            }
        }
    }
    // Shows that the walk reached a good number of frames and was not emptied by the conditions
    // that pass classes over.
    EXPECT_GT(frames, 100);
}

} // namespace
