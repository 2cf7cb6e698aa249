/*
 * Checks an HTML text renderer from its single parsing steps up to whole measuring and drawing
 * passes. The early tests feed lookups and parsers with tables of inputs and compare exact
 * results: prepared text, tag numbers, colours, lengths and style rules. The later ones run markup
 * through a measuring pass, followed by a drawing pass where links matter, and read what is left
 * in the drawer: the current style and the link areas. Hit testing, hovering and clicking work on
 * those areas, so their tests run both passes first.
 */
#include "ui/controls/CPPHtmlDrawer.h"

#include "OpenedUrls.h"
#include "PinnedHtmlDrawer.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QUrl>
#include <QWidget>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(CPPHtmlDrawer, PreparingReplacesEntitiesInNameOrderAndTurnsLineEndsIntoTags)
{
    // The first case pins the order of replacement: "&amp;lt;" becomes "&lt;" and then "<<", so
    // amp has to be handled before lt. A literal "<" is written doubled to keep it from opening a
    // tag. Entity names match by exact case and need their semicolon, so "&AMP;" and "&copy" stay
    // as they are. A carriage return is dropped, a line feed turns into <br> and a tab into <t>.
    const struct {
        QString text;
        QString prepared;
    } cases[] = {
        {"&amp;lt;", "<<"},
        {"&lt;b&gt;", "<<b>"},
        {"&AMP; &Lt; &copy", "&AMP; &Lt; &copy"},
        {"Ø 25\r\nМ3\tкабель", "Ø 25<br>М3<t>кабель"},
        {"&copy;&euro;&trade;&reg;&para;&pound;&iquest;&bull;", "©€™®¶£¿•"},
        {"a&nbsp;b&quot;", "a b\""},
    };
    // One drawer serves all cases, which also shows that a new measurement replaces the text
    // prepared by the one before it.
    PinnedHtmlDrawer drawer;
    for (const auto& test : cases) {
        measureHtml(drawer, test.text);
        EXPECT_EQ(drawer.GetHtmlText(), test.prepared) << test.text.toStdString();
    }

    // An escaped tag is text: it is as wide as the same characters, not a bold tag.
    PinnedHtmlDrawer plain;
    EXPECT_EQ(measureHtml(drawer, QStringLiteral("&lt;b&gt;Ж")), measureHtml(plain, QStringLiteral("<<b>Ж")));
    // The regular weight at the end of the pass confirms that the escaped "b" opened no bold tag.
    EXPECT_EQ(drawer.GetCurrentStyle().fontWeight, 400);
}

TEST(CPPHtmlDrawer, TagTableMapsNamesToCanonicalNames)
{
    // A leading slash sets the closing flag and is not part of the name looked up, even for an
    // unknown name: "/Font" gives 0 but still counts as closing. Names are case-sensitive, so "B"
    // is unknown. The line feed and the tab have numbers but an empty canonical name. Synonyms
    // share a canonical name, as bottom and middle do with "vcenter", while keeping numbers of
    // their own.
    const struct {
        QString text;
        int number;
        QString canonical;
        bool closing;
    } cases[] = {
        {"b", 1, "bold", false},     {"/em", 2, "italic", true},     {"strike", 4, "strikeout", false},
        {"bottom", 16, "vcenter", false}, {"/middle", 15, "vcenter", true}, {"\n", 7, "", false},
        {"\t", 8, "", false},        {"h4", 21, "h4", false},        {"a", 23, "link", false},
        {"B", 0, "", false},         {"/Font", 0, "", true},         {"table", 0, "", false},
    };
    CPPHtmlDrawer drawer;
    for (const auto& test : cases) {
        // Both outputs start with values that differ from the expected ones, so a lookup that
        // returns without writing them fails the test.
        QString canonical = QStringLiteral("left over");
        bool closing = !test.closing;
        EXPECT_EQ(drawer.LookUpTag(test.text, canonical, closing), test.number) << test.text.toStdString();
        EXPECT_EQ(canonical, test.canonical) << test.text.toStdString();
        EXPECT_EQ(closing, test.closing) << test.text.toStdString();
    }
    // The list is split at single spaces, not at general white space, because the line feed and
    // the tab are names themselves. The space that ends a literal keeps its last name apart from
    // the first name of the next literal.
    const QStringList names = QStringLiteral("b i em u s strike font hr br \n t \t left center right justify baseline "
                                             "top vcenter middle bottom bmp icon ilst string body h1 h2 h3 h4 h5 "
                                             "h6 code pre big small sub sup span a")
                                  .split(u' ');
    for (const QString& name : names) {
        QString canonical;
        bool closing = false;
        EXPECT_NE(drawer.LookUpTag(name, canonical, closing), 0) << name.toStdString();
    }
}

