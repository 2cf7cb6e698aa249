/*
 * Checks the catalogue generator from two sides. The first tests read tables that the build
 * generated from the fixture data and compare padding, none values, grouping and empty slots with
 * literal expectations, addressing records by position from 0. The later tests start the generator
 * itself: runOnEditedCopy() copies the data folders to a temporary folder, makes at most one edit,
 * runs the program and returns its exit code and output as a GeneratorRun. Unedited data has to
 * end with 0; the BrokenFile cases, fed through CatalogueGeneratorRejects, have to end with 1 and
 * a message that names file and line.
 */
#include "catalogue/FixtureCatalogue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The form the generator gives the tables, seen through the fixture catalogue that the build
// generated from tests/catalogue/data.

TEST(CatalogueGenerator, PadsFixedListsWithTheirEndMarkers)
{
    const BuiltinCatalogue catalogue = fixtureCatalogue();
    // The leading 2 is not a sleeve but the none position of the two-row sleeve table (positions 0
    // and 1), so "no sleeve" is a list entry of its own. The -1 values after it are the end
    // marker, repeated up to the capacity of 12.
    const std::array<std::int32_t, 12> noSleeveOnly
        = { 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    EXPECT_EQ(catalogue.ClassCatalogue[0].SleevePositions, noSleeveOnly);
    // Here entry 1 is a real position, sleeve 1, and the list ends at entry 2. A reader has to
    // stop at -1 and must not take the none position for the end.
    EXPECT_EQ(catalogue.ClassCatalogue[2].SleevePositions[1], 1);
    EXPECT_EQ(catalogue.ClassCatalogue[2].SleevePositions[2], -1);

    // Part lists are padded differently from sleeve lists: a single -1 closes the list and the
    // slots behind it stay 0. The empty list of draft 0 shows both, with -1 in slot 0 and 0 in
    // slot 1, so a reader that runs past the -1 would meet a part id of 0.
    const auto& parts = catalogue.DraftCatalogue[1].PartEntries;
    EXPECT_EQ(parts[2].PartId, 3);
    EXPECT_EQ(parts[2].Amount, 1);
    EXPECT_EQ(parts[3].PartId, -1) << "three entries, then the end marker";
    EXPECT_EQ(catalogue.DraftCatalogue[0].PartEntries[0].PartId, -1);
    EXPECT_EQ(catalogue.DraftCatalogue[0].PartEntries[1].PartId, 0);

    // Weight lists have no -1 marker; a MaterialId of 0 ends them, here after two entries. The
    // weight itself cannot serve as the end, because 0.0 is a legal weight, as draft 3 shows.
    const auto& weights = catalogue.DraftCatalogue[0].WeightEntries;
    EXPECT_EQ(weights[1].MaterialId, 2);
    // The comparison is exact on purpose: the generated number and this literal have to give the
    // same double. Storing the weight as a float would already break it, since 2.6 has no exact
    // binary form.
    EXPECT_EQ(weights[1].Weight, 2.6);
    EXPECT_EQ(weights[2].MaterialId, 0);
    EXPECT_EQ(catalogue.DraftCatalogue[3].WeightEntries[0].Weight, 0.0) << "a weight of 0 is kept";

    // Two material lists of the same capacity with different padding: the sleeve's list is one -1
    // followed by zeros, while the frame's list repeats -1 to its end after materials 1 and 2.
    // Comparing the whole array pins down the padding as well as the values.
    const std::array<std::int32_t, 9> noMaterial = { -1, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(catalogue.SleeveCatalogue[1].MaterialIds, noMaterial);
    const std::array<std::int32_t, 9> frameMaterials = { 1, 2, -1, -1, -1, -1, -1, -1, -1 };
    EXPECT_EQ(catalogue.FrameCatalogue[0].MaterialIds, frameMaterials);
}

TEST(CatalogueGenerator, WritesNoneAsTheValueEachColumnUsesForIt)
{
    const BuiltinCatalogue catalogue = fixtureCatalogue();
    // The none position lies one past the last record, so it moves when a row is added to the
    // fixture tables. The literals 3 and 2 pin the present sizes, and the comparisons below use
    // the variables.
    const int noClass = catalogue.ClassCatalogue.nonePosition();
    const int noSleeve = catalogue.SleeveCatalogue.nonePosition();
    EXPECT_EQ(noClass, 3);
    EXPECT_EQ(noSleeve, 2);

    // Draft 0 is a frame draft, which has a class and no sleeve; draft 4 below is a sleeve draft,
    // with the roles reversed. The generator refuses a draft that names both. Their BaseDraftIndex
    // values differ too, 0 and 2, so neither can stand for the other.
    EXPECT_EQ(catalogue.DraftCatalogue[0].SleeveIndex, noSleeve);
    EXPECT_EQ(catalogue.DraftCatalogue[0].BaseDraftIndex, 0);
    EXPECT_EQ(catalogue.DraftCatalogue[4].ClassIndex, noClass);
    EXPECT_EQ(catalogue.DraftCatalogue[4].BaseDraftIndex, 2);
    EXPECT_EQ(catalogue.InstallDrawingCatalogue[0].SleeveIndex, noSleeve);
    EXPECT_EQ(catalogue.InstallDrawingCatalogue[1].ClassIndex, noClass);
    EXPECT_EQ(catalogue.WallTypeLinkCatalogue[1].ClassIndex, noClass);
    // These optional references use -1 instead of the none position. Comparing
    // SecondarySleeveIndex with nonePosition() would therefore miss a combination without a
    // secondary sleeve, although SleeveIndex in the drafts needs just that comparison.
    EXPECT_EQ(catalogue.SleeveCombinationCatalogue[1].SecondarySleeveIndex, -1);
    EXPECT_EQ(catalogue.ClassCombinationCatalogue[0].SecondaryClassIndex, -1);
    EXPECT_EQ(catalogue.ClassCatalogue[2].TitleTextId, -1);

    // One record mixes three conventions: the cover plate uses the none position of its table, the
    // compression unit, second draft range and special position use -1, and the special detailed
    // type uses 0.
    const FrameRecord& frame = catalogue.FrameCatalogue[1];
    EXPECT_EQ(frame.CoverPlateIndex, catalogue.CoverPlateCatalogue.nonePosition());
    EXPECT_EQ(frame.ComprUnitIndex, -1);
    EXPECT_EQ(frame.SecondFirstDraftIndex, -1);
    EXPECT_EQ(frame.SpecialPos, -1);
    EXPECT_EQ(frame.SpecialDetailedType, 0);
}

// The data file holds one line per article item; the generator gathers the lines of a draft into
// Variants, one per material, each with its Items in a list. Lines of one draft and material have
// to be consecutive, which the case "the items of one material apart" checks.
TEST(CatalogueGenerator, GroupsArticleItemsIntoOneListPerDraftAndMaterial)
{
    const BuiltinCatalogue catalogue = fixtureCatalogue();
    const auto& variants = catalogue.DraftCatalogue[0].Variants;
    // ASSERT rather than EXPECT, because the lines below index both variants; with fewer of them
    // the test would read beyond the list instead of reporting a failure.
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].MaterialId, 1);
    ASSERT_EQ(variants[0].Items.size(), 2u);
    EXPECT_EQ(variants[1].MaterialId, 2);
    EXPECT_STREQ(variants[1].Items[0].Name, "FXR-1X1-G");

    const ArticleItem& plain = variants[0].Items[0];
    // The generated texts are UTF-8 char strings, so Cyrillic ones are decoded to QString before
    // the comparison.
    EXPECT_EQ(QString::fromUtf8(plain.NameLocal), QStringLiteral("Рама FX-R 1x1"));
    // Frame 0 is a real frame, as the next item shows, so an item that is tied to no frame has to
    // carry -1. Its FrameType is then a null pointer, not an empty text.
    EXPECT_EQ(plain.FrameNumber, -1);
    EXPECT_EQ(plain.FrameType, nullptr);
    // An item tied to a frame stores both the frame's position and its FrameType text. The two
    // have to agree: the generator rejects 'FX-R 2' beside frame 0, whose FrameType is 'FX-R 1'.
    const ArticleItem& ofFrame = variants[0].Items[1];
    EXPECT_STREQ(ofFrame.ArticleLocal, "L-77");
    EXPECT_STREQ(ofFrame.ExName, "");
    EXPECT_EQ(ofFrame.FrameNumber, 0);
    EXPECT_STREQ(ofFrame.FrameType, "FX-R 1");
    EXPECT_EQ(ofFrame.SecondMaterialId, 2);
    EXPECT_EQ(ofFrame.InstallationTypeid, 3);

    // An item may have an Ex article alone. Its ordinary name is then "", so an empty Name does
    // not prove that the item has no article; ExName has to be looked at as well.
    const ArticleItem& exOnly = catalogue.DraftCatalogue[1].Variants[0].Items[0];
    EXPECT_STREQ(exOnly.Name, "");
    EXPECT_STREQ(exOnly.ExName, "FXR-2X1-P-EX");
    EXPECT_EQ(exOnly.PartId, 1);
    // No articles at all and a material without article are different results. Draft 2 has no
    // variant, while draft 3 keeps a variant for material 5 with one blank item, so the material
    // stays visible. A blank item has to be the only item of its material.
    EXPECT_TRUE(catalogue.DraftCatalogue[2].Variants.empty());
    EXPECT_EQ(catalogue.DraftCatalogue[3].Variants[0].MaterialId, 5);
    EXPECT_STREQ(catalogue.DraftCatalogue[3].Variants[0].Items[0].Name, "");
    EXPECT_EQ(catalogue.DraftCatalogue[4].Variants[0].Items[0].ClassIndexOverride, 1);
}

