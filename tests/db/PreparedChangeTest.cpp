/*
 * Checks PreparedChange, which runs one statement many times with new values, against ExecuteWith,
 * which takes the statement anew with each call. The same changes go to two tables of equal shape,
 * one by each route, and the tables must end up alike. A second test covers refusals, by the
 * object itself and by the engine, and that the object can still be used after them.
 */
#include "DatabaseFixture.h"

#include "db/PreparedChange.h"

#include <vector>

namespace {

class PreparedChangeTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        run({ QStringLiteral("create table Written(Name Text(50), Amount Long, Ref Long)"),
            QStringLiteral("create table Prepared(Name Text(50), Amount Long, Ref Long)") });
    }

    // Puts each row into one text with the storage type beside each value, because the integer 42
    // and the text 42 would otherwise look the same. The coalesce is needed since joining a Null
    // with || makes the whole text Null. Ordering by rowid keeps the rows in the order they were
    // inserted.
    QString rows(const char* table)
    {
        return column(QStringLiteral("select typeof(Name) || ':' || coalesce(Name, '-') || '|' || "
                                     "typeof(Amount) || ':' || coalesce(Amount, '-') || '|' || "
                                     "typeof(Ref) || ':' || coalesce(Ref, '-') as n from %1 order by rowid")
                .arg(QLatin1String(table)));
    }
};

TEST_F(PreparedChangeTest, EveryRunWritesWhatExecuteWithWritesForItsValues)
{
    const QString insert = QStringLiteral("insert into {table} (Name, Amount, Ref) values ({*}, {*}, {*})");
    const QString update = QStringLiteral("update {table} set Amount = {*} where Ref = {*} and Name <> {*}");
    // Only the table name is filled in here; the {*} marks stay for the values. The format is
    // taken by value because replace changes it in place.
    const auto into = [](QString format, const char* table) {
        return format.replace(QStringLiteral("{table}"), QLatin1String(table));
    };
    PreparedChange inserts(m_db, into(insert, "Prepared"));
    PreparedChange updates(m_db, into(update, "Prepared"));
    // Chosen where the two routes could differ: quotes and commas inside text, an empty string and
    // a default id, digits given as text for a Long column, and the largest 32-bit number.
    const std::vector<std::vector<SqlParam>> rowsToInsert = {
        { QStringLiteral("Кабель 'ВВГнг' 3x2,5"), 17, CDatabaseId(5) },
        { QString(), -3, CDatabaseId() },
        { "0042", QStringLiteral("42"), 2147483647L },
        { QStringLiteral("МКЭШ 2x0,75"), 0, CDatabaseId(5) },
    };
    for (const std::vector<SqlParam>& params : rowsToInsert) {
        ASSERT_TRUE(m_db.ExecuteWith(into(insert, "Written"), params));
        ASSERT_TRUE(inserts.Run(params));
    }
    // The first run sets 9 in both rows with Ref 5, as neither is named x. The second leaves out
    // one of them by name, so they end with 11 and 9.
    for (const std::vector<SqlParam>& params : { std::vector<SqlParam> { 9, CDatabaseId(5), "x" },
             std::vector<SqlParam> { 11, CDatabaseId(5), QStringLiteral("МКЭШ 2x0,75") } }) {
        ASSERT_TRUE(m_db.ExecuteWith(into(update, "Written"), params));
        ASSERT_TRUE(updates.Run(params));
    }
    EXPECT_EQ(rows("Prepared"), rows("Written"));
    // Equal tables could also mean that neither was updated, so one final value is checked
    // directly.
    EXPECT_NE(rows("Prepared").indexOf(QStringLiteral("Кабель 'ВВГнг' 3x2,5|integer:11")), -1);
}

TEST_F(PreparedChangeTest, WhatCannotBeBoundOrChangesNoRowIsRefusedAndARefusedRunChangesNothing)
{
    PreparedChange insert(m_db, QStringLiteral("insert into Prepared (Name, Amount, Ref) values ({*}, {*}, {*})"));
    // A number with decimals or a list would have to be written into the statement.
    EXPECT_FALSE(insert.Run({ "первый", 1.5, CDatabaseId(1) }));
    // The same object accepts whole numbers after the refusal above.
    ASSERT_TRUE(insert.Run({ "первый", 1, CDatabaseId(1) }));
    EXPECT_FALSE(insert.Run({ "второй", 2.5, CDatabaseId(2) }));
    EXPECT_FALSE(insert.Run({ "второй", 2, std::vector<CDatabaseId> { CDatabaseId(2) } }));
    // Two values for three marks.
    EXPECT_FALSE(insert.Run({ "второй", 2 }));
    EXPECT_FALSE(PreparedChange(m_db, QStringLiteral("select * from Prepared where Amount = {*}")).Run({ 1 }));
    EXPECT_FALSE(PreparedChange(m_db, QStringLiteral("create table X{*}(A Long)")).Run({ 1 }));

    // With this index a repeated name passes the binding and is refused by the engine, unlike the
    // refusals above.
    run({ QStringLiteral("create unique index PreparedName on Prepared (Name)") });
    const QString before = rows("Prepared");
    EXPECT_FALSE(insert.Run({ "первый", 3, CDatabaseId(3) }));
    EXPECT_FALSE(m_db.lastEngineError().isEmpty());
    EXPECT_EQ(rows("Prepared"), before);
    // A run that failed in the engine must not block the next one, and exactly one row is added.
    ASSERT_TRUE(insert.Run({ "третий", 3, CDatabaseId(3) }));
    EXPECT_EQ(rows("Prepared"), before + QStringLiteral(",text:третий|integer:3|integer:3"));

    // The prepared object outlives the connection here, and running it must return false.
    m_db.Close(true);
    EXPECT_FALSE(insert.Run({ "четвёртый", 4, CDatabaseId(4) }));
}

} // namespace
