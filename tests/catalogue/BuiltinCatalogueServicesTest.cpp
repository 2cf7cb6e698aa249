/*
 * Creates a new database from a catalogue and compares its rows with counts and links worked out
 * afresh from the catalogue's records. The fixture swaps the catalogue under test in for the
 * current one and puts the old one back afterwards. Tests that need a database install the
 * services on the storage and then create the schema, which fills the tables and writes the new
 * row ids back into the catalogue. Those ids let the link tests find the row of each record. The
 * suite runs once per catalogue, so expectations are computed rather than written as fixed
 * numbers.
 */
#include "catalogue/sync/BuiltinCatalogueServices.h"

#include "FixtureCatalogue.h"

#include "catalogue/CatalogueClassFamilies.h"
#include "catalogue/CAttributes.h"
#include "catalogue/CClasses.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSProductsFilter.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

/// The number of entries of a record's list before its end.
template <typename List, typename Predicate> int countUntil(const List& list, Predicate inUse)
{
    // Entries behind the first unused one are ignored even if they are filled: with -1 as the end,
    // the list 3, 5, -1, 7 counts 2. An array in use to its last place counts in full.
    int count = 0;
    for (const auto& entry : list) {
        if (!inUse(entry))
            break;
        ++count;
    }
    return count;
}

/// Sums `perDraft` over the drafts of `catalogue`.
int overDrafts(const BuiltinCatalogue& catalogue, const std::function<int(const DraftRecord&)>& perDraft)
{
    int total = 0;
    for (const DraftRecord& draft : catalogue.DraftCatalogue)
        total += perDraft(draft);
    return total;
}

/// The article items of a draft that `wanted` selects.
int draftItems(const DraftRecord& draft, const std::function<bool(const ArticleItem&)>& wanted)
{
    int count = 0;
    for (const MaterialVariant& variant : draft.Variants) {
        // A variant without a material ends the variants.
        if (variant.MaterialId <= 0)
            break;
        for (const ArticleItem& item : variant.Items) {
            // An item with neither name ends the items of this variant only; the next variant is
            // still read.
            if (!item.Name && !item.ExName)
                break;
            // The selection comes after the end test, so an item that is not wanted does not stop
            // the count.
            count += wanted(item) ? 1 : 0;
        }
    }
    return count;
}

// A negative frame number corresponds to an article row whose FrameId is null; the count queries
// divide the draft articles along the same line.
bool forEveryFrame(const ArticleItem& item)
{
    return item.FrameNumber < 0;
}

/// The number of sealing modules over every module table.
int moduleCount(const BuiltinCatalogue& c)
{
    // A module table added to the catalogue has to be added to this sum as well. The sum serves
    // two rows of the counts table, because each module brings exactly one article.
    return c.ModuleTable0.size() + c.ModuleTable1.size() + c.ModuleTable2.size() + c.ModuleTable3.size()
        + c.ModuleTable7.size() + c.ModuleTable9.size();
}

int unitArticleCount(const BuiltinCatalogue& c)
{
    int count = 0;
    // Every place is examined here and an empty one is merely skipped, so an article behind a gap
    // still counts.
    for (const ComprUnitRecord& unit : c.ComprUnitCatalogue)
        for (const ComprUnitArticle& entry : unit.ComprUnitArticles)
            count += (entry.Name || entry.ExName) ? 1 : 0;
    return count;
}

int plateArticleCount(const BuiltinCatalogue& c)
{
    int count = 0;
    // A plate without an article adds no row.
    for (const CoverPlateRecord& plate : c.CoverPlateCatalogue)
        count += plate.Article ? 1 : 0;
    return count;
}

/// The ClassesSleeves rows of a new database: one per entry of each class's sleeve list, and
/// one for each of the two sleeve kinds used without a class (positions 7 and 8).
int classSleeveCount(const BuiltinCatalogue& c)
{
    int count = 0;
    for (const ClassRecord& record : c.ClassCatalogue)
        count += countUntil(record.SleevePositions, [](std::int32_t sleeve) { return sleeve != -1; });
    // These two are counted only if the sleeve table reaches that far, so a catalogue with fewer
    // sleeves expects fewer rows.
    for (const int sleeveOnly : { 7, 8 })
        count += sleeveOnly < c.SleeveCatalogue.size() ? 1 : 0;
    return count;
}

