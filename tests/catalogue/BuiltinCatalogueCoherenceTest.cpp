// The tables of the built-in catalogue agree with each other: frames take drafts of their class
// drawn for their sections, the modules a frame links and its configurations use fit those
// sections, sleeves fit the openings of the round frames they serve, and every link resolves.

#include "catalogue/CatalogueCounts.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace CatalogueCounts;

namespace {

// Class index that stands for "no class". Installation records use it for sleeves installed on
// their own, so it has to be ruled out before the index is matched against a real class.
constexpr int kNoClass = 45;
// Sleeve index that stands for "no sleeve". A draft carrying it belongs to a frame of a class; a
// draft with another value is a sleeve's own.
constexpr int kNoSleeve = 12;
// The two classes that the module queries and the first fill single out by name: family A takes
// the extended range of module table 1, family B the modules of tables 1, 2 and 7; the frames of
// both link only the fillers of table 1.
constexpr int kFamilyA = 31;
constexpr int kFamilyB = 32;
// Slack for lengths that come out of arithmetic, such as a square's diagonal or a sum of openings.
// Values copied straight from the tables are compared exactly.
constexpr double kTolerance = 1e-6;

const BuiltinCatalogue& catalogue()
{
    return builtIn();
}

double reservedHeight(const FrameRecord& frame)
{
    // With unit type 0 nothing is reserved and ComprUnitIndex is not read, so the index need not
    // be meaningful in such a record.
    if (frame.ComprUnitType == 0)
        return 0;
    return catalogue().ComprUnitCatalogue[frame.ComprUnitIndex].ExternalY;
}

// The looser of the two fit checks: it takes off the compression unit but not the corner modules.
// In a section of 120 by 120 with a unit 30 high, a module may be 120 wide and 90 high.
bool fits(const ModuleRecord& module, const FrameRecord& frame)
{
    return module.ExternalX <= frame.PackingX
        && module.ExternalY <= frame.PackingY - reservedHeight(frame);
}

/// The height of a section left to cable modules: without the compression unit, and without
/// the corner modules, which raise its floor and hold the unit below them.
double freeHeight(const FrameRecord& frame)
{
    // A frame names its corner module by DetailedType alone, without a table, so every module
    // table is searched. The height counts twice: a section 180 high with a unit of 30 and corner
    // modules of 20 leaves 180 - 30 - 40 = 110. If several records share the code, the last one
    // found sets the height.
    double corners = 0;
    for (const auto& [name, table] : moduleTables(catalogue()))
        for (const ModuleRecord& module : *table)
            if (frame.SpecialDetailedType != 0 && module.DetailedType == frame.SpecialDetailedType)
                corners = 2 * module.ExternalY;
    return frame.PackingY - reservedHeight(frame) - corners;
}

// The stricter check, used for modules that carry cables. Corner modules cost height only, so the
// width is still compared with the whole section.
bool fitsBetweenCorners(const ModuleRecord& module, const FrameRecord& frame)
{
    return module.ExternalX <= frame.PackingX && module.ExternalY <= freeHeight(frame);
}

/// Whether transits of class `cls` get a module chosen for each cable: all but those of the
/// special module types.
bool choosesModulePerCable(int cls)
{
    // The model class decides which module types are special, so the tests follow the program's
    // own rule instead of keeping a second list of types.
    CJBSTransit transit;
    transit.SetModulesType(static_cast<int>(catalogue().ClassCatalogue[cls].SealingModulesType));
    return !transit.IsSpecialModulesType();
}

/// The DetailedType codes the cable-module query offers a class.
bool inCableRange(int cls, int detailedType)
{
    const int type = catalogue().ClassCatalogue[cls].SealingModulesType;
    // Both ends belong to the range: between(38, 40) accepts 38, 39 and 40.
    const auto between
        = [&](int low, int high) { return low <= detailedType && detailedType <= high; };
    bool inRange = false;
    switch (type) {
    case 0:
    case 6:
        inRange = between(1, 14) || detailedType == 52 || detailedType == 53 || detailedType == 71
            || detailedType == 72;
        break;
    case 1:
        // Within module type 1, family A reaches up to 51 while another class stops at 33. The
        // exclusions after the switch then thin out family A's longer range.
        inRange = between(27, cls == kFamilyA ? 51 : 33);
        break;
    case 2:
        inRange = between(38, 40);
        break;
    case 3:
        inRange = between(41, 47);
        break;
    case 8:
        inRange = between(27, 51);
        break;
    default:
        // Takes the types without a case of their own, type 7 among them.
        inRange = between(54, 64);
    }
    // Applied after the switch, so it overrides the range found there. For family A with module
    // type 1 the range 27 to 51 shrinks to 27 to 37, 48 and 51: code 39 is refused, code 48
    // passes.
    if (cls == kFamilyA && between(38, 50) && detailedType != 48)
        return false;
    // Family B loses the codes 41 to 47 whatever range its module type opened.
    if (cls == kFamilyB && between(41, 47))
        return false;
    return inRange;
}

/// Every ordinary record of every module table.
std::vector<const ModuleRecord*> ordinaryModules()
{
    // EMCType 1 marks the ordinary execution. The pointers lead into the catalogue's own tables,
    // so the list must not outlive them or be kept across a change of catalogue.
    std::vector<const ModuleRecord*> modules;
    for (const auto& [name, table] : moduleTables(catalogue())) {
        for (const ModuleRecord& module : *table) {
            if (module.EMCType == 1)
                modules.push_back(&module);
        }
    }
    return modules;
}

/// The table whose fillers the first fill links to a frame of the class; null for none.
const BuiltinTable<ModuleRecord>* linkedTable(int cls)
{
    // Tested before the module type, because both families link to table 1 whatever type their
    // class record gives.
    if (cls == kFamilyA || cls == kFamilyB)
        return &catalogue().ModuleTable1;
    // Type 7 yields null without asking the catalogue, so callers must test the pointer before
    // they walk the table.
    const int type = catalogue().ClassCatalogue[cls].SealingModulesType;
    return type == 7 ? nullptr : catalogue().moduleTable(type);
}

std::set<int> classSleeves(int cls)
{
    // The sleeve list ends at -1. As a set it loses its order and any repeats, which suits the
    // membership tests made with it.
    const std::vector<int> list = entries(catalogue().ClassCatalogue[cls].SleevePositions, -1);
    return std::set<int>(list.begin(), list.end());
}

// Collects the installation types open to a draft. A match on either the class or the sleeve is
// enough, because a class draft has no sleeve to match.
std::set<int> installationTypes(int cls, int sleeve)
{
    std::set<int> types;
    for (const InstallDrawingRecord& install : catalogue().InstallDrawingCatalogue) {
        // Type 0 marks a record that describes no installation.
        if (install.InstallationType == 0)
            continue;
        // The placeholders are excluded on purpose of the match: without these guards a draft with
        // no sleeve would collect the types of every record that has no sleeve either.
        if ((cls != kNoClass && install.ClassIndex == cls)
            || (sleeve != kNoSleeve && install.SleeveIndex == sleeve))
            types.insert(install.InstallationType);
    }
    return types;
}

} // namespace

