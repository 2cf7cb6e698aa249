/*
 * Checks the built-in catalogue in two ways: tables with known content are compared row by row
 * with literal lists, and positions or ids that one table stores for another are checked to find a
 * record there. The literal comparisons read the single shared copy from builtIn(), while the
 * position checks run once for each of two functions that return a whole catalogue. Two tests
 * write to state that outlives them, the written-back ids and the catalogue behind current(), and
 * they put it back in their last steps, so those steps must stay.
 */
#include "catalogue/builtin/BuiltinCatalogue.h"

#include "CatalogueCounts.h"
#include "catalogue/FixtureCatalogue.h"

#include <QString>

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

namespace {

using CatalogueCounts::builtIn;

// Comparing two const char pointers with EXPECT_EQ would compare addresses. Decoding both sides to
// QString compares the characters instead.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

/// The entries of a fixed list up to its end marker, checking that only `fill` follows it.
template <std::size_t N>
std::vector<int> listUpTo(const std::array<std::int32_t, N>& list, int terminator, int fill)
{
    // For the list {5, 7, 0, 0} with terminator 0 and fill 0 this returns {5, 7}. A terminator in
    // the first place gives an empty result.
    std::vector<int> entries;
    std::size_t i = 0;
    for (; i < N && list[i] != terminator; ++i)
        entries.push_back(list[i]);
    // Starts one place after the terminator, which the first loop has already recognised. A list
    // that uses all N entries has no terminator, so i equals N and nothing is left to check.
    for (std::size_t rest = i + 1; rest < N; ++rest)
        EXPECT_EQ(list[rest], fill) << "entry " << rest << " after the end of the list";
    return entries;
}

} // namespace

TEST(BuiltinCatalogue, MaterialsAreTheNineFrameMaterials)
{
    struct Material {
        int id, isEmc, isEx;
        const char* rusName;
        const char* enuName;
    };
    // Order counts here: row i of the table is compared with row i of this list, so the same
    // materials in another order fail.
    const Material expected[] = {
        { 1, 1, 1, "Окрашенная сталь", "Primed Mild Steel" },
        { 2, 1, 1, "Гальв. сталь", "Galvanized Mild Steel" },
        { 3, 1, 1, "Кислостойкая нержавеющая сталь", "Acid Proof Stainless Steel" },
        { 4, 1, 1, "Алюминий", "Aluminium" },
        { 5, 0, 0, "Пластик", "Plastic" },
        { 6, 0, 0, "Композитный материал", "Composite Material" },
        { 7, 1, 1, "Сталь, окрашенная порошковой краской", "Powder Spraying Steel" },
        { 8, 1, 1, "Кислостойкая нержавеющая сталь и хромированная медь",
            "Acid Proof Stainless Steel Brass Chromed" },
        { 9, 0, 0, "Гальванизированная сталь и резина", "Galvanized Mild Steel and Rubber" },
    };
    const auto materials = builtIn().MaterialCatalogue;
    // ASSERT stops the test on a size mismatch. The loop below runs to the size of the catalogue
    // table and would otherwise read past the end of the expected rows.
    ASSERT_EQ(materials.size(), std::size(expected));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(materials[i].MaterialId, expected[i].id);
        EXPECT_EQ(materials[i].IsEMC, expected[i].isEmc);
        EXPECT_EQ(materials[i].IsEx, expected[i].isEx);
        EXPECT_EQ(text(materials[i].RUSName), text(expected[i].rusName));
        EXPECT_EQ(text(materials[i].ENUName), text(expected[i].enuName));
    }
}