/// The distinct (main, secondary) pairs of a combination table.
template <typename Table> int distinctPairs(const Table& table)
{
    // The set folds repeats: the pairs (1, 2), (1, 2) and (1, 3) expect two rows, not three.
    std::set<std::pair<int, int>> pairs;
    for (const auto& record : table) {
        // Chosen at compile time by whether the record has a MainClassIndex field, so one template
        // serves class and sleeve combinations. Both branches need not compile for the same record
        // type.
        if constexpr (requires { record.MainClassIndex; })
            pairs.emplace(record.MainClassIndex, record.SecondaryClassIndex);
        else
            pairs.emplace(record.MainSleeveIndex, record.SecondarySleeveIndex);
    }
    return static_cast<int>(pairs.size());
}

int stripArticleCount(const BuiltinCatalogue& c)
{
    int count = 0;
    for (const StripRecord& strip : c.StripCatalogue)
        count += strip.ArticleName ? 1 : 0;
    return count;
}

int materialInstallationCount(const BuiltinCatalogue& c)
{
    int count = 0;
    // This list ends at 0, unlike the sleeve lists, which end at -1.
    for (const MaterialInstallRecord& record : c.MaterialInstallCatalogue)
        count += countUntil(record.InstallationTypes, [](std::int32_t type) { return type != 0; });
    return count;
}

/// One row of the table of counts: what a new database holds of a catalogue table.
struct ExpectedCount {
    // Printed when the counts differ, to tell which row of the table failed.
    const char* what;
    const char* sql; // a count, as column "n"
    // Given the catalogue under test when the row is checked, so one table of expectations serves
    // each catalogue.
    std::function<int(const BuiltinCatalogue&)> expected;
};

