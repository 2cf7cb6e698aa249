// The HTML drawer's markup pass: flows and tables, tags and their effects on the style.
#include "ui/controls/CPPHtmlDrawer.h"

#include "ui/controls/HtmlNumbers_p.h"
#include "ui/controls/HtmlStyleKeywords.h"
#include "ui/controls/HtmlTextScanning.h"

#include <QPainter>

#include <algorithm>

using namespace HtmlNumbers;

// Runs one pass over m_htmlText, measuring or drawing as m_measuring says, and returns the size
// used. RenderBlocks splits the text into tables and the flows between them, RenderFlow feeds a
// flow piece by piece to PlaceText and HandleTag, and HandleTag places an object or changes
// m_curStyle. Opening tags push the style on m_styleStack and matching closing tags bring it back,
// after which SelectStyleFont carries it over to m_font and the painter. The painter must be set
// even for measuring, and a draw pass relies on the lines that a measuring pass recorded.
QSize CPPHtmlDrawer::RenderMarkup(QRect rect)
{
    if (m_measuring) {
        m_linkAreas.clear();
        m_lines.clear();
        m_animations.clear();
        m_tables.clear();
    }
    m_lineIndex = 0;
    // Counters start at -1 because they are raised before use; the first link thus gets number 0.
    m_tableCounter = -1;
    m_linkCounter = -1;
    m_animCounter = -1;
    m_styleStack.clear();
    ResetStyle();
    ApplyNamedStyle(QStringLiteral("body"), m_curStyle);

    m_painter->save();
    SelectStyleFont();
    const QSize size = RenderBlocks(m_htmlText, rect);
    m_painter->restore();
    m_styleStack.clear();
    return size;
}

// Stacks the parts below each other: the width is that of the widest part, the heights add up, and
// the top of rect moves down by each part's height. rect is a copy, so the caller's rectangle
// stays as it is.
QSize CPPHtmlDrawer::RenderBlocks(const QString& text, QRect rect)
{
    QSize size(0, 0);
    const auto add = [&](const QSize& part) {
        size.setWidth(std::max(size.width(), part.width()));
        size.setHeight(addClamped(size.height(), part.height()));
        rect.setTop(addClamped(rect.top(), part.height()));
    };
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype tableStart = pos;
        const bool table = FindTag(text, tableStart, QStringLiteral("table"));
        const QString flow = text.mid(pos, tableStart - pos);
        if (!flow.isEmpty())
            add(RenderFlow(flow, rect));
        pos = tableStart;
        if (!table)
            break;
        // Starts the search for the end behind the six characters of "<table", so that the opening
        // tag itself is passed over.
        qsizetype tableEnd = tableStart + 6;
        FindTableEnd(text, tableEnd);
        add(DrawTable(text.mid(tableStart, tableEnd - tableStart), rect));
        pos = tableEnd;
    }
    return size;
}

// Lays out the text between two tables. The added body tags go through HandleTag like those in the
// text, so the flow's style is pushed at its start.
QSize CPPHtmlDrawer::RenderFlow(QString flow, const QRect& rect)
{
    flow = QStringLiteral("<body>") + flow + QStringLiteral("</body>");
    m_drawRect = rect;
    const int firstLine = m_lineIndex;
    QSize size(0, 0);
    m_flow.pen = QPoint(BeginLine(rect.left()), rect.top());
    m_flow.lineStart = m_flow.pen.x();
    m_flow.restWidth = m_curLine.lineWidth;
    m_flow.restBreaks = m_curLine.breakCount;
    for (qsizetype pos = 0; pos < flow.size();) {
        QString name;
        const QString run = NextTextAndTag(flow, pos, name);
        const QString parameters = SplitTagName(name);
        // The text stands before the tag, so it is placed first, still in the old style.
        if (!run.isEmpty())
            PlaceText(run, size);
        if (!name.isEmpty())
            HandleTag(name, parameters, size);
    }
    // A line that is still open is ended here without stretching. If the pen is back at the line
    // start, ending it would add an empty line.
    if (m_flow.pen.x() != m_flow.lineStart) {
        m_curLine.justify = 0;
        EndLine(1, size);
    }
    SetTextJustification(0, 0);
    size.setHeight(m_flow.pen.y() - rect.top());
    // Percent widths can be settled once the widest line is known. A 100% rule measured as 1 pixel
    // beside text 240 wide gives 1 + 240 = 241.
    if (m_measuring) {
        const int lastLine = std::min<int>(m_lineIndex, int(m_lines.size()));
        for (int index = firstLine; index < lastLine; ++index) {
            const HtmlLine& line = m_lines[size_t(index)];
            if (line.percentWidth != 0)
                size.setWidth(std::max<int>(size.width(),
                                            clampLength(line.lineWidth + mulDiv(size.width(), line.percentWidth, 100))));
        }
    }
    return size;
}