TEST(CPPHtmlDrawer, ColourNamesAreTheWebPaletteAndTheDesktopColours)
{
    // The fallback has a non-zero top byte, while the colours in the table use just the lower
    // three, so a colour that was found can't be mistaken for it. Red sits in the lowest byte:
    // darkseagreen, #8FBC8B on the web, is 0x8BBC8F here.
    const ColorRef missing = 0x01020304;
    CPPHtmlDrawer drawer;
    // Lookup is by exact lower-case name, and for the greys one spelling is accepted: "gray" and
    // "lightgrey" are known, "grey" and "lightgray" are not.
    const struct {
        QString name;
        ColorRef colour;
    } cases[] = {{"darkseagreen", 0x8BBC8F}, {"red", 0x0000FF},  {"aqua", 0xFFFF00},   {"cyan", 0xFFFF00},
                 {"fuchsia", 0xFF00FF},      {"gray", 0x808080}, {"lightgrey", 0xD3D3D3}, {"Red", missing},
                 {"lightgray", missing},     {"grey", missing},  {"dimgrey", missing},  {"transparent", missing}};
    for (const auto& test : cases)
        EXPECT_EQ(drawer.LookUpColorName(test.name, missing), test.colour) << test.name.toStdString();

    // The comparison adds 1 for a Qt colour name that the drawer knows as well. Qt lists both
    // spellings of the greys and also "transparent", so the total stays below the length of Qt's
    // list.
    int named = 0;
    for (const QString& name : QColor::colorNames())
        named += drawer.LookUpColorName(name, missing) != missing;
    EXPECT_EQ(named, 140);
    // Desktop colours differ between systems, so the expected values come from the running
    // application's palette instead of constants.
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(drawer.LookUpColorName(QStringLiteral("infobackground"), missing),
              colorRefOf(palette.color(QPalette::ToolTipBase)));
    EXPECT_EQ(drawer.LookUpColorName(QStringLiteral("threedshadow"), missing),
              drawer.LookUpColorName(QStringLiteral("buttonshadow"), missing));
    // For these names the test asks just whether they are known, because their values depend on
    // the desktop.
    for (const char* name : {"activeborder", "activecaption", "appworkspace", "background", "buttonface",
                             "buttonhighlight", "buttontext", "captiontext", "graytext", "highlight",
                             "highlighttext", "inactiveborder", "inactivecaption", "inactivecaptiontext",
                             "infotext", "menu", "menutext", "scrollbar", "threeddarkshadow", "threedface",
                             "threedhighlight", "threedlightshadow", "window", "windowframe", "windowtext"})
        EXPECT_NE(drawer.LookUpColorName(QString::fromLatin1(name), missing), missing) << name;

    // With colours switched off, a known name gives the palette's dark colour, not its own colour
    // and not the fallback.
    drawer.EnableColors(false);
    EXPECT_EQ(drawer.LookUpColorName(QStringLiteral("red"), missing), colorRefOf(palette.color(QPalette::Dark)));
}

