// The HTML drawer's text layout: lines, wrapping, alignment, justification and the object
// tags of a flow.
#include "ui/controls/CPPHtmlDrawer.h"

#include "platform/StringTable.h"
#include "ui/controls/HtmlNumbers_p.h"
#include "ui/controls/HtmlTextScanning.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

using namespace HtmlNumbers;

namespace {

// Lays out a flow line by line, in a measuring pass and a draw pass over the same markup. While
// m_measuring is set, the Place methods collect widths, heights and blanks in m_curLine, and
// EndLine stores it in m_lines at m_lineIndex. In a draw pass BeginLine reads that entry back to
// find where the line starts, and the same methods paint at m_flow.pen while restWidth and
// restBreaks count down what is left of the line. Both passes must end the same lines, or
// m_lineIndex picks the wrong entry. TextWidth includes the justification in force, so natural
// widths need it switched off first.
int blanksIn(QStringView text)
{
    return int(text.count(u' '));
}

QString trimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QString trimmedLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

/// `text` with the letters a to z that begin it or follow a blank in upper case.
QString capitalized(QString text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t letter = text[index].unicode();
        if ((index == 0 || text[index - 1] == u' ') && letter >= u'a' && letter <= u'z')
            text[index] = QChar(letter - u'a' + u'A');
    }
    return text;
}

} // namespace

// Returns the x at which the line starts. When drawing, it follows from the measured width: in a
// rectangle 200 wide, a line of 120 starts 40 in when centred (1) and 80 in when right-aligned
// (2). While measuring, x comes back as given, since the width is not known before EndLine.
int CPPHtmlDrawer::BeginLine(int x)
{
    if (m_measuring) {
        m_curLine = HtmlLine();
        m_curLine.lineAlign = m_curStyle.horzAlign;
        m_lines.push_back(m_curLine);
        return x;
    }
    // A draw pass replays the measured lines; past them (other content, or a narrower
    // rectangle than measured) it goes on with empty lines instead of reading beyond them.
    m_curLine = size_t(m_lineIndex) < m_lines.size() ? m_lines[size_t(m_lineIndex)] : HtmlLine();
    const int width = m_drawRect.width();
    // Rules with a width in percent were measured as a single pixel; their share of the real
    // rectangle is added here, before the alignment uses lineWidth.
    if (m_curLine.percentWidth != 0)
        m_curLine.lineWidth = addClamped(m_curLine.lineWidth, mulDiv(width, m_curLine.percentWidth, 100));
    if (m_curLine.lineAlign == 3 && m_curLine.justify == 1)
        SetTextJustification(width - m_curLine.lineWidth, m_curLine.breakCount);
    else
        SetTextJustification(0, 0);
    if (m_curLine.lineAlign == 1)
        return addClamped(m_drawRect.left(), (std::int64_t(width) - m_curLine.lineWidth) / 2);
    if (m_curLine.lineAlign == 2)
        return addClamped(m_drawRect.left(), std::int64_t(width) - m_curLine.lineWidth);
    return x;
}

void CPPHtmlDrawer::EndLine(int count, QSize& size)
{
    QPoint& pen = m_flow.pen;
    if (m_measuring) {
        // A line with nothing on it takes the height of the current font, so that empty lines
        // still use up room.
        if (m_curLine.lineHeight == 0)
            m_curLine.lineHeight = Metrics().height();
        size.setWidth(std::max(size.width(), pen.x() - m_drawRect.left()));
        m_curLine.lineWidth = pen.x() - m_drawRect.left();
        m_curLine.lineHeight = addClamped(m_curLine.lineHeight, m_curLine.lineDescent);
        // Stored by index and not at the back: a flow can begin a line that it does not end, so
        // m_lines may hold more entries than lines were closed.
        if (size_t(m_lineIndex) < m_lines.size())
            m_lines[size_t(m_lineIndex)] = m_curLine;
    }
    ++m_lineIndex;
    pen.setY(addClamped(pen.y(), std::int64_t(m_curLine.lineHeight) * std::max(count, 1)));
    pen.setX(BeginLine(m_drawRect.left()));
    m_flow.lineStart = pen.x();
    m_flow.restWidth = m_curLine.lineWidth;
    m_flow.restBreaks = m_curLine.breakCount;
}

