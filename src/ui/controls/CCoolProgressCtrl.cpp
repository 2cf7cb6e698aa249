#include "ui/controls/CCoolProgressCtrl.h"

#include <QPainter>

CCoolProgressCtrl::CCoolProgressCtrl(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
}

void CCoolProgressCtrl::SetMax(int upper)
{
    setRange(0, upper);
    m_dFraction = 0;
}

double CCoolProgressCtrl::Fraction(int position, int upper)
{
    return upper == 0 ? 0.0 : double(position) / upper;
}

QString CCoolProgressCtrl::PercentText(double fraction)
{
    return QStringLiteral("%1%").arg(int(fraction * 100));
}

void CCoolProgressCtrl::paintEvent(QPaintEvent*)
{
    m_dFraction = Fraction(value(), maximum());
    const QRect client = rect();
    const QColor face = palette().color(QPalette::Button);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QRect done(0, 0, int(client.width() * m_dFraction), client.height());
    const QRect rest(done.width(), 0, client.width() - done.width(), client.height());

    QPainter painter(this);
    painter.fillRect(client, face);
    painter.fillRect(done, highlight);
    // The text is what its inverse highlight colour makes of the pixels under it when the two
    // are combined bit by bit: white over the done part, a contrasting colour over the rest.
    const QRgb inverse = ~highlight.rgb() & 0xFFFFFF;
    const QString text = PercentText(m_dFraction);
    for (const auto& [part, under] : {std::pair{done, highlight}, std::pair{rest, face}}) {
        if (part.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(part);
        painter.setPen(QColor::fromRgb((under.rgb() ^ inverse) & 0xFFFFFF));
        painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
        painter.restore();
    }
}
