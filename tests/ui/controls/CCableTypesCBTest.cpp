/*
 * Checks a combo box of cable types: the entries it lists, the way a type is selected and read
 * back, and the painting of an entry with its colour swatch and name. The fixture fills the box
 * from a container of types, and the entries lead back to those same objects, so a colour changed
 * afterwards shows in the next drawing. Entries are painted straight into an image and compared
 * pixel by pixel, while the open list and the closed box are tested on the widget itself.
 */
#include "ui/controls/CCableTypesCB.h"

#include "model/CJBSCablesTypes.h"
#include "support/UserActions.h"
#include "ui/controls/ColorRef.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// Three cable types with random colours, as the project's reference book holds them.
class CableTypesComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QStringList names{QStringLiteral("Силовой 0,4 кВ"), QStringLiteral("Контрольный\tэкран"),
                                QStringLiteral("ВОЛС")};
        // The fixed seed gives the same ids and colours on each run. Ids run from 1 to 4999, since
        // bounded() excludes its upper end, so 9999 is free for a type the box does not know.
        QRandomGenerator random(67);
        for (int index = 0; index < names.size(); ++index) {
            auto* type = new CJBSCablesType;
            type->SetId(CDatabaseId(long(random.bounded(1, 5000))));
            type->SetName(names[index]);
            type->SetColor(random.generate() & 0xFFFFFF);
            types.Add(type);
        }
        combo.FillCablesTypes(&types);
    }
    void TearDown() override { types.RemoveAll(true); }

    CJBSCablesTypes types;
    CCableTypesCB combo;
};

TEST_F(CableTypesComboTest, ListsAnEmptyEntryThenEveryTypeAndReadsTheChoiceBack)
{
    ASSERT_EQ(combo.count(), 4);
    EXPECT_TRUE(combo.itemText(0).isEmpty());
    // An entry holds its type as a pointer-sized integer, 0 for none. Type i of the container
    // stands at index i + 1.
    EXPECT_EQ(combo.itemData(0).value<quintptr>(), 0u);
    // Filling selects nothing, not even the empty entry, which would be index 0.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.GetSelectedCablesType(), nullptr);
    for (int index = 1; index < 4; ++index) {
        EXPECT_EQ(combo.GetCablesType(index), types.GetAt(index - 1));
        EXPECT_EQ(combo.itemText(index), types.GetAt(index - 1)->GetName());
    }
    EXPECT_EQ(combo.GetCablesType(0), nullptr);
    EXPECT_EQ(combo.GetCablesType(4), nullptr);

    CJBSCablesType sameRow; // another object of the second type's row, as a reloaded project holds
    sameRow.SetId(types.GetAt(1)->GetId());
    CJBSCablesType unknown;
    unknown.SetId(CDatabaseId(9999));
    struct Case {
        const CJBSCablesType* asked;
        int selected;
    };
    // Types are matched by id, so sameRow finds entry 2 though its address differs. A null or
    // unknown type moves the selection back to the empty entry, and both of those steps start from
    // another entry to show that it moves.
    const std::vector<Case> cases{{types.GetAt(2), 3}, {&sameRow, 2}, {nullptr, 0}, {types.GetAt(0), 1}, {&unknown, 0}};
    for (const Case& step : cases) {
        combo.SelectCablesType(step.asked);
        EXPECT_EQ(combo.currentIndex(), step.selected);
        EXPECT_EQ(combo.GetSelectedCablesType(), combo.GetCablesType(step.selected));
    }

    combo.FillCablesTypes(nullptr);
    EXPECT_EQ(combo.count(), 1);
}

