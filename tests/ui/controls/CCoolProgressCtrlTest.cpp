/*
 * Paints a 240-pixel progress bar and reads the pixels back. A table pairs a range and position
 * with the expected text and the pixel width of the finished part. One bar goes through the rows
 * in turn, so a value left over from the row before would show as a wrong text or edge. Pixels of
 * row 1 tell the two parts apart, and the middle is searched for the percentage.
 */
#include "ui/controls/CCoolProgressCtrl.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

/// Whether some pixel of `area` in `image` differs from `background`.
bool showsSomething(const QImage& image, const QRect& area, const QColor& background)
{
    // QRect's bottom and right are the last row and column inside it, hence the inclusive
    // comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

TEST(CCoolProgressCtrl, PaintsThePartDoneAndItsPercentReadableOverBothParts)
{
    // Text and edge are cut down, not rounded: 199 of 200 is 99.5%, shown as 99%, and 238.8 of 240
    // pixels, painted as 238. A range of 0 counts as nothing done.
    const struct {
        int upper;
        int position;
        QString text;
        int done;
    } cases[] = {
        {200, 50, QStringLiteral("25%"), 60},   {200, 199, QStringLiteral("99%"), 238},
        {0, 0, QStringLiteral("0%"), 0},        {37, 37, QStringLiteral("100%"), 240},
        {1013, 512, QStringLiteral("50%"), 121},
    };
    CCoolProgressCtrl bar;
    bar.resize(240, 22);
    const QColor face = bar.palette().color(QPalette::Button);
    const QColor highlight = bar.palette().color(QPalette::Highlight);
    for (const auto& test : cases) {
        bar.SetMax(test.upper);
        bar.setValue(test.position);
        EXPECT_EQ(CCoolProgressCtrl::PercentText(CCoolProgressCtrl::Fraction(test.position, test.upper)), test.text);

        const QImage shot = bar.grab().toImage();
        const int centreY = shot.height() / 2;
        if (test.done > 0) {
            EXPECT_EQ(shot.pixelColor(0, 1), highlight) << test.text.toStdString();
        }
        if (test.done < shot.width()) {
            EXPECT_EQ(shot.pixelColor(shot.width() - 1, 1), face) << test.text.toStdString();
        }
        // The edge between the parts, away from the text in the middle.
        if (test.done > 0 && test.done < shot.width()) {
            EXPECT_EQ(shot.pixelColor(test.done - 1, 1), highlight);
            EXPECT_EQ(shot.pixelColor(test.done, 1), face);
        }
        // The percentage shows in the middle, over the part it stands on.
        const QSize textSize = QFontMetrics(bar.font()).size(Qt::TextSingleLine, test.text);
        const QRect textBox(QPoint((shot.width() - textSize.width()) / 2, centreY - textSize.height() / 2), textSize);
        // The edge can run through the text: with 121 pixels done, a text centred at 120 lies on
        // both colours. Each piece is therefore compared with the colour beneath it, and a piece
        // without pixels is skipped.
        const QRect overDone = textBox.intersected(QRect(0, 0, test.done, shot.height()));
        const QRect overRest = textBox.intersected(QRect(test.done, 0, shot.width(), shot.height()));
        if (!overDone.isEmpty()) {
            EXPECT_TRUE(showsSomething(shot, overDone, highlight)) << test.text.toStdString();
        }
        if (!overRest.isEmpty()) {
            EXPECT_TRUE(showsSomething(shot, overRest, face)) << test.text.toStdString();
        }
    }
}

} // namespace
