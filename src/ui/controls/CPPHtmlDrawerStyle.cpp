// The HTML drawer's style sheets, style texts and value parsers.
#include "ui/controls/CPPHtmlDrawer.h"

#include "ui/controls/HtmlNumbers_p.h"
#include "ui/controls/HtmlStyleKeywords.h"
#include "ui/controls/HtmlTextScanning.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

using namespace HtmlNumbers;

// Keeps a style sheet as a map from selector to declaration text and turns such text into
// HtmlStyle values. SetStyleSheet cuts the sheet into rules and AddStyle stores them unparsed;
// ApplyNamedStyle looks a rule up, and ApplyStyleText reads its properties when a tag needs them.
// Many parsers take the current value along, as the base for relative values and as the result
// when the text gives none. Lengths in ex and em depend on m_font, so the result can change with
// the font selected at that moment.
void CPPHtmlDrawer::SetStyleSheet(const QString& text)
{
    m_styleSheet.clear();
    // Null asks for the default sheet, while an empty text that is not null leaves the sheet
    // without rules.
    if (text.isNull()) {
        LoadDefaultStyleSheet();
        return;
    }
    m_styleSheetText = text;
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (!SkipToWord(text, pos))
            break;
        const qsizetype selectorStart = pos;
        // The selector ends at the first blank or brace; further words before the brace are passed
        // over. "h1 {color: red}" is stored as "h1" with "color: red".
        const QChar ended = FindAnyOf(text, pos, QStringLiteral(" {"));
        if (ended.isNull() || pos == selectorStart)
            continue;
        const QString selector = text.mid(selectorStart, pos - selectorStart);
        if (FindAnyOf(text, pos, QStringLiteral("{")).isNull())
            continue;
        const qsizetype declarationsStart = pos + 1;
        if (FindAnyOf(text, pos, QStringLiteral("}")).isNull() || pos == declarationsStart)
            continue;
        AddStyle(selector, text.mid(declarationsStart, pos - declarationsStart));
    }
}

// Builds the rules as text and hands them to SetStyleSheet, so they take the same path as a custom
// sheet. That text is not null, which keeps the two methods from calling each other without end.
void CPPHtmlDrawer::LoadDefaultStyleSheet()
{
    const char* const rules[][2] = {
        {"body", "font-size: 10pt; color: black; font-family: Verdana"},
        {"p", "font-size: 10pt; color: black; font-family: Verdana; font-weight: bold"},
        {"h1", "font-size: 14pt; color: black; font-family: Verdana; font-weight: bold"},
        {"h2", "font-size: 13pt; color: #ff9900; font-family: Verdana; font-weight: bold"},
        {"h3", "font-size: 12pt; color: #ff9900; font-family: Arial; font-weight: bold"},
        {"h4", "font-size: 10pt; color: black; font-family: Verdana; font-weight: bold"},
        {"h5", "font-size: 9pt; color: #ff9900; font-family: Verdana; font-weight: bold"},
        {"h6", "font-size: 65%; color: #626262; font-family: Verdana; font-weight: normal"},
        {"pre", "font-size: 9pt; font-family: \"Courier\"; background-color: #fbedbb"},
        {"code", "color: #990000; font-family: Arial"},
        {"a:link", "text-decoration: none; color: blue"},
        {"a:hover", "text-decoration: underline; color: blue"},
        {"sub", "font-size: 65%; vertical-align: bottom"},
        {"sup", "font-size: 65%; vertical-align: top"},
        {"big", "font-size: 125%"},
        {"small", "font-size: 75%"},
        {".cpp-comment", "color: green; font-style: italic"},
    };
    QString text;
    for (const auto& rule : rules)
        text += QString::fromLatin1(rule[0]) + QStringLiteral(" {") + QString::fromLatin1(rule[1])
            + QStringLiteral("}\r\n");
    SetStyleSheet(text);
}

