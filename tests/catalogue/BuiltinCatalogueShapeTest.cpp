// The built-in catalogue has the shape its tables must have: counts, spreads, flag counts,
// fixed positions and the forms of its texts.

#include "catalogue/CatalogueCounts.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace CatalogueCounts;

namespace {

// Class positions run from 0 to 44, and 45 itself doubles as the "no class" value in the
// installation and wall type tables. If a class is added, this constant and those stored values
// must move together, or a link without a class would read as a link to the new one.
constexpr int kClasses = 45;
// Sleeve positions run from 0 to 11, and 12 stands for "no sleeve" wherever a record carries a
// SleeveIndex, as well as being an entry in the classes' sleeve lists.
constexpr int kSleeves = 12;

// Splits the drafts by owner. SleeveIndex 12 means that the draft belongs to a class and
// ClassIndex names it; with any other value the tests below count the draft under its sleeve.
bool isFrameDraft(const DraftRecord& draft)
{
    return draft.SleeveIndex == kSleeves;
}

bool hasDrawing(const DraftRecord& draft)
{
    return !isEmpty(draft.DxfPath);
}

// Counts the leading entries with a positive MaterialId and stops at the first one without, so an
// entry behind a gap is not counted. The bound of 9 is tested before the entry is read, which lets
// a full array end without a terminator.
int weightCount(const DraftRecord& draft)
{
    int count = 0;
    while (count < 9 && draft.WeightEntries[count].MaterialId > 0)
        ++count;
    return count;
}

// Works like weightCount, but over the 4 part slots: materials or parts behind the first unused
// slot do not count.
int partCount(const DraftRecord& draft)
{
    int count = 0;
    while (count < 4 && draft.PartEntries[count].PartId > 0)
        ++count;
    return count;
}

/// The picture group folder of a class picture path, or "" for none.
std::string pictureGroup(const char* path)
{
    // Only a path of exactly four pieces has a group: "qel_img/gland/a/b.jpg" splits into 4 and
    // gives "gland". An empty path splits into one empty piece, and a picture lying at another
    // depth has another count, so both give "".
    const QStringList parts = QString::fromUtf8(path).split('/');
    return parts.size() == 4 ? parts[1].toStdString() : std::string();
}

} // namespace

// Counts each property over all classes and compares whole tallies where the full spread is fixed.
// Such a comparison also fails on a value that is not listed; for example the class types 30 + 14
// + 1 account for all 45 classes.
TEST(BuiltinCatalogueShape, ClassesHaveTheStatedSpreadOfTypesFamiliesAndFlags)
{
    const auto& classes = builtIn().ClassCatalogue;
    // Fatal, because the checks after the loop index positions 28 and 29 directly.
    ASSERT_EQ(classes.size(), kClasses);
    Tally<int> classTypes, modulesTypes, titles, sideNums, active, plastic, strips, fire,
        stayplates;
    Tally<std::string> groups;
    std::set<std::string> names;
    std::set<int> descriptions;
    int emptyEmc = 0;
    for (int i = 0; i < classes.size(); ++i) {
        const ClassRecord& cls = classes[i];
        SCOPED_TRACE(i);
        const std::string name = cls.Name;
        // insert reports false in second when the name is already there, so this line is the check
        // that class names are unique.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_LE(name.size(), 10u);
        // Accepts the codes 32 to 126 only, that is printable ASCII including the blank. Control
        // characters and bytes of multi-byte UTF-8 sequences fail.
        EXPECT_TRUE(
            std::all_of(name.begin(), name.end(), [](char c) { return c > 31 && c < 127; }));
        ++classTypes[cls.ClassType];
        ++modulesTypes[cls.SealingModulesType];
        ++titles[cls.TitleTextId];
        ++sideNums[cls.SideNum];
        ++active[cls.IsActive];
        ++plastic[cls.UseWithOnlyPlastic];
        ++strips[cls.IsSealingStripIncluded];
        ++fire[cls.IsFireResistance];
        ++stayplates[cls.IsStayplateSupport];
        ++groups[pictureGroup(cls.ImgJpg)];
        // A class without a plain picture may not have an EMC picture either, since the EMC path
        // is derived from the plain one below.
        if (isEmpty(cls.ImgJpg)) {
            EXPECT_TRUE(isEmpty(cls.ImgJpgEMC));
        } else {
            EXPECT_TRUE(QString(cls.ImgJpg).startsWith("qel_img/"));
            EXPECT_TRUE(QString(cls.ImgJpg).endsWith(".jpg"));
        }
        // An EMC picture is optional, but if present it must be the plain path with "_emc" put
        // before the extension: "a/b.jpg" requires "a/b_emc.jpg". Classes without any picture are
        // counted as empty here too.
        if (isEmpty(cls.ImgJpgEMC))
            ++emptyEmc;
        else
            EXPECT_EQ(QString(cls.ImgJpgEMC), QString(cls.ImgJpg).replace(".jpg", "_emc.jpg"));
        // The two text ids are either both -1 or both set; a title without a description, or the
        // reverse, fails.
        EXPECT_EQ(cls.DescriptionTextId == -1, cls.TitleTextId == -1);
        // Description texts are not shared between classes. The range 10304 to 10347 holds 44 ids
        // and 43 are used, one for each of the 45 classes except the two with -1, so one id in the
        // range stays free.
        if (cls.DescriptionTextId != -1) {
            EXPECT_TRUE(descriptions.insert(cls.DescriptionTextId).second);
            EXPECT_GE(cls.DescriptionTextId, 10304);
            EXPECT_LE(cls.DescriptionTextId, 10347);
        }
    }
    EXPECT_EQ(classTypes, (Tally<int> { { 0, 30 }, { 1, 14 }, { 2, 1 } }));
    EXPECT_EQ(modulesTypes,
        (Tally<int> { { 0, 21 }, { 1, 6 }, { 2, 1 }, { 3, 3 }, { 4, 10 }, { 5, 1 }, { 6, 1 },
            { 8, 1 }, { 9, 1 } }));
    EXPECT_EQ(titles,
        (Tally<int> {
            { -1, 2 }, { 10201, 23 }, { 10202, 13 }, { 10204, 2 }, { 10205, 4 }, { 10206, 1 } }));
    EXPECT_EQ(descriptions.size(), 43u);
    EXPECT_EQ(groups,
        (Tally<std::string> { { "", 3 }, { "compact_frames", 8 }, { "gland", 1 },
            { "kit_solutions", 1 }, { "regular_frames", 22 }, { "round_frames", 1 },
            { "round_frames_seals", 9 } }));
    EXPECT_EQ(emptyEmc, 22);
    // Only the number of classes with SideNum 2 is fixed here. The remaining flag checks likewise
    // look at one value each and leave the spread of the others open.
    EXPECT_EQ(sideNums[2], 2);
    EXPECT_EQ(active[0], 5);
    // Three classes of plastic frames and the two round seals of one plastic pipe (positions
    // 28 and 29, ids 29 and 30 in a new database), which the new-transit wizard takes for
    // plastic pipes only.
    EXPECT_EQ(plastic[1], 5);
    // The count of 5 alone would still hold if the flag moved to another class, so the two seals
    // are also checked by position.
    EXPECT_EQ(classes[28].UseWithOnlyPlastic, 1);
    EXPECT_EQ(classes[29].UseWithOnlyPlastic, 1);
    EXPECT_EQ(strips[1], 4);
    EXPECT_EQ(fire[1], 16);
    EXPECT_EQ(stayplates[1], 23);
}

// Reduces each class's sleeve list to a pair and counts the pairs. The order of the sleeves in a
// list and which sleeves they are do not matter here, only how many there are and whether 12 is
// among them.
TEST(BuiltinCatalogueShape, ClassSleeveListsAreTheStatedPatterns)
{
    // (sleeves listed besides 12, whether 12 is listed) -> classes
    Tally<std::pair<int, bool>> patterns;
    for (const ClassRecord& cls : builtIn().ClassCatalogue) {
        // A list may hold up to five entries, which fits the largest pattern below: four sleeves
        // and 12.
        const std::vector<int> sleeves = entries(cls.SleevePositions, -1);
        EXPECT_LE(sleeves.size(), 5u) << cls.Name;
        const int withSleeve = static_cast<int>(
            std::count_if(sleeves.begin(), sleeves.end(), [](int s) { return s != kSleeves; }));
        // Works in one direction only: a class that takes a sleeve must have ClassType 1, while a
        // class of type 1 may well take none. Nine classes take sleeves, against 14 of type 1.
        if (withSleeve > 0) {
            EXPECT_EQ(cls.ClassType, 1) << cls.Name << ": only round classes take sleeves";
        }
        // A list of 0, 1 and 12 would count as (2, true), and a list of just 12 as (0, true), the
        // pattern of 36 classes.
        ++patterns[{ withSleeve, std::count(sleeves.begin(), sleeves.end(), kSleeves) > 0 }];
    }
    EXPECT_EQ(patterns,
        (Tally<std::pair<int, bool>> { { { 0, true }, 36 }, { { 1, true }, 3 }, { { 2, true }, 1 },
            { { 2, false }, 1 }, { { 4, true }, 2 }, { { 1, false }, 2 } }));
}