TEST(BuiltinCatalogue, PartsInstallationTypesWallTypesAndExcludeRegionsAreTheGivenRows)
{
    const char* const partNames[] = { "Longside size", "Shorside size", "Part. wall size" };
    const auto& parts = builtIn().PartCatalogue;
    ASSERT_EQ(parts.size(), 3);
    for (int i = 0; i < parts.size(); ++i) {
        // The ids follow from the order of the table: position 0 holds part 1. Inserting a row
        // anywhere but at the end renumbers the rows after it.
        EXPECT_EQ(parts[i].PartId, i + 1);
        EXPECT_STREQ(parts[i].PartName, partNames[i]);
    }

    struct InstallType {
        int isWall, isExCompatible;
        const char* exSuffix;
        int isMirror;
    };
    // The rows carry no id because the type is the position plus one. The last row, at position 8,
    // is therefore type 9, and it differs from type 3 only in its mirror flag.
    const InstallType installTypes[]
        = { { 0, 1, "W", 0 }, { 1, 1, "", 0 }, { 1, 1, "B", 0 }, { 1, 0, "", 0 }, { 1, 0, "", 0 },
              { 1, 0, "", 0 }, { 0, 1, "", 0 }, { 0, 0, "", 0 }, { 1, 1, "B", 1 } };
    const auto& types = builtIn().InstallTypeCatalogue;
    ASSERT_EQ(types.size(), 9);
    for (int i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(types[i].InstallationType, i + 1);
        EXPECT_EQ(types[i].IsWall, installTypes[i].isWall);
        EXPECT_EQ(types[i].IsExCompatible, installTypes[i].isExCompatible);
        EXPECT_STREQ(types[i].ExSuffix, installTypes[i].exSuffix);
        EXPECT_EQ(types[i].IsMirror, installTypes[i].isMirror);
    }

    const char* const wallTypes[][2] = { { "Стальная перегородка", "Metal" },
        { "Бетонная стена", "Concrete" }, { "Кирпичная стена", "Brick" },
        { "Сендвич панель", "Sandwich Panel" }, { "Стенка шкафа", "Cabinet" } };
    const auto walls = builtIn().WallTypeCatalogue;
    ASSERT_EQ(walls.size(), std::size(wallTypes));
    for (std::size_t i = 0; i < walls.size(); ++i) {
        EXPECT_EQ(walls[i].WallTypeId, static_cast<int>(i) + 1);
        EXPECT_EQ(text(walls[i].RUSName), text(wallTypes[i][0]));
        EXPECT_EQ(text(walls[i].ENUName), text(wallTypes[i][1]));
    }

    // Each row is LeftX, BottomY, ExternalX, ExternalY. Exact comparison of doubles is fine
    // because these whole numbers have an exact binary form.
    const double regions[][4] = { { 0, 0, 0, 0 }, { 20, 0, 20, 20 }, { 20, 0, 40, 40 } };
    const auto& excludeRegions = builtIn().ExcludeRegionCatalogue;
    ASSERT_EQ(excludeRegions.size(), 3);
    for (int i = 0; i < excludeRegions.size(); ++i) {
        EXPECT_EQ(excludeRegions[i].LeftX, regions[i][0]);
        EXPECT_EQ(excludeRegions[i].BottomY, regions[i][1]);
        EXPECT_EQ(excludeRegions[i].ExternalX, regions[i][2]);
        EXPECT_EQ(excludeRegions[i].ExternalY, regions[i][3]);
    }
}

TEST(BuiltinCatalogue, MaterialInstallationLinksEndAtTheFirstZero)
{
    // The first number is a material id, not a position: the fifth row belongs to material 6, and
    // material 5 has no row.
    const std::vector<std::pair<int, std::vector<int>>> expected = { { 1, { 1, 2, 3, 5, 7, 8, 9 } },
        { 2, { 2, 3, 5, 7, 8, 9 } }, { 3, { 1, 2, 3, 5, 7, 8, 9 } }, { 4, { 1, 2, 3, 5, 7, 8, 9 } },
        { 6, { 3, 5, 7, 8, 9 } } };
    const auto links = builtIn().MaterialInstallCatalogue;
    ASSERT_EQ(links.size(), expected.size());
    std::size_t linkCount = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(links[i].MaterialId, expected[i].first);
        // The end marker and the fill are both 0, so a nonzero type behind the first zero is
        // reported instead of being silently dropped.
        const std::vector<int> types = listUpTo(links[i].InstallationTypes, 0, 0);
        EXPECT_EQ(types, expected[i].second);
        linkCount += types.size();
    }
    // 7 + 6 + 7 + 7 + 5 = 32 links over the five rows.
    EXPECT_EQ(linkCount, 32u);
}

TEST(BuiltinCatalogue, CustomConfigurationFramesAreTheListedRunsInOrder)
{
    // Both ends of a run are included, so { 0, 38 } stands for 39 frames. The runs are not in
    // ascending order: 39 to 41 come after 148, and the comparison below keeps that order.
    const int runs[][2] = { { 0, 38 }, { 42, 75 }, { 77, 80 }, { 82, 83 }, { 148, 148 }, { 39, 41 },
        { 175, 186 }, { 86, 147 }, { 155, 172 }, { 193, 209 } };
    std::vector<int> expected;
    for (const auto& run : runs) {
        for (int frame = run[0]; frame <= run[1]; ++frame)
            expected.push_back(frame);
    }
    const auto frames = builtIn().CustomConfigCatalogue;
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.end()), expected);
    EXPECT_EQ(frames.size(), 192u);
    // A set drops repeated values, so an unchanged size of 192 proves that no frame is listed
    // twice.
    EXPECT_EQ(std::set<int>(frames.begin(), frames.end()).size(), 192u);
}

