/*
 * Checks that PlainCadText decodes the escapes it recognises, keeps malformed ones as literal
 * text, and reverses what EscapeTextForCad writes.
 */
#include "drawings/CadText.h"

#include "cad/graphic/CVGPGraphic.h"
#include "cad/variant/RTextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(CadTextTest, EscapesAreUndoneAndEverythingElseStays)
{
    // An escape needs four hex digits: \U+0412 gives В, but \U+04 is too short and \U+zz12 is not
    // hex.
    const std::pair<std::string, QString> cases[] = {
        { "PROJECT", QStringLiteral("PROJECT") },
        { "\\U+0050\\U+0052", QStringLiteral("PR") },
        { "\\U+0412\\U+0432od\\P2", QStringLiteral("Ввod\n2") },
        { "\\U+04", QStringLiteral("\\U+04") },
        { "a\\U+zz12b", QStringLiteral("a\\U+zz12b") },
        { "", QString() },
    };
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(PlainCadText(text), plain) << text;
    const QString name = QStringLiteral("Ввод 7-Б/3, «Север»\nотм. +4.200");
    EXPECT_EQ(PlainCadText(EscapeTextForCad(name.toStdU16String())), name);
}

} // namespace
