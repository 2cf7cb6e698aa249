/*
 * Feeds short memory summaries to parseAvailableMemory, then asks the running system once for its
 * own figure.
 */
#include "platform/AvailableMemory.h"

#include <QByteArray>

#include <gtest/gtest.h>

TEST(AvailableMemory, IsReadFromTheMemAvailableLineInBytes)
{
    // A figure of 0 is a valid answer; -1 stands for a missing line, a value that is no number, or
    // a negative one.
    const struct {
        const char* summary;
        qint64 bytes;
    } cases[] = {
        { "MemTotal:       16315480 kB\nMemFree:          812344 kB\nMemAvailable:    2048 kB\nBuffers: 1 kB\n",
            2048 * 1024 },
        { "MemAvailable:0 kB", 0 },
        { "MemTotal:       16315480 kB\nMemFree:          812344 kB\n", -1 },
        { "MemAvailable:   много kB\n", -1 },
        { "MemAvailable:   -5 kB\n", -1 },
        { "", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseAvailableMemory(QByteArray(c.summary)), c.bytes) << c.summary;
    // This system's own summary has the line.
    EXPECT_GT(availablePhysicalMemory(), 0);
}