// Cuts the draft table into maximal runs of one owner and compares them with the fixed list.
// Drafts are referred to by position, so inserting or moving one in the middle shifts every later
// run and shows up here.
TEST(BuiltinCatalogueShape, DraftsLieInTheirOwnersRuns)
{
    // Owner of each run in position order: class c as c, sleeve s as 100 + s.
    const std::vector<std::tuple<int, int, int>> expected = { { 0, 123, 0 }, { 124, 247, 5 },
        { 248, 367, 6 }, { 368, 457, 7 }, { 458, 547, 8 }, { 548, 671, 9 }, { 672, 711, 10 },
        { 712, 718, 11 }, { 719, 727, 12 }, { 728, 730, 13 }, { 731, 732, 14 }, { 733, 734, 15 },
        { 735, 736, 16 }, { 737, 737, 17 }, { 738, 738, 18 }, { 739, 739, 19 }, { 740, 741, 16 },
        { 742, 742, 20 }, { 743, 743, 21 }, { 744, 765, 22 }, { 766, 773, 23 }, { 774, 777, 24 },
        { 778, 887, 2 }, { 888, 1007, 4 }, { 1008, 1009, 25 }, { 1010, 1011, 26 },
        { 1012, 1015, 1 }, { 1016, 1022, 100 }, { 1023, 1043, 101 }, { 1044, 1050, 102 },
        { 1051, 1071, 103 }, { 1072, 1075, 104 }, { 1076, 1080, 105 }, { 1081, 1086, 106 },
        { 1087, 1103, 27 }, { 1104, 1104, 103 }, { 1105, 1105, 101 }, { 1106, 1124, 109 },
        { 1125, 1134, 28 }, { 1135, 1142, 29 }, { 1143, 1152, 110 }, { 1153, 1154, 30 },
        { 1155, 1160, 31 }, { 1161, 1166, 32 }, { 1167, 1167, 33 }, { 1168, 1181, 34 },
        { 1182, 1197, 35 }, { 1198, 1308, 12 }, { 1309, 1428, 3 }, { 1429, 1535, 27 },
        { 1536, 1659, 36 }, { 1660, 1779, 37 }, { 1780, 1792, 38 }, { 1793, 1800, 39 },
        { 1801, 1803, 40 }, { 1804, 1807, 41 }, { 1808, 1813, 42 }, { 1814, 1823, 43 },
        { 1824, 1827, 111 }, { 1828, 1867, 44 }, { 1868, 1987, 36 }, { 1988, 2107, 37 },
        { 2108, 2109, 16 }, { 2110, 2121, 31 }, { 2122, 2144, 27 } };
    const auto& drafts = builtIn().DraftCatalogue;
    ASSERT_EQ(drafts.size(), 2145);
    std::vector<std::tuple<int, int, int>> runs;
    for (int p = 0; p < drafts.size(); ++p) {
        // Adding 100 keeps sleeves apart from classes, whose positions end at 44. Sleeve 3 becomes
        // 103 and cannot be taken for class 3.
        const int owner
            = isFrameDraft(drafts[p]) ? drafts[p].ClassIndex : 100 + drafts[p].SleeveIndex;
        // The same owner as in the last run moves that run's end to p; a different owner opens a
        // run of length one. The emptiness check comes first because back() needs an element.
        if (!runs.empty() && std::get<2>(runs.back()) == owner)
            std::get<1>(runs.back()) = p;
        else
            runs.emplace_back(p, p, owner);
    }
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(runs.size(), 65u);
}

// Walks the drafts once and sends each down one of three ways: sleeve draft, frame draft without a
// drawing, and frame draft with one. The first two end in continue, so what follows them in the
// loop body applies to drawn frame drafts only.
TEST(BuiltinCatalogueShape, DraftsHaveTheStatedCountsNamesAndDrawings)
{
    const auto& drafts = builtIn().DraftCatalogue;
    const auto& classes = builtIn().ClassCatalogue;
    Tally<int> perClass, perSleeve, pathParts, pathUses, flanges;
    std::set<int> noDrawingClasses;
    int noDrawing = 0, arrangements = 0, round = 0, sleeveOuter = 0, depth60 = 0, framesDrawn = 0;
    // The minimum starts at a value above the expected result and the maximum at 0, so the first
    // draft replaces both.
    std::size_t shortestName = 99, longestName = 0;
    int shortestPath = 999, longestPath = 0;
    std::map<QString, int> paths;
    // Recognises names that spell out the rows and the columns of openings. "6+4x2" gives "6",
    // "+4" and "2": the plus signs in the second group plus one are the rows, here 2, and the
    // third group is the columns.
    const QRegularExpression arrangement(R"(^([^+x]+)((?:\+[^+x]+)*)x(\d+)$)");
    for (const DraftRecord& draft : drafts) {
        const std::string name = draft.DraftInfoName;
        shortestName = std::min(shortestName, name.size());
        longestName = std::max(longestName, name.size());
        // Done before the split by owner, so the path figures cover sleeve drafts as well as frame
        // drafts.
        if (hasDrawing(draft)) {
            const QString path = QString::fromUtf8(draft.DxfPath);
            EXPECT_TRUE(path.startsWith("draw/") && path.endsWith(".dxf")) << draft.DxfPath;
            // Number of path pieces: "draw/a.dxf" has one slash and counts as 2.
            ++pathParts[static_cast<int>(path.count('/')) + 1];
            ++paths[path];
            shortestPath = std::min(shortestPath, static_cast<int>(path.size()));
            longestPath = std::max(longestPath, static_cast<int>(path.size()));
        }
        // Sleeve drafts have no grid of openings but must have positive diameters and a positive
        // ExternalZ. They leave the loop here, before the checks that demand at least one opening
        // in each direction.
        if (!isFrameDraft(draft)) {
            ++perSleeve[draft.SleeveIndex];
            // Key 100 collects the sleeve drafts and key 0 the frame drafts. The field itself is
            // added, so the sum is a number of drafts only while the field holds 0 or 1.
            flanges[100] += draft.IsUseFlange;
            EXPECT_EQ(draft.ApertureNumX, 0);
            EXPECT_EQ(draft.ApertureNumY, 0);
            EXPECT_GT(draft.ExternalDiamMin, 0);
            EXPECT_GT(draft.ApertureDiamMin, 0);
            EXPECT_GT(draft.ExternalZ, 0);
            EXPECT_EQ(draft.ApertureX + draft.InterSectionX + draft.PackingSpaceX, 0);
            sleeveOuter += draft.ExternalX > 0 ? 1 : 0;
            continue;
        }
        // Counted before the drawing is looked at, so the totals per class include the drafts
        // without one.
        ++perClass[draft.ClassIndex];
        flanges[0] += draft.IsUseFlange;
        // A frame draft without a drawing carries no dimensions at all. It is counted and skipped,
        // since the checks below would reject its zero openings.
        if (!hasDrawing(draft)) {
            ++noDrawing;
            noDrawingClasses.insert(draft.ClassIndex);
            EXPECT_EQ(draft.ApertureNumX + draft.ApertureNumY, 0) << draft.DraftInfoName;
            EXPECT_EQ(draft.ExternalX + draft.ExternalY + draft.ExternalDiamMin
                    + draft.ExternalDiamMax + draft.ApertureX + draft.ApertureY
                    + draft.ApertureDiamMin + draft.ApertureDiamMax + draft.InterSectionX
                    + draft.InterSectionY + draft.PackingSpaceX + draft.PackingSpaceY
                    + draft.ExternalZ,
                0);
            continue;
        }
        ++framesDrawn;
        EXPECT_GE(draft.ApertureNumX, 1);
        EXPECT_LE(draft.ApertureNumX, 10);
        EXPECT_GE(draft.ApertureNumY, 1);
        EXPECT_LE(draft.ApertureNumY, 3);
        depth60 += draft.ExternalZ == 60 ? 1 : 0;
        const QRegularExpressionMatch match = arrangement.match(name.c_str());
        // The name must agree with the record's own numbers and not merely look like an
        // arrangement. A name that does not match is no failure; it is just left out of the total
        // of 1718.
        if (match.hasMatch() && match.captured(2).count('+') + 1 == draft.ApertureNumY
            && match.captured(3).toInt() == draft.ApertureNumX)
            ++arrangements;
        // ExternalDiamMin decides between the two shapes. A round frame has its sides and
        // rectangular openings at 0; any other has a positive ExternalX and PackingSpaceX and no
        // opening diameters.
        if (draft.ExternalDiamMin > 0) {
            ++round;
            EXPECT_EQ(draft.ExternalX + draft.ExternalY + draft.ApertureX + draft.ApertureY, 0);
        } else {
            EXPECT_GT(draft.ExternalX, 0);
            EXPECT_GT(draft.PackingSpaceX, 0);
            EXPECT_EQ(draft.ApertureDiamMin + draft.ApertureDiamMax, 0);
        }
    }
    EXPECT_EQ(perClass,
        (Tally<int> { { 0, 124 }, { 1, 4 }, { 2, 110 }, { 3, 120 }, { 4, 120 }, { 5, 124 },
            { 6, 120 }, { 7, 90 }, { 8, 90 }, { 9, 124 }, { 10, 40 }, { 11, 7 }, { 12, 120 },
            { 13, 3 }, { 14, 2 }, { 15, 2 }, { 16, 6 }, { 17, 1 }, { 18, 1 }, { 19, 1 }, { 20, 1 },
            { 21, 1 }, { 22, 22 }, { 23, 8 }, { 24, 4 }, { 25, 2 }, { 26, 2 }, { 27, 147 },
            { 28, 10 }, { 29, 8 }, { 30, 2 }, { 31, 18 }, { 32, 6 }, { 33, 1 }, { 34, 14 },
            { 35, 16 }, { 36, 244 }, { 37, 240 }, { 38, 13 }, { 39, 8 }, { 40, 3 }, { 41, 4 },
            { 42, 6 }, { 43, 10 }, { 44, 40 } }));
    EXPECT_EQ(perSleeve,
        (Tally<int> { { 0, 7 }, { 1, 22 }, { 2, 7 }, { 3, 22 }, { 4, 4 }, { 5, 5 }, { 6, 6 },
            { 9, 19 }, { 10, 10 }, { 11, 4 } }));
    // Matches the path tally below: 1710 + 180 + 94 = 1984 drafts have a drawing, and 2145 - 161
    // is 1984 too. The drafts without a drawing are therefore all frame drafts, and every sleeve
    // draft has one.
    EXPECT_EQ(noDrawing, 161);
    // The classes that own drafts without a drawing are also without title and picture.
    for (const int cls : noDrawingClasses) {
        EXPECT_EQ(classes[cls].TitleTextId, -1) << cls;
        EXPECT_TRUE(isEmpty(classes[cls].ImgJpg)) << cls;
    }
    EXPECT_EQ(noDrawingClasses.size(), 2u);
    EXPECT_EQ(shortestName, 1u);
    EXPECT_EQ(longestName, 15u);
    EXPECT_EQ(arrangements, 1718);
    EXPECT_EQ(pathParts, (Tally<int> { { 2, 1710 }, { 4, 180 }, { 5, 94 } }));
    EXPECT_EQ(shortestPath, 14);
    EXPECT_EQ(longestPath, 66);
    EXPECT_EQ(paths.size(), 1870u);
    // Turns the uses of each path into a count of paths by number of uses. 1756 paths used once
    // and 114 used twice make 1870 distinct paths and 1756 + 228 = 1984 drafts.
    for (const auto& [path, uses] : paths)
        ++pathUses[uses];
    EXPECT_EQ(pathUses, (Tally<int> { { 1, 1756 }, { 2, 114 } }));
    // Unlike the other figures, the number of round frame drafts is held to a range and not to an
    // exact value.
    EXPECT_GE(round, 100);
    EXPECT_LE(round, 140);
    EXPECT_EQ(sleeveOuter, 4);
    // Doubling avoids a division. The drawn frame drafts are 2039 - 161 = 1878, so at least 940 of
    // them must have an ExternalZ of 60.
    EXPECT_GT(depth60 * 2, framesDrawn) << "most frame drafts are 60 deep";
    EXPECT_EQ(flanges, (Tally<int> { { 0, 2 }, { 100, 51 } }));
}

