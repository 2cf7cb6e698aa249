/*
 * Checks that the value constructor of CExcelCable fills the right fields and that copies share
 * nothing with their source. A cable holds a route of transit records, and each of these holds
 * cables again, so a copy has to go through every level.
 */
#include "model/CExcelCable.h"
#include "model/ImportTransitRecord.h"

#include <gtest/gtest.h>

TEST(CExcelCable, TheValueConstructorTakesItsArgumentsOutOfMemberOrder)
{
    // The first two arguments are both strings, so swapping them would still compile. Distinct
    // values make a swap visible.
    const CExcelCable record(
        QStringLiteral("K7"), QStringLiteral("КВВГ 4x2.5"), 12.5, CExcelCable::KindRemoved);
    EXPECT_EQ(record.journalId, QStringLiteral("K7"));
    EXPECT_EQ(record.markText, QStringLiteral("КВВГ 4x2.5"));
    EXPECT_EQ(record.diameter, 12.5);
    EXPECT_EQ(record.kind, CExcelCable::KindRemoved);
    // The constructor takes no route and no group flag; these start empty and false.
    EXPECT_TRUE(record.route.empty());
    EXPECT_FALSE(record.isLastInGroup);
}

TEST(CExcelCable, CopiesAreDeepDownToTheRouteRecordsCables)
{
    CExcelCable original(QStringLiteral("K1"), QString(), 10.0, CExcelCable::KindChanged);
    original.isLastInGroup = true;
    ImportTransitRecord transit;
    transit.name = QStringLiteral("Ввод 3");
    transit.isLast = true;
    transit.counters = { 4, 0, 4, 0, 0, 1 };
    transit.cables.emplace_back(
        QStringLiteral("K9"), QStringLiteral("ВВГ "), 8.0, CExcelCable::KindAdded);
    original.route.push_back(transit);

    CExcelCable copy(original);
    // Starts with other values, so the checks fail if the assignment skips a field.
    CExcelCable assigned(QStringLiteral("other"), QString(), 0.0, CExcelCable::KindAdded);
    assigned = original;
    // The source is changed only after both copies were made. If a copy shared the nested data, it
    // would now show "changed" or 99 instead of "K9" and 4.
    original.route.front().cables.front().journalId = QStringLiteral("changed");
    original.route.front().counters[0] = 99;

    for (const CExcelCable* c : { &copy, &assigned }) {
        EXPECT_EQ(c->journalId, QStringLiteral("K1"));
        EXPECT_TRUE(c->isLastInGroup);
        ASSERT_EQ(c->route.size(), 1u);
        EXPECT_EQ(c->route[0].name, QStringLiteral("Ввод 3"));
        EXPECT_TRUE(c->route[0].isLast);
        EXPECT_EQ(c->route[0].counters[0], 4);
        ASSERT_EQ(c->route[0].cables.size(), 1u);
        EXPECT_EQ(c->route[0].cables[0].journalId, QStringLiteral("K9"));
    }
}
