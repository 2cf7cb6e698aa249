/*
 * Makes checks fail on purpose and looks at who receives the report. A Capture collects failures
 * for as long as it lives, and the handler set before it takes over again once it is gone.
 * Captures may nest, the innermost one receiving the report, and they also collect from other
 * threads.
 */
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

int checkedIndex(int index, int count)
{
    if (!KVX_CHECK(index >= 0 && index < count))
        return -1;
    return index;
}

} // namespace

TEST(InternalCheck, PassingCheckReportsNothingAndFailingCheckReportsConditionAndPlace)
{
    const InternalCheck::Capture capture;
    EXPECT_EQ(checkedIndex(2, 3), 2);
    EXPECT_TRUE(capture.failures().empty());

    EXPECT_EQ(checkedIndex(3, 3), -1);
    const auto failures = capture.failures();
    ASSERT_EQ(failures.size(), 1u);
    // The condition is reported as its source text, so rewording the check in checkedIndex means
    // changing this string too.
    EXPECT_EQ(failures[0].condition, "index >= 0 && index < count");
    EXPECT_TRUE(failures[0].file.ends_with("platform/InternalCheckTest.cpp")) << failures[0].file;
    EXPECT_GT(failures[0].line, 0);
}

TEST(InternalCheck, CaptureRestoresThePreviousHandlerAndNests)
{
    std::vector<std::string> seen;
    const InternalCheck::Handler before = InternalCheck::setHandler(
        [&seen](const InternalCheck::Failure& failure) { seen.push_back(failure.condition); });
    {
        const InternalCheck::Capture outer;
        {
            const InternalCheck::Capture inner;
            InternalCheck::report("inner", __FILE__, __LINE__);
            EXPECT_EQ(inner.failures().size(), 1u);
        }
        InternalCheck::report("outer", __FILE__, __LINE__);
        // The failure reported as "inner" went to the inner capture alone, so the outer one holds
        // a single entry.
        ASSERT_EQ(outer.failures().size(), 1u);
        EXPECT_EQ(outer.failures()[0].condition, "outer");
    }
    InternalCheck::report("after", __FILE__, __LINE__);
    // The handler refers to the local vector and must be taken out before that vector is
    // destroyed.
    InternalCheck::setHandler(before);
    EXPECT_EQ(seen, std::vector<std::string> { "after" });
}

TEST(InternalCheck, ReportsFromWorkerThreadsAreAllCaptured)
{
    const InternalCheck::Capture capture;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                checkedIndex(-1, 1);
        });
    for (std::thread& worker : workers)
        worker.join();
    // Index -1 fails each time, so 4 threads with 100 calls each give 400. The joins come first so
    // that no report is still under way when the count is read.
    EXPECT_EQ(capture.failures().size(), 400u);
}
