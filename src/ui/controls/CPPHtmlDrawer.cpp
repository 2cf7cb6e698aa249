/*
 * Sets the HTML drawer up, starts its measuring and painting passes, follows the mouse over links
 * and steps animated strips. MeasureHtml() keeps the prepared text, which DrawHtml() runs through
 * again for painting, so a text must be measured before it can be drawn. Both lend the caller's
 * painter to the pass through m_painter and clear it afterwards. AdvanceAnimations() only moves
 * frame numbers, so a new frame shows at the next DrawHtml().
 */
#include "ui/controls/CPPHtmlDrawer.h"

#include "ui/controls/CHyperLink.h"

#include <QPainter>
#include <QWidget>

CPPHtmlDrawer::CPPHtmlDrawer()
{
    FillTags();
    FillEntities();
    FillColorNames();
    LoadHandCursor();
    SetNewlinesAsTags();
    LoadDefaultStyleSheet();
    EnableColors(true);
    // The colour names must be filled and colours enabled by now: with colours disabled the lookup
    // would return the disabled colour itself, still 0 here.
    SetDisabledColor(LookUpColorName(QStringLiteral("buttonshadow"), 0));
    SetImageShadow();
}

CPPHtmlDrawer::~CPPHtmlDrawer() = default;

QSize CPPHtmlDrawer::MeasureHtml(QPainter& painter, const QString& text)
{
    m_painter = &painter;
    SetTextJustification(0, 0);
    m_htmlText = text;
    PrepareText();
    QSize size(0, 0);
    if (!m_htmlText.isEmpty()) {
        m_measuring = true;
        size = RenderMarkup(QRect(0, 0, m_maxWidth, 0));
        if (size.isNull())
            m_htmlText.clear();
        // The cap comes before the extra pixel: a layout 230 wide under a maximum of 200 returns
        // 201.
        if (m_maxWidth != 0)
            size.setWidth(qMin(size.width(), m_maxWidth));
        size += QSize(1, 1);
    }
    m_painter = nullptr;
    return size;
}

void CPPHtmlDrawer::DrawHtml(QPainter& painter, const QRect& rect)
{
    if (m_htmlText.isEmpty())
        return;
    m_painter = &painter;
    m_measuring = false;
    RenderMarkup(rect);
    m_painter = nullptr;
}

void CPPHtmlDrawer::PrepareText()
{
    // Entities go first, so a line feed or tab that a replacement brings in is still handled by
    // the steps below.
    for (const auto& [entity, replacement] : m_entities)
        m_htmlText.replace(entity, replacement);
    m_htmlText.remove(u'\r');
    if (m_newlinesAsTags) {
        m_htmlText.replace(u'\n', QStringLiteral("<br>"));
        m_htmlText.replace(u'\t', QStringLiteral("<t>"));
        return;
    }
    m_htmlText.remove(u'\n');
    m_htmlText.remove(u'\t');
}

int CPPHtmlDrawer::HitTestLink(const QPoint& point) const
{
    for (size_t index = 0; index < m_linkAreas.size(); ++index) {
        const QRect& area = m_linkAreas[index].area;
        if (point.x() >= area.left() && point.x() <= area.right() && point.y() >= area.top()
            && point.y() <= area.bottom())
            return int(index);
    }
    return -1;
}

void CPPHtmlDrawer::ActivateLink(int index)
{
    if (index < 0 || size_t(index) >= m_linkAreas.size())
        return;
    // A copy, so the target stays valid even if the notification changes m_linkAreas.
    const HtmlLinkArea link = m_linkAreas[size_t(index)];
    if (link.linkTarget.isEmpty())
        return;
    if (link.linkKind == 1)
        OpenLink(link.linkTarget);
    else if (link.linkKind == 2 && m_msgLinkNotify)
        m_msgLinkNotify(link.linkTarget);
}

void CPPHtmlDrawer::ClickAt(const QPoint& point)
{
    const int index = HitTestLink(point);
    if (index >= 0)
        ActivateLink(index);
}

bool CPPHtmlDrawer::UpdateLinkCursor(const QPoint& point, QWidget* widget)
{
    const int index = HitTestLink(point);
    bool hand = false;
    if (index >= 0) {
        const HtmlLinkArea& link = m_linkAreas[size_t(index)];
        // Link numbers are compared, not area indexes, so moving between two areas of one link
        // sends no second notification.
        if (link.linkNumber != m_hotLink) {
            m_hotLink = link.linkNumber;
            if (m_hotLinkNotify)
                m_hotLinkNotify(m_hotLink);
        }
        hand = !link.linkTarget.isEmpty() && m_handCursor;
    } else if (m_hotLink != -2) {
        m_hotLink = -2;
        if (m_hotLinkNotify)
            m_hotLinkNotify(m_hotLink);
    }
    if (widget && hand)
        widget->setCursor(*m_handCursor);
    else if (widget)
        widget->unsetCursor();
    return hand;
}

bool CPPHtmlDrawer::OpenLink(const QString& target)
{
    // The desktop opens the target itself: no command line is ever built from it.
    return CHyperLink::OpenTarget(target);
}

bool CPPHtmlDrawer::AdvanceAnimations()
{
    bool changed = false;
    for (HtmlAnimation& strip : m_animations) {
        if (strip.frameCount <= 0)
            continue;
        // With speed 3 the frame moves on every third call; a speed of 1 or less moves it on every
        // call.
        if (++strip.ticks < strip.speed)
            continue;
        if (++strip.frame >= strip.frameCount)
            strip.frame = 0;
        strip.ticks = 0;
        changed = true;
    }
    return changed;
}

void CPPHtmlDrawer::LoadHandCursor()
{
    if (!m_handCursor)
        m_handCursor = QCursor(Qt::PointingHandCursor);
}