// Checks what hangs on a draft: its parts, its weights by material, how those materials compare
// with the article variants, and the frame draft that a sleeve draft may be based on.
TEST(BuiltinCatalogueShape, DraftPartsWeightsAndBaseDrafts)
{
    const auto& drafts = builtIn().DraftCatalogue;
    Tally<int> parts, weights, partClasses, baseSleeves, baseClasses;
    int sameMaterials = 0, extraArticleMaterial = 0;
    for (int p = 0; p < drafts.size(); ++p) {
        const DraftRecord& draft = drafts[p];
        const int partEntries = partCount(draft);
        // Drafts without parts stay out of both tallies, so the totals below, 8 + 72, speak of the
        // 80 drafts that have some.
        if (partEntries > 0) {
            ++parts[partEntries];
            ++partClasses[draft.ClassIndex];
        }
        const int weightEntries = weightCount(draft);
        // Every draft is counted here, and 721 + 307 + 1117 is the full 2145. As 0 is not among
        // the expected keys, each draft has at least one weight and none uses more than three of
        // the nine slots.
        ++weights[weightEntries];
        std::set<int> weighed, listed;
        for (int i = 0; i < weightEntries; ++i)
            weighed.insert(draft.WeightEntries[i].MaterialId);
        for (const MaterialVariant& variant : draft.Variants)
            listed.insert(variant.MaterialId);
        // With weights for materials 1 and 2 and articles for 1, 2 and 3, the draft counts as
        // extraArticleMaterial. A weight for a material without articles counts as neither; since
        // 2118 + 27 = 2145, no draft has one. std::includes needs sorted ranges, which the sets
        // provide.
        if (weighed == listed)
            ++sameMaterials;
        else if (std::includes(listed.begin(), listed.end(), weighed.begin(), weighed.end()))
            ++extraArticleMaterial;
        // A BaseDraftIndex of 0 means no base, so the draft at position 0 cannot be named as one.
        // Only sleeve drafts may have a base, and the base must be a frame draft.
        if (draft.BaseDraftIndex != 0) {
            EXPECT_FALSE(isFrameDraft(draft)) << p;
            ++baseSleeves[draft.SleeveIndex];
            // Checked before the next line takes the base's ClassIndex as its owner, which only
            // holds for a frame draft.
            ASSERT_TRUE(isFrameDraft(drafts[draft.BaseDraftIndex])) << p;
            ++baseClasses[drafts[draft.BaseDraftIndex].ClassIndex];
        }
    }
    EXPECT_EQ(parts, (Tally<int> { { 2, 8 }, { 3, 72 } }));
    EXPECT_EQ(partClasses.size(), 2u);
    EXPECT_EQ(weights, (Tally<int> { { 1, 721 }, { 2, 307 }, { 3, 1117 } }));
    EXPECT_EQ(sameMaterials, 2118);
    EXPECT_EQ(extraArticleMaterial, 27);
    int baseDrafts = 0;
    // The tally holds one count for each sleeve, so the number of drafts with a base is the sum
    // over its entries, and its size is the number of sleeves concerned.
    for (const auto& [sleeve, count] : baseSleeves)
        baseDrafts += count;
    EXPECT_EQ(baseDrafts, 11);
    EXPECT_EQ(baseSleeves.size(), 2u);
    EXPECT_EQ(baseClasses.size(), 2u);
}

// Looks at the link between frames and drafts from both ends: how many drafts each frame holds,
// and how many frames hold each draft.
TEST(BuiltinCatalogueShape, FramesHoldTheStatedNumbersOfDrafts)
{
    const auto& frames = builtIn().FrameCatalogue;
    const auto& drafts = builtIn().DraftCatalogue;
    ASSERT_EQ(frames.size(), 319);
    Tally<int> perFrame;
    std::map<int, int> framesOfDraft;
    int secondRanges = 0;
    for (const FrameRecord& frame : frames) {
        const std::vector<int> positions = framePositions(frame);
        ++perFrame[static_cast<int>(positions.size())];
        // -1 marks a frame without a second range of drafts. Here 0 would be a real position.
        secondRanges += frame.SecondFirstDraftIndex != -1 ? 1 : 0;
        for (const int p : positions)
            ++framesOfDraft[p];
    }
    // Together with the eight others below, 246 + 57 + 8 + 8 gives all 319 frames.
    EXPECT_EQ(perFrame[1], 246);
    EXPECT_EQ(perFrame[30], 57);
    EXPECT_EQ(perFrame[10], 8);
    int others = 0;
    for (const auto& [count, frameCount] : perFrame) {
        // The rare sizes are checked as a group: each must be 2, 3, 4 or 20, and together they
        // cover eight frames, but the share of each size is not fixed.
        if (count != 1 && count != 30 && count != 10) {
            EXPECT_TRUE(count == 2 || count == 3 || count == 4 || count == 20) << count;
            others += frameCount;
        }
    }
    EXPECT_EQ(others, 8);
    EXPECT_EQ(secondRanges, 7);
    int most = 0;
    Tally<int> unframedClasses;
    for (int p = 0; p < drafts.size(); ++p) {
        // Reading the map through [] adds a 0 for a draft that is in no frame, which is what the
        // next condition tests for.
        most = std::max(most, framesOfDraft[p]);
        // Sleeve drafts are left out because only a frame draft is expected to belong to a frame.
        if (isFrameDraft(drafts[p]) && framesOfDraft[p] == 0)
            ++unframedClasses[drafts[p].ClassIndex];
    }
    EXPECT_EQ(most, 6);
    // Fatal, because the next line reads the first entry. The twelve frame drafts that lie in no
    // frame all belong to a single class.
    ASSERT_EQ(unframedClasses.size(), 1u);
    EXPECT_EQ(unframedClasses.begin()->second, 12);

    // Names repeated within a class: 248, each twice.
    std::map<std::pair<int, std::string>, int> names;
    for (const DraftRecord& draft : drafts) {
        if (isFrameDraft(draft))
            ++names[{ draft.ClassIndex, draft.DraftInfoName }];
    }
    // Counts names by how often they occur within their class. The same name in two classes gives
    // two keys and is no repeat.
    Tally<int> repeats;
    for (const auto& [key, count] : names)
        ++repeats[count];
    EXPECT_EQ(repeats[2], 248);
    // The keys are sorted, so the last one is the highest number of occurrences: no name comes
    // three times in a class.
    EXPECT_EQ(repeats.rbegin()->first, 2);
}