// A null pointer and "" mean different things in the generated tables, and the assertions keep
// them apart: EXPECT_STREQ with "" fails on a null pointer, and EXPECT_EQ with nullptr fails on an
// empty text.
TEST(CatalogueGenerator, KeepsAbsentTextsApartFromEmptyOnesInGroupsAndSlots)
{
    const BuiltinCatalogue catalogue = fixtureCatalogue();
    const auto& moduleArticles = catalogue.ModuleTable0[0].ModuleArticles;
    EXPECT_EQ(QString::fromUtf8(moduleArticles[0].ExNameLocal), QStringLiteral("Модуль FM 20 Ex"));
    // Starts at 1 because slot 0 is the one in use. The remaining slots of the fixed array must
    // hold null pointers, which is how a reader can tell an unused slot from an entry whose name
    // is empty.
    for (std::size_t entry = 1; entry < moduleArticles.size(); ++entry) {
        EXPECT_EQ(moduleArticles[entry].Name, nullptr);
        EXPECT_EQ(moduleArticles[entry].ExName, nullptr);
    }
    EXPECT_STREQ(catalogue.ModuleTable0[2].ModuleArticles[0].Name, "");
    // Record 2 is a piece of another module and names the part it takes. Its parent has to stand
    // earlier in the same table, so a reader going from front to back has met the parent first.
    EXPECT_EQ(catalogue.ModuleTable0[2].ParentModulePart, 24);

    // Within a used entry a single text may still be null: the entry for material 2 has an ES
    // article but no ES Ex article. MaterialId, not one chosen text, shows that the entry is in
    // use.
    const auto& unitArticles = catalogue.ComprUnitCatalogue[0].ComprUnitArticles;
    EXPECT_EQ(unitArticles[0].MaterialId, 2);
    EXPECT_STREQ(unitArticles[0].ESArticleEnu, "CU120-G-ES");
    EXPECT_EQ(unitArticles[0].ESExArticleEnu, nullptr);
    EXPECT_EQ(unitArticles[1].MaterialId, 3);
    // Entry 0 is present but blank, with the text "" and material -1; entry 1 is an unused slot,
    // with a null text and material 0. Testing the material for "greater than 0" would treat both
    // alike and lose the difference.
    const auto& retired = catalogue.ComprUnitCatalogue[1].ComprUnitArticles;
    EXPECT_STREQ(retired[0].Name, "");
    EXPECT_EQ(retired[0].MaterialId, -1);
    EXPECT_EQ(retired[1].Name, nullptr);
    EXPECT_EQ(retired[1].MaterialId, 0);

    // A group with ModulesNum 0 ends the list, here at index 2. ModuleIndex cannot mark the end,
    // since 0 is a valid position. The generator's messages count groups from 1, so CableGroups[1]
    // is called Group2 there.
    const StandardConfigRecord& config = catalogue.StandardConfigCatalogue[0];
    EXPECT_EQ(config.CableGroups[1].ModulesNum, 2);
    EXPECT_EQ(config.CableGroups[1].ModuleIndex, 3);
    EXPECT_EQ(config.CableGroups[2].ModulesNum, 0);
    EXPECT_STREQ(config.ArticleEntries[0].ExName, "");
    EXPECT_EQ(config.ArticleEntries[1].Name, nullptr);

    // For strips both forms occur in the same column: strip 0 has an empty article name, strip 1
    // has none.
    EXPECT_STREQ(catalogue.StripCatalogue[0].ArticleName, "");
    EXPECT_EQ(catalogue.StripCatalogue[1].ArticleName, nullptr);
    EXPECT_STREQ(catalogue.CoverPlateCatalogue[0].Article, "CP60-1");

    // An empty slot is a record of zeros and null pointers that fills up a table. Such slots may
    // stand only at the end: the generator rejects a row in use after one, so a reader can stop at
    // the first.
    const InstallDrawingRecord& emptySlot = catalogue.InstallDrawingCatalogue[2];
    EXPECT_EQ(emptySlot.InstallationType, 0);
    EXPECT_EQ(emptySlot.JpegPath, nullptr);
    EXPECT_EQ(emptySlot.DrawingPath, nullptr);
    EXPECT_EQ(catalogue.WallTypeLinkCatalogue[2].WallTypeId, 0);
}

