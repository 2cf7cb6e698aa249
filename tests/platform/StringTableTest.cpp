#include "platform/StringTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(StringTable, GivesTheTextOfAnIdAndEmptyForAMissingOne)
{
    EXPECT_EQ(StringTable::text(151),
              QStringLiteral("KVX не может открыть базу данных, так как она занята другим процессом"));
    EXPECT_TRUE(StringTable::contains(151));
    EXPECT_TRUE(StringTable::text(-1).isEmpty());
    EXPECT_FALSE(StringTable::contains(-1));
}

TEST(StringTable, WritesEveryRussianWordInCyrillicLettersOnly)
{
    // A Latin letter that looks like a Cyrillic one (a Latin "C" opening «Справочники») breaks
    // search and copying unseen. A word is a run of letters; "&" marks an accelerator inside one.
    const QRegularExpression word(QStringLiteral("[\\p{L}&]+"));
    const QRegularExpression latin(QStringLiteral("\\p{Latin}"));
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    int texts = 0;
    for (int id = 0; id <= 0xFFFF; ++id) {
        if (!StringTable::contains(id))
            continue;
        ++texts;
        const QString text = StringTable::text(id);
        for (auto match = word.globalMatch(text); match.hasNext();) {
            const QString found = match.next().captured();
            EXPECT_FALSE(found.contains(latin) && found.contains(cyrillic))
                << id << ": " << found.toStdString();
        }
    }
    EXPECT_GT(texts, 500);
}