// Each row sets a query on the new database against a count taken from the records. To cover a
// further table, add a row here; the test loop needs no change.
const ExpectedCount expectedCounts[] = {
    { "materials", "select count(*) as n from Materials",
        [](const BuiltinCatalogue& c) { return static_cast<int>(c.MaterialCatalogue.size()); } },
    { "parts", "select count(*) as n from Parts", [](const BuiltinCatalogue& c) { return c.PartCatalogue.size(); } },
    { "drafts", "select count(*) as n from DraftsInfo",
        [](const BuiltinCatalogue& c) { return c.DraftCatalogue.size(); } },
    { "draft parts", "select count(*) as n from FramesParts",
        [](const BuiltinCatalogue& c) {
            return overDrafts(c, [](const DraftRecord& d) {
                // The parts list ends at the first entry without a positive id, so unused places
                // expect no rows.
                return countUntil(d.PartEntries, [](const DraftPartEntry& e) { return e.PartId > 0; });
            });
        } },
    { "draft materials", "select count(*) as n from DraftMaterials",
        [](const BuiltinCatalogue& c) {
            return overDrafts(c, [](const DraftRecord& d) {
                return countUntil(d.WeightEntries, [](const DraftWeightEntry& e) { return e.MaterialId > 0; });
            });
        } },
    { "draft articles for every frame", "select count(*) as n from Articles where DraftInfoId is not null and FrameId is null",
        [](const BuiltinCatalogue& c) {
            return overDrafts(c, [](const DraftRecord& d) { return draftItems(d, forEveryFrame); });
        } },
    { "drafts with articles for every frame",
        "select count(*) as n from (select distinct DraftInfoId from Articles where DraftInfoId is not null and FrameId is null)",
        [](const BuiltinCatalogue& c) {
            // Counts drafts rather than articles. It catches articles that are complete in number
            // but attached to the wrong drafts, which the row before could not show.
            return overDrafts(c, [](const DraftRecord& d) { return draftItems(d, forEveryFrame) > 0 ? 1 : 0; });
        } },
    { "exclude regions", "select count(*) as n from ExcludeRegions",
        [](const BuiltinCatalogue& c) { return c.ExcludeRegionCatalogue.size(); } },
    { "sealing modules", "select count(*) as n from SealingModules", moduleCount },
    { "module articles", "select count(*) as n from Articles where SealingModuleId is not null", moduleCount },
    { "compression units", "select count(*) as n from CompressionUnits",
        [](const BuiltinCatalogue& c) { return c.ComprUnitCatalogue.size(); } },
    { "compression unit articles", "select count(*) as n from Articles where ComprUnitId is not null",
        unitArticleCount },
    { "cover plates", "select count(*) as n from CoverPlates",
        [](const BuiltinCatalogue& c) { return c.CoverPlateCatalogue.size(); } },
    { "cover plate articles", "select count(*) as n from Articles where CoverPlateId is not null",
        plateArticleCount },
    { "sleeves", "select count(*) as n from Sleeves", [](const BuiltinCatalogue& c) { return c.SleeveCatalogue.size(); } },
    { "sleeve combinations", "select count(*) as n from SleeveCombinations",
        [](const BuiltinCatalogue& c) { return distinctPairs(c.SleeveCombinationCatalogue); } },
    { "sleeve types", "select count(*) as n from SleevesTypes",
        [](const BuiltinCatalogue& c) { return c.SleeveTypeCatalogue.size(); } },
    { "sleeve types linking a sleeve and a draft",
        "select count(*) as n from SleevesTypes, Sleeves, DraftsInfo where SleevesTypes.SleeveId = Sleeves.SleeveId "
        "and SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId",
        [](const BuiltinCatalogue& c) { return c.SleeveTypeCatalogue.size(); } },
    { "classes", "select count(*) as n from Classes", [](const BuiltinCatalogue& c) { return c.ClassCatalogue.size(); } },
    { "classes with a title", "select count(*) as n from Classes where Title <> ''",
        [](const BuiltinCatalogue& c) {
            int count = 0;
            // Judged by the text, not the id: a class whose title id yields an empty string is
            // expected to have an empty title.
            for (const ClassRecord& record : c.ClassCatalogue)
                count += StringTable::text(record.TitleTextId).isEmpty() ? 0 : 1;
            return count;
        } },
    { "class sleeve links", "select count(*) as n from ClassesSleeves", classSleeveCount },
    { "class combinations", "select count(*) as n from ClassCombinations",
        [](const BuiltinCatalogue& c) { return distinctPairs(c.ClassCombinationCatalogue); } },
    { "strips", "select count(*) as n from Strips", [](const BuiltinCatalogue& c) { return c.StripCatalogue.size(); } },
    { "strip articles", "select count(*) as n from Articles where StripId is not null", stripArticleCount },
    { "installation types", "select count(*) as n from InstallationTypes",
        [](const BuiltinCatalogue& c) { return c.InstallTypeCatalogue.size(); } },
    { "wall types", "select count(*) as n from WallTypes",
        [](const BuiltinCatalogue& c) { return static_cast<int>(c.WallTypeCatalogue.size()); } },
    { "material installation types", "select count(*) as n from Materials_Installation", materialInstallationCount },
    { "draft articles of one frame", "select count(*) as n from Articles where FrameId is not null",
        [](const BuiltinCatalogue& c) {
            return overDrafts(c, [](const DraftRecord& d) {
                // The complement of the articles for every frame, so the two rows together cover
                // all of a draft's items.
                return draftItems(d, [](const ArticleItem& item) { return !forEveryFrame(item); });
            });
        } },
    { "frames", "select count(*) as n from Frames", [](const BuiltinCatalogue& c) { return c.FrameCatalogue.size(); } },
    { "custom configurations", "select count(*) as n from CustomConfigs",
        [](const BuiltinCatalogue& c) { return static_cast<int>(c.CustomConfigCatalogue.size()); } },
    { "standard configurations", "select count(*) as n from StandardConfigs",
        [](const BuiltinCatalogue& c) { return c.StandardConfigCatalogue.size(); } },
    { "standard configuration groups", "select count(*) as n from StdCfgCableGroups",
        [](const BuiltinCatalogue& c) {
            int count = 0;
            // A group without modules ends the list, as in the link test further down.
            for (const StandardConfigRecord& config : c.StandardConfigCatalogue)
                count += countUntil(config.CableGroups, [](const CableGroup& g) { return g.ModulesNum != 0; });
            return count;
        } },
    { "standard configuration articles", "select count(*) as n from Articles where ConfigId is not null",
        [](const BuiltinCatalogue& c) {
            int count = 0;
            // Either name keeps the list going; an entry with neither ends it.
            for (const StandardConfigRecord& config : c.StandardConfigCatalogue)
                count += countUntil(config.ArticleEntries, [](const ConfigArticleEntry& e) { return e.Name || e.ExName; });
            return count;
        } },
};