// Running the generator on data files with one defect each.

namespace {

struct GeneratorRun {
    // Stands for a run that did not end normally. It equals neither 0 nor 1, the codes the tests
    // expect, so a crash cannot pass as an acceptance or a rejection.
    int exitCode = -1;
    QString output;
};

/// Runs the generator on copies of the built-in data folder (and of the fixture folder laid
/// over it when `overFixture`), after replacing `find` by `replace` in `file` (removing the
/// file when `find` is null).
GeneratorRun runOnEditedCopy(
    bool overFixture, const QString& file, const char* find, const char* replace)
{
    // The folder and everything in it, out.cpp included, is removed when this function returns.
    // What a test needs from the run therefore has to be in the returned struct.
    QTemporaryDir temp;
    const QString builtin = temp.filePath("builtin");
    const QString fixture = temp.filePath("fixture");
    // Both folders are copied on every call, even when the fixture is not used, so an edit never
    // touches the source data. The QString(...) around the macros gives both pairs the same type,
    // which the braced list needs; a bare literal would make the first member a char pointer.
    for (const auto& [from, to] : { std::pair { QString(KVX_BUILTIN_DATA_DIR), builtin },
             std::pair { QString(KVX_FIXTURE_DATA_DIR), fixture } }) {
        QDir().mkpath(to);
        for (const QString& name : QDir(from).entryList({ "*.tsv" }, QDir::Files))
            QFile::copy(from + "/" + name, to + "/" + name);
    }
    // An empty file name means "no edit". It has to be tested before `find`, since the unedited
    // runs also pass a null `find`, which on its own asks for removal.
    if (file.size() > 0) {
        const QString path = (overFixture ? fixture : builtin) + "/" + file;
        if (!find) {
            QFile::remove(path);
        } else {
            // The file is handled as raw bytes, without text mode or decoding. That keeps line
            // ends as they are and lets a case put in bytes that are not valid UTF-8. EXPECT is
            // used throughout because ASSERT does not compile in a function that returns a value.
            QFile in(path);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
            QByteArray bytes = in.readAll();
            in.close();
            // Takes the first match and replaces that one alone. A `find` text therefore has to be
            // long enough that its first occurrence lies in the intended row; otherwise the
            // reported line differs from the expected one.
            const qsizetype at = bytes.indexOf(find);
            EXPECT_GE(at, 0) << "'" << find << "' is not in " << file.toStdString();
            // The lengths come from the terminating zero, so neither text can contain a zero byte.
            // The replacement may be longer or shorter than what it replaces; adding or removing
            // "\n" changes the number of rows.
            bytes.replace(at, qstrlen(find), replace);
            QFile out(path);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
        }
    }

    // The fixture folder is named before the built-in one, the order that lays its tables over the
    // built-in tables.
    QStringList arguments;
    if (overFixture)
        arguments << "--data" << fixture;
    arguments << "--data" << builtin << "--out" << temp.filePath("out.cpp");
    QProcess generator;
    // Joins error output to standard output, so that the messages are found whichever stream they
    // go to. It has to be set before start() to cover the whole run.
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(KVX_CATALOGUE_GENERATOR, arguments);
    // Allows 60 seconds. A generator that cannot be started or does not end in that time fails the
    // test here.
    EXPECT_TRUE(generator.waitForFinished(60000));
    // The exit code has a meaning only after a normal end, so a crash becomes -1. The output is
    // decoded as UTF-8 because messages quote Cyrillic cell texts.
    return { generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1,
        QString::fromUtf8(generator.readAll()) };
}

// One edit and the message it must cause. The members are plain C strings, so the table below can
// be written as literals and `find` can be null to remove the file.
struct BrokenFile {
    const char* defect;
    // Chooses the run and also the folder that is edited: the fixture's copy when true, the
    // built-in copy when false.
    bool overFixture;
    const char* file;
    const char* find;
    const char* replace;
    /// Expected in the output: "<file>:<line>: error: <message>".
    const char* message;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BrokenFile. Without it a failing case would be shown as the raw bytes of the struct instead
// of its defect.
void PrintTo(const BrokenFile& broken, std::ostream* out)
{
    *out << broken.defect;
}

class CatalogueGeneratorRejects : public testing::TestWithParam<BrokenFile> { };

} // namespace

// The baseline for the rejection cases: since both unedited data sets are accepted, an error in a
// case below comes from its edit and not from the data it started with.
TEST(CatalogueGenerator, AcceptsTheBuiltInDataAndTheFixtureOverIt)
{
    for (const bool overFixture : { false, true }) {
        const GeneratorRun run = runOnEditedCopy(overFixture, QString(), nullptr, nullptr);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
}

// Exit code 1 separates a reported data error from a crash (-1). The message is looked for as a
// part of the output, so a folder path may precede the file name and a case may give just the
// beginning of a long message. The closing sentence must appear as well.
TEST_P(CatalogueGeneratorRejects, NamingFileAndLine)
{
    const BrokenFile& broken = GetParam();
    const GeneratorRun run
        = runOnEditedCopy(broken.overFixture, broken.file, broken.find, broken.replace);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QString::fromUtf8(broken.message))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("the built-in catalogue was not generated"));
}

