#include "catalogue/sync/BuiltinCatalogueServices.h"

#include "FixtureCatalogue.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "platform/StringTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace {

/// The number of entries of a record's list before its end.
template <typename List, typename Predicate> int countUntil(const List& list, Predicate inUse)
{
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
        if (variant.MaterialId <= 0)
            break;
        for (const ArticleItem& item : variant.Items) {
            if (!item.Name && !item.ExName)
                break;
            count += wanted(item) ? 1 : 0;
        }
    }
    return count;
}

bool forEveryFrame(const ArticleItem& item)
{
    return item.FrameNumber < 0;
}

/// The number of sealing modules over every module table.
int moduleCount(const BuiltinCatalogue& c)
{
    return c.ModuleTable0.size() + c.ModuleTable1.size() + c.ModuleTable2.size() + c.ModuleTable3.size()
        + c.ModuleTable7.size() + c.ModuleTable9.size();
}

int unitArticleCount(const BuiltinCatalogue& c)
{
    int count = 0;
    for (const ComprUnitRecord& unit : c.ComprUnitCatalogue)
        for (const ComprUnitArticle& entry : unit.ComprUnitArticles)
            count += (entry.Name || entry.ExName) ? 1 : 0;
    return count;
}

int plateArticleCount(const BuiltinCatalogue& c)
{
    int count = 0;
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
    for (const int sleeveOnly : { 7, 8 })
        count += sleeveOnly < c.SleeveCatalogue.size() ? 1 : 0;
    return count;
}

/// The distinct (main, secondary) pairs of a combination table.
template <typename Table> int distinctPairs(const Table& table)
{
    std::set<std::pair<int, int>> pairs;
    for (const auto& record : table) {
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
    for (const MaterialInstallRecord& record : c.MaterialInstallCatalogue)
        count += countUntil(record.InstallationTypes, [](std::int32_t type) { return type != 0; });
    return count;
}

/// One row of the table of counts: what a new database holds of a catalogue table.
struct ExpectedCount {
    const char* what;
    const char* sql; // a count, as column "n"
    std::function<int(const BuiltinCatalogue&)> expected;
};

const ExpectedCount expectedCounts[] = {
    { "materials", "select count(*) as n from Materials",
        [](const BuiltinCatalogue& c) { return static_cast<int>(c.MaterialCatalogue.size()); } },
    { "parts", "select count(*) as n from Parts", [](const BuiltinCatalogue& c) { return c.PartCatalogue.size(); } },
    { "drafts", "select count(*) as n from DraftsInfo",
        [](const BuiltinCatalogue& c) { return c.DraftCatalogue.size(); } },
    { "draft parts", "select count(*) as n from FramesParts",
        [](const BuiltinCatalogue& c) {
            return overDrafts(c, [](const DraftRecord& d) {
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
    // The articles of one frame each need that frame's row, which the catalogue copy does not
    // write yet.
    { "draft articles of one frame", "select count(*) as n from Articles where FrameId is not null",
        [](const BuiltinCatalogue&) { return 0; } },
};

/// A database created with the services of a catalogue put in place of the built-in one.
class BuiltinCatalogueServicesTest : public testing::TestWithParam<BuiltinCatalogue (*)()> {
protected:
    BuiltinCatalogueServicesTest()
        : m_saved(BuiltinCatalogue::current())
    {
        BuiltinCatalogue::current() = GetParam()();
        BuiltinCatalogue::current().resetIds();
    }
    ~BuiltinCatalogueServicesTest() override
    {
        BuiltinCatalogue::current().resetIds();
        BuiltinCatalogue::current() = m_saved;
    }

    long count(const QString& sql)
    {
        CMFCDaoRecordset rows(&m_storage);
        long value = -1;
        if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql) && !rows.IsEOF())
            rows.GetLong(QStringLiteral("n"), value);
        return value;
    }

    BuiltinCatalogue m_saved;
    QTemporaryDir m_dir;
    CDRNStorage m_storage;
};

TEST_P(BuiltinCatalogueServicesTest, ANewDatabaseHoldsTheCatalogue)
{
    installCatalogueServices(m_storage);
    int error = -1;
    ASSERT_TRUE(m_storage.CreateDatabase(m_dir.filePath(QStringLiteral("data.mdb")), QString(), error))
        << error << m_storage.lastEngineError().toStdString();
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    for (const ExpectedCount& row : expectedCounts)
        EXPECT_EQ(count(QString::fromUtf8(row.sql)), row.expected(catalogue)) << row.what;
    // Every draft's written-back id names its row.
    for (int i = 0; i < catalogue.DraftCatalogue.size(); ++i) {
        const CDatabaseId id = catalogue.DraftCatalogue.id(i).DraftInfoId;
        ASSERT_EQ(count(QStringLiteral("select count(*) as n from DraftsInfo where DraftInfoId = %1 and DraftInfoName = '%2'")
                            .arg(id.GetValue())
                            .arg(QString::fromUtf8(catalogue.DraftCatalogue[i].DraftInfoName).replace('\'', "''"))),
            1)
            << "draft " << i;
    }
}

TEST_P(BuiltinCatalogueServicesTest, NamesAndCountsComeFromTheCatalogue)
{
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    BuiltinCatalogueServices services(m_storage, BuiltinCatalogue::current());
    EXPECT_EQ(services.frameRecordCount(), catalogue.FrameCatalogue.size());
    EXPECT_EQ(services.draftRecordCount(), catalogue.DraftCatalogue.size());
    EXPECT_EQ(services.className(0), QString::fromUtf8(catalogue.ClassCatalogue[0].Name));
    EXPECT_EQ(services.sleeveName(1), QString::fromUtf8(catalogue.SleeveCatalogue[1].Name));
    for (const int outside : { -1, catalogue.ClassCatalogue.size() })
        EXPECT_EQ(services.className(outside), QString());
    EXPECT_EQ(services.sleeveName(catalogue.SleeveCatalogue.size()), QString());
}

INSTANTIATE_TEST_SUITE_P(Catalogues, BuiltinCatalogueServicesTest,
    testing::Values(&fixtureCatalogue, &BuiltinCatalogue::generated),
    [](const testing::TestParamInfo<BuiltinCatalogue (*)()>& info) {
        return info.index == 0 ? std::string("Fixture") : std::string("Demonstration");
    });

} // namespace