/// A database created with the services of a catalogue put in place of the built-in one.
class BuiltinCatalogueServicesTest : public testing::TestWithParam<BuiltinCatalogue (*)()> {
protected:
    // The copy is taken before the body replaces the current catalogue, which makes it possible to
    // restore it later.
    BuiltinCatalogueServicesTest()
        : m_saved(BuiltinCatalogue::current())
    {
        // The parameter is a pointer to a function, so the second pair of parentheses builds the
        // catalogue, anew for each test.
        BuiltinCatalogue::current() = GetParam()();
        // Ids are reset so that none from an earlier database can be mistaken for those this
        // test's database writes back.
        BuiltinCatalogue::current().resetIds();
    }
    ~BuiltinCatalogueServicesTest() override
    {
        // Runs before the members are destroyed, so the storage closes after the earlier catalogue
        // is back in place.
        BuiltinCatalogue::current().resetIds();
        BuiltinCatalogue::current() = m_saved;
    }

    // Expects a query that yields one number, under the column name "n" that the queries here use.
    long count(const QString& sql) { return numberOf(m_storage, sql); }

    BuiltinCatalogue m_saved;
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
};

TEST_P(BuiltinCatalogueServicesTest, ANewDatabaseHoldsTheCatalogue)
{
    // The services must be in place before the schema is created, because creation uses them to
    // fill the tables.
    installCatalogueServices(m_storage);
    ASSERT_TRUE(createSchemaDatabase(m_storage, m_dir.filePath(QStringLiteral("data.mdb"))));
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    // Expectations, not assertions, so one run reports every table that differs.
    for (const ExpectedCount& row : expectedCounts)
        EXPECT_EQ(count(QString::fromUtf8(row.sql)), row.expected(catalogue)) << row.what;
    // Every draft's written-back id names its row.
    for (int i = 0; i < catalogue.DraftCatalogue.size(); ++i) {
        const CDatabaseId id = catalogue.DraftCatalogue.id(i).DraftInfoId;
        // A quote in the name is doubled, as SQL requires inside a string: 5' becomes 5''. The
        // name is filled in last, so a percent sign in it is not taken for a placeholder. A count
        // of 1 proves that the id and the name belong to the same row.
        ASSERT_EQ(count(QStringLiteral("select count(*) as n from DraftsInfo where DraftInfoId = %1 and DraftInfoName = '%2'")
                            .arg(id.GetValue())
                            .arg(QString::fromUtf8(catalogue.DraftCatalogue[i].DraftInfoName).replace('\'', "''"))),
            1)
            << "draft " << i;
    }
}