// The classes the new-transit wizard takes for one cable or pipe only (ids 23, 24, 25, 36, 29
// and 30 of a new database: YD, YE, YF, YK, YH, YJ) have frames that take one; the round
// frames of YL, which the wizard takes for many, still take many.
TEST(BuiltinCatalogueShape, TheRoundSealsOfOneCableOrPipeTakeOne)
{
    // Positions in the class table, one lower than the database ids given above: id 23 is position
    // 22 and id 36 is position 35.
    const std::set<int> singleEntry { 22, 23, 24, 35, 28, 29 };
    std::set<std::string> names;
    int mostOfRoundFrames = 0;
    for (const FrameRecord& frame : builtIn().FrameCatalogue) {
        const std::string name = builtIn().ClassCatalogue[frame.ClassIndex].Name;
        if (singleEntry.count(frame.ClassIndex)) {
            // Names are gathered from the frames and not from the class table, so the comparison
            // after the loop also proves that each of the six classes has at least one frame.
            // Without that, a class that lost its frames would pass unnoticed.
            names.insert(name);
            EXPECT_EQ(frame.MaxCablesNo, 1) << name << ' ' << frame.FrameType;
        } else if (name == "YL") {
            // Keeps the largest value, because it is enough that some frame of YL takes more than
            // one. The conversion gives std::max two arguments of the same type.
            mostOfRoundFrames = std::max(mostOfRoundFrames, int(frame.MaxCablesNo));
        }
    }
    EXPECT_EQ(names, (std::set<std::string> { "YD", "YE", "YF", "YH", "YJ", "YK" }));
    EXPECT_GT(mostOfRoundFrames, 1);
}

// Walks drafts, their material variants and the article items in them, counting at each level. The
// levels confirm one another: the draft tally implies 4713 variants, which is also the sum of the
// itemsPerVariant counts, and those in turn imply the 6099 items.
TEST(BuiltinCatalogueShape, ArticleListsHaveTheStatedShape)
{
    const auto& drafts = builtIn().DraftCatalogue;
    Tally<int> variantsPerDraft, firstMaterials, itemsPerVariant;
    int items = 0, blank = 0, emptyName = 0, exNumbers = 0, parts = 0, frames = 0, seconds = 0,
        installs = 0, overrides = 0, unordered = 0;
    std::map<std::string, int> longest;
    // Keeps the greatest length seen for each field. The map is keyed by std::string, so equal
    // field names share an entry whatever their address.
    const auto measure = [&](const char* field, const char* text) {
        longest[field] = std::max(longest[field], characters(text));
    };
    for (const DraftRecord& draft : drafts) {
        ++variantsPerDraft[static_cast<int>(draft.Variants.size())];
        // Fatal, since front() on an empty list is undefined. It ends the whole test, not just
        // this draft.
        ASSERT_FALSE(draft.Variants.empty()) << draft.DraftInfoName;
        ++firstMaterials[draft.Variants.front().MaterialId];
        // Starts at 1 to compare each variant with the one before it. The break counts a draft
        // once however many steps go down: materials 2, 1, 3 count once, while equal neighbours do
        // not count as unordered.
        for (std::size_t v = 1; v < draft.Variants.size(); ++v) {
            if (draft.Variants[v].MaterialId < draft.Variants[v - 1].MaterialId) {
                ++unordered;
                break;
            }
        }
        for (const MaterialVariant& variant : draft.Variants) {
            EXPECT_GE(variant.MaterialId, 1);
            EXPECT_LE(variant.MaterialId, 8);
            ++itemsPerVariant[static_cast<int>(variant.Items.size())];
            for (const ArticleItem& item : variant.Items) {
                ++items;
                // A blank item has no name, no Ex name and -1 in its four number fields. It stands
                // for a variant without articles and must therefore be the only item in it.
                const bool isBlank = isEmpty(item.Name) && isEmpty(item.NameEnu)
                    && isEmpty(item.ExName) && item.PartId == -1 && item.FrameNumber == -1
                    && item.SecondMaterialId == -1 && item.InstallationTypeid == -1;
                if (isBlank) {
                    ++blank;
                    EXPECT_EQ(variant.Items.size(), 1u);
                }
                emptyName += isEmpty(item.Name) ? 1 : 0;
                exNumbers += isEmpty(item.ExName) ? 0 : 1;
                // For parts, second materials and installation types both -1 and 0 count as
                // "none", whereas a frame number of 0 is a real one.
                parts += item.PartId > 0 ? 1 : 0;
                seconds += item.SecondMaterialId > 0 ? 1 : 0;
                installs += item.InstallationTypeid > 0 ? 1 : 0;
                frames += item.FrameNumber >= 0 ? 1 : 0;
                // A frame number and a frame type come together: the type pointer is null exactly
                // when the number is negative.
                EXPECT_EQ(item.FrameNumber >= 0, item.FrameType != nullptr);
                // An override of 0 counts as none, so this field cannot point to class 0. An item
                // with an override must also name a frame.
                if (item.ClassIndexOverride > 0) {
                    ++overrides;
                    EXPECT_GE(item.FrameNumber, 0);
                }
                measure("Name", item.Name);
                measure("ExName", item.ExName);
                measure("NameEnu", item.NameEnu);
                measure("NameLocal", item.NameLocal);
                measure("ExNameLocal", item.ExNameLocal);
                measure("ArticleLocal", item.ArticleLocal);
                measure("FrameType", item.FrameType);
            }
        }
    }
    EXPECT_EQ(variantsPerDraft, (Tally<int> { { 1, 697 }, { 2, 330 }, { 3, 1116 }, { 4, 2 } }));
    // The three counts make 2088 of the 2145 drafts. As material ids are limited to 1 to 8 above,
    // eight distinct keys mean that each of the materials 4 to 8 begins at least one of the
    // remaining 57.
    EXPECT_EQ(firstMaterials[1], 1468);
    EXPECT_EQ(firstMaterials[2], 494);
    EXPECT_EQ(firstMaterials[3], 126);
    EXPECT_EQ(firstMaterials.size(), 8u) << "the rest begin with materials 4 to 8";
    EXPECT_EQ(itemsPerVariant,
        (Tally<int> { { 1, 4181 }, { 2, 5 }, { 3, 413 }, { 4, 91 }, { 6, 4 }, { 10, 1 }, { 12, 1 },
            { 13, 10 }, { 14, 4 }, { 23, 1 }, { 24, 1 }, { 26, 1 } }));
    EXPECT_EQ(items, 6099);
    EXPECT_EQ(blank, 604);
    // Includes the 604 blank items, so 91 items have no name but do carry something else.
    EXPECT_EQ(emptyName, 695);
    EXPECT_EQ(exNumbers, 1802);
    EXPECT_EQ(parts, 348);
    EXPECT_EQ(frames, 477);
    EXPECT_EQ(seconds, 302);
    EXPECT_EQ(installs, 1717);
    EXPECT_EQ(overrides, 109);
    EXPECT_EQ(unordered, 5);
    // Exact maxima, so a longer text in any of these fields fails here, and so does shortening the
    // only text that reaches the maximum.
    EXPECT_EQ(longest,
        (std::map<std::string, int> { { "ArticleLocal", 40 }, { "ExName", 18 },
            { "ExNameLocal", 66 }, { "FrameType", 10 }, { "Name", 17 }, { "NameEnu", 51 },
            { "NameLocal", 51 } }));
}

// The bands, sizes, weights, pieces and cut-outs of the module tables are checked by the build.
TEST(BuiltinCatalogueShape, ModulesHaveTheStatedNamesPicturesAndArticles)
{
    // Goes through all module tables in one loop, with extra rules for tables 0 and 3. The total,
    // the Ex count and the name counts run across the tables, while the missing Ex pictures and
    // the picture folders are judged table by table.
    const BuiltinCatalogue& catalogue = builtIn();
    int total = 0, exLocal = 0;
    std::map<std::pair<std::string, int>, int> nameAndExecution;
    std::map<std::string, std::set<std::string>> families;
    for (const auto& [tableName, table] : moduleTables(catalogue)) {
        const std::string name = tableName;
        int noExPicture = 0;
        for (int i = 0; i < table->size(); ++i) {
            const ModuleRecord& module = (*table)[i];
            SCOPED_TRACE(name + " " + std::to_string(i));
            ++total;
            ++nameAndExecution[{ module.ModuleName, module.EMCType }];
            // The second article slot must have null pointers and not merely empty texts, which
            // leaves each module with a single article entry.
            EXPECT_TRUE(
                module.ModuleArticles[1].Name == nullptr && module.ModuleArticles[1].ExName == nullptr)
                << "one article entry";
            if (name == "ModuleTable0") {
                exLocal += isEmpty(module.ModuleArticles[0].ExArticleLocal) ? 0 : 1;
                // The expected flag follows from the model: types 10, 12, 14 and 53 have it,
                // except 12 and 14 from EMCType 6 on. Type 12 gives 1 with EMCType 1 and 0 with
                // EMCType 6, while type 10 keeps 1 in both cases.
                const bool wocModel = module.DetailedType == 10 || module.DetailedType == 12
                    || module.DetailedType == 14 || module.DetailedType == 53;
                const bool plainInBg = (module.DetailedType == 12 || module.DetailedType == 14)
                    && module.EMCType >= 6;
                EXPECT_EQ(module.IsWOC, wocModel && !plainInBg);
            }
            // These rows hold empty texts and not null pointers. EXPECT_STREQ tells the two apart
            // and would fail on null.
            if (name == "ModuleTable3") {
                EXPECT_STREQ(module.ModuleArticles[0].Name, "");
                EXPECT_STREQ(module.ModuleArticles[0].ExName, "");
            }
            noExPicture += isEmpty(module.PackPlnExImg) ? 1 : 0;
            const QString picture = QString::fromUtf8(module.ImgJpg);
            EXPECT_TRUE(picture.startsWith("qel_img/modules/") && picture.endsWith(".jpg"));
            // Sections are counted from 0, so number 2 of "qel_img/modules/abc/x.jpg" is "abc".
            // The set must end with one member, which means that all rows of a table share a
            // folder.
            families[name].insert(picture.section('/', 2, 2).toStdString());
            // The pack plan picture must lie below the same family folder as the row's own
            // picture, not just below some modules folder.
            EXPECT_TRUE(
                QString(module.PackPlnImgSolid)
                    .startsWith("qel_img/modules/" + picture.section('/', 2, 2) + "/packplan/"));
        }
        // In tables 0 and 1 exactly one row lacks the Ex pack plan picture; in every other table
        // all rows lack it, hence the table size.
        const int expectedNoEx = name == "ModuleTable0" ? 1
            : name == "ModuleTable1"                    ? 1
                                                        : table->size();
        EXPECT_EQ(noExPicture, expectedNoEx) << name;
        EXPECT_EQ(families[name].size(), 1u) << name << ": one family folder per table";
    }
    EXPECT_EQ(total, 282);
    EXPECT_EQ(exLocal, 22);
    int shared = 0;
    // Counts the pairs of name and EMCType that occur exactly twice. The same name under two
    // EMCTypes gives two keys and is not shared.
    for (const auto& [key, count] : nameAndExecution)
        shared += count == 2 ? 1 : 0;
    EXPECT_EQ(shared, 31) << "module names shared by two rows of one execution";
}

