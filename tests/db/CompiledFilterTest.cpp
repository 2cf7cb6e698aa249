#include "db/CompiledFilter.h"
#include "db/CompiledFilters.h"

#include "db/DbValue.h"
#include "db/JetFunctions.h"
#include "db/RecordsetFilter.h"
#include "db/RecordsetRows.h"
#include "db/SqliteConnection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

/// Columns of cable rows: a name, a count, a diameter, a Yes/No flag and a Long code.
std::vector<RecordsetColumn> cableColumns()
{
    const auto column = [](const char* name, JetColumn::Type type) {
        RecordsetColumn c;
        c.name = c.origin = QString::fromUtf8(name);
        c.table = QStringLiteral("Cable");
        c.type = type;
        return c;
    };
    return {column("Name", JetColumn::Text), column("Amount", JetColumn::Long), column("Diameter", JetColumn::Double),
            column("Flag", JetColumn::YesNo), column("Code", JetColumn::Long)};
}

/// Rows of random values of every kind the columns may hold, Null among them.
std::vector<std::vector<DbValue>> randomRows(int count)
{
    static const char* const names[] = {"Alpha", "alpha", "ALPHA", "Beta", "кабель", "КАБЕЛЬ", "Ёж", "ель",
                                        "жила", "b", "", "Кабель 2", "5", "12.5"};
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_real_distribution<double> diameter(3.0, 99.0);
    std::vector<std::vector<DbValue>> rows;
    for (int i = 0; i < count; ++i) {
        const auto maybeNull = [&](DbValue value) { return pick(random) < 12 ? DbValue() : value; };
        std::vector<DbValue> row;
        row.push_back(maybeNull(DbValue::fromText(QString::fromUtf8(names[pick(random) % std::size(names)]))));
        row.push_back(maybeNull(DbValue::fromInteger(pick(random) % 9 - 2)));
        // Whole diameters too, so that integers and reals meet at equal values.
        const double d = pick(random) < 30 ? static_cast<double>(pick(random) % 20) : diameter(random);
        row.push_back(maybeNull(DbValue::fromReal(d)));
        row.push_back(maybeNull(DbValue::fromInteger(pick(random) < 50 ? -1 : 0)));
        // A code column holding texts and reals now and then, as an SQLite column may.
        const int kind = pick(random);
        row.push_back(maybeNull(kind < 10 ? DbValue::fromText(QStringLiteral("5"))
                                : kind < 20 ? DbValue::fromReal(5.0)
                                            : DbValue::fromInteger(pick(random) % 12)));
        rows.push_back(std::move(row));
    }
    return rows;
}

class CompiledFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_connection.open(m_dir.filePath(QStringLiteral("filters.db")), /*create=*/true);
    }

    /// The engine's answer for `filter` on `row`, evaluated as the recordset has the engine
    /// evaluate filters it does not compile.
    bool engineMatches(const RecordsetFilter& filter, const std::vector<DbValue>& row)
    {
        SqliteStatement statement = m_connection.prepare(
            QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END").arg(filter.conditionOnParameters()));
        for (int column : filter.namedColumns())
            statement.bind(column + 1, row[static_cast<std::size_t>(column)]);
        return statement.step() && statement.integer(0) != 0;
    }

    QTemporaryDir m_dir;
    SqliteConnection m_connection;
    const std::vector<RecordsetColumn> m_columns = cableColumns();
};