// While measuring, keeps the largest ascent and descent apart; EndLine adds them up. When drawing,
// the default case sets texts of different sizes on one baseline: with ascents of 20 and 10 and a
// largest descent of 4 the line is 24 high, the small text starts at 24 - 10 - 4 = 10, and both
// baselines lie at 20.
int CPPHtmlDrawer::PlaceTextVertically(int top, int height)
{
    const QFontMetrics metrics = Metrics();
    if (m_measuring) {
        m_curLine.lineDescent = std::max(m_curLine.lineDescent, height - metrics.ascent());
        m_curLine.lineHeight = std::max(m_curLine.lineHeight, metrics.ascent());
        return top;
    }
    switch (m_curStyle.vertAlign) {
    case 0:
        return top;
    case 1:
        return top + (m_curLine.lineHeight - metrics.height()) / 2;
    case 2:
        return top + m_curLine.lineHeight - metrics.ascent();
    default:
        return top + m_curLine.lineHeight - metrics.ascent() - m_curLine.lineDescent;
    }
}

// An object counts as standing on the baseline, so it raises lineHeight but not lineDescent. In
// the default case its bottom edge rests on the baseline of the text beside it.
int CPPHtmlDrawer::PlaceObjectVertically(int top, int height)
{
    if (m_measuring) {
        m_curLine.lineHeight = std::max(m_curLine.lineHeight, height);
        return top;
    }
    switch (m_curStyle.vertAlign) {
    case 0:
        return top;
    case 1:
        return top + (m_curLine.lineHeight - height) / 2;
    case 2:
        return top + m_curLine.lineHeight - height;
    default:
        return top + m_curLine.lineHeight - m_curLine.lineDescent - height;
    }
}

// Moves the pen to a tab stop, counted from the left edge of m_drawRect. Reaching the next stop
// from between two stops uses up one step: with stops every 8 pixels, offset 13 and count 2, the
// pen goes to 16 and then to 24. Needs a nonzero m_tabSize, as it divides by it.
void CPPHtmlDrawer::AdvanceTabs(int count)
{
    std::int64_t steps = count == 0 ? 1 : count;
    int x = m_flow.pen.x();
    const int offset = x - m_drawRect.left();
    if (offset % m_tabSize != 0) {
        const int floorSteps = offset / m_tabSize - (offset < 0 ? 1 : 0);
        x = m_drawRect.left() + (floorSteps + 1) * m_tabSize;
        --steps;
    }
    m_flow.pen.setX(addClamped(x, steps * m_tabSize));
}

// A link that wraps or changes its style yields several areas, which share the link number in
// m_linkCounter.
void CPPHtmlDrawer::RecordLinkArea(int left, int top, int right, int bottom)
{
    if (m_curStyle.linkKind == 0)
        return;
    m_linkAreas.push_back(HtmlLinkArea{QRect(QPoint(left, top), QPoint(right, bottom)), m_curStyle.linkKind,
                                       m_linkCounter, m_curStyle.linkTarget});
}

void CPPHtmlDrawer::SetTextJustification(int extra, int breaks)
{
    m_justifyExtra = breaks > 0 ? extra : 0;
    m_justifyBreaks = std::max(breaks, 0);
}

// Returns the extra pixels for the first blanks of the text taken together, not for a single one.
// With 10 pixels over 4 blanks the shares are 3, 3, 2 and 2, so 3 blanks give 8. A negative extra
// narrows the blanks in the same way.
int CPPHtmlDrawer::JustificationOf(int breaks) const
{
    if (m_justifyBreaks == 0)
        return 0;
    // Each blank gets an equal share; the first ones one pixel more until the rest is used.
    const int share = m_justifyExtra / m_justifyBreaks;
    const int rest = m_justifyExtra % m_justifyBreaks;
    const int taken = std::min(breaks, m_justifyBreaks);
    return taken * share + (rest >= 0 ? std::min(taken, rest) : -std::min(taken, -rest));
}

int CPPHtmlDrawer::TextWidth(const QString& text) const
{
    return Metrics().horizontalAdvance(text) + JustificationOf(blanksIn(text));
}

