#include "SchemaFixture.h"

#include "db/DbException.h"
#include "db/schema/CDRNDbSchema.h"
#include "db/upgrade/UpgradeLadder.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>

namespace {

constexpr int emptyBuilds[] = {42, 75, 76, 77, 128};

// A file of a given build and a ladder whose steps record the build "BUILD#" holds when
// they run and the build they were written for.
class UpgradeLadderTest : public SchemaFixture {
protected:
    void SetUp() override { m_storage.createFile(path()); }

    void setBuild(long build) { ASSERT_TRUE(m_storage.SetBuildNumber(build)); }

    long build()
    {
        long value = -1;
        EXPECT_TRUE(m_storage.GetBuildNumber(value));
        return value;
    }

    /// Recording steps for every build from 23 up to the program's that has one of its own,
    /// except `missing`.
    std::vector<UpgradeLadder::Rung> recordingSteps(const std::set<int>& missing = {})
    {
        std::vector<UpgradeLadder::Rung> steps;
        for (int step = UpgradeLadder::FirstBuild; step < CDRNStorage::ProgramBuild; ++step) {
            if (missing.count(step))
                continue;
            steps.push_back({step, [this, step](CDRNDbSchema& schema) {
                                 long stored = -1;
                                 schema.storage().GetBuildNumber(stored);
                                 m_ran << QStringLiteral("%1:%2").arg(stored).arg(step);
                                 return true;
                             }});
        }
        return steps;
    }

    bool upgrade(const std::vector<UpgradeLadder::Rung>& steps, int from)
    {
        CDRNDbSchema schema(m_storage);
        return UpgradeLadder(steps).run(schema, from);
    }

    QStringList m_ran;
};

} // namespace

TEST_F(UpgradeLadderTest, RunsEachBuildsStepOnceAndRecordsTheNextBuild)
{
    struct Case {
        int from;
        QStringList ran;
    };
    const Case cases[] = {
        {133, {"133:133"}},
        {132, {"132:132", "133:133"}},
        {131, {"131:131", "132:132", "133:133"}},
        {127, {"127:127", "129:129", "130:130", "131:131", "132:132", "133:133"}},
        {74, {"74:74", "78:78", "79:79"}},
        {30, {"30:30", "31:31", "32:32", "33:33", "34:34", "35:35", "36:32", "37:37"}},
        {40, {"40:40", "41:41", "43:43", "44:41", "45:45"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.from);
        m_ran.clear();
        setBuild(test.from);
        // One transaction saves the file a sync per build.
        ASSERT_TRUE(m_storage.BeginTrans());
        EXPECT_TRUE(upgrade(recordingSteps(), test.from));
        ASSERT_TRUE(m_storage.CommitTrans());
        EXPECT_EQ(m_ran.mid(0, test.ran.size()), test.ran);
        const auto emptyFrom = std::count_if(std::begin(emptyBuilds), std::end(emptyBuilds),
                                             [&](int empty) { return empty >= test.from; });
        EXPECT_EQ(m_ran.size(), CDRNStorage::ProgramBuild - test.from - emptyFrom);
        EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
    }
}

TEST_F(UpgradeLadderTest, FailsWithoutChangingAFileItCannotUpgrade)
{
    struct Case {
        const char* what;
        int from;
        std::set<int> missing;
    };
    const Case cases[] = {
        {"too old", 22, {}},
        {"the program's build", CDRNStorage::ProgramBuild, {}},
        {"a later build", 200, {}},
        {"a step not written yet", 100, {120}},
        {"the repeated step not written yet", 35, {32}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        m_ran.clear();
        setBuild(test.from);
        EXPECT_FALSE(upgrade(recordingSteps(test.missing), test.from));
        EXPECT_TRUE(m_ran.isEmpty());
        EXPECT_EQ(build(), test.from);
    }
    // Above the missing step the ladder has all it needs.
    setBuild(121);
    EXPECT_TRUE(upgrade(recordingSteps({120}), 121));
}

TEST_F(UpgradeLadderTest, StopsWhenTheBuildCannotBeWritten)
{
    std::vector<UpgradeLadder::Rung> steps = recordingSteps({129});
    steps.push_back({129, [](CDRNDbSchema& schema) {
                         schema.storage().Close(true);
                         return true;
                     }});
    setBuild(128);
    EXPECT_FALSE(upgrade(steps, 128));
    EXPECT_TRUE(m_ran.isEmpty());
    m_storage.openFile(path(), false);
    // The next upgrade starts again with the step that could not record its build.
    EXPECT_EQ(build(), 129);
}

TEST_F(UpgradeLadderTest, AStepThatFailsOrThrowsEndsTheUpgradeAtItsBuildAndSaysWhy)
{
    struct Case {
        const char* what;
        std::function<bool()> step;
        QString reason;
        /// The engine error number the storage is told; 0 when the engine gave none.
        int error;
    };
    const Case cases[] = {
        {"a failing statement",
         [&] { return m_storage.Execute(QStringLiteral("alter table Missing add column X Long")); },
         QStringLiteral("no such table: Missing"), DbException::InvalidStatement},
        {"a step without an engine error", [] { return false; }, StringTable::text(181), 0},
        // Nothing says the file is to blame for an exception that is no engine error.
        {"a throwing step", []() -> bool { throw std::out_of_range("draft record 1170"); },
         QStringLiteral("draft record 1170"), DbException::OtherError},
        {"an engine error thrown", []() -> bool {
             throw DbException(DbException::NoCurrentRecord, QStringLiteral("no current record"));
         },
         QStringLiteral("no current record"), DbException::NoCurrentRecord},
        {"an engine error of the machine thrown", []() -> bool {
             throw DbException(DbException::DiskFull, QStringLiteral("database or disk is full"));
         },
         QStringLiteral("database or disk is full"), DbException::DiskFull},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        m_ran.clear();
        std::vector<UpgradeLadder::Rung> steps = recordingSteps({123});
        steps.push_back({123, [&](CDRNDbSchema&) {
                             m_ran << QStringLiteral("123");
                             return test.step();
                         }});
        setBuild(122);
        // An error of an earlier statement does not explain the step.
        EXPECT_FALSE(m_storage.Execute(QStringLiteral("select 1")));
        EXPECT_FALSE(upgrade(steps, 122));
        EXPECT_EQ(m_ran, QStringList({QStringLiteral("122:122"), QStringLiteral("123")}));
        // The ladder's caller undoes what the steps before did; the failed step's build is
        // never recorded past.
        EXPECT_EQ(build(), 123);
        EXPECT_EQ(m_storage.openProblem().step, 123);
        EXPECT_TRUE(m_storage.openProblem().reason.contains(test.reason))
            << m_storage.openProblem().reason.toStdString();
        EXPECT_EQ(m_storage.openProblem().error, test.error);
    }
    // A lack of memory is passed on.
    std::vector<UpgradeLadder::Rung> steps = recordingSteps({123});
    steps.push_back({123, [](CDRNDbSchema&) -> bool { throw std::bad_alloc(); }});
    setBuild(123);
    EXPECT_THROW(upgrade(steps, 123), std::bad_alloc);
}