// Walks from each frame to its drafts and compares the two: same class, no sleeve, weights for
// materials the frame offers, and openings large enough for the frame's section.
TEST(BuiltinCatalogueCoherence, FramesTakeDraftsOfTheirClassDrawnForTheirSections)
{
    const auto& drafts = catalogue().DraftCatalogue;
    for (int f = 0; f < catalogue().FrameCatalogue.size(); ++f) {
        const FrameRecord& frame = catalogue().FrameCatalogue[f];
        SCOPED_TRACE("frame " + std::to_string(f));
        const std::vector<int> materials = entries(frame.MaterialIds, -1);
        EXPECT_FALSE(materials.empty());
        EXPECT_GT(frame.PackingX, 0);
        EXPECT_GT(frame.PackingY, 0);
        for (const int p : framePositions(frame)) {
            const DraftRecord& draft = drafts[p];
            SCOPED_TRACE("draft " + std::to_string(p));
            // An assertion, not an expectation: a draft of another class makes the measurements
            // below meaningless, so the test ends here.
            ASSERT_EQ(draft.ClassIndex, frame.ClassIndex);
            ASSERT_EQ(draft.SleeveIndex, kNoSleeve);
            // The weight list has nine places and ends early at the first entry without a positive
            // material id.
            for (int w = 0; w < 9 && draft.WeightEntries[w].MaterialId > 0; ++w) {
                EXPECT_NE(std::find(materials.begin(), materials.end(),
                              draft.WeightEntries[w].MaterialId),
                    materials.end());
            }
            // A draft without a drawing path is spared the checks of its dimensions; its class,
            // sleeve and weights have been checked by now.
            if (isEmpty(draft.DxfPath))
                continue;
            // A positive ApertureDiamMax marks a round opening. The square section must fit in it
            // by its diagonal: a side of 60 needs 60 x 1.414, about 84.9, so a largest diameter of
            // 85 passes and 84 fails.
            if (draft.ApertureDiamMax > 0) {
                EXPECT_EQ(frame.PackingX, frame.PackingY) << "a square section in a round opening";
                EXPECT_LE(frame.PackingX * std::sqrt(2.0), draft.ApertureDiamMax + kTolerance);
                EXPECT_GT(draft.ExternalDiamMin, draft.ApertureDiamMin);
                EXPECT_LE(draft.ApertureDiamMin, draft.ApertureDiamMax);
                // The rectangular measurements below do not apply to a round draft.
                continue;
            }
            // The drawn opening may be larger than the frame's section, but not smaller.
            EXPECT_GE(draft.PackingSpaceX, frame.PackingX);
            EXPECT_GE(draft.PackingSpaceY, frame.PackingY);
            // The overall aperture is the openings plus the bars between them, one bar fewer than
            // openings. Two openings of 120 with a bar of 10 give 2 x 120 + 1 x 10 = 250; a single
            // opening adds no bar.
            EXPECT_NEAR(draft.ApertureX,
                draft.ApertureNumX * draft.PackingSpaceX
                    + (draft.ApertureNumX - 1) * draft.InterSectionX,
                kTolerance);
            EXPECT_NEAR(draft.ApertureY,
                draft.ApertureNumY * draft.PackingSpaceY
                    + (draft.ApertureNumY - 1) * draft.InterSectionY,
                kTolerance);
            // Strictly greater, since the frame needs material around its openings.
            EXPECT_GT(draft.ExternalX, draft.ApertureX);
            EXPECT_GT(draft.ExternalY, draft.ApertureY);
        }
    }
}

