/*
 * Checks the text built from a prefix and a list, where each entry stands on its own line after
 * its number.
 */
#include "model/FormatNumberedList.h"

#include <gtest/gtest.h>

TEST(FormatNumberedList, NumbersEveryTextAfterThePrefix)
{
    struct Case {
        QStringList texts;
        QString expected;
    };
    const QString prefix = QStringLiteral("Кабели:");
    const Case cases[] = {
        { {}, QString() },
        { { QString(), QString() }, QString() },
        { { QStringLiteral("K1") }, QStringLiteral("Кабели:\n1. K1") },
        { { QStringLiteral("K1"), QString() }, QStringLiteral("Кабели:\n1. K1\n2. ") },
        { { QString(), QStringLiteral("K2") }, QStringLiteral("Кабели:\n1. \n2. K2") },
    };
    // Without a non-empty text the prefix is dropped too; a single non-empty text is enough to
    // keep the empty ones numbered.
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumberedList(c.texts, prefix), c.expected)
            << c.texts.join(QLatin1Char('|')).toStdString();

    // Eleven entries reach a two-digit number.
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven.append(QStringLiteral("x"));
    EXPECT_TRUE(FormatNumberedList(eleven, QString()).endsWith(QStringLiteral("\n11. x")));
}
