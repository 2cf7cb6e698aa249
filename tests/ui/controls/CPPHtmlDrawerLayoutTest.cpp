// Layout of the HTML drawer in the pinned font (DejaVu Sans, 16 px, 96 dpi): line counts,
// wrap points and shares, measured against the font's own widths.
#include "ui/controls/CPPHtmlDrawer.h"

#include "PinnedHtmlDrawer.h"

#include "support/UiSnapshot.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace {

// Checks where the drawer breaks lines, how it aligns them and what size it reports. Each test
// measures a text and most then draw it, since the rectangles of the drawn links serve as probes:
// they tell where a run of text ended up. A link that wraps gives one rectangle for each piece, in
// the order of the text. Expected widths are computed from the metrics of the pinned font instead
// of being written down as numbers. The last test paints whole sample tips and saves them as
// snapshots.
std::vector<QRect> areasOf(const CPPHtmlDrawer& drawer)
{
    std::vector<QRect> areas;
    for (const auto& link : drawer.GetLinkAreas())
        areas.push_back(link.area);
    return areas;
}

TEST(CPPHtmlDrawerLayout, ARunWiderThanTheFlowIsCutByCharactersAtALineStart)
{
    const QFontMetrics metrics(pinnedFont());
    const QString word = QStringLiteral("Электроснабжение");
    // Each case: the wrapping width, and the alignment tag.
    const struct {
        // Width 3 is narrower than any letter of the word, so it forces the rule of one character
        // at least.
        int maxWidth;
        QString align;
    } cases[] = {{60, "left"}, {60, "center"}, {60, "right"}, {3, "left"}, {3, "center"}, {47, "right"}};
    for (const auto& test : cases) {
        // The longest starts that fit, one character at least.
        QStringList pieces;
        // This works out the expected pieces independently of the drawer. The count starts at 1,
        // so the rest gets shorter on every round and the loop ends even when no character fits.
        for (QString rest = word; !rest.isEmpty();) {
            qsizetype count = 1;
            // The whole start is measured anew for each length instead of adding up single
            // characters, so the font's kerning is counted as it is in a drawn run.
            while (count < rest.size() && metrics.horizontalAdvance(rest.left(count + 1)) <= test.maxWidth)
                ++count;
            pieces << rest.left(count);
            rest = rest.mid(count);
        }
        PinnedHtmlDrawer drawer(test.maxWidth);
        // Neither the alignment tag nor the link is closed; both run to the end of the text, so
        // every piece belongs to the link.
        measureAndDrawHtml(drawer, u'<' + test.align + QStringLiteral("><a href=x>") + word, test.maxWidth);
        const std::vector<QRect> areas = areasOf(drawer);
        // The sizes must agree before the loop below uses one index for both lists.
        ASSERT_EQ(areas.size(), size_t(pieces.size())) << test.maxWidth;
        for (qsizetype index = 0; index < pieces.size(); ++index) {
            const int width = metrics.horizontalAdvance(pieces[index]);
            // At width 3 a centred letter is wider than the flow and its left edge is negative. A
            // letter of 10 pixels would start at (3 - 10) / 2 = -3, as integer division drops the
            // fraction.
            const int left = test.align == u"left"     ? 0
                : test.align == u"center" ? (test.maxWidth - width) / 2
                                          : test.maxWidth - width;
            // A link's rectangle is one pixel wider than its text.
            EXPECT_EQ(areas[size_t(index)].width() - 1, width) << test.maxWidth << ' ' << index;
            EXPECT_EQ(areas[size_t(index)].left(), left) << test.align.toStdString() << ' ' << index;
        }
        if (test.maxWidth == 3) {
            EXPECT_EQ(pieces.size(), word.size());
        }
    }
}

