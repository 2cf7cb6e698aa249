/*
 * Checks the exact text the SQL builders produce. FormatSql replaces {*} placeholders with its
 * parameters written as SQL literals, BuildSelect assembles a select statement from its parts, and
 * AppendSqlClause joins a condition with a clause that FormatSql can prepare. Whole strings are
 * compared, so blanks, such as the two before "distinct", count as part of the result.
 */
#include "db/SqlTemplate.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FormatCase {
    const char* format;
    std::vector<SqlParam> params;
    const char* expected;
};

std::vector<CDatabaseId> ids(std::initializer_list<long> values)
{
    std::vector<CDatabaseId> list;
    for (long value : values)
        list.emplace_back(value);
    return list;
}

} // namespace

TEST(FormatSql, FillsPlaceholdersInOrder)
{
    // Each list item is written with a blank before it, so 3, 4, 9 gives "( 3, 4, 9)" and an empty
    // list "()". A "{*}" inside a parameter's text is not filled again, and a surplus parameter is
    // dropped.
    const std::vector<FormatCase> cases = {
        {"Name = {*}", {SqlParam("a'b")}, "Name = 'a''b'"},
        {"Id = {*}", {SqlParam(CDatabaseId())}, "Id = 0"},
        {"x < {*}", {SqlParam(1.5)}, "x < 1.50"},
        {"x < {*}", {SqlParam(2.0)}, "x < 2.00"},
        {"Id in ({*})", {SqlParam(ids({3, 4, 9}))}, "Id in ( 3, 4, 9)"},
        {"Id in ({*})", {SqlParam(ids({}))}, "Id in ()"},
        {"a = {*} and b = {*}", {SqlParam("{*}"), SqlParam(5)}, "a = '{*}' and b = 5"},
        {"create table T(X Long)", {}, "create table T(X Long)"},
        {"n = {*}", {SqlParam(7L), SqlParam("ignored")}, "n = 7"},
        {"{*}{*}", {SqlParam(-1), SqlParam(CDatabaseId(42))}, "-142"},
        {"t = {*}", {SqlParam(QStringLiteral("Кабель"))}, "t = 'Кабель'"},
    };
    for (const FormatCase& c : cases) {
        // The preset text would show up in the result if FormatSql appended to its output instead
        // of replacing it.
        QString out = QStringLiteral("stale");
        FormatSql(out, QString::fromUtf8(c.format), c.params);
        EXPECT_EQ(out.toStdString(), c.expected) << c.format;
    }
}

TEST(FormatSql, AcceptsParametersDirectlyAndTheFormatAsItsOwnOutput)
{
    QString sql = QStringLiteral("PartId = {*} and Name = {*}");
    // Output and format are one string here, so the format must not be overwritten while it is
    // still being read.
    FormatSql(sql, sql, CDatabaseId(3), QStringLiteral("x"));
    EXPECT_EQ(sql, QStringLiteral("PartId = 3 and Name = 'x'"));
}

TEST(FormatSql, WritesDoublesWithAPointUnderACommaLocale)
{
    const CommaLocale locale;
    // Under a point locale the check would pass without proving anything.
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    QString out;
    FormatSql(out, QStringLiteral("x < {*}"), 1.5);
    EXPECT_EQ(out, QStringLiteral("x < 1.50"));
}

TEST(BuildSelect, BracketsSingleTablesAndKeepsJoinLists)
{
    struct Case {
        const char* fields;
        const char* table;
        const char* condition;
        bool distinct;
        const char* expected;
    };
    // A comma after the first character marks a join list, which stays bare; ",Odd" has its comma
    // at position 0 and is bracketed like a single table. An empty condition leaves out the where.
    const Case cases[] = {
        {"*", "Frames", "", false, "select * from [Frames]"},
        {"max(ProjectId) as max", "Project", "", false,
         "select max(ProjectId) as max from [Project]"},
        {"*", "Frames, Classes", "Frames.ClassId = Classes.ClassId", true,
         "select  distinct * from Frames, Classes where Frames.ClassId = Classes.ClassId"},
        {"*", ",Odd", "", false, "select * from [,Odd]"},
    };
    for (const Case& c : cases) {
        QString out;
        BuildSelect(out, QString::fromUtf8(c.fields), QString::fromUtf8(c.table),
                    QString::fromUtf8(c.condition), c.distinct);
        EXPECT_EQ(out.toStdString(), c.expected);
    }
}

TEST(AppendSqlClause, AppendsAFormattedClause)
{
    QString clause;
    // The clause brings its own " and ", as the expected text has no other connector.
    FormatSql(clause, QStringLiteral(" and PartId = {*}"), CDatabaseId(8));
    EXPECT_EQ(AppendSqlClause(QStringLiteral("ClassId = 2"), clause),
              QStringLiteral("ClassId = 2 and PartId = 8"));
}