// Selectors are compared in lower case, as AddStyle stores them.
std::optional<QString> CPPHtmlDrawer::FindStyle(const QString& selector) const
{
    const auto found = m_styleSheet.find(selector.toLower());
    if (found == m_styleSheet.end())
        return std::nullopt;
    return found->second;
}

// A second rule for the same selector replaces the first one entirely; their declarations are not
// merged.
void CPPHtmlDrawer::AddStyle(const QString& selector, const QString& styleText)
{
    m_styleSheet[selector.toLower()] = styleText;
}

// Without a rule for the selector the style stays as it is, so callers need not check for one.
void CPPHtmlDrawer::ApplyNamedStyle(const QString& selector, HtmlStyle& style) const
{
    ApplyStyleText(FindStyle(selector).value_or(QString()), style);
}

// Carries width and height over and sets the other fields back to their defaults.
void CPPHtmlDrawer::ResetStyle()
{
    HtmlStyle reset;
    reset.width = m_curStyle.width;
    reset.height = m_curStyle.height;
    m_curStyle = reset;
}

// Changes just the properties named in the text, so rules build on the style they are applied to.
// Lower case throughout lets the names and keywords match however they were written. Unknown
// properties are read past.
void CPPHtmlDrawer::ApplyStyleText(const QString& styleText, HtmlStyle& style) const
{
    const QString text = styleText.toLower();
    qsizetype pos = 0;
    while (SkipToWord(text, pos)) {
        const qsizetype nameStart = pos;
        // A name with no blank or colon after it has no value; reading stops and what was set so
        // far stays.
        if (FindAnyOf(text, pos, QStringLiteral(" :")).isNull())
            return;
        const QString property = text.mid(nameStart, pos - nameStart);
        const QString value = ReadPropertyValue(text, pos, QStringLiteral(";"));
        if (property == u"font-size") {
            style.fontHeight = ParseLength(value, style.fontHeight, true);
        } else if (property == u"font-family") {
            if (!value.isEmpty())
                style.faceName = value;
        } else if (property == u"font-style") {
            style.italic = ParseFontStyle(value, style.italic);
        } else if (property == u"font-weight") {
            style.fontWeight = ParseFontWeight(value);
        } else if (property == u"text-align") {
            style.horzAlign = ParseHorzAlign(value, style.horzAlign);
        } else if (property == u"text-transform") {
            style.textTransform = ParseTextTransform(value, style.textTransform);
        } else if (property == u"color") {
            style.textColor = ParseNamedColor(value, style.textColor);
        } else if (property == u"background-color") {
            ParseBackground(value, style);
        } else if (property == u"text-decoration") {
            ParseTextDecoration(value, style);
        } else if (property == u"vertical-align") {
            style.vertAlign = ParseVertAlign(value, style.vertAlign);
        } else if (property == u"border-color") {
            style.borderLightColor = ParseNamedColor(value, style.borderLightColor);
            style.borderDarkColor = style.borderLightColor;
        } else if (property == u"border-width" || property == u"size") {
            ApplyBorderWidth(style, ParseBorderWidth(value, style.borderWidth));
        } else if (property == u"border-style") {
            ApplyBorderStyle(style, ParseBorderStyle(value, style.borderStyle));
        } else if (property == u"margin") {
            style.cellPadding = ParseLength(value, style.cellPadding, false);
        } else if (property == u"padding") {
            style.cellSpacing = ParseLength(value, style.cellSpacing, false);
        }
    }
}

// Measures for the painter's device if there is a painter, so that measured and drawn widths
// agree.
QFontMetrics CPPHtmlDrawer::Metrics() const
{
    return m_painter ? QFontMetrics(m_font, m_painter->device()) : QFontMetrics(m_font);
}