// Recomputes each frame's cable range and module links from the module tables and compares them
// with what the frame record states. It then checks that the corner modules, if the frame has
// them, can stand in the section.
TEST(BuiltinCatalogueCoherence, FramesTakeModulesThatFitTheirSections)
{
    const std::vector<const ModuleRecord*> modules = ordinaryModules();
    for (int f = 0; f < catalogue().FrameCatalogue.size(); ++f) {
        const FrameRecord& frame = catalogue().FrameCatalogue[f];
        SCOPED_TRACE("frame " + std::to_string(f) + " " + frame.FrameType);
        // Starting values that the first fitting module replaces; if none fits, high stays 0 and
        // the assertion after the loop reports it.
        double low = 1e9, high = 0;
        for (const ModuleRecord* module : modules) {
            // Four conditions narrow the candidates: the module takes cables, is not marked IsWOC,
            // has a code offered to the class, and fits between the corner modules.
            if (module->CablesPlacesNum > 0 && !module->IsWOC
                && inCableRange(frame.ClassIndex, module->DetailedType)
                && fitsBetweenCorners(*module, frame)) {
                low = std::min(low, module->MinValue);
                high = std::max(high, module->MaxValue);
            }
        }
        // Ends the test when nothing fits, because low would still be 1e9 and the comparisons
        // below would say nothing.
        ASSERT_GT(high, 0) << "no cable module fits the section";
        // Exact equality works because low is a table value carried over unchanged, with no
        // arithmetic on it.
        EXPECT_EQ(frame.PackingDiamMin, low);
        // Where the program chooses a module per cable, the range ends before the first cable
        // whose chosen module the section cannot hold (the auto-design tests follow the choice
        // over the range); elsewhere it reaches the largest cable a fitting module takes.
        if (choosesModulePerCable(frame.ClassIndex)) {
            EXPECT_LE(frame.PackingDiamMax, high);
            EXPECT_GT(frame.PackingDiamMax, low);
        } else {
            EXPECT_EQ(frame.PackingDiamMax, high);
        }

        const BuiltinTable<ModuleRecord>* table = linkedTable(frame.ClassIndex);
        if (table) {
            const bool family = frame.ClassIndex == kFamilyA || frame.ClassIndex == kFamilyB;
            // Some tables may hold no filler at all, so a fitting filler is demanded only where
            // the table has one.
            const bool hasBlanks = std::any_of(table->begin(), table->end(),
                [](const ModuleRecord& m) { return m.CablesPlacesNum == 0; });
            // Counts what the first fill would link: every fitting module for most classes, but
            // only modules without cable places for the two families.
            const int linked = static_cast<int>(
                std::count_if(table->begin(), table->end(), [&](const ModuleRecord& m) {
                    return fits(m, frame) && (!family || m.CablesPlacesNum == 0);
                }));
            EXPECT_GT(linked, 0) << "the first fill links no module";
            // For a family frame the count above has already proved this. For other classes it
            // adds something, since their count may consist of cable modules alone.
            if (hasBlanks) {
                EXPECT_TRUE(std::any_of(table->begin(), table->end(), [&](const ModuleRecord& m) {
                    return m.CablesPlacesNum == 0 && fits(m, frame);
                })) << "no filler fits";
            }
        }
        // A corner module has to come from the linked table and be a filler. Two must fit side by
        // side and two above each other, so one 40 wide needs a section at least 80 wide.
        if (frame.SpecialDetailedType != 0) {
            ASSERT_NE(table, nullptr);
            const auto special = std::find_if(table->begin(), table->end(),
                [&](const ModuleRecord& m) { return m.DetailedType == frame.SpecialDetailedType; });
            // Must hold before the iterator is dereferenced below.
            ASSERT_NE(special, table->end());
            EXPECT_EQ(special->CablesPlacesNum, 0);
            EXPECT_LE(2 * special->ExternalX, frame.PackingX) << "two corner modules side by side";
            EXPECT_LE(2 * special->ExternalY, frame.PackingY - reservedHeight(frame));
        }
    }
}