TEST(CPPHtmlDrawer, LengthsAndColoursParse)
{
    PinnedHtmlDrawer drawer;
    // Units convert at 96 pixels per inch and fractions are cut off: 14pt is 14 * 96 / 72 = 18.67,
    // giving 18, and 2cm is 75.59, giving 75. A percentage is taken of the current size, so 65% of
    // 16 gives 10. As font sizes, 3 and 7 are steps that mean 12 and 36 pixels, while 8 lies past
    // the steps and is 8 pixels. "+2" gives 10, less than the current 16, so it is not an
    // increase. Empty text keeps the current value, a minus sign is dropped, and huge numbers stop
    // at 1 << 20.
    const struct {
        QString value;
        int current;
        bool fontSize;
        // The prefixes follow C number syntax: "0x10" is hexadecimal 16 and "010" is octal 8.
        int pixels;
    } lengths[] = {
        {"+2", 16, true, 10},   {"7", 16, true, 36},      {"8", 16, true, 8},     {"3", 16, true, 12},
        {"10pt", 16, true, 13}, {"9pt", 16, false, 12},   {"14pt", 16, true, 18}, {"65%", 16, true, 10},
        {"", 23, true, 23},     {"12px", 0, false, 12},   {"1in", 0, false, 96},  {"2cm", 0, false, 75},
        {"10mm", 0, false, 37}, {"1pc", 0, false, 16},    {"0x10", 0, false, 16}, {"010", 0, false, 8},
        {"-5px", 0, false, 5},  {"99999999999px", 0, false, 1 << 20},
    };
    for (const auto& test : lengths)
        EXPECT_EQ(drawer.ParseLength(test.value, test.current, test.fontSize), test.pixels) << test.value.toStdString();

    const ColorRef current = 0x00ABCDEF;
    // The "#" form is written red first and is swapped into the stored order: #102030 becomes
    // 0x302010. A plain number is taken as the stored value itself, so 255 is full red. Five
    // digits after "#", empty text and the unknown name "Red" all return the current colour.
    const struct {
        QString value;
        ColorRef colour;
    } colours[] = {{"#102030", 0x302010}, {"#10203", current}, {"", current},       {"red", 0x0000FF},
                   {"Red", current},      {"255", 255},        {"0x00ff00", 0xFF00}, {"#ff9900", 0x0099FF}};
    for (const auto& test : colours)
        EXPECT_EQ(drawer.ParseColor(test.value, current), test.colour) << test.value.toStdString();
}

TEST(CPPHtmlDrawer, StyleSheetsStoreRulesByLowerCaseSelector)
{
    CPPHtmlDrawer drawer;
    // A new drawer already holds a default sheet with these selectors.
    for (const char* selector : {"body", "p", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "code", "a:link", "a:hover",
                                 "sub", "sup", "big", "small", ".cpp-comment"})
        EXPECT_TRUE(drawer.FindStyle(QString::fromLatin1(selector))) << selector;
    // Lookup ignores the case of the selector, and the rule comes back as its declaration text
    // without the braces.
    EXPECT_EQ(*drawer.FindStyle(QStringLiteral("PRE")),
              QStringLiteral("font-size: 9pt; font-family: \"Courier\"; background-color: #fbedbb"));

    // The new sheet replaces the defaults instead of adding to them, which is why "body" is gone
    // below. "P" is stored as "p". The list "h1, h2" is filed under "h1,", comma included, and
    // gives h2 no rule. Rules with an empty body or without a closing brace are not stored.
    drawer.SetStyleSheet(QStringLiteral("P{color: red}\nh1, h2 {font-size: 14pt}\nempty {}\n.Кабель {color: blue}"
                                        "\nopen {color: red"));
    EXPECT_EQ(drawer.FindStyle(QStringLiteral("p")), QStringLiteral("color: red"));
    EXPECT_TRUE(drawer.FindStyle(QStringLiteral("h1,")));
    EXPECT_FALSE(drawer.FindStyle(QStringLiteral("h2")));
    EXPECT_FALSE(drawer.FindStyle(QStringLiteral("empty")));
    EXPECT_FALSE(drawer.FindStyle(QStringLiteral("open")));
    EXPECT_FALSE(drawer.FindStyle(QStringLiteral("body")));
    // A null sheet brings the default rules back.
    drawer.SetStyleSheet(QString());
    EXPECT_TRUE(drawer.FindStyle(QStringLiteral("body")));
}

