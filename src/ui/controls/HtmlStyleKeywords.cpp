/*
 * Turns the values of style properties into the integer codes and flags that an HtmlStyle holds.
 * The parsers of single keywords pass their tables to one lookup, which neither trims nor folds
 * case, so "Bold" and " bold" count as unknown. Text decoration is read word by word and written
 * straight into the style. The two border functions keep width and style in step, so each may
 * change the field that the other one sets.
 */
#include "ui/controls/HtmlStyleKeywords.h"

#include "ui/controls/HtmlNumbers_p.h"
#include "ui/controls/HtmlStyle.h"
#include "ui/controls/HtmlTextScanning.h"

#include <initializer_list>
#include <utility>

namespace {

using Keywords = std::initializer_list<std::pair<const char16_t*, int>>;

/// The result of the keyword `value` names; `empty` for no value, `current` for another.
int keyword(const QString& value, Keywords keywords, int empty, int current)
{
    if (value.isEmpty())
        return empty;
    for (const auto& [name, result] : keywords) {
        if (value == QStringView(name))
            return result;
    }
    return current;
}

} // namespace

int ParseFontStyle(const QString& value, int current)
{
    return keyword(value, {{u"normal", 0}, {u"italic", 1}, {u"oblique", 1}}, 0, current);
}

int ParseFontWeight(const QString& value)
{
    // No keyword in the table maps to -1, so it can mark a value that has to be read as a number:
    // "bold" gives 700 from the table, while "650" misses it and goes on to the integer reader.
    const int notKeyword = -1;
    const int weight =
        keyword(value, {{u"normal", 400}, {u"bold", 700}, {u"bolder", 900}, {u"lighter", 100}}, 400, notKeyword);
    return weight == notKeyword ? HtmlNumbers::clampLength(HtmlNumbers::leadingInteger(value)) : weight;
}

int ParseHorzAlign(const QString& value, int current)
{
    return keyword(value, {{u"left", 0}, {u"center", 1}, {u"right", 2}}, 0, current);
}

int ParseVertAlign(const QString& value, int current)
{
    return keyword(value, {{u"baseline", 3}, {u"middle", 1}, {u"vcenter", 1}, {u"top", 0}, {u"bottom", 2}}, 3,
                   current);
}

int ParseTextTransform(const QString& value, int current)
{
    return keyword(value, {{u"none", 0}, {u"uppercase", 1}, {u"lowercase", 2}, {u"capitalize", 3}}, 0, current);
}

int ParseBorderStyle(const QString& value, int current)
{
    return keyword(value, {{u"none", 0}, {u"solid", 1}, {u"dotted", 3}, {u"dashed", 2}, {u"double", 6}}, 0,
                   current);
}

void ParseTextDecoration(const QString& value, HtmlStyle& style)
{
    // An empty value becomes "none", so that the loop clears the three flags without a case of its
    // own.
    const QString words = value.isEmpty() ? QStringLiteral("none") : value;
    qsizetype pos = 0;
    // The words act in order: "underline none overline" ends with only overline set, and an
    // unknown word changes nothing. A word start is never a blank or comma, so each word has at
    // least one character and the loop moves on.
    while (SkipToWord(words, pos)) {
        const qsizetype start = pos;
        FindAnyOf(words, pos, QStringLiteral(" ,"));
        const QStringView word = QStringView(words).mid(start, pos - start);
        if (word == u"none") {
            style.underline = 0;
            style.strikeOut = 0;
            style.overline = 0;
        } else if (word == u"underline") {
            style.underline = 1;
        } else if (word == u"line-through") {
            style.strikeOut = 1;
        } else if (word == u"overline") {
            style.overline = 1;
        }
    }
}

void ApplyBorderWidth(HtmlStyle& style, int width)
{
    // Width 0 also forgets the style: a dashed border (2) set to width 0 and then to width 3 comes
    // back solid (1).
    style.borderWidth = width;
    if (style.borderWidth == 0)
        style.borderStyle = 0;
    else if (style.borderStyle == 0)
        style.borderStyle = 1;
}

void ApplyBorderStyle(HtmlStyle& style, int borderStyle)
{
    // Style 0 leaves the width alone, so a border of width 3 that is switched off and then set to
    // dashed is 3 wide again, not 1.
    style.borderStyle = borderStyle;
    if (style.borderStyle != 0 && style.borderWidth == 0)
        style.borderWidth = 1;
}