// Checks each cable group's module as the frame test does, then compares the area of all modules
// together with the room the frame offers.
TEST(BuiltinCatalogueCoherence, ConfigurationsFillTheirFramesWithModulesThatFit)
{
    const auto& frames = catalogue().FrameCatalogue;
    const auto& drafts = catalogue().DraftCatalogue;
    for (const StandardConfigRecord& config : catalogue().StandardConfigCatalogue) {
        SCOPED_TRACE(config.ConfigName);
        const FrameRecord& frame = frames[config.FrameIndex];
        // Drafts of one frame can differ in their number of openings; the largest number sets the
        // room, so a configuration passes if the roomiest draft could hold it.
        int openings = 0;
        for (const int p : framePositions(frame))
            openings = std::max(
                openings, static_cast<int>(drafts[p].ApertureNumX * drafts[p].ApertureNumY));
        // Two openings of a section 120 wide with 110 of free height give 2 x 120 x 110 = 26400.
        const double room = openings * frame.PackingX * freeHeight(frame);
        double area = 0;
        std::set<int> used;
        for (const CableGroup& group : config.CableGroups) {
            // The group array has a fixed size; a group with no modules ends the list.
            if (group.ModulesNum == 0)
                break;
            const BuiltinTable<ModuleRecord>* table = catalogue().moduleTable(group.ModulesType);
            ASSERT_NE(table, nullptr);
            const ModuleRecord& module = (*table)[group.ModuleIndex];
            // The insertion fails when the code is already there, so a second group with the same
            // module is reported.
            EXPECT_TRUE(used.insert(module.DetailedType).second) << "one group per module";
            EXPECT_EQ(module.EMCType, 1);
            EXPECT_GT(module.CablesPlacesNum, 0);
            EXPECT_TRUE(inCableRange(frame.ClassIndex, module.DetailedType)) << module.ModuleName;
            EXPECT_TRUE(fitsBetweenCorners(module, frame)) << module.ModuleName;
            area += group.ModulesNum * module.ExternalX * module.ExternalY;
        }
        EXPECT_GT(area, 0);
        // Only total areas are compared; whether the modules can be laid out in rows is not worked
        // out here.
        EXPECT_LE(area, room);
    }
}