// Checks a few rows of table 0 by their values wherever they stand, and then records of table 1
// that must stand at fixed positions.
TEST(BuiltinCatalogueShape, ModuleTellingRowsAndFixedRecords)
{
    // One expected row. kind is used only in the failure message; the other fields are all
    // compared with a module record.
    struct Telling {
        const char* kind;
        double x, y;
        int places;
        double minValue, maxValue, minWeight, maxWeight;
        int woc, region, parentPart;
    };
    const Telling telling[] = {
        { "smallest cable module", 15, 15, 1, 3.0, 11.0, 0.01, 0.02, 0, 0, 0 },
        { "three-place module", 40, 15, 3, 3.5, 10.5, 0.04, 0.05, 0, 0, 0 },
        { "two-place module", 40, 20, 2, 3.5, 16.5, 0.04, 0.07, 0, 0, 0 },
        { "largest cable module", 120, 120, 1, 67.5, 99.0, 0.62, 1.25, 0, 0, 0 },
        { "its WOC model", 120, 120, 1, 67.5, 99.0, 0.62, 0.94, 1, 0, 0 },
        { "blank strip", 120, 5, 0, 0, 0, 0.06, 0.06, 0, 0, 0 },
        { "blank piece", 5, 5, 0, 0, 0, 0.0025, 0.0025, 0, 0, 24 },
        { "special blank with cut-out", 40, 40, 0, 0, 0, 0.3, 0.3, 0, 1, 0 },
    };
    for (const Telling& row : telling) {
        // Succeeds as soon as one row with EMCType 1 agrees in every field. The numbers are
        // compared with ==, without tolerance, so a slightly changed size or weight in the table
        // counts as not found.
        const bool found = std::any_of(builtIn().ModuleTable0.begin(), builtIn().ModuleTable0.end(),
            [&](const ModuleRecord& m) {
                return m.EMCType == 1 && m.ExternalX == row.x && m.ExternalY == row.y
                    && m.CablesPlacesNum == row.places && m.MinValue == row.minValue
                    && m.MaxValue == row.maxValue && m.MinWeight == row.minWeight
                    && m.MaxWeight == row.maxWeight && m.IsWOC == row.woc
                    && m.ExcludeRegionIndex == row.region && m.ParentModulePart == row.parentPart;
            });
        EXPECT_TRUE(found) << row.kind;
    }
    const auto& table1 = builtIn().ModuleTable1;
    // Positions 7 to 10 hold the detailed types 34 to 37 in order, as 27 + 7 = 34 and 27 + 10 =
    // 37, each without cable places.
    for (int i = 7; i <= 10; ++i) {
        EXPECT_EQ(table1[i].DetailedType, 27 + i) << i;
        EXPECT_EQ(table1[i].CablesPlacesNum, 0) << i;
        EXPECT_EQ(table1[i].EMCType, 1) << i;
    }
    int table1Bg = 0, types28And32 = 0, table0Bg = 0;
    for (const ModuleRecord& module : table1) {
        table1Bg += module.EMCType >= 6 ? 1 : 0;
        // The conditional binds more loosely than ||, so the whole comparison decides between 1
        // and 0.
        types28And32 += module.DetailedType == 28 || module.DetailedType == 32 ? 1 : 0;
    }
    for (const ModuleRecord& module : builtIn().ModuleTable0)
        table0Bg += module.EMCType >= 6 ? 1 : 0;
    EXPECT_EQ(table1Bg, 11);
    EXPECT_EQ(table0Bg, 54);
    EXPECT_EQ(types28And32, 6);
}