TEST(CPPHtmlDrawerLayout, RunsWrapAfterTheLastBreakCharacterThatFits)
{
    const QFontMetrics metrics(pinnedFont());
    const QString text = QStringLiteral("Кабель КВВГнг 4х2,5 проложен-в лотке");
    // Each case: the width, and the first line's text (without the blank it wrapped at).
    const struct {
        // The second case leaves 1 pixel after 4х2, yet the comma stays on the first line: the
        // line ends after the break character, not before it. In the other two cases the run
        // breaks at a blank, which is not counted in the width of the rectangle.
        int maxWidth;
        QString firstLine;
    } cases[] = {
        {metrics.horizontalAdvance(QStringLiteral("Кабель КВВГнг")) + 2, "Кабель КВВГнг"},
        {metrics.horizontalAdvance(QStringLiteral("Кабель КВВГнг 4х2")) + 1, "Кабель КВВГнг 4х2,"},
        {metrics.horizontalAdvance(QStringLiteral("Кабель")) + 3, "Кабель"},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer(test.maxWidth);
        measureAndDrawHtml(drawer, QStringLiteral("<a href=x>") + text, test.maxWidth);
        const std::vector<QRect> areas = areasOf(drawer);
        ASSERT_GE(areas.size(), 2u);
        EXPECT_EQ(areas[0].width() - 1, metrics.horizontalAdvance(test.firstLine)) << test.firstLine.toStdString();
        EXPECT_EQ(areas[1].left(), 0);
        EXPECT_GT(areas[1].top(), areas[0].top());
    }

    // A word that does not fit after something on the line moves whole to the next line.
    PinnedHtmlDrawer drawer(metrics.horizontalAdvance(QStringLiteral("Ø 25 лото")));
    measureAndDrawHtml(drawer, QStringLiteral("<b>Ø 25</b> <a href=x>лоток</a>"), drawer.GetMaxWidth());
    const std::vector<QRect> areas = areasOf(drawer);
    // A single rectangle shows that the word was not split; its place at the left edge, one line
    // height down, shows that it moved whole.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].left(), 0);
    EXPECT_EQ(areas[0].top(), drawer.GetLines()[0].lineHeight);
}

TEST(CPPHtmlDrawerLayout, AJustifiedLineEndsAtTheRightEdgeAndTheLastLineDoesNot)
{
    const int width = 230;
    PinnedHtmlDrawer drawer(width);
    measureAndDrawHtml(drawer,
                   QStringLiteral("<justify><a href=x>Проход <b>МКТ-12</b> заполнен на 87 %, в нём 14 кабелей и "
                                  "2 трубы; свободных модулей нет.</a></justify>"),
                   width);
    const std::vector<QRect> areas = areasOf(drawer);
    const std::vector<HtmlLine>& lines = drawer.GetLines();
    ASSERT_GE(lines.size(), 3u);
    // The bold run splits a line into several rectangles. They are grouped by their top edge and
    // the rightmost edge of each group is kept, so each entry is where that line ends. The map is
    // ordered by top, so its last entry is the last line.
    std::map<int, int> rightOfLine;
    for (const QRect& area : areas)
        rightOfLine[area.top()] = std::max(rightOfLine[area.top()], area.right());
    ASSERT_GE(rightOfLine.size(), 3u);
    EXPECT_EQ(lines[0].justify, 1);
    EXPECT_EQ(lines[0].lineAlign, 3);
    auto last = std::prev(rightOfLine.end());
    // QRect::right() is left + width - 1, and a link's rectangle is one pixel wider than its text.
    // The two cancel out, so a line that fills the flow ends at exactly 230.
    for (auto line = rightOfLine.begin(); line != last; ++line)
        EXPECT_EQ(line->second, width) << line->first;
    EXPECT_LT(last->second, width);
}