// Checks that the qualifiers of each article (part, second material, installation type, frame)
// point at something its draft really has. An article whose qualifier is unset skips that check.
TEST(BuiltinCatalogueCoherence, ArticlesNameFramesPartsAndInstallationsOfTheirDraft)
{
    const auto& drafts = catalogue().DraftCatalogue;
    const auto& frames = catalogue().FrameCatalogue;
    const auto frameUses = [&](int frame, int draft) {
        const std::vector<int> positions = framePositions(frames[frame]);
        return std::find(positions.begin(), positions.end(), draft) != positions.end();
    };
    for (int p = 0; p < drafts.size(); ++p) {
        const DraftRecord& draft = drafts[p];
        SCOPED_TRACE("draft " + std::to_string(p));
        // Gathered once per draft, since class and sleeve are the same for all its articles.
        const std::set<int> types = installationTypes(draft.ClassIndex, draft.SleeveIndex);
        std::set<int> parts;
        for (int e = 0; e < 4 && draft.PartEntries[e].PartId > 0; ++e)
            parts.insert(draft.PartEntries[e].PartId);
        for (const MaterialVariant& variant : draft.Variants) {
            // The set is renewed for each material, so the same qualifiers may recur under another
            // material but not within one. A null FrameType is stored as an empty string, because
            // std::string cannot be built from a null pointer.
            std::set<std::tuple<int, int, int, std::string>> qualifiers;
            for (const ArticleItem& item : variant.Items) {
                EXPECT_TRUE(qualifiers
                                .emplace(item.PartId, item.SecondMaterialId,
                                    item.InstallationTypeid, item.FrameType ? item.FrameType : "")
                                .second)
                    << "two articles of one material with the same qualifiers";
                if (item.PartId > 0) {
                    EXPECT_TRUE(parts.count(item.PartId)) << "a part the draft does not list";
                }
                if (item.SecondMaterialId > 0) {
                    EXPECT_NE(item.SecondMaterialId, variant.MaterialId);
                }
                if (item.InstallationTypeid > 0) {
                    EXPECT_TRUE(types.count(item.InstallationTypeid)) << item.InstallationTypeid;
                }
                // A negative number means the article holds for every frame, which leaves no frame
                // to check.
                if (item.FrameNumber < 0)
                    continue;
                // A draft without a sleeve must itself be among the drafts of the frame the
                // article names.
                if (draft.SleeveIndex == kNoSleeve) {
                    EXPECT_TRUE(frameUses(item.FrameNumber, p));
                    continue;
                }
                // A sleeve's draft is tied to a frame only through its base draft, and index 0
                // means it has none. The article must then name the base's class and a frame of
                // that class that uses the base.
                ASSERT_NE(draft.BaseDraftIndex, 0);
                const DraftRecord& base = drafts[draft.BaseDraftIndex];
                EXPECT_EQ(item.ClassIndexOverride, base.ClassIndex);
                EXPECT_EQ(frames[item.FrameNumber].ClassIndex, item.ClassIndexOverride);
                EXPECT_TRUE(frameUses(item.FrameNumber, draft.BaseDraftIndex));
            }
        }
    }
}