// The sleeve kinds are laid out by position: 0 to 3 have at least two materials, 4 to 6 are kits,
// 7 and 8 have neither material nor picture, and 9 to 11 have one material each. Reordering the
// table breaks these rules even if the totals stay the same.
TEST(BuiltinCatalogueShape, SleeveKindsAreBuiltAsStated)
{
    const auto& sleeves = builtIn().SleeveCatalogue;
    ASSERT_EQ(sleeves.size(), kSleeves);
    std::set<std::string> names;
    int withoutPicture = 0, kits = 0, notEx = 0, withoutMaterial = 0;
    for (int i = 0; i < sleeves.size(); ++i) {
        const SleeveRecord& sleeve = sleeves[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(names.insert(sleeve.Name).second);
        const std::vector<int> materials = entries(sleeve.MaterialIds, -1);
        EXPECT_LE(materials.size(), 3u);
        withoutMaterial += materials.empty() ? 1 : 0;
        withoutPicture += isEmpty(sleeve.ImgJpg) ? 1 : 0;
        notEx += sleeve.UseWithEx == 0 ? 1 : 0;
        // A kit name is present exactly when SpecificationType is 1, so neither can be set without
        // the other.
        EXPECT_EQ(sleeve.SpecificationType == 1, !isEmpty(sleeve.SpecificationKitName));
        if (sleeve.SpecificationType == 1) {
            ++kits;
            EXPECT_EQ(std::string(sleeve.SpecificationKitName).size(), 1u);
            EXPECT_TRUE(QString(sleeve.ImgJpg).startsWith("qel_img/kit_solutions/"));
            // With the total of three kits below, this range means that positions 4, 5 and 6 are
            // all kits.
            EXPECT_GE(i, 4);
            EXPECT_LE(i, 6);
        }
        // The first two sleeves take their pictures from the plain sleeve folder, positions 2 and
        // 3 from the folder of sleeves with a flange.
        if (i <= 3) {
            EXPECT_GE(materials.size(), 2u);
            EXPECT_TRUE(QString(sleeve.ImgJpg)
                            .startsWith(i < 2 ? "qel_img/round_frames_seals/sleeve/"
                                              : "qel_img/round_frames_seals/sleeve_with_flange/"));
        }
        // The totals of two without a picture and two without a material are thereby used up, so
        // every other sleeve has both.
        if (i == 7 || i == 8) {
            EXPECT_TRUE(materials.empty() && isEmpty(sleeve.ImgJpg)
                && isEmpty(sleeve.SpecificationKitName));
        }
        if (i >= 9) {
            EXPECT_EQ(materials.size(), 1u);
        }
    }
    EXPECT_EQ(withoutPicture, 2);
    EXPECT_EQ(withoutMaterial, 2);
    EXPECT_EQ(kits, 3);
    EXPECT_EQ(notEx, 3);
}

// Sorts the 81 filled records by whether they name a class, a sleeve or both, and collects what
// they name to show that all 45 classes and 12 sleeves occur. The last two records are unused
// slots.
TEST(BuiltinCatalogueShape, InstallationsCoverEveryClassAndSleeve)
{
    const auto& installs = builtIn().InstallDrawingCatalogue;
    ASSERT_EQ(installs.size(), 83);
    int classOnly = 0, sleeveOnly = 0, both = 0, horizontal = 0;
    std::set<int> classes, sleeves;
    std::set<std::tuple<int, int, int>> triples;
    std::set<std::string> pictures, drawings;
    const std::map<int, QStringList> codes = { { 1, { "W" } }, { 2, { "C" } }, { 3, { "B" } },
        { 4, { "G" } }, { 5, { "S" } }, { 7, { "S" } }, { 8, { "T" } }, { 9, { "B", "BO", "S" } } };
    for (int i = 0; i < 81; ++i) {
        const InstallDrawingRecord& install = installs[i];
        SCOPED_TRACE(i);
        const bool hasClass = install.ClassIndex != kClasses;
        const bool hasSleeve = install.SleeveIndex != kSleeves;
        classOnly += hasClass && !hasSleeve ? 1 : 0;
        both += hasClass && hasSleeve ? 1 : 0;
        sleeveOnly += !hasClass && hasSleeve ? 1 : 0;
        // A record without a class must name sleeve 7 or 8. This also rules out a record with
        // neither class nor sleeve, which none of the three counters would register; 53 + 2 + 26
        // makes the full 81.
        if (!hasClass) {
            EXPECT_TRUE(install.SleeveIndex == 7 || install.SleeveIndex == 8);
        }
        if (hasClass)
            classes.insert(install.ClassIndex);
        if (hasSleeve)
            sleeves.insert(install.SleeveIndex);
        // Class, sleeve and installation type together identify a record, and emplace reports
        // false for a second one with the same three.
        EXPECT_TRUE(
            triples.emplace(install.ClassIndex, install.SleeveIndex, install.InstallationType)
                .second);
        pictures.insert(install.JpegPath);
        drawings.insert(install.DrawingPath);
        horizontal += install.IsHorizontal;
        const QString picture = QString::fromUtf8(install.JpegPath);
        const QString drawing = QString::fromUtf8(install.DrawingPath);
        EXPECT_TRUE(picture.startsWith("vs_jpg/vs_") && picture.endsWith(".jpg"));
        EXPECT_EQ(picture, picture.toLower());
        EXPECT_TRUE(drawing.startsWith("ins_constructor_draw/VS_") && drawing.endsWith(".dxf"));
        // Takes the text after the last underscore and drops the four characters of ".dxf":
        // "VS_1_BO.dxf" gives "BO".
        const QString drawingCode = drawing.section('_', -1).chopped(4);
        // Fatal, because at() throws for a type that is not in the map. Type 6, for example, has
        // no drawing code and fails here.
        ASSERT_TRUE(codes.count(install.InstallationType)) << install.InstallationType;
        EXPECT_TRUE(codes.at(install.InstallationType).contains(drawingCode))
            << drawing.toStdString();
    }
    // Unused slots hold 0 and not the "no class" and "no sleeve" values 45 and 12. By its indexes
    // alone such a slot would read as class 0 with sleeve 0, so the null paths and installation
    // type 0 are what set it apart.
    for (int i = 81; i < 83; ++i) {
        const InstallDrawingRecord& slot = installs[i];
        EXPECT_TRUE(slot.ClassIndex == 0 && slot.SleeveIndex == 0 && slot.InstallationType == 0
            && slot.JpegPath == nullptr && slot.DrawingPath == nullptr && slot.IsHorizontal == 0);
    }
    EXPECT_EQ(classOnly, 53);
    EXPECT_EQ(sleeveOnly, 2);
    EXPECT_EQ(both, 26);
    EXPECT_EQ(classes.size(), 45u);
    EXPECT_EQ(sleeves.size(), 12u);
    // Lower than the 81 records because several of them share a picture; the same goes for the 62
    // drawings.
    EXPECT_EQ(pictures.size(), 54u);
    EXPECT_EQ(drawings.size(), 62u);
    EXPECT_EQ(horizontal, 1);
}

// Each record pairs a main class with a secondary one, where -1 means that the main class stands
// alone. The table begins and ends with the pair (0, 0).
TEST(BuiltinCatalogueShape, ClassCombinationsPairMainClassesAsStated)
{
    const auto& combinations = builtIn().ClassCombinationCatalogue;
    const auto& classes = builtIn().ClassCatalogue;
    ASSERT_EQ(combinations.size(), 93);
    EXPECT_EQ(combinations[0].MainClassIndex, 0);
    EXPECT_EQ(combinations[0].SecondaryClassIndex, 0);
    EXPECT_EQ(combinations[92].MainClassIndex, 0);
    EXPECT_EQ(combinations[92].SecondaryClassIndex, 0);
    std::set<int> mains, secondaryOnly;
    std::map<std::pair<int, int>, int> pairs;
    int alone = 0, self = 0;
    for (const ClassCombinationRecord& combination : combinations)
        mains.insert(combination.MainClassIndex);
    for (const ClassCombinationRecord& combination : combinations) {
        ++pairs[{ combination.MainClassIndex, combination.SecondaryClassIndex }];
        // Puts each record in one of three groups. With 41 alone and 30 paired with themselves, 22
        // of the 93 records have a different secondary class, and these draw on just two classes.
        if (combination.SecondaryClassIndex == -1)
            ++alone;
        else if (combination.SecondaryClassIndex == combination.MainClassIndex)
            ++self;
        else
            secondaryOnly.insert(combination.SecondaryClassIndex);
    }
    EXPECT_EQ(alone, 41);
    EXPECT_EQ(self, 30);
    EXPECT_EQ(secondaryOnly.size(), 2u);
    // The two classes that appear as a partner of another class are never main classes, and they
    // have neither picture nor title.
    for (const int cls : secondaryOnly) {
        EXPECT_FALSE(mains.count(cls)) << cls;
        EXPECT_TRUE(isEmpty(classes[cls].ImgJpg));
        EXPECT_EQ(classes[cls].TitleTextId, -1);
    }
    int twice = 0;
    // The records at 0 and 92 give (0, 0) its two occurrences. The message names that pair, but
    // the check itself only fixes the number of pairs that occur exactly twice.
    for (const auto& [pair, count] : pairs)
        twice += count == 2 ? 1 : 0;
    EXPECT_EQ(twice, 2) << "(0, 0) and one further pair occur twice";
    // The no-secondary class is main class only alone.
    for (const auto& [pair, count] : pairs) {
        // Class 4 may appear as main class only with -1, so it is not even paired with itself.
        if (pair.first == 4) {
            EXPECT_EQ(pair.second, -1);
        }
    }
}

// Checks three small tables in turn: the compression units by totals and by rules for each record,
// the cover plates by their article and picture, and the strips against a fixed row for each
// position.
TEST(BuiltinCatalogueShape, CompressionUnitsCoverPlatesAndStripsAreAsStated)
{
    const auto& units = builtIn().ComprUnitCatalogue;
    ASSERT_EQ(units.size(), 8);
    Tally<int> entryCounts;
    int retired = 0, withEs = 0, withEsEx = 0, emcEmpty = 0, emcSame = 0, emcOwn = 0;
    std::set<std::pair<double, double>> sizes;
    std::set<std::string> names;
    for (const ComprUnitRecord& unit : units) {
        SCOPED_TRACE(unit.Name);
        EXPECT_TRUE(names.insert(unit.Name).second);
        sizes.emplace(unit.ExternalX, unit.ExternalY);
        // The second article entry counts as used when either of its name pointers is set; a unit
        // therefore has one or two entries.
        const int count
            = unit.ComprUnitArticles[1].Name || unit.ComprUnitArticles[1].ExName ? 2 : 1;
        ++entryCounts[count];
        // With two entries the materials are 2 followed by 3 or by 2 again. A single entry carries
        // -1, since there is nothing to choose between.
        if (count == 2) {
            const int first = unit.ComprUnitArticles[0].MaterialId;
            const int second = unit.ComprUnitArticles[1].MaterialId;
            EXPECT_TRUE((first == 2 && (second == 3 || second == 2)));
        } else {
            EXPECT_EQ(unit.ComprUnitArticles[0].MaterialId, -1);
        }
        // An inactive unit stays in the table but has weight 0 and empty texts in its first
        // article. They must be empty and not null, as EXPECT_STREQ would fail on null.
        if (!unit.IsActive) {
            ++retired;
            EXPECT_EQ(unit.Weight, 0);
            EXPECT_STREQ(unit.ComprUnitArticles[0].Name, "");
            EXPECT_STREQ(unit.ComprUnitArticles[0].ExName, "");
        } else {
            EXPECT_GT(unit.Weight, 0);
        }
        bool es = false, esEx = false;
        for (const ComprUnitArticle& article : unit.ComprUnitArticles) {
            // It is enough that one of the unit's article entries has the text, so a unit counts
            // once even if several do.
            es = es || !isEmpty(article.ESArticleEnu);
            esEx = esEx || !isEmpty(article.ESExArticleEnu);
        }
        withEs += es ? 1 : 0;
        withEsEx += esEx ? 1 : 0;
        // The EMC picture is missing, the same as the plain one, or the plain path with "_emc"
        // before the extension. A unit that fits none of these is not counted, but 3 + 1 + 4 = 8
        // shows that every unit fits one.
        if (isEmpty(unit.ImgJpgEMC))
            ++emcEmpty;
        else if (std::string(unit.ImgJpgEMC) == unit.ImgJpg)
            ++emcSame;
        else if (QString(unit.ImgJpgEMC) == QString(unit.ImgJpg).replace(".jpg", "_emc.jpg"))
            ++emcOwn;
    }
    EXPECT_EQ(entryCounts, (Tally<int> { { 1, 4 }, { 2, 4 } }));
    EXPECT_EQ(retired, 2);
    EXPECT_EQ(withEs, 2);
    EXPECT_EQ(withEsEx, 1);
    EXPECT_EQ(emcEmpty, 3);
    EXPECT_EQ(emcSame, 1);
    EXPECT_EQ(emcOwn, 4);
    // Four sizes for eight units, so sizes repeat while names do not.
    EXPECT_EQ(sizes,
        (std::set<std::pair<double, double>> { { 120, 40 }, { 60, 40 }, { 40, 40 }, { 40, 30 } }));

    const auto& plates = builtIn().CoverPlateCatalogue;
    ASSERT_EQ(plates.size(), 4);
    for (const CoverPlateRecord& plate : plates) {
        EXPECT_FALSE(isEmpty(plate.Article)) << plate.Name;
        EXPECT_TRUE(QString(plate.PackPlanImg).startsWith("qel_img/cover_plates/packplan/"));
        EXPECT_TRUE(QString(plate.PackPlanImg).endsWith(".jpg"));
    }

    struct StripFlags {
        int onlyForEqualWall, isNarrow, isActive;
        bool hasNumber;
    };
    // Expected flags by position. Only the strip at position 2 is active; the one at position 3 is
    // inactive and still has an article number, so the two properties cannot be derived from each
    // other.
    const StripFlags strips[]
        = { { 1, 1, 0, false }, { 1, 1, 0, false }, { 1, 1, 1, true }, { 0, 0, 0, true } };
    ASSERT_EQ(builtIn().StripCatalogue.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const StripRecord& strip = builtIn().StripCatalogue[i];
        SCOPED_TRACE(i);
        // Strip names are two whole numbers joined by x, such as "60x10", with nothing before or
        // after.
        EXPECT_TRUE(QRegularExpression(R"(^\d+x\d+$)").match(strip.Name).hasMatch()) << strip.Name;
        EXPECT_EQ(strip.OnlyForEqualWall, strips[i].onlyForEqualWall);
        EXPECT_EQ(strip.IsNarrow, strips[i].isNarrow);
        EXPECT_EQ(strip.IsActive, strips[i].isActive);
        ASSERT_NE(strip.ArticleName, nullptr) << "every strip has an article, some an empty one";
        EXPECT_EQ(!isEmpty(strip.ArticleName), strips[i].hasNumber);
    }
}

// The order of the records is part of what is checked: the list is cut at positions 30, 67 and 77
// into four blocks, each with its own rule for the frames in it.
TEST(BuiltinCatalogueShape, StandardConfigurationsComeInTheirBlocks)
{
    const auto& configs = builtIn().StandardConfigCatalogue;
    ASSERT_EQ(configs.size(), 122);
    // Frames of the records in table order, run by run.
    std::vector<int> expectedFrames = { 84, 84, 84, 74, 74, 74, 76, 76, 76, 77, 77, 77, 77, 81, 81,
        81, 82, 82, 82, 85, 85, 85 };
    for (int i = 0; i < 8; ++i)
        expectedFrames.push_back(149 + i % 2);
    std::vector<int> frames;
    Tally<int> groupsPerRecord, groupsPerType, configsPerFrame;
    std::map<std::string, std::set<int>> designations;
    std::set<std::string> pictures;
    int maxModules = 0, named = 0, unnamed = 0, exNamed = 0, withoutSlash = 0, longestName = 0,
        longestPicture = 0;
    for (const StandardConfigRecord& config : configs) {
        SCOPED_TRACE(config.ConfigName);
        frames.push_back(config.FrameIndex);
        ++configsPerFrame[config.FrameIndex];
        int groups = 0;
        std::set<int> types;
        for (const CableGroup& group : config.CableGroups) {
            // A group with no modules ends the list, so groups behind it are not read.
            if (group.ModulesNum == 0)
                break;
            ++groups;
            ++groupsPerType[group.ModulesType];
            types.insert(group.ModulesType);
            maxModules = std::max(maxModules, static_cast<int>(group.ModulesNum));
        }
        // Besides requiring a common modules type, this fails for a record without any group,
        // whose set would be empty.
        EXPECT_EQ(types.size(), 1u) << "the groups of a record share one modules type";
        ++groupsPerRecord[groups];
        designations[config.ConfigName].insert(config.FrameIndex);
        longestName = std::max(longestName, characters(config.ConfigName));
        const QString picture = QString::fromUtf8(config.ImgJpg);
        pictures.insert(picture.toStdString());
        longestPicture = std::max(longestPicture, static_cast<int>(picture.size()));
        withoutSlash += picture.startsWith('/') ? 0 : 1;
        EXPECT_TRUE(picture.endsWith(".jpg"));
        // The picture lies directly in qel_img or exactly one folder below kit_solutions. The
        // leading slash is optional in the pattern; the total below fixes that exactly one picture
        // goes without it.
        EXPECT_TRUE(
            picture.contains(QRegularExpression("^/?qel_img/(kit_solutions/[^/]+/)?[^/]+$")))
            << config.ImgJpg;
        const ConfigArticleEntry& first = config.ArticleEntries[0];
        // The first entry must have texts, possibly empty, because both are examined below. The
        // second must be null, so each configuration has a single article entry.
        ASSERT_NE(first.Name, nullptr);
        ASSERT_NE(first.ExName, nullptr);
        EXPECT_EQ(config.ArticleEntries[1].Name, nullptr);
        EXPECT_EQ(config.ArticleEntries[1].ExName, nullptr);
        (isEmpty(first.Name) ? unnamed : named)++;
        exNamed += isEmpty(first.ExName) ? 0 : 1;
        EXPECT_GT(config.Weight, 0);
    }
    // One frame was recorded for each configuration, so positions in this list are positions in
    // the table. The blocks hold 30, 37, 10 and 45 records, together 122.
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 30), expectedFrames);
    // is_sorted accepts equal neighbours, so several configurations of one frame may follow one
    // another. The end values are checked separately, as sorting alone would not fix which frames
    // the block covers.
    EXPECT_TRUE(std::is_sorted(frames.begin() + 30, frames.begin() + 67));
    EXPECT_EQ(frames[30], 173);
    EXPECT_EQ(frames[66], 187);
    EXPECT_TRUE(std::is_sorted(frames.begin() + 67, frames.begin() + 77));
    // The third block holds only these three frames, with 3 + 4 + 3 = 10 records between them.
    EXPECT_EQ(
        (std::set<int>(frames.begin() + 67, frames.begin() + 77)), (std::set<int> { 75, 78, 83 }));
    EXPECT_EQ(configsPerFrame[75], 3);
    EXPECT_EQ(configsPerFrame[78], 4);
    EXPECT_EQ(configsPerFrame[83], 3);
    EXPECT_TRUE(std::is_sorted(frames.begin() + 77, frames.end()));
    EXPECT_EQ(frames[77], 247);
    EXPECT_EQ(frames[83], 249);
    EXPECT_EQ(frames[84], 282);
    EXPECT_EQ(frames[121], 295);
    EXPECT_EQ(configsPerFrame.size(), 44u);
    for (const auto& [frame, count] : configsPerFrame) {
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 4);
    }
    // The records carry 65 + 2 * 47 + 3 * 10 = 189 groups, which is also the sum of the counts by
    // modules type below.
    EXPECT_EQ(groupsPerRecord, (Tally<int> { { 1, 65 }, { 2, 47 }, { 3, 10 } }));
    EXPECT_EQ(groupsPerType,
        (Tally<int> { { 0, 6 }, { 1, 133 }, { 2, 5 }, { 3, 23 }, { 7, 10 }, { 9, 12 } }));
    EXPECT_EQ(maxModules, 32);
    int repeated = 0;
    for (const auto& [name, onFrames] : designations) {
        // The same designation on one frame twice leaves one entry in the set and does not count;
        // only use on different frames does.
        if (onFrames.size() > 1) {
            ++repeated;
            EXPECT_LE(onFrames.size(), 3u);
        }
    }
    EXPECT_EQ(repeated, 10);
    EXPECT_EQ(longestName, 16);
    EXPECT_EQ(named, 112);
    EXPECT_EQ(unnamed, 10);
    EXPECT_EQ(exNamed, 10);
    EXPECT_EQ(pictures.size(), 97u);
    EXPECT_EQ(longestPicture, 51);
    EXPECT_EQ(withoutSlash, 1);
}

