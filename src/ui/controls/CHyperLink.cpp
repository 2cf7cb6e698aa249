/*
 * Draws a label as a link and opens its target on a click. The mouse handlers only change the hot
 * and opened flags and then call showState, which derives colour and underline from them. Opening
 * goes through targetUrl, which sorts web addresses from files, and the result of OpenTarget
 * becomes the opened flag.
 */
#include "ui/controls/CHyperLink.h"

#include "platform/MessageService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

namespace {

/// The target as an address: a text without a scheme is a file.
QUrl targetUrl(const QString& target)
{
    const QUrl url(target);
    // A one-letter scheme is a drive: "C:/a.pdf" parses with the scheme "c", so only schemes of
    // two or more letters count as addresses.
    return url.scheme().size() > 1 ? url : QUrl::fromLocalFile(target);
}

} // namespace

CHyperLink::CHyperLink(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    m_strTarget = text;
    setToolTip(m_strTarget);
    showState();
}

void CHyperLink::SetTarget(const QString& target)
{
    m_strTarget = target.isEmpty() ? text() : target;
    // The text has to be set before FitToText, which measures the text and not the target.
    if (text().isEmpty())
        setText(m_strTarget);
    setToolTip(m_strTarget);
    FitToText();
}

void CHyperLink::MarkOpened()
{
    m_bWasOpened = true;
    showState();
}

bool CHyperLink::OpenTarget(const QString& target)
{
    const QUrl url = targetUrl(target);
    // The desktop's opener reports success for a file that is not there.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

QColor CHyperLink::GetTextColor() const
{
    if (m_bHot)
        return m_clrHot;
    return m_bWasOpened ? m_clrVisited : m_clrNormal;
}

void CHyperLink::showState()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, GetTextColor());
    setPalette(colours);
    QFont underlined = font();
    underlined.setUnderline(m_bHot);
    setFont(underlined);
}

void CHyperLink::FitToText()
{
    QFont underlined = font();
    // Measured underlined even while the link is not hot, so that hovering does not need a larger
    // label.
    underlined.setUnderline(true);
    const QSize textSize = QFontMetrics(underlined).size(Qt::TextSingleLine, text());
    const QMargins margins = contentsMargins();
    const int border = 2 * frameWidth();
    const QSize fitted(textSize.width() + margins.left() + margins.right() + border,
                       textSize.height() + margins.top() + margins.bottom() + border);
    QRect place = geometry();
    const Qt::Alignment align = alignment();
    // Each move uses the old size, so setSize has to come last. QRect::right() is left + width -
    // 1, hence the + 1: left 10 and width 100 fitted to 60 gives left 50, and the right edge stays
    // at 110.
    if (align & Qt::AlignVCenter)
        place.moveTop(place.top() + (place.height() - fitted.height()) / 2);
    if (align & Qt::AlignHCenter)
        place.moveLeft(place.left() + (place.width() - fitted.width()) / 2);
    else if (align & Qt::AlignRight)
        place.moveLeft(place.right() + 1 - fitted.width());
    place.setSize(fitted);
    setGeometry(place);
}

void CHyperLink::enterEvent(QEnterEvent* event)
{
    m_bHot = true;
    showState();
    QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent* event)
{
    m_bHot = false;
    showState();
    QLabel::leaveEvent(event);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    m_bHot = false;
    // The flag takes the latest result, so a failed click turns a purple link blue again.
    m_bWasOpened = OpenTarget(m_strTarget);
    showState();
    if (m_bWasOpened)
        return;
    QApplication::beep();
    const QUrl url = targetUrl(m_strTarget);
    const bool missingFile = url.isLocalFile() && !QFileInfo::exists(url.toLocalFile());
    MessageService::current().message(
        QStringLiteral("Unable to open hyperlink:\n\n")
            + (missingFile ? QStringLiteral("The specified file was not found.")
                           : QStringLiteral("There is no application associated\nwith the given filename extension.")),
        MessageService::Icon::Exclamation);
}
