/*
 * Checks the scanning functions of a small HTML reader and its style keyword parsers. The scanners
 * share one convention: the caller passes a position that the call moves forward, so repeated
 * calls walk through a text. Searches for a tag or for the end of a table, row or cell leave the
 * position at the tag found, or at the end of the text if there is none. The keyword parsers turn
 * attribute values into numbers or style fields.
 */
#include "ui/controls/HtmlStyle.h"
#include "ui/controls/HtmlStyleKeywords.h"
#include "ui/controls/HtmlTextScanning.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlTextScanning, NextTextAndTagReadsRunsTagsAndEscapedLessThanSigns)
{
    // Each case: the text, then the runs and tag bodies of the calls until its end.
    const struct {
        QString text;
        // Entries come in pairs, a text run and then the tag that ended it. A doubled sign gives
        // one literal "<" and an empty tag. An unclosed "<" before more text is dropped and the
        // rest is read as text, whereas one at the very end is kept.
        QStringList runsAndTags;
    } cases[] = {
        {"a<<b", {"a<", "", "b", ""}},
        {"a<i>b", {"a", "i", "b", ""}},
        {"Ø 12<", {"Ø 12<", ""}},
        {"кабель<b", {"кабель", "", "b", ""}},
        {"<>x", {"", "", ">x", ""}},
        {"x<font size=3>y", {"x", "font size=3", "y", ""}},
    };
    for (const auto& test : cases) {
        QStringList read;
        // The loop relies on each call advancing the position; a call that left it unchanged would
        // never let the test finish.
        for (qsizetype pos = 0; pos < test.text.size();) {
            QString tag;
            read << NextTextAndTag(test.text, pos, tag) << tag;
        }
        EXPECT_EQ(read, test.runsAndTags) << test.text.toStdString();
    }
}

TEST(HtmlTextScanning, TagNamesAndAttributes)
{
    const struct {
        QString body;
        QString name;
        QString parameters;
    } splits[] = {{"font size=3", "font", "size=3"}, {"br=3", "br", "=3"}, {"b", "b", ""}, {"a   href=x", "a", "href=x"}};
    // The tag is cut down to its name in place and the remainder is returned. Spaces between the
    // two are dropped, but an equals sign stays with the parameters, as in "br=3".
    for (const auto& test : splits) {
        QString tag = test.body;
        EXPECT_EQ(SplitTagName(tag), test.parameters);
        EXPECT_EQ(tag, test.name);
    }

    // Covers both quote kinds, spaces and a repeated sign around "=", and a name without a value.
    // The name's letter case is kept.
    const QString parameters = QStringLiteral("face=\"DejaVu Sans\" size = = 3 color='dark red' checked  Style=bi");
    QStringList read;
    for (qsizetype pos = 0; pos < parameters.size();) {
        QString name;
        const QString value = NextAttribute(parameters, pos, name);
        read << name + u'|' + value;
    }
    EXPECT_EQ(read, QStringList({"face|DejaVu Sans", "size|3", "color|dark red", "checked|", "Style|bi"}));
}

TEST(HtmlTextScanning, PropertyValuesAndTags)
{
    // A value needs a colon before it and ends at the given delimiter. Quotes are removed and
    // protect the spaces inside; an unclosed quote gives nothing, and trailing spaces of an
    // unquoted value remain.
    const struct {
        QString text;
        QString value;
    } values[] = {{": 10pt; color", "10pt"}, {"  :\"Courier New\";", "Courier New"}, {": \"open", ""},
                  {" color", ""}, {":", ""}, {": bold  ", "bold  "}};
    for (const auto& test : values) {
        qsizetype pos = 0;
        EXPECT_EQ(ReadPropertyValue(test.text, pos, QStringLiteral(";")), test.value) << test.text.toStdString();
    }

    // The doubled sign at 1 and 2 is text, so the "table" after it is no tag. The match is at 10,
    // the "<" of "<tables>": a tag name that merely begins with the wanted one is enough. Starting
    // at 11 passes that sign and finds nothing.
    const QString text = QStringLiteral("a<<table>b<tables>c");
    qsizetype pos = 0;
    EXPECT_TRUE(FindTag(text, pos, QStringLiteral("table")));
    EXPECT_EQ(pos, 10);
    pos = 11;
    EXPECT_FALSE(FindTag(text, pos, QStringLiteral("table")));
    EXPECT_EQ(pos, text.size());

    const QString nested = QStringLiteral("<table><tr><td><table>x</table></td></tr></table>после");
    // Index 6 is the ">" of the opening tag, so the outer table is already entered and not counted
    // as nested. The inner closing tag is passed over.
    qsizetype end = 6;
    FindTableEnd(nested, end);
    EXPECT_EQ(nested.mid(end, 8), QStringLiteral("</table>"));
    EXPECT_EQ(nested.mid(end + 8), QStringLiteral("после"));
    qsizetype open = 6;
    FindTableEnd(QStringLiteral("<table><tr>"), open);
    // Without a closing tag the position ends at the text's length, 7 + 4 = 11.
    EXPECT_EQ(open, 11);
}