// Works in both directions: each sleeve a class lists must fit a round opening of that class, and
// each sleeve type must be listed by some class and agree with its own draft.
TEST(BuiltinCatalogueCoherence, SleevesFitTheRoundFramesOfTheClassesThatListThem)
{
    const auto& drafts = catalogue().DraftCatalogue;
    const auto& types = catalogue().SleeveTypeCatalogue;
    std::set<int> listed;
    for (int cls = 0; cls < catalogue().ClassCatalogue.size(); ++cls) {
        // Rectangular drafts are gathered as well. They do no harm: with a largest diameter of 0
        // their range contains no real sleeve diameter.
        std::vector<const DraftRecord*> roundDrafts;
        for (const FrameRecord& frame : catalogue().FrameCatalogue) {
            if (frame.ClassIndex != cls)
                continue;
            for (const int p : framePositions(frame))
                roundDrafts.push_back(&drafts[p]);
        }
        for (const int sleeve : classSleeves(cls)) {
            if (sleeve == kNoSleeve)
                continue;
            listed.insert(sleeve);
            for (const SleeveTypeRecord& type : types) {
                if (type.SleeveIndex != sleeve)
                    continue;
                // One matching opening is enough. An inner diameter of 105 is served by a draft
                // whose apertures run from 100 to 110, both ends included.
                const bool served = std::any_of(
                    roundDrafts.begin(), roundDrafts.end(), [&](const DraftRecord* d) {
                        return d->ApertureDiamMin <= type.InternalDiam
                            && type.InternalDiam <= d->ApertureDiamMax;
                    });
                EXPECT_TRUE(served) << "class " << cls << " lists sleeve " << sleeve << " of "
                                    << type.InternalDiam << " mm";
            }
        }
    }
    for (const SleeveTypeRecord& type : types) {
        EXPECT_TRUE(listed.count(type.SleeveIndex))
            << "sleeve " << type.SleeveIndex << " serves no class";
        const DraftRecord& draft = drafts[type.DraftIndex];
        // The sleeve is wider outside than inside, and its outer diameter must lie within the
        // draft's own aperture range.
        EXPECT_GT(draft.ExternalDiamMin, type.InternalDiam);
        EXPECT_LE(draft.ApertureDiamMin, draft.ExternalDiamMin);
        EXPECT_GE(draft.ApertureDiamMax, draft.ExternalDiamMin);
        // With a base draft, the sleeve must be listed by the base's class and its inner diameter
        // must lie in the base's aperture range.
        if (draft.BaseDraftIndex != 0) {
            const DraftRecord& base = drafts[draft.BaseDraftIndex];
            EXPECT_TRUE(classSleeves(base.ClassIndex).count(type.SleeveIndex));
            EXPECT_LE(base.ApertureDiamMin, type.InternalDiam);
            EXPECT_GE(base.ApertureDiamMax, type.InternalDiam);
        }
    }
}

TEST(BuiltinCatalogueCoherence, CompressionUnitsAndCoverPlatesSuitTheirFrames)
{
    for (const FrameRecord& frame : catalogue().FrameCatalogue) {
        SCOPED_TRACE(frame.FrameType);
        if (frame.ComprUnitType != 0) {
            const ComprUnitRecord& unit = catalogue().ComprUnitCatalogue[frame.ComprUnitIndex];
            EXPECT_EQ(unit.IsActive, 1);
            EXPECT_LE(unit.ExternalX, frame.PackingX);
            // The unit may fill the width but not the height; otherwise no room would remain for
            // modules.
            EXPECT_LT(unit.ExternalY, frame.PackingY);
            // A special unit replaces the ordinary one, so equal dimensions keep the heights
            // computed from ComprUnitIndex valid for both. A negative index means there is none.
            if (frame.SpecialComprUnitIndex >= 0) {
                const ComprUnitRecord& special
                    = catalogue().ComprUnitCatalogue[frame.SpecialComprUnitIndex];
                EXPECT_EQ(special.IsActive, 1);
                EXPECT_EQ(special.ExternalX, unit.ExternalX);
                EXPECT_EQ(special.ExternalY, unit.ExternalY);
            }
        } else {
            EXPECT_EQ(frame.SpecialComprUnitIndex, -1);
        }
        // Only a frame with a plate other than the "none" entry is checked.
        if (frame.CoverPlateIndex != catalogue().CoverPlateCatalogue.nonePosition()) {
            EXPECT_NE(linkedTable(frame.ClassIndex), nullptr) << "a plate covers a packed opening";
        }
    }
}

