#include "support/QStringPrinter.h"

#include "reports/ArticleMaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Article keys sort as their bytes in code page 1251 do: "Ё" (A8), "«" (AB), "ё" (B8) and
// "№" (B9) come before the other Cyrillic letters (C0 to FF), whereas UTF-16 puts "«" (00AB)
// first, "ё" (0451) after "я" and "№" (2116) after every letter.
TEST(Cp1251OrderTest, KeysSortAsTheirCodePageBytes)
{
    const QStringList keys{QStringLiteral("№5_Рама"), QStringLiteral("ёлка"), QStringLiteral("Ёж"),
                           QStringLiteral("яма"),   QStringLiteral("Ящик"), QStringLiteral("абв"),
                           QStringLiteral("Z_9"),   QStringLiteral("Z9"),   QStringLiteral("12_ab"),
                           QStringLiteral("12"),    QStringLiteral("«К»"),  QStringLiteral("Ж")};
    ArticleMap map;
    for (const QString& key : keys)
        map[key] += 1;
    QStringList ordered;
    for (const auto& entry : map)
        ordered << entry.first;
    EXPECT_EQ(ordered, (QStringList{QStringLiteral("12"), QStringLiteral("12_ab"), QStringLiteral("Z9"),
                                    QStringLiteral("Z_9"), QStringLiteral("Ёж"), QStringLiteral("«К»"),
                                    QStringLiteral("ёлка"), QStringLiteral("№5_Рама"), QStringLiteral("Ж"),
                                    QStringLiteral("Ящик"), QStringLiteral("абв"), QStringLiteral("яма")}));
}

// Characters the code page lacks count as "?" but do not merge different keys.
TEST(Cp1251OrderTest, CharactersOutsideTheCodePageKeepKeysApart)
{
    ArticleMap map;
    map[QStringLiteral("Ø50")] += 1;
    map[QStringLiteral("⌀50")] += 2;
    map[QStringLiteral("?50")] += 4;
    map[QStringLiteral("Ø50")] += 8;
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(QStringLiteral("Ø50")), 9);
    EXPECT_FALSE(Cp1251Less()(QStringLiteral("Ø5"), QStringLiteral("?4")));
    EXPECT_TRUE(Cp1251Less()(QStringLiteral("?4"), QStringLiteral("Ø5")));
}

} // namespace
