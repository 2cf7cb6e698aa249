/*
 * File names go into a CDropFiles with AddFile, BuildBlock lays them out, and the tests check the
 * size and the exact bytes of the result. Before BuildBlock the size is 0.
 */
#include "platform/CDropFiles.h"

#include <gtest/gtest.h>

TEST(CDropFiles, TheBlockHoldsTheHeaderTheNamesAndZeroPaddingToAMultipleOf32)
{
    struct Case {
        const char* what;
        QList<QByteArray> names;
        qsizetype size;
    };
    // With the 20-byte header, 20 + 9 = 29 bytes still fit a block of 32, while 20 + 10 = 30
    // already take 64.
    const Case cases[] = {
        { "no names", {}, 32 },
        { "names whose lengths plus one sum to 9", { "/tmp/a.x" }, 32 },
        { "names whose lengths plus one sum to 10", { "/t/a.xml", "" }, 64 },
        { "one name of 40 characters", { QByteArray(40, 'n') }, 64 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDropFiles files;
        EXPECT_EQ(files.GetSize(), 0);
        for (const QByteArray& name : c.names)
            files.AddFile(name);
        files.BuildBlock();
        EXPECT_EQ(files.GetSize(), c.size);
        EXPECT_EQ(files.GetBlock().size(), c.size);
    }
}

TEST(CDropFiles, NamesFollowTheHeaderInTheOrderAdded)
{
    CDropFiles files;
    const QByteArray first = "/tmp/kvx/1F3A/Причал №3.xml";
    files.AddFile(first);
    files.AddFile("/b.xml");
    files.BuildBlock();
    QByteArray expected(files.GetSize(), '\0');
    // The first header byte holds the offset at which the names start; the other 19 are zero.
    expected[0] = 20;
    expected.replace(20, first.size(), first);
    // The extra 1 leaves the zero byte that ends the first name.
    expected.replace(20 + first.size() + 1, 6, "/b.xml");
    EXPECT_EQ(files.GetBlock(), expected);
}