TEST(BuiltinCatalogueCoherence, InstallationsStripsAndWallTypesResolve)
{
    const auto& installs = catalogue().InstallDrawingCatalogue;
    std::set<std::tuple<int, int, int>> installations;
    std::set<int> wallSleeves;
    // Sleeves that appear as the secondary of a different main sleeve; these are the ones allowed
    // to be installed without a class. An index of -1 means no secondary, and a sleeve paired with
    // itself does not count.
    for (const SleeveCombinationRecord& combination : catalogue().SleeveCombinationCatalogue) {
        if (combination.SecondarySleeveIndex != -1
            && combination.SecondarySleeveIndex != combination.MainSleeveIndex)
            wallSleeves.insert(combination.SecondarySleeveIndex);
    }
    for (const InstallDrawingRecord& install : installs) {
        if (install.InstallationType == 0)
            continue;
        // Recorded before the class is examined, so strips and wall types can refer to
        // installations without a class too.
        installations.emplace(install.ClassIndex, install.SleeveIndex, install.InstallationType);
        if (install.ClassIndex == kNoClass) {
            EXPECT_TRUE(wallSleeves.count(install.SleeveIndex)) << install.SleeveIndex;
            continue;
        }
        EXPECT_TRUE(classSleeves(install.ClassIndex).count(install.SleeveIndex))
            << "class " << install.ClassIndex << " is not installed with sleeve "
            << install.SleeveIndex;
    }
    // Strips and wall types refer to an installation by class, sleeve and type together; a link
    // with one differing value leads nowhere.
    for (const InstallStripRecord& link : catalogue().InstallStripCatalogue) {
        EXPECT_TRUE(
            installations.count({ link.ClassIndex, link.SleeveIndex, link.InstallationType }))
            << "strip " << link.StripIndex << " of class " << link.ClassIndex;
    }
    for (const WallTypeLinkRecord& link : catalogue().WallTypeLinkCatalogue) {
        if (link.WallTypeId == 0)
            continue;
        EXPECT_TRUE(
            installations.count({ link.ClassIndex, link.SleeveIndex, link.InstallationTypeId }))
            << "wall type " << link.WallTypeId << " of class " << link.ClassIndex;
    }
    // Classes that occur as the main one of a combination; only these, when active, need a wall
    // type.
    std::set<int> mains;
    for (const ClassCombinationRecord& combination : catalogue().ClassCombinationCatalogue)
        mains.insert(combination.MainClassIndex);
    for (int cls = 0; cls < catalogue().ClassCatalogue.size(); ++cls) {
        const bool installed
            = std::any_of(installs.begin(), installs.end(), [&](const InstallDrawingRecord& i) {
                  return i.InstallationType != 0 && i.ClassIndex == cls;
              });
        EXPECT_TRUE(installed) << cls;
        const bool walled = std::any_of(catalogue().WallTypeLinkCatalogue.begin(),
            catalogue().WallTypeLinkCatalogue.end(),
            [&](const WallTypeLinkRecord& l) { return l.WallTypeId != 0 && l.ClassIndex == cls; });
        // The class queries join the wall types: an offered class needs one.
        if (mains.count(cls) && catalogue().ClassCatalogue[cls].IsActive) {
            EXPECT_TRUE(walled) << "active main class " << cls << " suits no wall type";
        }
    }
}

// Sorts each table's diameter ranges by lower end and sweeps through them, so that a diameter
// between two ranges shows up as a gap.
TEST(BuiltinCatalogueCoherence, ModuleDiameterRangesLeaveNoGaps)
{
    for (const auto& [name, table] : moduleTables(catalogue())) {
        std::vector<std::pair<double, double>> ranges;
        for (const ModuleRecord& module : *table) {
            if (module.CablesPlacesNum > 0 && module.EMCType == 1)
                ranges.emplace_back(module.MinValue, module.MaxValue);
        }
        std::sort(ranges.begin(), ranges.end());
        // Reads the first range without a test, so each table must hold at least one ordinary
        // module that takes cables.
        double reach = ranges.front().second;
        for (const auto& [low, high] : ranges) {
            // With ranges 4 to 8, 6 to 12 and 12 to 20, reach goes 8, 12, 20 and no gap is found.
            // Had the last begun at 13, it would exceed the reach of 12 and fail. Touching ends
            // are allowed.
            EXPECT_LE(low, reach) << name << ": no module takes cables between " << reach << " and "
                                  << low;
            // The maximum matters because a range can lie wholly inside an earlier one and must
            // not pull the reach back.
            reach = std::max(reach, high);
        }
    }
}