TEST_F(CompiledFilterTest, CompiledFiltersAnswerAsTheEngineOnEveryRow)
{
    const char* const filters[] = {
        "Name = 'кабель'",
        "Name = 'Ёж'",
        "Name = 'alpha' and Amount > 3",
        "Name <> 'Alpha' or Amount <= 0",
        "Name < 'ж'",
        "Name >= 'Ель'",
        "Amount = 2",
        "Amount != 2",
        "Amount == -1",
        "Amount == -2",
        "Amount = '5'",
        "Name = 5",
        "Name = '5'",
        "Code = 5",
        "Code = '5'",
        "Code > 4.5",
        "Diameter = 12",
        "12 = Diameter",
        "Diameter < Amount",
        "Diameter >= 10.25 and Diameter <= 20.5",
        "Diameter between 10 and 20.5",
        "Diameter between 3 and 20.5",
        "Diameter not between -1 and 30",
        "Amount in (1, 2, 3)",
        "Amount in (1, null)",
        "Amount not in (1, 2)",
        "Amount not in (1, null)",
        "not Amount in (1, 2, null)",
        "Code in ('5', 3, 5.0)",
        "IsNull(Amount)",
        "not IsNull(Name) and Flag = true",
        "Flag = False or IsNull(Flag)",
        "Amount is not null and Diameter is null",
        "(Amount > 2 or Name = 'beta') and not Flag = 0",
        "not (Amount > 2 and Name = 'b')",
        "Amount = null",
        "Amount <> null or Flag <> 0",
        "Diameter > -3.5e1 and Amount < +4",
        "Amount < 9223372036854775807 and Diameter < 9223372036854775808",
        "[Name] = 'КАБЕЛЬ 2'",
        "Cable.Amount = 1",
        "Len(Name) > 0 and Amount = 2",
        "len(Name) = 3",
        "Len(Amount) = 1 or Len(Name) in (4, 5)",
        "Name = 'ALPHA' or Code = 5",
        "Amount > 0 and (Name = 'кабель' or Name = 'ЁЖ')",
        "Code = '5' and Flag = 0",
    };
    const std::vector<std::vector<DbValue>> rows = randomRows(300);
    RecordsetRows kept(m_columns.size());
    for (const std::vector<DbValue>& row : rows) {
        SqliteStatement values = m_connection.prepare(QStringLiteral("SELECT ?1, ?2, ?3, ?4, ?5"));
        for (std::size_t i = 0; i < row.size(); ++i)
            values.bind(static_cast<int>(i + 1), row[i]);
        ASSERT_TRUE(values.step());
        kept.append(values);
    }
    // Filters that differ only in their literals share one parsed shape there.
    CompiledFilters sorted(/*leaveOneTableToEngine=*/false);
    int keyed = 0;
    int narrowed = 0;
    int splitting = 0; // filters that match some rows and not others
    for (const char* text : filters) {
        const RecordsetFilter filter(QString::fromUtf8(text), m_columns);
        ASSERT_TRUE(filter.isValid()) << text;
        const std::optional<CompiledFilter> compiled = CompiledFilter::compile(filter);
        ASSERT_TRUE(compiled.has_value()) << text;
        const std::optional<CompiledFilter>& shaped = sorted.find(QString::fromUtf8(text), m_columns).compiled;
        ASSERT_TRUE(shaped.has_value()) << text;
        int matched = 0;
        std::vector<std::size_t> matching;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool expected = engineMatches(filter, rows[i]);
            matched += expected ? 1 : 0;
            ASSERT_EQ(compiled->matches(rows[i].data()), expected) << text << " on row " << i;
            ASSERT_EQ(shaped->matches(rows[i].data()), expected) << text << " by its shape on row " << i;
            if (expected)
                matching.push_back(i);
        }
        // A column equal to an integer is looked up among the rows sorted out by the column.
        if (const auto key = compiled->columnEqualToInteger()) {
            ++keyed;
            EXPECT_EQ(sorted.rowsHolding(key->first, key->second, kept), matching) << text;
        }
        // A filter with key terms matches only rows that hold one of them.
        const std::vector<CompiledFilter::KeyTerm> terms = compiled->keyTerms();
        std::vector<std::size_t> holding;
        for (const CompiledFilter::KeyTerm& term : terms) {
            const std::vector<std::size_t>& rowsOfTerm = sorted.rowsHolding(term, kept);
            EXPECT_TRUE(std::is_sorted(rowsOfTerm.begin(), rowsOfTerm.end())) << text;
            holding.insert(holding.end(), rowsOfTerm.begin(), rowsOfTerm.end());
        }
        std::sort(holding.begin(), holding.end());
        narrowed += terms.empty() ? 0 : 1;
        for (const std::size_t row : terms.empty() ? std::vector<std::size_t>() : matching)
            EXPECT_TRUE(std::binary_search(holding.begin(), holding.end(), row)) << text << " on row " << row;
        splitting += matched > 0 && matched < static_cast<int>(rows.size()) ? 1 : 0;
    }
    // Only the three filters that compare with Null, and the two that compare numbers with
    // texts ("Amount = '5'", "Name = 5"), match no row at all.
    EXPECT_EQ(splitting, static_cast<int>(std::size(filters)) - 5);
    // "Amount = 2", "Amount == -1", "Amount == -2", "Name = 5", "Code = 5", "Diameter = 12",
    // "12 = Diameter", "Cable.Amount = 1".
    EXPECT_EQ(keyed, 8);
    // Those eight, the seven equalities of a column and a text or a truth value, and the
    // filters that AND or OR such equalities.
    EXPECT_EQ(narrowed, 20);
}