// Rebuilds each frame's drafts and modules and each configuration's groups as lists of row ids,
// using the ids written back during creation, and compares them with the link tables.
TEST_P(BuiltinCatalogueServicesTest, FramesAndConfigurationsAreLinkedByTheWrittenBackIds)
{
    installCatalogueServices(m_storage);
    ASSERT_TRUE(createSchemaDatabase(m_storage, m_dir.filePath(QStringLiteral("data.mdb"))));
    const BuiltinCatalogue& c = BuiltinCatalogue::current();
    // Reads column "n" of every row in the query's order. A query that cannot be opened gives an
    // empty list, which then differs from any list that is not empty.
    const auto ids = [&](const QString& sql) {
        std::vector<long> values;
        CMFCDaoRecordset rows(&m_storage);
        if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql)) {
            for (; !rows.IsEOF(); rows.MoveNext()) {
                long value = 0;
                rows.GetLong(QStringLiteral("n"), value);
                values.push_back(value);
            }
        }
        return values;
    };
    for (int i = 0; i < c.FrameCatalogue.size(); ++i) {
        const FrameRecord& frame = c.FrameCatalogue[i];
        const long frameId = c.FrameCatalogue.id(i).GetValue();
        std::vector<long> drafts;
        // A frame can draw on two stretches of the draft table, each without its end position: 3
        // to 5 and 8 to 9 give the drafts 3, 4 and 8. A stretch whose ends are equal adds nothing.
        for (const auto& [first, end] : { std::pair(frame.FirstDraftIndex, frame.EndDraftIndex),
                 std::pair(frame.SecondFirstDraftIndex, frame.SecondEndDraftIndex) }) {
            for (int d = first; d < end; ++d)
                drafts.push_back(c.DraftCatalogue.id(d).DraftInfoId.GetValue());
        }
        // The query orders by id, so the expected ids must be sorted too before the lists can be
        // compared element by element.
        std::sort(drafts.begin(), drafts.end());
        EXPECT_EQ(ids(QStringLiteral("select DraftInfoId as n from FramesDraftsInfo where FrameId = %1 order by "
                                     "DraftInfoId")
                          .arg(frameId)),
            drafts)
            << "frame " << i;

        // The modules of the class's table that fit the packing area less the compression
        // unit; the two family classes take the blank modules of type 1 instead.
        const ClassRecord& frameClass = c.ClassCatalogue[frame.ClassIndex];
        const QString className = QString::fromUtf8(frameClass.Name);
        // The families are recognised by class name here, not by position, so the test also works
        // with a catalogue that orders its classes differently.
        const bool family = className == CatalogueClassFamilies::familyA() || className == CatalogueClassFamilies::familyB();
        // Type 7 has no table to link from; the null pointer then leaves the expected list empty.
        const BuiltinTable<ModuleRecord>* table = family ? &c.ModuleTable1
            : frameClass.SealingModulesType == 7        ? nullptr
                                                        : c.moduleTable(frameClass.SealingModulesType);
        // The height left above or below the compression unit. A section of 120 with a unit of 30
        // leaves 90, while a frame with unit type 0 keeps its full height.
        const double height = frame.PackingY - (frame.ComprUnitType != 0 ? c.ComprUnitCatalogue[frame.ComprUnitIndex].ExternalY : 0);
        std::vector<long> modules;
        for (int m = 0; table && m < table->size(); ++m) {
            const ModuleRecord& module = (*table)[m];
            // The last condition applies to the families alone and drops modules with cable
            // places, leaving their blanks.
            if (module.ExternalX <= frame.PackingX && module.ExternalY <= height && !(family && module.CablesPlacesNum > 0))
                modules.push_back(table->id(m).GetValue());
        }
        std::sort(modules.begin(), modules.end());
        const QString linked = QStringLiteral("select SealingModuleId as n from FramesSealingModules where FrameId = %1 ")
                                   .arg(frameId);
        // A family frame's blanks are linked by name and EMC type: each of its own is among them.
        const std::vector<long> links = ids(linked + QStringLiteral("order by SealingModuleId"));
        // std::includes needs both lists sorted, which the query's order and the sort above
        // provide. Further links are allowed for a family; for another class the lists must be
        // equal.
        if (family)
            EXPECT_TRUE(std::includes(links.begin(), links.end(), modules.begin(), modules.end())) << "frame " << i;
        else
            EXPECT_EQ(links, modules) << "frame " << i;
        // Asks for offenders: links with a special position whose module does not have the frame's
        // special code. The expected answer is an empty list, and a frame without special
        // positions passes as well.
        EXPECT_EQ(ids(linked + QStringLiteral("and SpecialPos <> 0 and SealingModuleId not in (select SealingModuleId "
                                              "from SealingModules where DetailedType = %1)")
                          .arg(frame.SpecialDetailedType)),
            std::vector<long>())
            << "frame " << i;
    }
    // Flattens each configuration to module id, module count, module id, module count, so one
    // comparison covers content and order.
    for (int i = 0; i < c.StandardConfigCatalogue.size(); ++i) {
        std::vector<long> groups;
        for (const CableGroup& group : c.StandardConfigCatalogue[i].CableGroups) {
            if (group.ModulesNum == 0)
                break;
            // The group holds a table number and a position in it; the row id comes from that
            // table's written-back ids.
            groups.push_back(c.moduleTable(group.ModulesType)->id(group.ModuleIndex).GetValue());
            groups.push_back(group.ModulesNum);
        }
        // Two selects interleave ids and counts through the sort key: row 1 gives its module id at
        // 1 and its count at 1.5, row 2 follows at 2 and 2.5. Groups of 4 and 2 modules thus read
        // as first id, 4, second id, 2, matching the list built above.
        EXPECT_EQ(ids(QStringLiteral("select SealingModuleId as n, rowid from StdCfgCableGroups where ConfigId = %1 "
                                     "union all select ModulesNum as n, rowid + 0.5 from StdCfgCableGroups where "
                                     "ConfigId = %1 order by rowid")
                          .arg(c.StandardConfigCatalogue.id(i).GetValue())),
            groups)
            << "configuration " << i;
    }
}