// Places a run on the current line and, if m_maxWidth is set, on as many further lines as it
// needs. What CutToFit leaves in run is tried again after EndLine.
void CPPHtmlDrawer::PlaceText(QString run, QSize& size)
{
    switch (m_curStyle.textTransform) {
    case 1:
        run = run.toUpper();
        break;
    case 2:
        run = run.toLower();
        break;
    case 3:
        // Lower case comes first because capitalized leaves other letters alone: "oNE two" becomes
        // "One Two".
        run = capitalized(run.toLower());
        break;
    default:
        break;
    }
    const int width = m_drawRect.width();
    while (!run.isEmpty()) {
        SetTextJustification(0, 0);
        int cx = TextWidth(run);
        const int cy = Metrics().height();
        const int y = PlaceTextVertically(m_flow.pen.y(), cy);
        const int available = Right() - m_flow.pen.x();
        QString piece;
        if (m_maxWidth != 0 && cx > available && width != 0) {
            piece = CutToFit(run, available, cx);
        } else {
            piece = run;
            run.clear();
        }
        if (m_measuring) {
            m_curLine.lineAlign = m_curStyle.horzAlign;
            m_curLine.breakCount += blanksIn(piece);
        } else if (cx != 0) {
            // If the rest of the line is just as wide as this piece, it is the last one. Its
            // closing blanks are dropped and not counted, or a justified line would end short of
            // the right edge.
            if (m_flow.restWidth == cx && piece.endsWith(u' ')) {
                const QString kept = trimmedRight(piece);
                m_flow.restWidth -= cx - TextWidth(kept);
                m_flow.restBreaks = blanksIn(kept);
                piece = kept;
                cx = TextWidth(piece);
            }
            // The room to share out is the distance to the right edge less the natural width still
            // to come: with 300 to the edge, 280 to come and 5 blanks, each blank grows by 4.
            if (m_curLine.lineAlign == 3 && m_curLine.justify == 1)
                SetTextJustification(Right() - m_flow.pen.x() - m_flow.restWidth, m_flow.restBreaks);
            // restWidth counts natural widths, so it is lowered before cx becomes the justified
            // width.
            m_flow.restWidth -= cx;
            cx = TextWidth(piece);
            RecordLinkArea(m_flow.pen.x(), y, m_flow.pen.x() + cx, y + cy);
            DrawRun(piece, m_flow.pen.x(), y, cx, cy);
            m_flow.restBreaks -= blanksIn(piece);
        }
        m_flow.pen.setX(addClamped(m_flow.pen.x(), cx));
        if (!run.isEmpty()) {
            // Marks the line as wrapped. BeginLine stretches justified lines with this mark, so
            // the last line of a paragraph keeps its normal blanks.
            m_curLine.justify = 1;
            EndLine(1, size);
        }
    }
}

// Takes the piece for the current line off the front of run and sets width to its measure. Expects
// justification to be off. At the start of a line it returns one character at least, which is what
// ends the loop in PlaceText when the rectangle is narrower than a letter.
QString CPPHtmlDrawer::CutToFit(QString& run, int available, int& width) const
{
    // Break characters one after the other, as long as the text before them fits: a line
    // costs the measures of its own text, however long the run.
    static const QString breakCharacters = QStringLiteral(" -.,!:;)}]?");
    qsizetype lastFitting = 0;
    for (qsizetype index = 1; index < run.size(); ++index) {
        if (!breakCharacters.contains(run[index]))
            continue;
        if (TextWidth(run.left(index)) > available)
            break;
        lastFitting = index;
    }
    if (lastFitting > 0) {
        const QString piece = trimmedRight(run.left(lastFitting + 1));
        run = trimmedLeft(run.mid(lastFitting + 1));
        width = TextWidth(piece);
        return piece;
    }
    // Other content already stands on this line; the empty piece makes PlaceText end the line and
    // try the run again on the next.
    if (m_flow.pen.x() != m_flow.lineStart) {
        width = 0;
        return QString();
    }
    // Nothing on the line yet: cut by characters, one at least, never inside a surrogate pair.
    qsizetype count = 1;
    while (count < run.size() && TextWidth(run.left(count + 1)) <= available)
        ++count;
    if (count < run.size() && run[count - 1].isHighSurrogate())
        ++count;
    const QString piece = run.left(count);
    run = run.mid(count);
    width = TextWidth(piece);
    return piece;
}