TEST_F(CompiledFilterTest, FiltersBeyondComparisonsAreLeftToTheEngine)
{
    const char* const filters[] = {
        "Name like 'a*'",
        "Amount + 1 = 2",
        "len(Name || 'x') = 3",
        "len(Name = 'a') = 1",
        "1 = 1",
        "'a' = 'A'",
        "Amount",
        "Amount = 1 = 1",
        "Amount in (select 1)",
        "exists (select 1) and Amount = 1",
        "Amount in (Code, 1)",
        "Name || 'x' = 'ax'",
        "Amount \\ 2 = 1",
        "Amount = -'5'",
    };
    CompiledFilters shapes(/*leaveOneTableToEngine=*/false);
    for (const char* text : filters) {
        const RecordsetFilter filter(QString::fromUtf8(text), m_columns);
        EXPECT_FALSE(CompiledFilter::compile(filter).has_value()) << text;
        EXPECT_FALSE(shapes.find(QString::fromUtf8(text), m_columns).compiled.has_value()) << text;
    }
    // A parameter of the filter's own has no value to compare with.
    EXPECT_FALSE(shapes.find(QStringLiteral("Amount = ?1"), m_columns).compiled.has_value());
}

TEST_F(CompiledFilterTest, TheLengthOfARealOrOfBytesIsLeftToTheEngine)
{
    // The engine measures a real or bytes in a text of its own making.
    const RecordsetFilter filter(QStringLiteral("Len(Code) = 3"), m_columns);
    const std::optional<CompiledFilter> compiled = CompiledFilter::compile(filter);
    ASSERT_TRUE(compiled.has_value());
    const struct {
        DbValue code;
        bool decided;
    } cases[] = {
        {DbValue::fromInteger(-12), true},
        {DbValue::fromText(QStringLiteral("жил")), true},
        {DbValue(), true},
        {DbValue::fromReal(2.5), false},
        {DbValue::fromBlob(QByteArray("abc")), false},
    };
    for (const auto& c : cases) {
        std::vector<DbValue> row(m_columns.size());
        row[4] = c.code;
        if (c.decided)
            EXPECT_EQ(compiled->matches(row.data()), engineMatches(filter, row)) << c.code.toText().toStdString();
        else
            EXPECT_THROW(compiled->matches(row.data()), CompiledFilter::Undecided) << c.code.toText().toStdString();
    }
}

TEST(CompareWithoutCaseTest, OrdersAsTheCollation)
{
    const struct {
        const char* first;
        const char* second;
        int order;
    } cases[] = {
        {"alpha", "ALPHA", 0}, {"Кабель", "кАБЕЛЬ", 0}, {"ель", "ёж", -1}, {"ёж", "жила", -1},
        {"a", "ab", -1},       {"b", "A", 1},           {"", "", 0},       {"Z", "а", -1},
    };
    for (const auto& c : cases) {
        const QByteArray a(c.first);
        const QByteArray b(c.second);
        const int order = JetFunctions::compareWithoutCase(a.constData(), static_cast<int>(a.size()), b.constData(),
                                                           static_cast<int>(b.size()));
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.first << " / " << c.second;
    }
}

} // namespace
