/*
 * Checks the table of named web colours and the combo box that offers them. The table is compared
 * with Qt's own colour names first, because the picker tests use its row numbers as item numbers.
 * The fixture gives each test a freshly filled picker, which is then driven through its selection
 * calls, through real mouse clicks on the open list, and through direct painting of one item into
 * an image whose pixels are read back.
 */
#include "ui/controls/CColorPickerCB.h"
#include "support/UserActions.h"
#include "ui/controls/NamedColorTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Red goes into the lowest byte and blue into the third, so rgb(255, 0, 0) is 0x0000FF and rgb(0,
// 255, 255) is 0xFFFF00. Each channel must be 0 to 255, or it spills into its neighbour.
constexpr ColorRef rgb(int red, int green, int blue)
{
    return ColorRef(red) | ColorRef(green) << 8 | ColorRef(blue) << 16;
}

TEST(NamedColorTable, HoldsTheWebPaletteOncePerColourName)
{
    const std::vector<NamedColor>& table = NamedColorTable();
    ASSERT_EQ(table.size(), 140u);
    QSet<QString> names;
    for (const NamedColor& entry : table) {
        names << entry.name;
        EXPECT_TRUE(QColor::isValidColorName(entry.name)) << entry.name.toStdString();
        // Qt's value for the same name is the reference, so a wrong number in any row shows up
        // here.
        EXPECT_EQ(entry.colour, colorRefOf(QColor::fromString(entry.name.toLower()))) << entry.name.toStdString();
    }
    // Only names must be unique; colours may repeat, as Aqua and Cyan do.
    EXPECT_EQ(names.size(), 140);
    const std::vector<std::tuple<int, QString, ColorRef>> rows{
        {0, QStringLiteral("AliceBlue"), rgb(240, 248, 255)}, {2, QStringLiteral("Aqua"), rgb(0, 255, 255)},
        {7, QStringLiteral("Black"), 0},                      {20, QStringLiteral("Cyan"), rgb(0, 255, 255)},
        {68, QStringLiteral("LightGrey"), rgb(211, 211, 211)}, {113, QStringLiteral("Red"), 0x0000FF},
        {139, QStringLiteral("YellowGreen"), rgb(154, 205, 50)}};
    for (const auto& [index, name, colour] : rows) {
        EXPECT_EQ(table[size_t(index)].name, name);
        EXPECT_EQ(table[size_t(index)].colour, colour) << name.toStdString();
    }
    // The search is case-sensitive. LightGrey is the one name allowed this spelling.
    for (const NamedColor& entry : table)
        EXPECT_FALSE(entry.name.contains(QStringLiteral("Grey")) && entry.name != QStringLiteral("LightGrey"));
}

class ColorPickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        picker.InitColors();
        picker.resize(180, picker.sizeHint().height());
    }
    CColorPickerCB picker;
};

TEST_F(ColorPickerTest, SelectsTheFirstItemOfAColourAndKeepsItForOthers)
{
    ASSERT_EQ(picker.count(), 140);
    EXPECT_TRUE(picker.itemText(0).isEmpty());
    EXPECT_EQ(picker.itemData(0).toUInt(), rgb(240, 248, 255));
    EXPECT_EQ(picker.itemData(139).toUInt(), rgb(154, 205, 50));

    picker.SelectNone();
    EXPECT_EQ(picker.currentIndex(), -1);
    // 0 is also the value of Black, so only the index of -1 tells "nothing selected" from Black.
    EXPECT_EQ(picker.GetSelectedColor(), 0u);

    struct Step {
        ColorRef asked;
        int selected; // the item selected afterwards
    };
    // The steps share one picker and depend on their order: a colour that isn't listed expects the
    // item left by the step before it.
    const std::vector<Step> steps{
        {rgb(0, 255, 255), 2},      // Aqua, not Cyan
        {rgb(255, 0, 255), 45},     // Fuchsia, not Magenta
        {rgb(13, 77, 201), 45},     // not listed: the selection stays
        {rgb(211, 211, 211), 68},   // LightGrey
        {rgb(0, 0, 0), 7},          // Black
        {0x01000000 | 0x0000FF, 7}, // a value with its unused byte set is no listed colour
        {0x0000FF, 113},            // Red
    };
    for (const Step& step : steps) {
        picker.SelectColor(step.asked);
        EXPECT_EQ(picker.currentIndex(), step.selected) << std::hex << step.asked;
        EXPECT_EQ(picker.GetSelectedColor(), picker.itemData(step.selected).toUInt());
    }
}

TEST_F(ColorPickerTest, ClickingABarPicksItsColour)
{
    picker.SelectColor(rgb(46, 139, 87)); // SeaGreen
    picker.show();
    QApplication::setActiveWindow(&picker);
    // Takes away any focus gained by showing the window, so the last check proves that picking
    // gives it back.
    picker.clearFocus();
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() / 2, picker.height() / 2));
    QAbstractItemView* view = picker.view();
    ASSERT_TRUE(view->isVisible());
    const QPoint middle = view->viewport()->rect().center();
    // The row under the middle depends on how far the list is scrolled, so it is looked up, not
    // assumed.
    const int row = view->indexAt(middle).row();
    ASSERT_NE(row, -1);
    // Clicking the row already selected would let the index check below pass without any change.
    ASSERT_NE(row, picker.currentIndex());
    UserActions::moveOntoOpenList(view, middle);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(picker.currentIndex(), row);
    EXPECT_EQ(picker.GetSelectedColor(), NamedColorTable()[size_t(row)].colour);
    EXPECT_TRUE(picker.hasFocus());
}

TEST_F(ColorPickerTest, SelectedBarSitsInATwoPixelHighlightBorder)
{
    const int orchid = 101;
    QImage image(150, 18, QImage::Format_RGB32);
    const QColor highlight = picker.palette().color(QPalette::Highlight);
    const QColor window = picker.palette().color(QPalette::Base);
    struct Case {
        QStyle::State state;
        QColor around;
        QColor bar;
    };
    const QColor orchidColour(218, 112, 214);
    const std::vector<Case> cases{
        {QStyle::State_Enabled | QStyle::State_Selected, highlight, orchidColour},
        {QStyle::State_Enabled, window, orchidColour},
        {QStyle::State_None, window, picker.palette().color(QPalette::Disabled, QPalette::Text)}};
    for (const Case& c : cases) {
        // Green is none of the expected colours, so a pixel left unpainted fails the checks.
        image.fill(Qt::green);
        QPainter painter(&image);
        picker.DrawItem(painter, image.rect(), orchid, c.state);
        painter.end();
        const int middle = image.height() / 2;
        EXPECT_EQ(image.pixelColor(0, middle), c.around);
        EXPECT_EQ(image.pixelColor(1, middle), c.around);
        EXPECT_EQ(image.pixelColor(40, 0), c.around);
        EXPECT_EQ(image.pixelColor(40, 1), c.around);
        EXPECT_EQ(image.pixelColor(40, 17), c.around);
        EXPECT_EQ(image.pixelColor(40, 16), c.around);
        EXPECT_EQ(image.pixelColor(2, middle), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(40, 2), QColor(Qt::black));
        // The border covers columns 0 and 1 and rows 0, 1, 16 and 17, but the black frame reaches
        // the last column: there is no border on the right.
        EXPECT_EQ(image.pixelColor(149, middle), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(40, middle), c.bar);
    }
}

} // namespace