// y is the top of the text and width includes the justification, so the background also covers the
// widened blanks. The painter's own background is off meanwhile, as the rectangle is already
// filled.
void CPPHtmlDrawer::DrawRun(const QString& piece, int left, int y, int width, int height)
{
    int x = left;
    QPainter& painter = *m_painter;
    if (m_curStyle.backMode == 2)
        painter.fillRect(QRect(left, y, width, height), colorFromColorRef(m_curStyle.backColor));
    const QFontMetrics metrics = Metrics();
    const int baseline = y + metrics.ascent();
    const Qt::BGMode mode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    if (m_justifyBreaks == 0 || blanksIn(piece) == 0) {
        painter.drawText(QPoint(x, baseline), piece);
    } else {
        // Justified: word by word, each blank widened by its share of the extra pixels.
        qsizetype start = 0;
        int blanks = 0;
        for (qsizetype index = 0; index <= piece.size(); ++index) {
            if (index < piece.size() && piece[index] != u' ')
                continue;
            const QString word = piece.mid(start, index - start);
            painter.drawText(QPoint(x, baseline), word);
            x += metrics.horizontalAdvance(word);
            if (index < piece.size()) {
                // The difference of two running totals is the share of this one blank, so the
                // shares add up to the full extra width.
                x += metrics.horizontalAdvance(u' ') + JustificationOf(blanks + 1) - JustificationOf(blanks);
                ++blanks;
            }
            start = index + 1;
        }
    }
    painter.setBackgroundMode(mode);
    // Drawn by hand, because SelectStyleFont does not pass the overline on to the font.
    if (m_curStyle.overline) {
        const int lineWidth = m_curStyle.fontWeight >= 700 ? 2 : 1;
        CPPDrawManager::PaintLine(painter, left, y, left + width, y, colorFromColorRef(m_curStyle.textColor), lineWidth);
    }
}

// Works on a copy of the style, so that the "hr" rule and the tag's attributes do not reach the
// text that follows.
void CPPHtmlDrawer::PlaceRule(const QString& parameters)
{
    HtmlStyle rule = m_curStyle;
    rule.borderWidth = 1;
    ApplyNamedStyle(QStringLiteral("hr"), rule);
    int ruleWidth = 100;
    bool percent = true;
    qsizetype pos = 0;
    while (pos < parameters.size()) {
        QString attribute;
        const QString value = NextAttribute(parameters, pos, attribute);
        if (attribute == u"width") {
            percent = value.endsWith(u'%');
            ruleWidth = ParseLength(value, 100, false);
        } else if (attribute == u"size") {
            rule.borderWidth = ParseLength(value, rule.borderWidth, false);
        } else if (attribute == u"color") {
            rule.textColor = ParseNamedColor(value, rule.textColor);
        }
    }
    if (m_measuring) {
        int pixels = ruleWidth;
        if (percent) {
            m_curLine.percentWidth = addClamped(m_curLine.percentWidth, ruleWidth);
            // One pixel is enough to move the pen off lineStart, by which RenderFlow tells that
            // the line holds something and must be ended.
            pixels = 1;
        }
        m_curLine.lineHeight = std::max(m_curLine.lineHeight, addClamped(rule.borderWidth, 8));
        m_curLine.lineAlign = m_curStyle.horzAlign;
        m_flow.pen.setX(addClamped(m_flow.pen.x(), pixels));
        return;
    }
    const int pixels = percent ? clampLength(mulDiv(m_drawRect.width(), ruleWidth, 100)) : ruleWidth;
    const int y = m_flow.pen.y() + m_curLine.lineHeight / 2;
    CPPDrawManager::PaintLine(*m_painter, m_flow.pen.x(), y, addClamped(m_flow.pen.x(), pixels), y,
                              colorFromColorRef(rule.textColor), rule.borderWidth);
    m_flow.restWidth -= pixels;
    m_flow.pen.setX(addClamped(m_flow.pen.x(), pixels));
}

// Places a text from the string table in one piece, without wrapping or stretching its blanks. The
// last id among the attributes counts; with id 0 or an empty text the line stays as it was.
void CPPHtmlDrawer::PlaceString(const QString& parameters)
{
    int id = 0;
    qsizetype pos = 0;
    while (pos < parameters.size()) {
        QString attribute;
        const QString value = NextAttribute(parameters, pos, attribute);
        if (attribute == u"idres")
            id = ParseLength(value, id, false);
        else if (attribute == u"iddll")
            id = ParseLength(value, 0, false);
    }
    const QString text = id != 0 ? StringTable::text(id) : QString();
    if (text.isEmpty())
        return;
    SetTextJustification(0, 0);
    const int cx = TextWidth(text);
    const int cy = Metrics().height();
    if (m_measuring)
        m_curLine.lineAlign = m_curStyle.horzAlign;
    const int y = PlaceTextVertically(m_flow.pen.y(), cy);
    if (!m_measuring) {
        RecordLinkArea(m_flow.pen.x(), y, m_flow.pen.x() + cx, y + cy);
        DrawRun(text, m_flow.pen.x(), y, cx, cy);
        m_flow.restWidth -= cx;
    }
    m_flow.pen.setX(addClamped(m_flow.pen.x(), cx));
}