TEST(BuiltinCatalogue, SleeveCombinationsAreTheIntroducedPairsOldestFirst)
{
    // Each pair is main sleeve, secondary sleeve, where -1 is the none value of the secondary
    // side. The pairs are not sorted by sleeve, so a new pair belongs at the end and not beside
    // its relatives.
    const int expected[][2] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 0, -1 }, { 1, -1 },
        { 2, -1 }, { 3, -1 }, { 4, -1 }, { 5, -1 }, { 6, -1 }, { 0, 7 }, { 2, 7 }, { 1, 8 },
        { 3, 8 }, { 9, 9 }, { 9, -1 }, { 9, 8 }, { 9, 7 }, { 10, -1 }, { 11, -1 }, { 11, 11 } };
    const auto& combinations = builtIn().SleeveCombinationCatalogue;
    ASSERT_EQ(combinations.size(), 22);
    for (int i = 0; i < combinations.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combinations[i].MainSleeveIndex, expected[i][0]);
        EXPECT_EQ(combinations[i].SecondarySleeveIndex, expected[i][1]);
    }
}

TEST(BuiltinCatalogue, SleeveTypesNameTheirSleeveDraftsOneToOne)
{
    const auto& types = builtIn().SleeveTypeCatalogue;
    ASSERT_EQ(types.size(), 106);

    // Kinds in ascending order, each size once, except the 175 mm size of kind 3 at 72.
    const int sizesPerKind[] = { 7, 22, 7, 22, 4, 5, 6, 0, 0, 19, 10, 4 };
    std::vector<int> kinds;
    // The sizes add up to 106. Kind 3 gets 21 of its 22 entries here, which leaves 105 until the
    // insertion below supplies the last one; kinds 7 and 8 add nothing.
    for (int kind = 0; kind < 12; ++kind)
        kinds.insert(kinds.end(), sizesPerKind[kind] - (kind == 3 ? 1 : 0), kind);
    // Kinds 0 to 6 fill 7 + 22 + 7 + 21 + 4 + 5 + 6 = 72 positions, so the late entry of kind 3
    // lands between the last entry of kind 6 and the first of kind 9.
    kinds.insert(kinds.begin() + 72, 3);

    // The expected drafts are 1016 to 1032 at positions 0 to 16, then 1105 at 17, then 1033 to
    // 1086 at 18 to 71. The count of 1033 onwards continues where the first run stopped, as if
    // position 17 had been inserted later.
    std::vector<int> drafts(72);
    std::iota(drafts.begin(), drafts.begin() + 17, 1016);
    drafts[17] = 1105;
    std::iota(drafts.begin() + 18, drafts.end(), 1033);
    drafts.push_back(1104);
    // The three runs add 19 + 10 + 4 = 33 drafts to the 73 already listed, which gives the 106
    // that the loop below indexes.
    for (const auto& run : { std::pair { 1106, 19 }, { 1143, 10 }, { 1824, 4 } }) {
        for (int i = 0; i < run.second; ++i)
            drafts.push_back(run.first + i);
    }

    for (int i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(types[i].SleeveIndex, kinds[i]);
        EXPECT_EQ(types[i].DraftIndex, drafts[i]);
        EXPECT_STREQ(types[i].ImgJpg, "");
        const double diameter = types[i].InternalDiam;
        EXPECT_GE(diameter, 22.5);
        EXPECT_LE(diameter, 644);
        // The cast cuts off the fraction, so 22.5 passes as 45 == 45, while 22.25 would fail as
        // 44.5 against 44.
        EXPECT_EQ(diameter * 2, static_cast<int>(diameter * 2)) << "whole or half millimetres";
        // Diameters must rise strictly between neighbours of the same kind. A change of kind may
        // start again at a smaller diameter, and position 0 has no predecessor to read.
        if (i > 0 && i != 72 && types[i - 1].SleeveIndex == types[i].SleeveIndex) {
            EXPECT_LT(types[i - 1].InternalDiam, diameter);
        }
    }
    // The 175 mm size occurs in kind 1 at position 17 and in kind 3 at position 72. These are the
    // two positions whose drafts, 1105 and 1104, stand outside the consecutive runs.
    EXPECT_EQ(types[17].InternalDiam, 175);
    EXPECT_EQ(types[72].InternalDiam, 175);
    // The loop has matched the table against this list, so the absence of repeats here means that
    // no two sleeve types share a draft.
    EXPECT_EQ(std::set<int>(drafts.begin(), drafts.end()).size(), 106u);
}