INSTANTIATE_TEST_SUITE_P(CatalogueGenerator, CatalogueGeneratorRejects,
    testing::Values(
        BrokenFile { "a table with a row too few", false, "MaterialCatalogue.tsv",
            "9\t0\t0\tГальванизированная сталь и резина\tGalvanized Mild Steel and Rubber\n", "",
            "MaterialCatalogue.tsv:10: error: expected 9 rows, found 8" },
        BrokenFile { "a table with a row too many", false, "ExcludeRegionCatalogue.tsv",
            "20\t0\t40\t40\n", "20\t0\t40\t40\n0\t0\t0\t0\n",
            "ExcludeRegionCatalogue.tsv:7: error: expected 3 rows, found 4" },
        BrokenFile { "a pending table with more rows than the catalogue holds", true,
            "SleeveCatalogue.tsv", "FS-KIT",
            "FS-KIT\t\tK\t1\t\t0\nA\t\t\t0\t\t0\nB\t\t\t0\t\t0\n"
            "C\t\t\t0\t\t0\nD\t\t\t0\t\t0\nE\t\t\t0\t\t0\nF\t\t\t0\t\t0\nG\t\t\t0\t\t0\n"
            "H\t\t\t0\t\t0\nI\t\t\t0\t\t0\nJ\t\t\t0\t\t0\nK\t\t\t0\t\t0\nL",
            "SleeveCatalogue.tsv:16: error: expected at most 12 rows while its content is "
            "pending, found 14" },
        BrokenFile { "a position beyond the named table", false, "SleeveCombinationCatalogue.tsv",
            "11\t11", "11\t12",
            "SleeveCombinationCatalogue.tsv:25: error: column SecondarySleeveIndex: expected a "
            "position in SleeveCatalogue from 0 to 11, or <none>, found 12" },
        BrokenFile { "a literal value where <none> is meant", false,
            "SleeveCombinationCatalogue.tsv", "0\t<none>", "0\t-1",
            "SleeveCombinationCatalogue.tsv:8: error: column SecondarySleeveIndex: expected a "
            "position in SleeveCatalogue from 0 to 11, or <none>, found -1" },
        BrokenFile { "<none> in a column without none", false, "MaterialCatalogue.tsv", "1\t1\t1\t",
            "<none>\t1\t1\t",
            "MaterialCatalogue.tsv:3: error: column MaterialId: expected a whole number (this "
            "column takes no <none>), found '<none>'" },
        BrokenFile { "an id that the named table does not hold", false,
            "MaterialInstallCatalogue.tsv", "6\t3,5,7,8,9", "6\t3,5,7,8,10",
            "MaterialInstallCatalogue.tsv:7: error: column InstallationTypes, entry 5: expected "
            "a value of InstallTypeCatalogue.InstallationType, found 10" },
        BrokenFile { "a list longer than its capacity", false, "MaterialInstallCatalogue.tsv",
            "2\t2,3,5,7,8,9", "2\t1,2,3,4,5,6,7,8,9,1",
            "MaterialInstallCatalogue.tsv:4: error: column InstallationTypes: expected at most "
            "9 entries" },
        BrokenFile { "a repair naming a module of another table", false, "FixupModuleCatalogue.tsv",
            "TM 40M\tTM 60M\tLM 40-0", "TM 40M\tTM 60M\tPM 40",
            "FixupModuleCatalogue.tsv:3: error: column Table1Pair1: expected a module of "
            "ModuleTable1, "
            "found \"PM 40\"" },
        BrokenFile { "a family module outside its family", false, "FixupModuleCatalogue.tsv",
            "LM\tGM\tGM 10-0", "LM\tGM\tLM 10-0",
            "FixupModuleCatalogue.tsv:3: error: column FamilyBSpecial: expected a module of family "
            "\"GM \", found \"LM 10-0\"" },
        BrokenFile { "a count correction to another count than the configuration holds", false,
            "ModuleCountCorrectionCatalogue.tsv", "WF 8-B\tLM 40\t4", "WF 8-B\tLM 40\t5",
            "ModuleCountCorrectionCatalogue.tsv:8: error: column ModulesNum: expected the count "
            "that "
            "configuration \"WF 8-B\" holds of \"LM 40\", 4, found 5" },
        BrokenFile { "a count correction of a module its configuration lacks", false,
            "ModuleCountCorrectionCatalogue.tsv", "WD 8 L-B\tLM 40", "WD 8 L-B\tLM 90",
            "ModuleCountCorrectionCatalogue.tsv:17: error: expected configuration \"WD 8 L-B\" to "
            "hold a "
            "group of module \"LM 90\" of EMC type 1" },
        BrokenFile { "a duplicate key", false, "WallTypeCatalogue.tsv", "5\tСтенка", "4\tСтенка",
            "WallTypeCatalogue.tsv:7: error: expected a unique key, found WallTypeId 4 again "
            "(first at line 6)" },
        BrokenFile { "a duplicate name in another letter case", false, "WallTypeCatalogue.tsv",
            "Стенка шкафа", "СТАЛЬНАЯ Перегородка",
            "WallTypeCatalogue.tsv:7: error: expected a unique key, found RUSName 'СТАЛЬНАЯ "
            "Перегородка' again (first at line 3)" },
        BrokenFile { "a text wider than its column", false, "PartCatalogue.tsv", "Part. wall size",
            "Part. wall size, a name of fifty-one characters....",
            "PartCatalogue.tsv:5: error: column PartName: expected a text of at most 50 "
            "characters" },
        BrokenFile { "an absent text where one is required", false, "WallTypeCatalogue.tsv",
            "Metal", "<null>",
            "WallTypeCatalogue.tsv:3: error: column ENUName: expected a text, found <null>" },
        BrokenFile { "a misspelt column", false, "InstallTypeCatalogue.tsv", "ExSuffix", "ExSufix",
            "InstallTypeCatalogue.tsv:2: error: expected column 4 to be 'ExSuffix', found "
            "'ExSufix'" },
        BrokenFile { "a row with a cell missing", false, "ExcludeRegionCatalogue.tsv",
            "20\t0\t20\t20", "20\t0\t20",
            "ExcludeRegionCatalogue.tsv:5: error: expected 4 cells, found 3" },
        BrokenFile { "a decimal comma", false, "ExcludeRegionCatalogue.tsv", "20\t0\t40\t40",
            "20\t0\t40,5\t40",
            "ExcludeRegionCatalogue.tsv:6: error: column ExternalX: expected a decimal number, "
            "found '40,5'" },
        BrokenFile { "bytes that are not UTF-8", false, "WallTypeCatalogue.tsv", "Brick",
            "Br\xff\xfe"
            "ck",
            "WallTypeCatalogue.tsv:5: error: the line is not valid UTF-8 text" },
        BrokenFile { "a control character that would cut a text short", false, "PartCatalogue.tsv",
            "Longside size", "Longside\001size",
            "PartCatalogue.tsv:3: error: expected text and tabs, found a control character" },
        BrokenFile { "the pending mark after the header", false, "StripCatalogue.tsv", "IsActive\n",
            "IsActive\n%pending\n",
            "StripCatalogue.tsv:3: error: expected the directive %pending before the header" },
        BrokenFile { "a missing data file", false, "CoverPlateCatalogue.tsv", nullptr, nullptr,
            "CoverPlateCatalogue.tsv:0: error: expected the data file of the table, found none" },
        BrokenFile { "an article list of a draft beyond the draft table", false,
            "DraftArticleItems.tsv", "InstallationTypeid\tFrameType\tClassIndexOverride\n",
            "InstallationTypeid\tFrameType\tClassIndexOverride\n2145\t1\tA-1\t\t\t\t\t\t\t\t"
            "<none>\t<none>\t<none>\t<none>\t<null>\t<none>\n",
            "DraftArticleItems.tsv:4: error: column Draft: expected the position of a draft "
            "that " },
        BrokenFile { "a draft that is both a frame and a sleeve draft", true, "DraftCatalogue.tsv",
            "<none>\t1\t<none>", "0\t1\t<none>",
            "DraftCatalogue.tsv:9: error: expected either a ClassIndex (a frame draft) or a "
            "SleeveIndex (a sleeve draft), found both" },
        BrokenFile { "a frame whose draft range holds a sleeve draft", true, "FrameCatalogue.tsv",
            "\t3\t4\t0\t0\t", "\t3\t5\t0\t0\t",
            "FrameCatalogue.tsv:6: error: expected the drafts of this frame to be frame drafts "
            "of class 2, found draft 4" },
        BrokenFile { "a sleeve type naming a frame draft", true, "SleeveTypeCatalogue.tsv",
            "1\t\t60\t5", "1\t\t60\t3",
            "SleeveTypeCatalogue.tsv:5: error: column DraftIndex: expected a sleeve draft of "
            "sleeve 1, found draft 3" },
        BrokenFile { "the items of one material apart", true, "DraftArticleItems.tsv",
            "1\t1\t\t\t\t\tFXR-2X1", "0\t1\t\t\t\t\tFXR-2X1",
            "DraftArticleItems.tsv:6: error: expected the items of draft 0 in material 1 on "
            "consecutive lines, found them again after other materials (first at line 3)" },
        BrokenFile { "a blank item beside another item of its material", true,
            "DraftArticleItems.tsv", "4\t1\tFS-100-P",
            "3\t5\tFXK-1X1\t\t\t\t\t\t\t\t<none>\t<none>\t<none>\t<none>\t<null>\t<none>\n"
            "4\t1\tFS-100-P",
            "DraftArticleItems.tsv:7: error: expected a blank item (a material without article) "
            "to be the only item of its material, found 2 items" },
        BrokenFile { "an item naming its frame by another FrameType", true, "DraftArticleItems.tsv",
            "FX-R 1\t<none>", "FX-R 2\t<none>",
            "DraftArticleItems.tsv:4: error: column FrameType: expected 'FX-R 1', the FrameType "
            "of frame 0, found 'FX-R 2'" },
        BrokenFile { "a module piece before its parent", true, "ModuleTable0.tsv", "fm5x5_0\t1\t24",
            "fm5x5_0\t3\t24",
            "ModuleTable0.tsv:6: error: column ParentModuleIndex: expected the position of an "
            "earlier record of this table, found 3" },
        BrokenFile { "one module key in two module tables", true, "ModuleTable1.tsv",
            "GM 30\t27\t10\t20\t1\t30\t30\t0\t2", "fm 20\t1\t10\t20\t1\t30\t30\t0\t1",
            "ModuleTable1.tsv:4: error: expected a unique ModuleName, DetailedType and EMCType "
            "over the module tables, found them again" },
        BrokenFile { "an entry after the end of a group", true, "StandardConfigCatalogue.tsv",
            "\t2\t0\t3\t0\t0\t0\t", "\t0\t0\t3\t0\t0\t0\t",
            "StandardConfigCatalogue.tsv:4: error: column Group2.ModuleIndex: expected nothing "
            "after the end of the Group list, found 3" },
        BrokenFile { "a row in use after an empty slot", true, "WallTypeLinkCatalogue.tsv",
            "0\t<none>\t1\t3", "0\t0\t0\t0",
            "WallTypeLinkCatalogue.tsv:5: error: expected only empty slots after the empty slot "
            "at line 4, found a row in use" },
        BrokenFile { "a cable diameter out of its band", false, "ModuleTable0.tsv",
            "TM 15\t1\t3\t11\t", "TM 15\t1\t3\t111\t",
            "ModuleTable0.tsv:3: error: columns MinValue, MaxValue: expected a cable diameter "
            "range within 3 to 99, found 3 to 111" },
        BrokenFile { "a module's smallest diameter above its largest", false, "ModuleTable0.tsv",
            "TM 20\t2\t3.5\t15.5\t", "TM 20\t2\t15.5\t3.5\t",
            "ModuleTable0.tsv:4: error: columns MinValue, MaxValue: expected MinValue below "
            "MaxValue, found 15.5 to 3.5" },
        BrokenFile { "a sleeve for a class of rectangular frames", false, "ClassCatalogue.tsv",
            "va_emc.jpg\t0\t0\t10304\t10201\t1\t1\t<none>",
            "va_emc.jpg\t0\t0\t10304\t10201\t1\t1\t3,<none>",
            "ClassCatalogue.tsv:3: error: column SleevePositions: expected no sleeve for a class "
            "of "
            "ClassType 0 (only round classes, ClassType 1, take sleeves), found 1" },
        BrokenFile { "a class listing six sleeve entries", false, "ClassCatalogue.tsv",
            "va_emc.jpg\t0\t0\t10304\t10201\t1\t1\t<none>",
            "va_emc.jpg\t0\t0\t10304\t10201\t1\t1\t<none>,<none>,<none>,<none>,<none>,<none>",
            "ClassCatalogue.tsv:3: error: column SleevePositions: expected at most 5 entries, "
            "found 6" },
        BrokenFile { "a frame's diameter range turned round", false, "FrameCatalogue.tsv",
            "va_1.jpg\t120\t90\t3\t71.5", "va_1.jpg\t120\t90\t71.5\t3",
            "FrameCatalogue.tsv:3: error: columns PackingDiamMin, PackingDiamMax: expected "
            "PackingDiamMin <= PackingDiamMax, found 71.5 and 3" },
        BrokenFile { "a row of a given table changed", false, "PartCatalogue.tsv", "Shorside size",
            "Shortside size",
            "PartCatalogue.tsv:4: error: column PartName: expected 'Shorside size' as the given "
            "table has it, found 'Shortside size'" },
        BrokenFile { "an installation type dropped from a given list", false,
            "MaterialInstallCatalogue.tsv", "6\t3,5,7,8,9", "6\t3,5,7,8",
            "MaterialInstallCatalogue.tsv:7: error: column InstallationTypes: expected "
            "'3,5,7,8,9' as the given table has it, found '3,5,7,8'" },
        BrokenFile { "a corner module too large for its frames", false, "ModuleTable0.tsv",
            "TM 40S-0\t24\t0\t0\t0\t40\t40", "TM 40S-0\t24\t0\t0\t0\t80\t80",
            "FrameCatalogue.tsv:101: error: expected two of its corner module TM 40S-0 (line 30 "
            "of " },
        BrokenFile { "a frame offering cables no module fits between its corner modules", false,
            "FrameCatalogue.tsv", "vl_4.jpg\t120\t180\t3\t44.37", "vl_4.jpg\t120\t180\t3\t99",
            "FrameCatalogue.tsv:102: error: column PackingDiamMax: expected at most 54, the "
            "largest "
            "cable a module of ModuleTable0 takes in the free section of 120 x 60, found 99" },
        BrokenFile { "a compression unit narrower than the sections it closes", false,
            "ComprUnitCatalogue.tsv", "CU 120\t120\t40", "CU 120\t100\t40",
            "FrameCatalogue.tsv:5: error: column ComprUnitIndex: expected a compression unit as "
            "wide as the section (120), found CU 120 (100 wide)" },
        BrokenFile { "a cable model outside its table's band", false, "ModuleTable2.tsv",
            "PM 20\t38\t", "PM 20\t41\t",
            "ModuleTable2.tsv:3: error: column DetailedType: expected a cable model of this table "
            "(38,39,40), found 41" },
        BrokenFile { "one model in two sizes", false, "ModuleTable0.tsv",
            "TM 15\t1\t3\t11\t1\t15\t15\t0\t2", "TM 15\t1\t3\t11\t1\t15\t20\t0\t2",
            "ModuleTable0.tsv:35: error: column ExternalY: expected 15 as in line 3, one model of "
            "DetailedType 1, found 20" },
        BrokenFile { "a three-place module of a size three places do not come in", false,
            "ModuleTable9.tsv", "HM 66x22\t56\t3\t10\t3\t66\t22", "HM 66x22\t56\t3\t10\t3\t66\t33",
            "ModuleTable9.tsv:5: error: columns ExternalX, ExternalY: expected an oblong module of "
            "3 "
            "places" },
        BrokenFile { "openings that their sections do not divide", false, "DraftCatalogue.tsv",
            "2x2\tdraw/va_2x2.dxf\t2\t1\t375\t230\t0\t0\t270",
            "2x2\tdraw/va_2x2.dxf\t2\t1\t375\t230\t0\t0\t280",
            "DraftCatalogue.tsv:4: error: column ApertureX: expected the openings' sections to "
            "divide it (270), found 280" }));