// Runs the product queries in the order a selection takes, from classes to frames to materials, on
// a database fresh from creation.
TEST_P(BuiltinCatalogueServicesTest, TheProductFilterAnswersOnANewDatabase)
{
    installCatalogueServices(m_storage);
    ASSERT_TRUE(createSchemaDatabase(m_storage, m_dir.filePath(QStringLiteral("data.mdb"))));
    CDRNCustomCfgs query(&m_storage);
    // A filter left at its defaults, so no restriction set by the test narrows the answer.
    const CJBSProductsFilter plain;
    CClasses classes(&m_storage);
    ASSERT_TRUE(query.OpenClasses(plain, 1, classes));
    // Without this an empty answer would skip the loop and the test would pass without checking
    // anything.
    ASSERT_FALSE(classes.IsEOF());
    // Every class offered for one cable has frames, each of which has materials.
    for (; !classes.IsEOF(); classes.MoveNext()) {
        const CDatabaseId classId = classes.GetClassId();
        CAttributes frames(&m_storage);
        ASSERT_TRUE(query.OpenFramesOfClass(classId, plain, false, frames));
        ASSERT_FALSE(frames.IsEOF()) << classId.GetValue();
        // The recordset stands on its first row, so this and the materials query look at the first
        // frame returned for the class.
        EXPECT_EQ(frames.GetClassId(frames.GetFrameId()), classId);
        CMFCDaoRecordset materials(&m_storage);
        query.OpenFrameMaterials(frames.GetFrameId(), false, materials);
        // IsOpen is tested first, so a query that failed to open is reported without reading its
        // end marker.
        EXPECT_TRUE(materials.IsOpen() && !materials.IsEOF()) << frames.GetFrameId().GetValue();
    }
}

// Creates no database: these answers come from the catalogue's records, so the storage is passed
// along without a schema.
TEST_P(BuiltinCatalogueServicesTest, NamesAndCountsComeFromTheCatalogue)
{
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    BuiltinCatalogueServices services(m_storage, BuiltinCatalogue::current());
    EXPECT_EQ(services.frameRecordCount(), catalogue.FrameCatalogue.size());
    EXPECT_EQ(services.draftRecordCount(), catalogue.DraftCatalogue.size());
    EXPECT_EQ(services.className(0), QString::fromUtf8(catalogue.ClassCatalogue[0].Name));
    EXPECT_EQ(services.sleeveName(1), QString::fromUtf8(catalogue.SleeveCatalogue[1].Name));
    // One position before the first class and one past the last; both must give an empty name, not
    // a read outside the table.
    for (const int outside : { -1, catalogue.ClassCatalogue.size() })
        EXPECT_EQ(services.className(outside), QString());
    EXPECT_EQ(services.sleeveName(catalogue.SleeveCatalogue.size()), QString());
}

// Passes the functions, not finished catalogues, so each test builds its own copy in the fixture's
// constructor.
INSTANTIATE_TEST_SUITE_P(Catalogues, BuiltinCatalogueServicesTest,
    testing::Values(&fixtureCatalogue, &BuiltinCatalogue::generated),
    [](const testing::TestParamInfo<BuiltinCatalogue (*)()>& info) {
        // The names follow the order of the values above; a catalogue added there needs its own
        // name here, since names within a suite must differ.
        return info.index == 0 ? std::string("Fixture") : std::string("Demonstration");
    });

} // namespace