TEST(CPPHtmlDrawerLayout, BreaksTabsAndRules)
{
    PinnedHtmlDrawer drawer;
    measureAndDrawHtml(drawer, QStringLiteral("<a href=x>Ø 12<br=3>Ø 16</a>"));
    std::vector<QRect> areas = areasOf(drawer);
    ASSERT_EQ(areas.size(), 2u);
    // Three breaks put the second piece three line heights down, with two empty lines between.
    EXPECT_EQ(areas[1].top() - areas[0].top(), 3 * drawer.GetLines()[0].lineHeight);
    EXPECT_EQ(drawer.GetLines()[1].lineHeight, drawer.GetLines()[0].lineHeight);

    // Tabs from 10 pixels: to 32, then 64; a closing t is a t too.
    const struct {
        // Tab stops are 32 pixels apart, and a tab moves on to the next one even from 0. A tab
        // character in the text counts like the tag.
        QString markup;
        int x;
    } tabs[] = {{"<hr width=10><t><a href=x>М", 32}, {"<hr width=10><t></t><a href=x>М", 64},
                {"<hr width=10><t=2><a href=x>М", 64}, {"<t><a href=x>М", 32}, {"\t\t<a href=x>М", 64}};
    for (const auto& test : tabs) {
        // One drawer serves all cases, so each measure and draw has to replace the link areas of
        // the case before; the check for one area depends on it.
        measureAndDrawHtml(drawer, test.markup);
        areas = areasOf(drawer);
        ASSERT_EQ(areas.size(), 1u) << test.markup.toStdString();
        EXPECT_EQ(areas[0].left(), test.x) << test.markup.toStdString();
    }

    // A rule of half the width takes 1 pixel when measured and half the flow when drawn.
    EXPECT_EQ(measureHtml(drawer, QStringLiteral("<hr width=50% color=#102030 size=2>")), QSize(3, 11));
    EXPECT_EQ(drawer.GetLines()[0].percentWidth, 50);
    QImage image = whitePage(QSize(200, 11));
    QPainter painter(&image);
    // The flow is now 200 wide, so the rule covers 100 pixels, from 0 to 99. The samples at 98 and
    // 101 keep a little off its exact end.
    drawer.DrawHtml(painter, image.rect());
    painter.end();
    const QColor rule(0x10, 0x20, 0x30);
    EXPECT_EQ(image.pixelColor(0, 5), rule);
    EXPECT_EQ(image.pixelColor(98, 5), rule);
    EXPECT_EQ(image.pixelColor(101, 5), Qt::white);
    EXPECT_EQ(image.pixelColor(50, 1), Qt::white);
}

TEST(CPPHtmlDrawerLayout, MeasuredSizes)
{
    const QFontMetrics metrics(pinnedFont());
    const struct {
        QString text;
        int maxWidth;
        QSize size;
        // False where the measure pass finds nothing to show and empties the stored text.
        bool keepsText;
    } cases[] = {
        {"", 0, QSize(0, 0), false},
        {"<b></b><Кабель>", 0, QSize(1, 1), false},
        {"<hr width=350>", 200, QSize(201, 10), true},
        {"<hr width=350>", 0, QSize(351, 10), true},
        {"Ø", 0, QSize(metrics.horizontalAdvance(u'Ø') + 1, metrics.height() + 1), true},
        {"Ø<br>Ø", 0, QSize(metrics.horizontalAdvance(u'Ø') + 1, 2 * metrics.height() + 1), true},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer(test.maxWidth);
        EXPECT_EQ(measureHtml(drawer, test.text), test.size) << test.text.toStdString();
        EXPECT_EQ(drawer.GetHtmlText().isEmpty(), !test.keepsText) << test.text.toStdString();
    }

    // A text emptied by its measure pass paints nothing.
    PinnedHtmlDrawer drawer;
    measureHtml(drawer, QStringLiteral("<i></i>"));
    QImage image = whitePage(QSize(40, 20));
    QPainter painter(&image);
    drawer.DrawHtml(painter, image.rect());
    painter.end();
    // Comparing the whole picture catches a stray mark anywhere on the page.
    EXPECT_EQ(image, whitePage(QSize(40, 20)));
}

