/*
 * Checks through real SQL that the engine follows Jet's rules for LIKE, text comparison, Len and
 * Now. Single values come from a select without a table, while the comparison cases need a Text
 * column, since the case rule is part of the column's definition.
 */
#include "DatabaseFixture.h"

#include "db/SqlLexer.h"

#include <QDateTime>

#include <cstdlib>

namespace {

class JetFunctionsTest : public DatabaseFixture {
protected:
    // A condition comes back as 1 or 0. Callers that expect Null wrap it in coalesce with a number
    // the expression could not give otherwise.
    long evaluate(const QString& expression) { return number(QStringLiteral("select (%1) as n").arg(expression)); }
};

} // namespace

TEST_F(JetFunctionsTest, LikeTakesJetWildcardsWithoutRegardToCase)
{
    // # takes one digit, so A## matches A12 but not A1x, and ? needs exactly one character, so it
    // fails on empty text. The SQL wildcards % and _ are plain characters here: 100% must not
    // match 1000. An unclosed [ also stands for itself.
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Frame 120", "F*", true},        {"frame", "FRAME", true},       {"Frame", "Fr?me", true},
        {"Frame", "Fr?e", false},         {"A12", "A##", true},           {"A1x", "A##", false},
        {"B", "[ab]", true},              {"c", "[a-c]", true},           {"d", "[a-c]", false},
        {"d", "[!a-c]", true},            {"*", "[*]", true},             {"x", "[*]", false},
        {"100%", "100%", true},           {"1000", "100%", false},        {"a_b", "a_b", true},
        {"axb", "a_b", false},            {"Кабель КВВГ", "кабель*", true}, {"ёлка", "Ё*", true},
        {"", "*", true},                  {"", "?", false},               {"abcabd", "*abd", true},
        {"a[b", "a[b", true},             {"aXbXc", "a*b*c", true},       {"aXbXd", "a*b*c", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evaluate(QStringLiteral("%1 like %2").arg(SqlLexer::quoteText(QString::fromUtf8(c.text)),
                                                            SqlLexer::quoteText(QString::fromUtf8(c.pattern)))),
                  c.matches ? 1 : 0)
            << c.text << " like " << c.pattern;
    }
    // The escape character makes the star literal, so the pattern matches the text a* and no
    // longer matches ab.
    EXPECT_EQ(evaluate(QStringLiteral("'a*' like 'a!*' escape '!'")), 1);
    EXPECT_EQ(evaluate(QStringLiteral("'ab' like 'a!*' escape '!'")), 0);
    // Comparing Null gives Null, not 0; only then does coalesce reach the 7.
    EXPECT_EQ(evaluate(QStringLiteral("coalesce(null like 'a', 7)")), 7);
}

TEST_F(JetFunctionsTest, TextsCompareWithoutRegardToCaseInColumns)
{
    run({QStringLiteral("create table Names(Name Text(20))"),
         QStringLiteral("insert into Names(Name) values('Кабель')"), QStringLiteral("insert into Names(Name) values('abc')"),
         QStringLiteral("insert into Names(Name) values('ÄRGER')"), QStringLiteral("insert into Names(Name) values('Ёж')")});
    const struct {
        const char* condition;
        long count;
    } cases[] = {
        {"Name = 'КАБЕЛЬ'", 1}, {"Name = 'кабель'", 1}, {"Name = 'ABC'", 1},     {"Name = 'ärger'", 1},
        {"Name = 'ёЖ'", 1},     {"Name = 'Кабел'", 0},  {"Name > 'ABB'", 4},     {"Name in ('ABC', 'ЁЖ')", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Names where %1").arg(QString::fromUtf8(c.condition))),
                  c.count)
            << c.condition;
    }
    // Ёж before Кабель is alphabetical order; plain lower-case code points would put ё after к.
    EXPECT_EQ(column(QStringLiteral("select Name as n from Names order by Name")), QStringLiteral("abc,ÄRGER,Ёж,Кабель"));
}

TEST_F(JetFunctionsTest, LenAndNow)
{
    // Length is counted in characters: these six letters take twelve bytes in UTF-8.
    EXPECT_EQ(evaluate(QStringLiteral("Len('Кабель')")), 6);
    // A number is measured as its text, here the four characters of 12.5.
    EXPECT_EQ(evaluate(QStringLiteral("Len(12.5)")), 4);
    EXPECT_EQ(evaluate(QStringLiteral("coalesce(Len(null), -1)")), -1);
    const QString now = column(QStringLiteral("select Now() as n"));
    const QDateTime parsed = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(parsed.isValid()) << now.toStdString();
    // The clock moves between the query and this line, so a few seconds of difference are allowed.
    // The parsed text carries no zone and is read as local time.
    EXPECT_LE(std::abs(parsed.secsTo(QDateTime::currentDateTime())), 5);
}
