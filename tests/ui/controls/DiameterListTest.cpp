/*
 * Checks the helpers that fill a combo box with diameters, format a diameter for a list row and
 * read one back from text. Formatting uses a point with two decimals even under a locale with a
 * decimal comma. Reading comes in two strengths: one takes the number a text starts with and falls
 * back to 0, the other accepts a whole field or gives no value.
 */
#include "ui/controls/DiameterList.h"

#include "support/CommaLocale.h"
#include "support/QStringPrinter.h"

#include <QComboBox>

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(DiameterListTest, DefaultListHoldsTheStandardDiametersWithAPointInAnyLocale)
{
    // Kept as a named local so that the comma locale stays in force until the test ends.
    const CommaLocale comma;
    QComboBox box;
    box.addItem(QStringLiteral("12.35"));
    box.setEnabled(false);
    DiameterList::FillDefaultDiameters(&box);
    // The old item and the disabled state are both gone after filling. Steps of 1 from 3 to 99
    // give indexes 0 to 96, and steps of 10 from 100 to 580 give 97 to 145, hence 146 items.
    ASSERT_EQ(box.count(), 146);
    EXPECT_EQ(box.currentText(), QStringLiteral("3.00"));
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.itemText(96), QStringLiteral("99.00"));
    EXPECT_EQ(box.itemText(97), QStringLiteral("100.00"));
    EXPECT_EQ(box.itemText(145), QStringLiteral("580.00"));

    // 12.345 is shown as 12.35, which is not in the list, so it is inserted at the front and
    // selected. 110 is already there and is selected without adding an item.
    DiameterList::SelectDiameter(&box, 12.345);
    EXPECT_EQ(box.count(), 147);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.currentText(), QStringLiteral("12.35"));
    DiameterList::SelectDiameter(&box, 110);
    EXPECT_EQ(box.count(), 147);
    EXPECT_EQ(box.currentText(), QStringLiteral("110.00"));
}

// What a list row shows for a diameter: its text, its colour and its tip.
TEST(DiameterListTest, CellTextColourAndTipFollowTheDiameter)
{
    struct Case {
        double diameter;
        const char* text;
        bool suspect;
    };
    // The cases fit a limit of 3 on the magnitude with a tiny tolerance: -0.2 is suspect but -4 is
    // not, and 2.9999995 counts as 3. Values as near zero as 5e-7 are named unknown instead of
    // being printed.
    const Case cases[] = {
        { 0.0, "Неизвестен", true },
        { 5e-7, "Неизвестен", true },
        { -0.2, "-0.20", true },
        { 2.99, "2.99", true },
        { 2.9999995, "3.00", false },
        { 3.0, "3.00", false },
        { -4.0, "-4.00", false },
        { 12.35, "12.35", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diameter);
        EXPECT_EQ(DiameterList::DiameterCellText(c.diameter), QString::fromUtf8(c.text));
        EXPECT_EQ(DiameterList::IsSuspectDiameter(c.diameter), c.suspect);
        EXPECT_EQ(DiameterList::DiameterTip(c.diameter),
            c.suspect ? QStringLiteral("Кабель не имеет диаметра или диаметр некорректный.") : QString());
    }
    EXPECT_EQ(DiameterList::SuspectRowColour(), QColor(255, 125, 125));
}

TEST(DiameterListTest, TypedTextGivesTheNumberItStartsWith)
{
    const CommaLocale comma;
    struct Case {
        const char* text;
        double diameter;
    };
    // Reading skips leading spaces and stops at the first character that cannot continue the
    // number, so "12,5" gives 12. Text with no number at its start gives 0, and an exponent too
    // large gives infinity.
    const Case cases[] = {
        { "12.5", 12.5 },      { " 7.25 мм", 7.25 }, { "12,5", 12 },  { "3.", 3 },
        { ".5", 0.5 },         { "1e1", 10 },         { "0", 0 },      { "", 0 },
        { "Неизвестен", 0 },   { "мм 12", 0 },       { "-4", -4 },    { "20000", 20000 },
        { "1e999", HUGE_VAL }, { "1e-999", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(DiameterList::ParseDiameter(QString::fromUtf8(c.text)), c.diameter);
    }
}

TEST(DiameterListTest, AWholeFieldIsANumberWithAPointOrTheInterfacesDecimalComma)
{
    struct Case {
        const char* text;
        const char* decimalPoint;
        std::optional<double> diameter;
    };
    // The comma counts only when it is the given decimal sign, and then a point works too, but not
    // both in one number. Trailing units and overflow, which the prefix reader tolerates, yield no
    // value here.
    const Case cases[] = {
        { "12.5", ",", 12.5 },      { " 12,5 ", ",", 12.5 },      { "12,5", ".", std::nullopt },
        { "12.5", ".", 12.5 },      { "12,5 мм", ",", std::nullopt }, { "1,2,5", ",", std::nullopt },
        { "12,5.0", ",", std::nullopt }, { "мм", ",", std::nullopt }, { "", ",", std::nullopt },
        { "1e9", ",", 1e9 },        { "1e999", ",", std::nullopt }, { "0", ",", 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.decimalPoint);
        EXPECT_EQ(DiameterList::ParseWholeDiameter(QString::fromUtf8(c.text), QString::fromUtf8(c.decimalPoint)),
            c.diameter);
    }
}

} // namespace