TEST(CPPHtmlDrawerLayout, DrawingInANarrowerRectangleThanMeasuredStaysWithinTheMeasuredLines)
{
    PinnedHtmlDrawer drawer(180);
    const QString markup = QStringLiteral("<center>Кабели: <b>ВВГнг 3х2,5</b>, <i>КВВГ 7х1,5</i>, <u>АВБбШв 4х50</u> "
                                          "и ещё двенадцать марок</center>");
    const QSize size = measureHtml(drawer, markup);
    // The line records come from the measure pass at width 180. The draw pass below has only 25
    // pixels and would need more lines than that, but it must not add any.
    const size_t measuredLines = drawer.GetLines().size();
    QImage narrow = whitePage(QSize(25, size.height()));
    QPainter painter(&narrow);
    drawer.DrawHtml(painter, narrow.rect());
    // A rectangle without width must be survived as well, and must leave the records alone.
    drawer.DrawHtml(painter, QRect(0, 0, 0, 5));
    painter.end();
    EXPECT_EQ(drawer.GetLines().size(), measuredLines);
}

TEST(CPPHtmlDrawerLayout, DrawingTwiceAfterOneMeasurePaintsTheSamePicture)
{
    PinnedHtmlDrawer drawer(220);
    const QSize size = measureHtml(drawer, QStringLiteral("<justify>Проход <font color=red>П-3</font>: трасса "
                                                      "<a href=x>ЩО-1 – НС-3</a>, длина 48 м</justify>"));
    QImage first = whitePage(size);
    QImage second = whitePage(size);
    // Both draws work from one measure. If the first changed the line records, for instance the
    // shares of the justified blanks, the second picture would differ.
    for (QImage* image : {&first, &second}) {
        QPainter painter(image);
        drawer.DrawHtml(painter, image->rect());
    }
    EXPECT_EQ(first, second);
    // Two blank pages would be equal too, so this makes sure that something was painted.
    EXPECT_NE(first, whitePage(size));
}

TEST(CPPHtmlDrawerSnapshots, SampleTipsArePainted)
{
    const struct {
        const char* name;
        // 0 sets no wrapping width, so such a tip is as wide as its longest line.
        int maxWidth;
        QString markup;
    } tips[] = {
        {"html-bold-and-colours", 0,
         "<b>Проход П-12</b><br><font color=red>Не подобраны модули</font> для 2 кабелей<br>"
         "<font color=#008000 style=i>КВВГнг(А)-LS 7х1,5</font>, Ø 11,2 мм"},
        {"html-link", 0, "Рама <b>RZ 6+6</b>: <a href=\"https://example.invalid\">каталог</a><br>"
                         "<u>Подчёркнуто</u>, <s>зачёркнуто</s>, <font bkgnd=yellow>фон</font>"},
        {"html-justified", 240,
         "<justify>Проход заполнен на 87 %: в нём 14 кабелей и 2 трубы, свободных модулей нет. "
         "Уплотнение выбрано по классу EMC 2.</justify><br><center><hr width=80%><br><small>&copy; KVX 2026</small>"
         "</center>"},
        {"html-table", 0,
         "<b>Проход П-7</b><table border=2 borderstyle=double bordercolor=#406080 cellspacing=2 bgcolor=#F4F8FF>"
         "<tr><td colspan=2 bgcolor=#D0E0F0 align=center><b>Модули</b></td><td rowspan=2 bgeffect=vgradient "
         "bgcolor=#FFFFFF bgendcolor=#C0D8C0>Ø 32,5<br>Ø 18</td></tr>"
         "<tr><td border=1 width=60>МКТ 40</td><td border=1><font color=red>нет</font></td></tr></table>"
         "<small>3 кабеля, 1 труба</small>"},
    };
    for (const auto& tip : tips) {
        // This is the plain drawer and not the pinned one, so the test compares no positions and
        // only asks for a fair amount of ink.
        CPPHtmlDrawer drawer;
        drawer.SetMaxWidth(tip.maxWidth);
        const QImage image = measureAndDrawHtml(drawer, tip.markup, tip.maxWidth);
        int inked = 0;
        // Counts the pixels that are not pure white; each comparison adds 1 or 0. The limit of 100
        // catches a tip that came out blank or almost blank.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 100) << tip.name;
        QLabel shown;
        shown.setPixmap(QPixmap::fromImage(image));
        // The label gets the exact size of the picture, so the snapshot has no margin and no part
        // is cut off.
        shown.resize(image.size());
        saveUiSnapshot(&shown, QString::fromLatin1(tip.name));
    }
}

} // namespace