// Covers the two link tables that refer to classes and sleeves by position. In both, 12 marks a
// link without a sleeve; a strip link must always name a class, while a wall type link may carry
// 45 for none.
TEST(BuiltinCatalogueShape, StripAndWallTypeLinksHaveTheirSpread)
{
    const auto strips = builtIn().InstallStripCatalogue;
    ASSERT_EQ(strips.size(), 29u);
    Tally<int> perStrip, stripTypes;
    int stripsWithSleeve = 0;
    for (const InstallStripRecord& link : strips) {
        ++perStrip[link.StripIndex];
        ++stripTypes[link.InstallationType];
        stripsWithSleeve += link.SleeveIndex != kSleeves ? 1 : 0;
        EXPECT_NE(link.ClassIndex, kClasses);
    }
    EXPECT_EQ(perStrip, (Tally<int> { { 0, 4 }, { 1, 5 }, { 2, 15 }, { 3, 5 } }));
    // Two distinct values, with 3 and 9 both present, leave no room for a third installation type.
    EXPECT_EQ(stripTypes.size(), 2u);
    EXPECT_TRUE(stripTypes.count(3) && stripTypes.count(9));
    EXPECT_EQ(stripsWithSleeve, 3);

    const auto& walls = builtIn().WallTypeLinkCatalogue;
    ASSERT_EQ(walls.size(), 222);
    Tally<int> wallTypes, installTypes;
    int noSleeve = 0, noClass = 0;
    std::set<std::tuple<int, int, int, int>> links;
    for (int i = 0; i < walls.size(); ++i) {
        const WallTypeLinkRecord& link = walls[i];
        // Unused rows are zero throughout. Class 0 and sleeve 0 are real positions, so all four
        // fields have to be looked at together before a row counts as empty.
        const bool empty = link.ClassIndex == 0 && link.SleeveIndex == 0 && link.WallTypeId == 0
            && link.InstallationTypeId == 0;
        // Compares in both directions: rows 0 to 127 must be filled without a gap, and rows 128 to
        // 221 must be empty.
        EXPECT_EQ(empty, i >= 128) << i;
        if (empty)
            continue;
        ++wallTypes[link.WallTypeId];
        ++installTypes[link.InstallationTypeId];
        noSleeve += link.SleeveIndex == kSleeves ? 1 : 0;
        noClass += link.ClassIndex == kClasses ? 1 : 0;
        // The same four values may not occur twice. Empty rows never get here, as they would all
        // be duplicates of one another.
        EXPECT_TRUE(links
                        .emplace(link.ClassIndex, link.SleeveIndex, link.WallTypeId,
                            link.InstallationTypeId)
                        .second);
    }
    EXPECT_EQ(noSleeve, 82);
    EXPECT_EQ(noClass, 6);
    // The five counts add up to the 128 filled rows, and so do the counts by installation type
    // below.
    EXPECT_EQ(wallTypes, (Tally<int> { { 1, 33 }, { 2, 34 }, { 3, 21 }, { 4, 19 }, { 5, 21 } }));
    EXPECT_EQ(installTypes,
        (Tally<int> { { 1, 14 }, { 2, 15 }, { 3, 45 }, { 5, 11 }, { 8, 3 }, { 9, 40 } }));
}