TEST_F(CableTypesComboTest, ClickingAnEntryOfTheOpenListPicksItsType)
{
    combo.resize(220, combo.sizeHint().height());
    combo.show();
    QApplication::setActiveWindow(&combo);
    QTest::mouseClick(&combo, Qt::LeftButton, {}, combo.rect().center());
    QAbstractItemView* view = combo.view();
    ASSERT_TRUE(view->isVisible());
    const QRect third = view->visualRect(view->model()->index(3, 0));
    ASSERT_TRUE(third.isValid());
    UserActions::moveOntoOpenList(view, third.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(combo.GetSelectedCablesType(), types.GetAt(2));
}

/// One entry drawn at `left` of a wide image, 160 by 20 pixels: the swatch is 20 wide.
struct Drawn {
    QImage image;
    int left;
    // Entry coordinates, the top edge 5 pixels down the image: with left 37, at(2, 2) reads pixel
    // (39, 7).
    QColor at(int x, int y) const { return image.pixelColor(left + x, 5 + y); }
};

Drawn drawEntry(const CCableTypesCB& combo, int left, int index, QStyle::State state)
{
    // Leaves 40 pixels to the right of the entry and 5 above and below, so that drawing past its
    // edge can be seen.
    Drawn drawn{QImage(left + 200, 30, QImage::Format_RGB32), left};
    drawn.image.fill(Qt::darkCyan);
    QPainter painter(&drawn.image);
    combo.DrawItem(painter, QRect(left, 5, 160, 20), index, state);
    return drawn;
}

TEST_F(CableTypesComboTest, SwatchIsAnEighthOfTheEntryFramedInBlackWhereverTheEntryStands)
{
    const QColor window = combo.palette().color(QPalette::Base);
    const QColor highlight = combo.palette().color(QPalette::Highlight);
    const QColor grey = combo.palette().color(QPalette::Disabled, QPalette::Text);
    types.GetAt(2)->SetColor(0xFFFFFF);
    const QColor firstColour = colorFromColorRef(types.GetAt(0)->GetColor());

    struct Case {
        int left;
        int index;
        QStyle::State state;
        QColor background;
        std::optional<QColor> swatch; // none: no swatch is drawn
    };
    const QStyle::State on = QStyle::State_Enabled;
    // The swatch takes 160 / 8 = 20 pixels at each offset. Selection changes the background but
    // not the swatch, and an entry that is not enabled gets the grey of disabled text.
    const std::vector<Case> cases{
        {0, 1, on, window, firstColour},
        {37, 1, on | QStyle::State_Selected, highlight, firstColour},
        {213, 1, on, window, firstColour}, // far right of the width: a whole swatch still
        {37, 3, on, window, QColor(Qt::white)},
        {37, 2, QStyle::State_None, window, grey},
        {37, 0, on, window, std::nullopt},
        {37, 0, on | QStyle::State_Selected, highlight, std::nullopt},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(testing::Message() << "left " << step.left << ", entry " << step.index);
        const Drawn drawn = drawEntry(combo, step.left, step.index, step.state);
        // The frame runs along columns 2 and 19 and rows 2 and 17; these points lie outside it.
        EXPECT_EQ(drawn.at(0, 10), step.background);
        EXPECT_EQ(drawn.at(1, 10), step.background);
        EXPECT_EQ(drawn.at(20, 10), step.background);
        EXPECT_EQ(drawn.at(10, 1), step.background);
        EXPECT_EQ(drawn.at(10, 18), step.background);
        EXPECT_EQ(drawn.image.pixelColor(step.left + 160, 10), QColor(Qt::darkCyan)); // the entry ends
        if (!step.swatch) {
            EXPECT_EQ(drawn.at(2, 10), step.background);
            EXPECT_EQ(drawn.at(10, 10), step.background);
            continue;
        }
        for (const QPoint frame : {QPoint(2, 10), QPoint(19, 10), QPoint(10, 2), QPoint(10, 17), QPoint(2, 2)})
            EXPECT_EQ(drawn.at(frame.x(), frame.y()), QColor(Qt::black)) << frame.x() << "," << frame.y();
        EXPECT_EQ(drawn.at(3, 3), *step.swatch);
        EXPECT_EQ(drawn.at(18, 16), *step.swatch);
    }

    // Without a type the swatch is still drawn, filled black, whereas index -1, below, draws no
    // swatch.
    combo.setItemData(1, QVariant::fromValue(quintptr(0))); // an entry without its type
    EXPECT_EQ(drawEntry(combo, 37, 1, on).at(10, 10), QColor(Qt::black));
    const Drawn field = drawEntry(combo, 37, -1, on | QStyle::State_Selected);
    EXPECT_EQ(field.at(10, 10), highlight);
}

/// Whether column `x` of a drawn entry holds a pixel other than `background` within the
/// entry's rows 3 to 16.
bool inked(const QImage& image, int x, const QColor& background)
{
    // Image rows 8 to 21, the entry starting at row 5. Here x counts from the image's edge, unlike
    // in Drawn::at().
    for (int y = 8; y < 22; ++y) {
        if (image.pixelColor(x, y) != background)
            return true;
    }
    return false;
}

TEST_F(CableTypesComboTest, NameStartsPastTheSwatchAndTabsStopEveryFiftyPixelsFromTheLeftEdge)
{
    const QColor window = combo.palette().color(QPalette::Base);
    // "Контрольный\tэкран": the word after the tab starts at the next multiple of 50.
    const Drawn drawn = drawEntry(combo, 37, 2, QStyle::State_Enabled);
    const int textLeft = 37 + 2 + 20;
    EXPECT_FALSE(inked(drawn.image, 37 + 20, window));
    EXPECT_FALSE(inked(drawn.image, 37 + 21, window));
    const int firstWordEnd = textLeft + QFontMetrics(combo.font()).horizontalAdvance(QStringLiteral("Контрольный"));
    // The first multiple of 50 past the word's end, counted from the image's edge and not the
    // entry's: an end at 130 gives (130 / 50 + 1) * 50 = 150, one at exactly 150 gives 200.
    const int tabStop = (firstWordEnd / 50 + 1) * 50;
    ASSERT_LT(tabStop, 37 + 160);
    bool inkAfterStop = false;
    for (int x = firstWordEnd + 2; x < tabStop; ++x)
        EXPECT_FALSE(inked(drawn.image, x, window)) << x;
    // Ten columns are searched, as a letter need not mark the very column it starts in.
    for (int x = tabStop; x < tabStop + 10; ++x)
        inkAfterStop = inkAfterStop || inked(drawn.image, x, window);
    EXPECT_TRUE(inkAfterStop);
}

TEST_F(CableTypesComboTest, ClosedBoxShowsTheSwatchOfTheSelectedType)
{
    types.GetAt(0)->SetColor(0x2A1BE3);
    combo.SelectCablesType(types.GetAt(0));
    combo.resize(240, combo.sizeHint().height());
    const QImage shot = combo.grab().toImage();
    const QColor swatch = colorFromColorRef(0x2A1BE3);
    int found = 0;
    // The swatch lies in the left quarter; more than 20 exact matches rule out a stray pixel.
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width() / 4; ++x)
            found += shot.pixelColor(x, y) == swatch ? 1 : 0;
    }
    EXPECT_GT(found, 20);
}

} // namespace