// Returns pixels. Empty text gives current, a percentage is taken of current (65% of 20 is 13),
// and a leading sign is dropped before a number or unit, so "+2" and "-2" both read as 2. Text
// with no known unit is taken as a plain number.
int CPPHtmlDrawer::ParseLength(const QString& text, int current, bool fontSizeMode) const
{
    if (text.isEmpty())
        return current;
    if (text.endsWith(u'%'))
        return clampLength(mulDiv(current, leadingInteger(text.chopped(1)), 100));
    const QString value = text.startsWith(u'+') || text.startsWith(u'-') ? text.mid(1) : text;
    const std::int64_t number = leadingInteger(value);
    const QStringView unit = QStringView(value).right(value.size() >= 2 ? 2 : 0);
    if (unit == u"px")
        return clampLength(number);
    // Both units use the full height of the font selected last, not that of the style being filled
    // in.
    if (unit == u"ex" || unit == u"em")
        return clampLength(number * Metrics().height());
    const int dpi = m_painter && m_painter->device() ? m_painter->device()->logicalDpiY() : 96;
    const std::int64_t inches = number * dpi;
    if (unit == u"in")
        return clampLength(inches);
    if (unit == u"cm")
        return clampLength(std::int64_t(double(inches) / 2.54));
    if (unit == u"mm")
        return clampLength(std::int64_t(double(inches) / 25.4));
    // A point is 1/72 inch: 10pt at 96 dpi is 960 / 72, cut to 13 pixels.
    if (unit == u"pt")
        return clampLength(inches / 72);
    if (unit == u"pc")
        return clampLength(inches / 6);
    const std::int64_t plain = leadingNumber(value);
    static const int htmlSizes[] = {8, 10, 12, 14, 18, 24, 36};
    // In font sizes, 1 to 7 are steps of the HTML scale, so 3 means 12 pixels; from 8 on the
    // number itself is the pixel size.
    if (fontSizeMode && plain >= 1 && plain <= 7)
        return htmlSizes[plain - 1];
    return clampLength(plain);
}

// Falls back to current for an empty value and for a "#" value without exactly six characters
// after the sign, so the short form "#fff" has no effect.
ColorRef CPPHtmlDrawer::ParseColor(const QString& value, ColorRef current) const
{
    if (value.isEmpty())
        return current;
    if (value[0] == u'#') {
        if (value.size() != 7)
            return current;
        // Characters that are no hexadecimal digits end the number early.
        const std::int64_t rgb = leadingNumber(QStringLiteral("0x") + value.mid(1));
        // ColorRef holds red in the lowest byte, the reverse of the HTML order: "#ff9900" becomes
        // 0x0099FF.
        return ColorRef((rgb >> 16) & 0xFF) | ColorRef((rgb >> 8) & 0xFF) << 8 | ColorRef(rgb & 0xFF) << 16;
    }
    // A plain number is taken as a finished ColorRef, with no swap of bytes. The limit of 128 is
    // there because isDigit also accepts digits of other scripts.
    if (value[0].isDigit() && value[0].unicode() < 128)
        return ColorRef(leadingNumber(value));
    return LookUpColorName(value, current);
}

// While the drawer is disabled, the value is not looked at, and texts, rules and borders share
// m_disabledColor.
ColorRef CPPHtmlDrawer::ParseNamedColor(const QString& value, ColorRef current) const
{
    return m_enabled ? ParseColor(value, current) : m_disabledColor;
}

// A disabled drawer paints no backgrounds, whatever the style says.
void CPPHtmlDrawer::ParseBackground(const QString& value, HtmlStyle& style) const
{
    if (value == u"transparent" || !m_enabled) {
        style.backMode = 1;
        return;
    }
    // Mode 2 is what DrawRun checks before it fills. It is set even if the colour cannot be read;
    // the previous backColor is used then.
    style.backMode = 2;
    style.backColor = ParseColor(value, style.backColor);
}

// The keywords scale the current width: from 4, "thin" gives 3 and "thick" gives 5.
int CPPHtmlDrawer::ParseBorderWidth(const QString& value, int current) const
{
    if (value.isEmpty() || value == u"medium")
        return current;
    if (value == u"thin")
        return clampLength(mulDiv(75, current, 100));
    if (value == u"thick")
        return clampLength(mulDiv(125, current, 100));
    return ParseLength(value, current, false);
}