// An empty canonicalName stands for a tag that places something and has no closing form to wait
// for; the others change the style. Unknown tags, number 0, are skipped.
void CPPHtmlDrawer::HandleTag(const QString& name, const QString& parameters, QSize& size)
{
    m_curStyle.tagName.clear();
    QString canonicalName;
    bool closing = false;
    const int number = LookUpTag(name, canonicalName, closing);
    if (number == 0)
        return;
    // Must be set before PushOrPopStyle, which saves the name with the style or compares it with
    // the saved one.
    m_curStyle.tagName = canonicalName;
    if (canonicalName.isEmpty()) {
        switch (number) {
        case 6:
            PlaceRule(parameters);
            break;
        case 7: {
            const int count = parameters.isEmpty() ? 1 : ParseLength(parameters.mid(1), 1, false);
            // A line ended by the markup is not stretched, even in justified text.
            m_curLine.justify = 0;
            EndLine(count, size);
            break;
        }
        case 8:
            AdvanceTabs(parameters.isEmpty() ? 1 : ParseLength(parameters.mid(1), 1, false));
            break;
        case 20:
            PlaceString(parameters);
            break;
        case 17:
        case 18:
        case 19:
            PlaceImage(number, parameters, size);
            break;
        default:
            break;
        }
        return;
    }
    if (!PushOrPopStyle(closing))
        return;
    if (!closing)
        ApplyContainerTag(number, parameters);
    SelectStyleFont();
}

// Changes the style that PushOrPopStyle has just saved, so the effect lasts until the matching
// closing tag.
void CPPHtmlDrawer::ApplyContainerTag(int number, const QString& parameters)
{
    HtmlStyle& style = m_curStyle;
    switch (number) {
    case 1:
        // Doubling makes 400 into 800; nested once more, the limit of 900 applies.
        style.fontWeight = int(std::min<std::int64_t>(std::int64_t(style.fontWeight) * 2, 900));
        break;
    case 2:
        // Switches over instead of on: inside italic text the tag gives upright letters. The next
        // two cases work alike.
        style.italic = !style.italic;
        break;
    case 3:
        style.underline = !style.underline;
        break;
    case 4:
        style.strikeOut = !style.strikeOut;
        break;
    case 5:
        ApplyFontAttributes(parameters);
        break;
    case 9:
    case 10:
    case 11:
    case 12:
        // Maps 9 to 12 onto 0 to 3, where BeginLine takes 1 as centred, 2 as right-aligned and 3
        // as justified.
        style.horzAlign = number - 9;
        break;
    case 13:
        style.vertAlign = 3;
        break;
    case 14:
        style.vertAlign = 0;
        break;
    case 15:
        style.vertAlign = 1;
        break;
    case 16:
        style.vertAlign = 2;
        break;
    case 21:
        ApplyNamedStyle(style.tagName, style);
        break;
    case 22: {
        qsizetype pos = 0;
        while (pos < parameters.size()) {
            QString attribute;
            const QString value = NextAttribute(parameters, pos, attribute);
            // The dot makes the value a class selector, as in ".cpp-comment" of the default style
            // sheet.
            if (attribute == u"class")
                ApplyNamedStyle(u'.' + value, style);
        }
        break;
    }
    case 23:
        ApplyLinkTag(parameters);
        break;
    default:
        break;
    }
}