TEST(HtmlTextScanning, RowAndCellEndsSkipWhatIsNestedInThem)
{
    const struct {
        QString text;
        bool row;
        QString rest;
    } cases[] = {
        {"<tr><td>Ø 25</td></tr>после", true, "</tr>после"},
        {"<tr><td><table><tr><td>МКТ</td></tr></table></td></tr>после", true, "</tr>после"},
        {"<tr><td>a<tr>b</tr></tr>после", true, "</tr>после"},
        {"<tr><td>без конца", true, ""},
        {"<td>a<table><td>b</td></table>c</td>после", false, "</td>после"},
        {"<td>без конца", false, ""},
    };
    for (const auto& test : cases) {
        // Unlike the table search above, these start on the opening tag itself. Rows and cells
        // nested inside are skipped, so the result is the closing tag that belongs to the first
        // one.
        qsizetype pos = 0;
        if (test.row)
            FindRowEnd(test.text, pos);
        else
            FindCellEnd(test.text, pos);
        EXPECT_EQ(test.text.mid(pos), test.rest) << test.text.toStdString();
    }
}

TEST(HtmlStyleKeywords, KeywordsCompareWholeValues)
{
    EXPECT_EQ(ParseFontWeight(QStringLiteral("bold")), 700);
    EXPECT_EQ(ParseFontWeight(QStringLiteral("bolder")), 900);
    EXPECT_EQ(ParseFontWeight(QString()), 400);
    EXPECT_EQ(ParseFontWeight(QStringLiteral("600")), 600);
    // An unknown word gives 0, and so does a capitalised one, because the comparison is
    // case-sensitive. An empty value gives the normal weight, 400.
    EXPECT_EQ(ParseFontWeight(QStringLiteral("heavy")), 0);
    EXPECT_EQ(ParseFontWeight(QStringLiteral("Bold")), 0);
    EXPECT_EQ(ParseVertAlign(QStringLiteral("vcenter"), 0), 1);
    // An empty value has a result of its own, 3, and not the number passed in. The next two calls
    // return the same 2 they were given.
    EXPECT_EQ(ParseVertAlign(QString(), 0), 3);
    EXPECT_EQ(ParseVertAlign(QStringLiteral("sub"), 2), 2);
    EXPECT_EQ(ParseHorzAlign(QStringLiteral("justify"), 2), 2);
    EXPECT_EQ(ParseBorderStyle(QStringLiteral("double"), 0), 6);
    EXPECT_EQ(ParseTextTransform(QStringLiteral("capitalize"), 0), 3);
    EXPECT_EQ(ParseFontStyle(QStringLiteral("oblique"), 0), 1);

    const struct {
        QString value;
        int underline, strikeOut, overline;
    } decorations[] = {{"underline overline", 1, 0, 1}, {"underline none", 0, 0, 0}, {"", 0, 0, 0},
                       {"line-through,blink", 0, 1, 1}};
    for (const auto& test : decorations) {
        HtmlStyle style;
        // Set beforehand to tell clearing from leaving alone: an empty value and "none" reset it
        // to 0, while "line-through,blink" leaves it at 1. "none" also undoes an underline named
        // earlier in the same value.
        style.overline = 1;
        ParseTextDecoration(test.value, style);
        EXPECT_EQ(style.underline, test.underline) << test.value.toStdString();
        EXPECT_EQ(style.strikeOut, test.strikeOut) << test.value.toStdString();
        EXPECT_EQ(style.overline, test.overline) << test.value.toStdString();
    }
}

} // namespace
