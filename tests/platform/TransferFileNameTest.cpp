/*
 * Checks that safeTransferFileName() reduces a name to its last path component, taking both kinds
 * of slash as separators, puts an underscore for each line break, colon, asterisk or question
 * mark, and gives an empty string when only dots or nothing is left.
 */
#include "platform/TransferFileName.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(TransferFileName, AHostileNameBecomesAPlainFileNameOrNone)
{
    const QString longStem = QString(200, QChar(0x0416)); // 400 bytes in UTF-8
    struct Case {
        QString name;
        QString expected;
    };
    // Cutting a long name keeps its extension: 255 bytes less the 4 of ".xml" leave 251, room for
    // 125 two-byte letters (250 bytes) and not for half of another.
    const Case cases[] = {
        { QStringLiteral("Причал №3.xml"), QStringLiteral("Причал №3.xml") },
        { QStringLiteral("../../x.xml"), QStringLiteral("x.xml") },
        { QStringLiteral("/etc/cron.d/x.xml"), QStringLiteral("x.xml") },
        { QStringLiteral("C:\\Users\\Иван\\a.xml"), QStringLiteral("a.xml") },
        { QStringLiteral("a/b.xml"), QStringLiteral("b.xml") },
        { QStringLiteral("ввод\n7.xml"), QStringLiteral("ввод_7.xml") },
        { QStringLiteral("a:b*?.xml"), QStringLiteral("a_b__.xml") },
        { QStringLiteral(". .xml"), QStringLiteral(". .xml") },
        { longStem + QStringLiteral(".xml"), longStem.left(125) + QStringLiteral(".xml") },
        { QString(300, QLatin1Char('n')), QString(255, QLatin1Char('n')) },
        { QString(), QString() },
        { QStringLiteral("."), QString() },
        { QStringLiteral(".."), QString() },
        { QStringLiteral("a/.."), QString() },
        { QStringLiteral("dir/"), QString() },
        { QStringLiteral("..\\"), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString safe = safeTransferFileName(c.name);
        EXPECT_EQ(safe, c.expected);
        EXPECT_LE(safe.toUtf8().size(), 255);
    }
}