// Attributes take effect in the order written, so a later one can override an earlier one, such as
// "weight" after a "b" in "style".
void CPPHtmlDrawer::ApplyFontAttributes(const QString& parameters)
{
    HtmlStyle& style = m_curStyle;
    qsizetype pos = 0;
    while (pos < parameters.size()) {
        QString attribute;
        const QString value = NextAttribute(parameters, pos, attribute);
        if (attribute == u"face") {
            if (!value.isEmpty())
                style.faceName = value;
        } else if (attribute == u"size") {
            style.fontHeight = ParseLength(value, style.fontHeight, true);
        } else if (attribute == u"color") {
            style.textColor = ParseNamedColor(value, style.textColor);
        } else if (attribute == u"style") {
            bool set = true;
            for (const QChar letter : value) {
                switch (letter.unicode()) {
                case u'b':
                    style.fontWeight = set ? 700 : 400;
                    break;
                case u'i':
                    style.italic = set;
                    break;
                case u'u':
                    style.underline = set;
                    break;
                case u's':
                    style.strikeOut = set;
                    break;
                case u'o':
                    style.overline = set;
                    break;
                // A minus holds for the next known letter and then lapses: "-bi" gives normal
                // weight but italic. Unknown letters in between leave it in force.
                case u'-':
                    set = false;
                    continue;
                case u'+':
                    break;
                default:
                    continue;
                }
                set = true;
            }
        } else if (attribute == u"weight") {
            style.fontWeight = ParseFontWeight(value);
        } else if (attribute == u"bkgnd") {
            ParseBackground(value, style);
        }
    }
}

// A link without href or msg keeps kind 2 and an empty target; if both are given, the last one
// counts.
void CPPHtmlDrawer::ApplyLinkTag(const QString& parameters)
{
    HtmlStyle& style = m_curStyle;
    style.linkKind = 2;
    style.linkTarget.clear();
    qsizetype pos = 0;
    while (pos < parameters.size()) {
        QString attribute;
        const QString value = NextAttribute(parameters, pos, attribute);
        if (attribute == u"href" || attribute == u"msg") {
            style.linkKind = attribute == u"href" ? 1 : 2;
            style.linkTarget = value;
        }
    }
    // Raised before the comparison, so that m_hotLink is matched against this link's own number.
    // Links are numbered in the order of the text, in both passes alike.
    ++m_linkCounter;
    ApplyNamedStyle(m_linkCounter == m_hotLink ? QStringLiteral("a:hover") : QStringLiteral("a:link"), style);
}

// The saved entry is the outer style under the name of the tag being opened. A closing tag has to
// match the top entry: in "<b><i></b>" the last tag finds "i" there and is ignored, so the style
// stays bold and italic.
bool CPPHtmlDrawer::PushOrPopStyle(bool closing)
{
    if (!closing) {
        m_styleStack.push_back(m_curStyle);
        return true;
    }
    const bool matches = !m_styleStack.empty() && m_styleStack.back().tagName == m_curStyle.tagName;
    if (matches) {
        m_curStyle = m_styleStack.back();
        m_styleStack.pop_back();
    }
    m_curStyle.tagName.clear();
    return matches;
}

// Has to follow a change of style in the measuring pass too, since Metrics() reads m_font.
void CPPHtmlDrawer::SelectStyleFont()
{
    const HtmlStyle& style = m_curStyle;
    // Hostile sizes and weights are kept to what a tip can show.
    m_font = QFont(style.faceName);
    m_font.setPixelSize(std::clamp(style.fontHeight, 1, 1000));
    m_font.setWeight(QFont::Weight(std::clamp(style.fontWeight, 1, 1000)));
    m_font.setItalic(style.italic != 0);
    m_font.setUnderline(style.underline != 0);
    m_font.setStrikeOut(style.strikeOut != 0);
    m_painter->setFont(m_font);
    m_painter->setBackgroundMode(style.backMode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setPen(colorFromColorRef(style.textColor));
    m_painter->setBackground(colorFromColorRef(style.backColor));
}