// Fixes where frames stand in the table, which drafts they begin with and which of them have
// special values. Frames are referred to by position, so new ones cannot be put between existing
// ones without breaking this.
TEST(BuiltinCatalogueShape, FramesSitAtTheirFixedPositions)
{
    const auto& frames = builtIn().FrameCatalogue;
    const auto& drafts = builtIn().DraftCatalogue;
    // Frame positions that the upgrade steps name, with the class they belong to.
    const std::tuple<int, int, int> blocks[] = { { 68, 70, 12 }, { 151, 154, 27 }, { 155, 164, 28 },
        { 165, 172, 29 }, { 173, 174, 30 }, { 175, 180, 31 }, { 181, 186, 32 }, { 187, 187, 33 },
        { 188, 192, 34 }, { 193, 208, 35 }, { 209, 209, 12 }, { 210, 213, 27 }, { 214, 221, 36 },
        { 222, 225, 37 }, { 226, 238, 38 }, { 239, 246, 39 }, { 247, 249, 40 }, { 250, 253, 41 },
        { 254, 259, 42 }, { 260, 269, 43 }, { 270, 273, 44 }, { 274, 277, 36 }, { 278, 281, 37 },
        { 282, 283, 16 }, { 284, 295, 31 }, { 296, 318, 27 } };
    for (const auto& [first, last, cls] : blocks) {
        for (int f = first; f <= last; ++f)
            EXPECT_EQ(frames[f].ClassIndex, cls) << "frame " << f;
    }
    std::set<int> secondRanges;
    for (int f = 0; f < frames.size(); ++f) {
        if (frames[f].SecondFirstDraftIndex != -1)
            secondRanges.insert(f);
    }
    // These are the seven frames with a second range counted in the test of the frames' draft
    // numbers, here by position.
    EXPECT_EQ(secondRanges, (std::set<int> { 68, 69, 70, 151, 152, 153, 154 }));
    // The frames up to 150 came before draft 1087; only class 3 got drafts of its own later.
    for (int f = 0; f < frames.size(); ++f) {
        // The equality works both ways: an early frame outside class 3 may not begin at draft 1087
        // or later, and a frame from 151 on may not begin before it. The drafts of class 3 are
        // those from 1309 to 1428.
        const bool late = frames[f].FirstDraftIndex >= 1087;
        EXPECT_EQ(late, f >= 151 || frames[f].ClassIndex == 3) << "frame " << f;
    }

    std::vector<std::string> class0Types, class1Types;
    for (const FrameRecord& frame : frames) {
        if (frame.ClassIndex == 0)
            class0Types.push_back(frame.FrameType);
        if (frame.ClassIndex == 1) {
            class1Types.push_back(frame.FrameType);
            // EndDraftIndex lies one past the last draft, so a difference of 1 means a single
            // draft. A frame of type "2" must then hold the draft named "2x1", within the run 1012
            // to 1015 of class 1.
            ASSERT_EQ(frame.EndDraftIndex - frame.FirstDraftIndex, 1);
            EXPECT_EQ(std::string(drafts[frame.FirstDraftIndex].DraftInfoName),
                std::string(frame.FrameType) + "x1");
            EXPECT_GE(frame.FirstDraftIndex, 1012);
            EXPECT_LE(frame.FirstDraftIndex, 1015);
        }
    }
    // The types of class 0 are sorted first, so their order in the table is left open. Those of
    // class 1 are compared as they stand and must come in the order 2, 4, 6, 8.
    std::sort(class0Types.begin(), class0Types.end());
    EXPECT_EQ(class0Types, (std::vector<std::string> { "1", "2", "3", "4", "5", "6", "7", "8" }));
    EXPECT_EQ(class1Types, (std::vector<std::string> { "2", "4", "6", "8" }));

    Tally<int> specialTypes;
    for (const FrameRecord& frame : frames) {
        // The two special fields go together: a detailed type of 0 requires position -1, and any
        // other type requires position 15.
        EXPECT_EQ(frame.SpecialDetailedType == 0, frame.SpecialPos == -1) << frame.FrameType;
        if (frame.SpecialDetailedType != 0) {
            ++specialTypes[frame.SpecialDetailedType];
            EXPECT_EQ(frame.SpecialPos, 15);
        }
    }
    // Fixes the total of ten special frames and the three types allowed, but not how many frames
    // each type has.
    int specials = 0;
    for (const auto& [type, count] : specialTypes) {
        EXPECT_TRUE(type == 21 || type == 24 || type == 26) << type;
        specials += count;
    }
    EXPECT_EQ(specials, 10);
}

TEST(BuiltinCatalogueShape, FramesLeaveOutTheMaterialsTheirCorrectionsRemoved)
{
    const auto& frames = builtIn().FrameCatalogue;
    const auto& drafts = builtIn().DraftCatalogue;
    // Collects every material of the drafts in the frames first to last, both included, from the
    // article variants as well as the weights, so a material left behind in only one of the two is
    // still found. It reads just the first draft range, which is complete here: none of the frames
    // asked for below has a second one.
    const auto materialsOfDrafts = [&](int first, int last) {
        std::set<int> materials;
        for (int f = first; f <= last; ++f) {
            for (int p = frames[f].FirstDraftIndex; p < frames[f].EndDraftIndex; ++p) {
                for (const MaterialVariant& variant : drafts[p].Variants)
                    materials.insert(variant.MaterialId);
                // Stops at the first unused weight slot or after nine, the same rule as in
                // weightCount.
                for (int w = 0; w < 9 && drafts[p].WeightEntries[w].MaterialId > 0; ++w)
                    materials.insert(drafts[p].WeightEntries[w].MaterialId);
            }
        }
        return materials;
    };
    EXPECT_FALSE(materialsOfDrafts(0, 31).count(2));
    EXPECT_FALSE(materialsOfDrafts(54, 57).count(2));
    EXPECT_FALSE(materialsOfDrafts(42, 49).count(4));
    // Stricter than the checks before it: the six frames of class 32 must offer material 5 and
    // nothing else.
    EXPECT_EQ(materialsOfDrafts(181, 186), (std::set<int> { 5 }));
}

// Shows which classes a search by the beginning of the name would reach, using the names in the
// table as prefixes. Renaming a class can therefore widen or narrow what such a prefix matches.
TEST(BuiltinCatalogueShape, ClassNamesMatchOnlyTheClassesTheirPatternsName)
{
    const auto& classes = builtIn().ClassCatalogue;
    const auto matching = [&](const std::string& prefix) {
        std::set<int> result;
        for (int i = 0; i < classes.size(); ++i) {
            // rfind with start position 0 can only match at the very beginning, so this tests for
            // a prefix and does not search the rest of the name.
            if (std::string(classes[i].Name).rfind(prefix, 0) == 0)
                result.insert(i);
        }
        return result;
    };
    const std::string name37 = classes[37].Name;
    // Drops the last word: "AB CD EF" becomes "AB CD". A name without a blank would stay whole,
    // because rfind then returns npos, and the EXPECT_NE below would report it.
    const std::string cut37 = name37.substr(0, name37.rfind(' '));
    // Keeps the first two words by cutting at the second blank, which is searched for from just
    // behind the first.
    const std::string twoWords37 = name37.substr(0, name37.find(' ', name37.find(' ') + 1));
    EXPECT_NE(cut37, name37);
    // The name of class 36 is itself the beginning of the names of 12 and 37, so as a prefix it
    // reaches all three. The shortened forms of 37 are still long enough to single that class out.
    EXPECT_EQ(matching(classes[36].Name), (std::set<int> { 12, 36, 37 }));
    EXPECT_EQ(matching(cut37), (std::set<int> { 37 }));
    EXPECT_EQ(matching(twoWords37), (std::set<int> { 37 }));
    // For these classes the full name is a prefix of no other class name, so it selects just the
    // one.
    for (const int cls : { 44, 10, 12, 4, 5, 3, 1 })
        EXPECT_EQ(matching(classes[cls].Name), (std::set<int> { cls })) << cls;
    // The frame classes of one family share a two-letter short prefix followed by a blank.
    const std::string family = std::string(classes[36].Name).substr(0, 2);
    // The third character must be a blank, so the two letters form a word of their own and are not
    // just the start of a longer one.
    for (const int cls : { 12, 37 })
        EXPECT_EQ(std::string(classes[cls].Name).substr(0, 3), family + " ") << cls;
}