// Every stored position into a table that has records lies inside it, or is its none value.
// On the built-in catalogue this covers the tables whose content is there; the fixture
// catalogue has rows in every table.
class CataloguePositions : public testing::TestWithParam<BuiltinCatalogue (*)()> {
protected:
    // The none value differs by field, so the caller passes it. With size 3 and none 3, positions
    // 0 to 3 pass while -1 and 4 fail; with none -1, position 3 fails as well.
    static void expectInside(int position, int size, int none, const char* what, int record)
    {
        // An empty target table accepts every position, because a table without records gives no
        // range to check against.
        if (size == 0 || position == none)
            return;
        EXPECT_TRUE(position >= 0 && position < size)
            << what << " of record " << record << " is " << position << ", size " << size;
    }
};

TEST_P(CataloguePositions, LieInsideTheTablesTheyName)
{
    // The parameter is a function pointer; the second pair of parentheses calls it, so the
    // catalogue is built when the test runs and not when the suite is registered.
    const BuiltinCatalogue catalogue = GetParam()();
    const int classes = catalogue.ClassCatalogue.size();
    const int sleeves = catalogue.SleeveCatalogue.size();
    const int drafts = catalogue.DraftCatalogue.size();
    const int frames = catalogue.FrameCatalogue.size();

    for (int i = 0; i < classes; ++i) {
        // The list ends at -1 and is filled with -1, so that value never reaches the check. The
        // none value passed here is the number of sleeves.
        for (const int sleeve : listUpTo(catalogue.ClassCatalogue[i].SleevePositions, -1, -1))
            expectInside(sleeve, sleeves, sleeves, "SleevePositions", i);
    }
    for (int i = 0; i < drafts; ++i) {
        const DraftRecord& draft = catalogue.DraftCatalogue[i];
        expectInside(draft.ClassIndex, classes, classes, "ClassIndex", i);
        expectInside(draft.SleeveIndex, sleeves, sleeves, "SleeveIndex", i);
        // The two comparisons must differ, which means exactly one of the two positions is the
        // none value. A draft with both a class and a sleeve fails, and so does a draft with
        // neither.
        EXPECT_NE(draft.ClassIndex == classes, draft.SleeveIndex == sleeves)
            << "draft " << i << " is a frame draft or a sleeve draft";
        expectInside(draft.BaseDraftIndex, drafts, 0, "BaseDraftIndex", i);
        for (const MaterialVariant& variant : draft.Variants) {
            for (const ArticleItem& item : variant.Items)
                expectInside(item.FrameNumber, frames, -1, "FrameNumber", i);
        }
    }
    for (int i = 0; i < frames; ++i) {
        const FrameRecord& frame = catalogue.FrameCatalogue[i];
        expectInside(frame.ClassIndex, classes, -1, "ClassIndex", i);
        // EndDraftIndex is one past the last draft of the frame, so it may equal the number of
        // drafts. expectInside would reject that value.
        EXPECT_LE(frame.EndDraftIndex, drafts) << "frame " << i;
        expectInside(
            frame.ComprUnitIndex, catalogue.ComprUnitCatalogue.size(), -1, "ComprUnitIndex", i);
        expectInside(frame.CoverPlateIndex, catalogue.CoverPlateCatalogue.size(),
            catalogue.CoverPlateCatalogue.nonePosition(), "CoverPlateIndex", i);
    }
    for (const auto* modules :
        { &catalogue.ModuleTable0, &catalogue.ModuleTable1, &catalogue.ModuleTable2,
            &catalogue.ModuleTable3, &catalogue.ModuleTable7, &catalogue.ModuleTable9 }) {
        for (int i = 0; i < modules->size(); ++i) {
            const ModuleRecord& module = (*modules)[i];
            // A parent has to stand before its child in the same table, so module 5 may name 4 but
            // not 5 or 6. A pass in table order thus meets parents first. With part 0 the parent
            // index is not looked at.
            if (module.ParentModulePart != 0) {
                EXPECT_LT(module.ParentModuleIndex, i) << "module " << i;
            }
            expectInside(module.ExcludeRegionIndex, catalogue.ExcludeRegionCatalogue.size(), -1,
                "ExcludeRegionIndex", i);
        }
    }
    for (int i = 0; i < catalogue.SleeveTypeCatalogue.size(); ++i) {
        const SleeveTypeRecord& type = catalogue.SleeveTypeCatalogue[i];
        expectInside(type.SleeveIndex, sleeves, -1, "SleeveIndex", i);
        expectInside(type.DraftIndex, drafts, -1, "DraftIndex", i);
        // The link is checked from both ends: the draft must name the same sleeve as the type that
        // points to it. The condition skips this while the draft table is empty.
        if (type.DraftIndex < drafts) {
            EXPECT_EQ(catalogue.DraftCatalogue[type.DraftIndex].SleeveIndex, type.SleeveIndex);
        }
    }
    for (int i = 0; i < catalogue.SleeveCombinationCatalogue.size(); ++i) {
        const SleeveCombinationRecord& combination = catalogue.SleeveCombinationCatalogue[i];
        expectInside(combination.MainSleeveIndex, sleeves, -1, "MainSleeveIndex", i);
        expectInside(combination.SecondarySleeveIndex, sleeves, -1, "SecondarySleeveIndex", i);
    }
    for (int i = 0; i < catalogue.InstallDrawingCatalogue.size(); ++i) {
        const InstallDrawingRecord& drawing = catalogue.InstallDrawingCatalogue[i];
        expectInside(drawing.ClassIndex, classes, classes, "ClassIndex", i);
        expectInside(drawing.SleeveIndex, sleeves, sleeves, "SleeveIndex", i);
    }
    for (int i = 0; i < catalogue.ClassCombinationCatalogue.size(); ++i) {
        const ClassCombinationRecord& combination = catalogue.ClassCombinationCatalogue[i];
        expectInside(combination.MainClassIndex, classes, -1, "MainClassIndex", i);
        expectInside(combination.SecondaryClassIndex, classes, -1, "SecondaryClassIndex", i);
    }
    for (int i = 0; i < catalogue.StandardConfigCatalogue.size(); ++i) {
        const StandardConfigRecord& config = catalogue.StandardConfigCatalogue[i];
        expectInside(config.FrameIndex, frames, -1, "FrameIndex", i);
        for (const CableGroup& group : config.CableGroups) {
            // The groups in use come first and the first group with no modules ends them, so
            // fields of later groups are not examined.
            if (group.ModulesNum == 0)
                break;
            const BuiltinTable<ModuleRecord>* modules = catalogue.moduleTable(group.ModulesType);
            // The type of the group selects the table that ModuleIndex counts in. ASSERT leaves
            // the test here because the next line dereferences the pointer.
            ASSERT_NE(modules, nullptr) << "configuration " << i;
            expectInside(group.ModuleIndex, modules->size(), -1, "ModuleIndex", i);
        }
    }
    for (std::size_t i = 0; i < catalogue.CustomConfigCatalogue.size(); ++i)
        expectInside(catalogue.CustomConfigCatalogue[i], frames, -1, "frame", static_cast<int>(i));
    for (std::size_t i = 0; i < catalogue.InstallStripCatalogue.size(); ++i) {
        const InstallStripRecord& link = catalogue.InstallStripCatalogue[i];
        expectInside(link.StripIndex, catalogue.StripCatalogue.size(), -1, "StripIndex",
            static_cast<int>(i));
        expectInside(link.ClassIndex, classes, classes, "ClassIndex", static_cast<int>(i));
        expectInside(link.SleeveIndex, sleeves, sleeves, "SleeveIndex", static_cast<int>(i));
    }
    for (int i = 0; i < catalogue.WallTypeLinkCatalogue.size(); ++i) {
        const WallTypeLinkRecord& link = catalogue.WallTypeLinkCatalogue[i];
        expectInside(link.ClassIndex, classes, classes, "ClassIndex", i);
        expectInside(link.SleeveIndex, sleeves, sleeves, "SleeveIndex", i);
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltinCatalogue, CataloguePositions,
    testing::Values(&BuiltinCatalogue::generated, &fixtureCatalogue));

TEST(BuiltinCatalogue, GivenTablesNameMaterialsAndInstallationTypesThatExist)
{
    // These links hold ids, not positions, so they are looked up by value. Material 6, for
    // instance, stands at position 5.
    std::set<int> materials;
    for (const MaterialRecord& material : builtIn().MaterialCatalogue)
        materials.insert(material.MaterialId);
    std::set<int> installTypes;
    for (const InstallTypeRecord& type : builtIn().InstallTypeCatalogue)
        installTypes.insert(type.InstallationType);
    for (const MaterialInstallRecord& link : builtIn().MaterialInstallCatalogue) {
        EXPECT_TRUE(materials.count(link.MaterialId)) << link.MaterialId;
        for (const int type : listUpTo(link.InstallationTypes, 0, 0))
            EXPECT_TRUE(installTypes.count(type)) << type;
    }
}

TEST(BuiltinCatalogue, WrittenBackIdsStartNullAndResetToNull)
{
    const BuiltinCatalogue catalogue = fixtureCatalogue();
    // The ids live outside the catalogue object and keep what earlier code wrote, so the first
    // expectation needs this reset.
    catalogue.resetIds();
    EXPECT_FALSE(catalogue.ClassCatalogue.id(2).IsValid());

    catalogue.ClassCatalogue.id(2) = CDatabaseId(7);
    catalogue.DraftCatalogue.id(4).NewDraftInfoId = CDatabaseId(9);
    catalogue.FrameCatalogue.id(0) = CDatabaseId(3);
    catalogue.ModuleTable1.id(0) = CDatabaseId(5);
    catalogue.WallTypeLinkCatalogue.id(1) = CDatabaseId(11);
    // The ids are not part of the constant records: another view of the same tables sees them.
    EXPECT_EQ(fixtureCatalogue().ClassCatalogue.id(2).GetValue(), 7);

    catalogue.resetIds();
    EXPECT_FALSE(catalogue.ClassCatalogue.id(2).IsValid());
    EXPECT_FALSE(catalogue.DraftCatalogue.id(4).NewDraftInfoId.IsValid());
    EXPECT_FALSE(catalogue.FrameCatalogue.id(0).IsValid());
    EXPECT_FALSE(catalogue.ModuleTable1.id(0).IsValid());
    EXPECT_FALSE(catalogue.WallTypeLinkCatalogue.id(1).IsValid());
    // Resetting touches the ids alone; the constant record at the same position still has its
    // name.
    EXPECT_STREQ(catalogue.ClassCatalogue[2].Name, "FX-K");

    for (int i = 0; i < builtIn().SleeveTypeCatalogue.size(); ++i)
        EXPECT_FALSE(builtIn().SleeveTypeCatalogue.id(i).IsValid());
}

TEST(BuiltinCatalogue, CurrentIsTheGeneratedCatalogueUntilFixturesArePutInPlace)
{
    BuiltinCatalogue& current = BuiltinCatalogue::current();
    // Equal addresses, not just equal content, show that both catalogues are views of the same
    // records, and the next line shows the same for the ids.
    EXPECT_EQ(current.MaterialCatalogue.data(), builtIn().MaterialCatalogue.data());
    EXPECT_EQ(&current.SleeveTypeCatalogue.id(0), &builtIn().SleeveTypeCatalogue.id(0));

    // Assigning through the reference replaces the catalogue that every caller of current() sees.
    // The copy is needed to restore it, or later tests in this program would read the fixture
    // tables.
    const BuiltinCatalogue saved = current;
    current = fixtureCatalogue();
    EXPECT_EQ(BuiltinCatalogue::current().ClassCatalogue.size(), 3);
    EXPECT_EQ(BuiltinCatalogue::current().ClassCatalogue.nonePosition(), 3);
    current = saved;
    EXPECT_EQ(BuiltinCatalogue::current().ClassCatalogue.size(), builtIn().ClassCatalogue.size());
}

TEST(BuiltinCatalogue, ModulesTypesSelectTheirModuleTables)
{
    const BuiltinCatalogue& catalogue = builtIn();
    // Types 0 and 6 share a table. A type without a table gives null, so a caller has to test the
    // result before using it.
    const std::pair<int, const BuiltinTable<ModuleRecord>*> expected[]
        = { { 0, &catalogue.ModuleTable0 }, { 6, &catalogue.ModuleTable0 },
              { 1, &catalogue.ModuleTable1 }, { 2, &catalogue.ModuleTable2 },
              { 3, &catalogue.ModuleTable3 }, { 7, &catalogue.ModuleTable7 },
              { 9, &catalogue.ModuleTable9 }, { 4, nullptr }, { 5, nullptr }, { 8, nullptr },
              { -1, nullptr } };
    for (const auto& [type, table] : expected)
        EXPECT_EQ(catalogue.moduleTable(type), table) << "modules type " << type;
}