TEST(CPPHtmlDrawer, StyleTextsSetTheFieldsTheyName)
{
    CPPHtmlDrawer drawer;
    // Each case: the style text, a field and its value, applied to a record with a dashed
    // border of no width and a background colour of its own.
    const struct {
        // The pointer to member lets one table check different integer fields; a style text
        // appears several times when it changes more than one. A border width of 0 also clears the
        // border style, and a solid style raises a width of 0 to 1. A declaration without a value,
        // such as "color;", does not stop the next one from being read. A weight that is not a
        // number becomes 0, and text that can't be parsed leaves the font height at its default of
        // 16.
        QString text;
        int HtmlStyle::*field;
        int value;
    } cases[] = {
        {"background-color: transparent", &HtmlStyle::backMode, 1},
        {"BACKGROUND-COLOR: #102030", &HtmlStyle::backMode, 2},
        {"border-width: 0", &HtmlStyle::borderStyle, 0},
        {"border-width: 3px", &HtmlStyle::borderStyle, 2},
        {"border-width: 3px", &HtmlStyle::borderWidth, 3},
        {"border-style: solid", &HtmlStyle::borderStyle, 1},
        {"border-style: solid", &HtmlStyle::borderWidth, 1},
        {"color; font-size: 20px", &HtmlStyle::fontHeight, 20},
        {"font-weight: тяжёлый", &HtmlStyle::fontWeight, 0},
        {"font-size: +2; margin: 4px; padding: 3", &HtmlStyle::fontHeight, 10},
        {"font-size: +2; margin: 4px; padding: 3", &HtmlStyle::cellPadding, 4},
        {"font-size: +2; margin: 4px; padding: 3", &HtmlStyle::cellSpacing, 3},
        {"%%%", &HtmlStyle::fontHeight, 16},
        {"vertical-align: top; text-transform: uppercase", &HtmlStyle::vertAlign, 0},
        {"vertical-align: top; text-transform: uppercase", &HtmlStyle::textTransform, 1},
    };
    for (const auto& test : cases) {
        // A fresh record per case keeps one style text from affecting the next. The preset border
        // style and background are values that the cases must visibly change or leave alone.
        HtmlStyle style;
        style.borderStyle = 2;
        style.backColor = 0x123456;
        drawer.ApplyStyleText(test.text, style);
        EXPECT_EQ(style.*test.field, test.value) << test.text.toStdString();
    }
    // Colour fields need a table of their own, since a pointer to a ColorRef member has a
    // different type from a pointer to an int member. "transparent" changes the mode but leaves
    // the stored background colour. "Color: Red" works although ParseColor alone rejects "Red", so
    // style text is read without regard to case.
    const struct {
        QString text;
        ColorRef HtmlStyle::*field;
        ColorRef colour;
    } colours[] = {
        {"background-color: transparent", &HtmlStyle::backColor, 0x123456},
        {"BACKGROUND-COLOR: #102030", &HtmlStyle::backColor, 0x302010},
        {"Color: Red", &HtmlStyle::textColor, 0x0000FF},
        {"color", &HtmlStyle::textColor, 0},
        {"border-color: #0a0b0c", &HtmlStyle::borderDarkColor, 0x0C0B0A},
    };
    for (const auto& test : colours) {
        HtmlStyle style;
        style.backColor = 0x123456;
        drawer.ApplyStyleText(test.text, style);
        EXPECT_EQ(style.*test.field, test.colour) << test.text.toStdString();
    }
}

TEST(CPPHtmlDrawer, ContainerTagsChangeTheStyleAndClosingTagsMatchByCanonicalName)
{
    // Weight climbs from 400 to 800 with one b and to 900 with two, while a second i turns italic
    // off again. "</vcenter>" closes "<bottom>" and "</em>" closes "<i>" because the canonical
    // names agree; "</b>" does not match bottom, so vertAlign stays at 2. "<B>" and "<Font>" are
    // unknown tags because of their capitals and change nothing.
    const struct {
        QString markup;
        int weight, italic, vertAlign, underline, fontHeight;
    } cases[] = {
        // Crossed tags: the closing b meets italic on top and is ignored; the closing i
        // restores bold and upright; the final body closing finds bold on top.
        {"<b>Ж<i>ш</b>щ</i>э", 800, 0, 3, 0, 16},
        {"<b><b>двойной", 900, 0, 3, 0, 16},
        {"<i><i>прямой", 400, 0, 3, 0, 16},
        {"<bottom>Ø 32</vcenter>м", 400, 0, 3, 0, 16},
        {"<bottom>Ø 32</b>м", 400, 0, 2, 0, 16},
        {"<i>курсив</em>", 400, 0, 3, 0, 16},
        {"<B><Font size=7>КВВГ", 400, 0, 3, 0, 16},
        {"<font face=\"\" size=+2 style=-bu bkgnd=transparent>x", 400, 0, 3, 1, 10},
        {"<font size=7 style=\"i+o\">x", 400, 1, 3, 0, 36},
        {"<h6>мелко", 400, 0, 3, 0, 10},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        measureHtml(drawer, test.markup);
        // This is the style at the end of the pass, so tags left open in the markup still show
        // their effect here.
        const HtmlStyle& style = drawer.GetCurrentStyle();
        EXPECT_EQ(style.fontWeight, test.weight) << test.markup.toStdString();
        EXPECT_EQ(style.italic, test.italic) << test.markup.toStdString();
        EXPECT_EQ(style.vertAlign, test.vertAlign) << test.markup.toStdString();
        EXPECT_EQ(style.underline, test.underline) << test.markup.toStdString();
        EXPECT_EQ(style.fontHeight, test.fontHeight) << test.markup.toStdString();
    }
}

