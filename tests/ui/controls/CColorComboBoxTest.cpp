#include "ui/controls/CColorComboBox.h"

#include "support/UserActions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ColorRef unsuitable = 0x0000FF; // red
constexpr ColorRef suitable = 0xFFFFFF;

/// Frame types as the frame properties list them: the keys are catalogue ids, unsuitable
/// frames on red.
class ColorComboBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<std::tuple<QString, std::int32_t, ColorRef>> frames{
            {QStringLiteral("КРУ 2х1 (сталь оцинк.)"), 117, suitable},
            {QStringLiteral("КРУ 3х2 Ex"), 245, unsuitable},
            {QStringLiteral("Рама круглая Ø 108"), 31, suitable},
            {QStringLiteral("ПРГ 6х1, нерж. AISI 316"), 9021, unsuitable}};
        for (const auto& [text, key, colour] : frames) {
            const int end = combo.count();
            EXPECT_EQ(combo.AddItem(text, key, colour, end), end);
        }
        combo.resize(260, combo.sizeHint().height());
    }

    /// Item `index` drawn with `state` into a 200 x 20 image.
    QImage drawn(int index, QStyle::State state) const
    {
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 10));
        QPainter painter(&image);
        combo.DrawItem(painter, image.rect(), index, state);
        return image;
    }

    /// The colours of the pixels of `image`, other than `fill`, inside its text area.
    static QSet<QRgb> textPixels(const QImage& image, QColor fill)
    {
        QSet<QRgb> pixels;
        for (int y = 1; y < image.height(); ++y) {
            for (int x = 2; x < image.width(); ++x) {
                if (image.pixel(x, y) != fill.rgb())
                    pixels << image.pixel(x, y);
            }
        }
        return pixels;
    }

    CColorComboBox combo;
};

TEST_F(ColorComboBoxTest, ItemsKeepTextAndColourByKey)
{
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemData(1).toInt(), 245);
    EXPECT_EQ(combo.GetItemText(9021), QStringLiteral("ПРГ 6х1, нерж. AISI 316"));
    EXPECT_EQ(combo.GetItemText(-1), QString());
    EXPECT_EQ(combo.GetItemText(500), QString());

    // Inserting before the first item; the same key again takes over text and colour.
    EXPECT_EQ(combo.AddItem(QStringLiteral("КРУ 3х2 Ex, новая"), 245, suitable, 0), 0);
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.GetItemText(245), QStringLiteral("КРУ 3х2 Ex, новая"));
    EXPECT_EQ(drawn(2, QStyle::State_Enabled).pixelColor(150, 18), QColor(Qt::white));
    EXPECT_EQ(drawn(0, QStyle::State_Enabled).pixelColor(150, 18), QColor(Qt::white));

    // A position beyond the list inserts and stores nothing.
    EXPECT_EQ(combo.AddItem(QStringLiteral("Лишняя"), 77, unsuitable, 9), -1);
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.GetItemText(77), QString());

    combo.ResetContent();
    EXPECT_EQ(combo.count(), 0);
    for (const std::int32_t key : {117, 245, 31, 9021})
        EXPECT_EQ(combo.GetItemText(key), QString()) << key;
}

TEST_F(ColorComboBoxTest, DrawingFillsByStateAndKey)
{
    combo.addItem(QStringLiteral("Без цвета"), 4040); // a key that AddItem never stored
    const QColor highlight = combo.palette().color(QPalette::Highlight);
    const QColor windowText = combo.palette().color(QPalette::WindowText);
    const QColor invertedText = QColor::fromRgb(~windowText.rgb() & 0xFFFFFF);
    struct Case {
        const char* what;
        int index;
        QStyle::State state;
        QColor fill;
        std::optional<QColor> text; // none: nothing is written on the fill
    };
    const std::vector<Case> cases{
        {"empty field of a closed list", -1, QStyle::State_Enabled, Qt::white, std::nullopt},
        {"suitable frame", 0, QStyle::State_Enabled, Qt::white, windowText},
        {"unsuitable frame, 0x0000FF is red", 1, QStyle::State_Enabled, QColor(255, 0, 0), windowText},
        {"selected unsuitable frame", 1, QStyle::State_Enabled | QStyle::State_Selected, highlight, invertedText},
        {"selected suitable frame", 2, QStyle::State_Enabled | QStyle::State_Selected, highlight, invertedText},
        {"key without colour", 4, QStyle::State_Enabled, Qt::black, std::nullopt},
    };
    for (const Case& c : cases) {
        const QImage image = drawn(c.index, c.state);
        EXPECT_EQ(image.pixelColor(0, 0), c.fill) << c.what;
        EXPECT_EQ(image.pixelColor(199, 19), c.fill) << c.what;
        const QSet<QRgb> written = textPixels(image, c.fill);
        if (!c.text) {
            EXPECT_TRUE(written.isEmpty()) << c.what;
            continue;
        }
        EXPECT_TRUE(written.contains(c.text->rgb())) << c.what;
        // The text starts 2 pixels right of the left edge.
        for (int y = 0; y < image.height(); ++y) {
            EXPECT_EQ(image.pixelColor(0, y), c.fill) << c.what;
            EXPECT_EQ(image.pixelColor(1, y), c.fill) << c.what;
        }
    }
}

TEST_F(ColorComboBoxTest, ClosedFieldAndDroppedListShowTheColours)
{
    combo.setCurrentIndex(-1);
    combo.show();
    QApplication::setActiveWindow(&combo);
    const QColor highlight = combo.palette().color(QPalette::Highlight);
    const QPoint fieldPoint(combo.width() / 3, combo.height() - 5);
    combo.clearFocus();
    EXPECT_EQ(combo.grab().toImage().pixelColor(fieldPoint), QColor(Qt::white));

    // The user drops the list down, where the current frame shows highlighted and the
    // unsuitable ones on red, and clicks the unsuitable Ex frame.
    combo.setCurrentIndex(3);
    QTest::mouseClick(&combo, Qt::LeftButton, {}, fieldPoint);
    QAbstractItemView* view = combo.view();
    ASSERT_TRUE(view->isVisible());
    const QImage list = view->viewport()->grab().toImage();
    const auto rowColour = [&](int row) {
        const QRect rect = view->visualRect(combo.model()->index(row, 0));
        return list.pixelColor(rect.right() - 2, rect.bottom() - 1);
    };
    EXPECT_EQ(rowColour(0), QColor(Qt::white));
    EXPECT_EQ(rowColour(1), QColor(255, 0, 0));
    EXPECT_EQ(rowColour(2), QColor(Qt::white));
    EXPECT_EQ(rowColour(3), highlight);
    const QPoint unsuitable = view->visualRect(combo.model()->index(1, 0)).center();
    UserActions::moveOntoOpenList(view, unsuitable);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, unsuitable);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(combo.currentIndex(), 1);

    // The closed field shows the chosen frame highlighted while it has the focus.
    EXPECT_TRUE(combo.hasFocus());
    EXPECT_EQ(combo.grab().toImage().pixelColor(fieldPoint), highlight);
    combo.clearFocus();
    EXPECT_EQ(combo.grab().toImage().pixelColor(fieldPoint), QColor(255, 0, 0));
}

} // namespace