TEST(BuiltinCatalogueCoherence, EmcAndExExecutionsHaveTheirModulesAndArticles)
{
    const auto& drafts = catalogue().DraftCatalogue;
    for (const FrameRecord& frame : catalogue().FrameCatalogue) {
        SCOPED_TRACE(frame.FrameType);
        const ClassRecord& cls = catalogue().ClassCatalogue[frame.ClassIndex];
        // Holds both ways: a frame with an EMC level needs the class's EMC image, and a class with
        // that image may have no frame without one.
        EXPECT_EQ((frame.EMCType & 2) != 0, !isEmpty(cls.ImgJpgEMC)) << cls.Name;
        // Bit 2 is any EMC level; bits 4 to 64 the levels 3 to 7, served by the executions 2 to 7.
        for (int execution = 2; execution <= 7; ++execution) {
            // Turns an execution number into its bit: 3 gives 1 << 2 = 4 and 7 gives 1 << 6 = 64.
            const int bit = execution == 2 ? 2 : 1 << (execution - 1);
            if ((frame.EMCType & bit) == 0)
                continue;
            const BuiltinTable<ModuleRecord>* table
                = catalogue().moduleTable(cls.SealingModulesType);
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(std::any_of(table->begin(), table->end(),
                [&](const ModuleRecord& m) {
                    return m.EMCType == execution && m.CablesPlacesNum > 0;
                }))
                << "execution " << execution;
        }
        // Only ExType 2 is held to the Ex checks below.
        if (frame.ExType != 2)
            continue;
        EXPECT_FALSE(isEmpty(frame.ExImgJpg));
        for (const int p : framePositions(frame)) {
            // One article with an Ex name, under any material, is enough for a draft, but every
            // draft of the frame needs one.
            bool exArticle = false;
            for (const MaterialVariant& variant : drafts[p].Variants) {
                for (const ArticleItem& item : variant.Items)
                    exArticle = exArticle || !isEmpty(item.ExName);
            }
            EXPECT_TRUE(exArticle) << "draft " << p << " of an Ex frame has no Ex article";
        }
    }
}

TEST(BuiltinCatalogueCoherence, WeightsArePlausible)
{
    for (const DraftRecord& draft : catalogue().DraftCatalogue) {
        // Stops at the first unused entry, so the zero weights behind it are not taken for errors.
        for (int w = 0; w < 9 && draft.WeightEntries[w].MaterialId > 0; ++w) {
            EXPECT_GT(draft.WeightEntries[w].Weight, 0) << draft.DraftInfoName;
            EXPECT_LT(draft.WeightEntries[w].Weight, 500) << draft.DraftInfoName;
        }
    }
    for (const StandardConfigRecord& config : catalogue().StandardConfigCatalogue) {
        EXPECT_GT(config.Weight, 0) << config.ConfigName;
        EXPECT_LT(config.Weight, 100) << config.ConfigName;
    }
}

TEST(BuiltinCatalogueCoherence, ClassTitlesAndDescriptionsAreProgramTexts)
{
    for (const ClassRecord& cls : catalogue().ClassCatalogue) {
        // A title id of -1 means the class has no text, so there is nothing to look up.
        if (cls.TitleTextId == -1)
            continue;
        EXPECT_TRUE(StringTable::contains(cls.TitleTextId)) << cls.Name;
        EXPECT_LE(StringTable::text(cls.TitleTextId).size(), 50) << "Classes.Title holds 50";
        // Ties the description to its class: a text id that points at another class's description
        // fails unless that text also holds this class's name.
        EXPECT_TRUE(StringTable::text(cls.DescriptionTextId).contains(QString::fromUtf8(cls.Name)))
            << cls.Name;
    }
}