TEST(CPPHtmlDrawer, EachPassLeavesThePainterAsItFoundIt)
{
    PinnedHtmlDrawer drawer;
    QImage image = whitePage(QSize(300, 80));
    QPainter painter(&image);
    // The painter gets a font, pen and background unlike the defaults, so resetting it to defaults
    // instead of restoring it would fail.
    const QFont font(QStringLiteral("DejaVu Serif"), 11);
    painter.setFont(font);
    painter.setPen(QColor(10, 20, 30));
    painter.setBackground(QColor(40, 50, 60));
    painter.setBackgroundMode(Qt::OpaqueMode);
    // The b and font tags stay open on purpose: the painter's state then has to be restored by the
    // end of the pass, not by closing tags.
    const QString markup = QStringLiteral("<b><font color=red bkgnd=yellow size=5>Кабель <a href=x>ВВГ</a>");
    drawer.MeasureHtml(painter, markup);
    // Drawing takes a rectangle and no markup; it uses what the measuring pass kept, so
    // MeasureHtml has to come first.
    drawer.DrawHtml(painter, image.rect());
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.pen().color(), QColor(10, 20, 30));
    EXPECT_EQ(painter.background().color(), QColor(40, 50, 60));
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
}

/// Measures and draws `markup`, which must show links.
void drawLinks(CPPHtmlDrawer& drawer, const QString& markup)
{
    measureAndDrawHtml(drawer, markup);
    // A fatal assertion returns from this helper but not from the test that called it, so the
    // callers check the number of areas again before they index them.
    ASSERT_FALSE(drawer.GetLinkAreas().empty());
}

TEST(CPPHtmlDrawer, HitTestIncludesEdgesAndTheFirstOfOverlappingAreasWins)
{
    PinnedHtmlDrawer drawer;
    drawLinks(drawer, QStringLiteral("<a href=http://a>Трасса</a><a href=http://b>17</a>"));
    const auto& areas = drawer.GetLinkAreas();
    ASSERT_EQ(areas.size(), 2u);
    const QRect first = areas[0].area;
    // QRect::right() is the last column inside the rectangle, so equal values mean that the two
    // areas share one column of pixels. In that column the lower index wins.
    EXPECT_EQ(first.right(), areas[1].area.left());
    const struct {
        QPoint point;
        int index;
    } cases[] = {{first.topLeft(), 0},         {first.bottomRight(), 0}, {QPoint(first.right(), first.top()), 0},
                 {first.center(), 0},          {areas[1].area.bottomRight(), 1},
                 {areas[1].area.bottomRight() + QPoint(1, 0), -1}, {first.bottomLeft() + QPoint(0, 1), -1},
                 {first.topLeft() - QPoint(1, 0), -1}};
    for (const auto& test : cases)
        EXPECT_EQ(drawer.HitTestLink(test.point), test.index) << test.point.x() << ' ' << test.point.y();
}

TEST(CPPHtmlDrawer, TheHotLinkIsNotifiedOncePerChange)
{
    PinnedHtmlDrawer drawer;
    drawLinks(drawer, QStringLiteral("<a href=http://a>Ø 21,5</a> и <a>без цели</a>"));
    const auto& areas = drawer.GetLinkAreas();
    ASSERT_EQ(areas.size(), 2u);
    // The six moves give four notifications. Moving within link 0 and staying outside add nothing,
    // link 1 is reported although it has no target and shows no hand, and leaving the links is
    // reported as -2, where HitTestLink would return -1.
    QList<int> notified;
    drawer.SetHotLinkNotify([&](int link) { notified << link; });
    QWidget widget;
    const QPoint outside = areas[1].area.bottomRight() + QPoint(20, 20);
    const struct {
        QPoint point;
        bool hand;
    } moves[] = {{areas[0].area.center(), true},  {areas[0].area.topLeft(), true}, {areas[1].area.center(), false},
                 {outside, false},                {outside, false},               {areas[0].area.center(), true}};
    for (const auto& move : moves) {
        EXPECT_EQ(drawer.UpdateLinkCursor(move.point, &widget), move.hand);
        EXPECT_EQ(widget.cursor().shape(), move.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    EXPECT_EQ(notified, QList<int>({0, 1, -2, 0}));
    EXPECT_EQ(drawer.GetHotLink(), 0);

    // The link under the mouse takes the hover style at the next pass.
    const QString three = QStringLiteral("<a>x</a> <a>y</a> <a>z");
    measureAndDrawHtml(drawer, three);
    EXPECT_EQ(drawer.GetCurrentStyle().underline, 0);
    drawer.UpdateLinkCursor(drawer.GetLinkAreas()[2].area.center());
    measureHtml(drawer, three);
    EXPECT_EQ(drawer.GetHotLink(), 2);
    EXPECT_EQ(drawer.GetCurrentStyle().underline, 1);
}

TEST(CPPHtmlDrawer, ClickingALinkOpensItsTargetOrNotifiesItsMessage)
{
    // The made-up scheme sends the opened address to this object instead of a browser.
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("kvxtest"), &opened, "open");
    PinnedHtmlDrawer drawer;
    QStringList messages;
    drawer.SetMsgLinkNotify([&](const QString& message) { messages << message; });
    drawLinks(drawer, QStringLiteral("<a href=\"kvxtest://проход/7\">проход</a> <a msg=\"показать 7\">7</a> <a>x</a>"));
    const auto& areas = drawer.GetLinkAreas();
    ASSERT_EQ(areas.size(), 3u);
    // The clicks cover an href, which goes to the desktop services, a msg, which goes to the
    // callback, a link with neither, and a point beside the links. The last two must do nothing.
    drawer.ClickAt(areas[0].area.center());
    drawer.ClickAt(areas[1].area.center());
    drawer.ClickAt(areas[2].area.center());
    drawer.ClickAt(areas[2].area.bottomRight() + QPoint(30, 0));
    // The handler is registered for the whole process and refers to a local object, so it is
    // removed before the results are checked.
    QDesktopServices::unsetUrlHandler(QStringLiteral("kvxtest"));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl(QStringLiteral("kvxtest://проход/7")));
    EXPECT_EQ(messages, QStringList({QStringLiteral("показать 7")}));
}

TEST(CPPHtmlDrawer, StripsShowTheirNextFrameWhenTheirTicksReachTheirSpeed)
{
    PinnedHtmlDrawer drawer;
    // The values are the current frame, the number of frames, the ticks counted so far and the
    // speed. Strip 0 has speed 0 and moves on at each tick: 1, 2, then back to 0. Strip 1 starts
    // at frame 1 of 2 and alternates. Strip 2 needs three ticks, so it reaches frame 1 at the
    // third. Strips with one frame or none stay at frame 0.
    drawer.m_animations = {{0, 3, 0, 0}, {1, 2, 0, 1}, {0, 4, 0, 3}, {0, 1, 0, 1}, {0, 0, 0, 0}};
    QList<bool> changed;
    QList<QList<int>> frames;
    for (int tick = 0; tick < 3; ++tick) {
        changed << drawer.AdvanceAnimations();
        QList<int> now;
        for (const auto& strip : drawer.m_animations)
            now << strip.frame;
        frames << now;
    }
    EXPECT_EQ(changed, QList<bool>({true, true, true}));
    EXPECT_EQ(frames, QList<QList<int>>({{1, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {0, 0, 1, 0, 0}}));

    // One tick of the five needed changes no frame, and the result says that nothing has to be
    // redrawn.
    drawer.m_animations = {{0, 2, 0, 5}};
    EXPECT_FALSE(drawer.AdvanceAnimations());
}

} // namespace

