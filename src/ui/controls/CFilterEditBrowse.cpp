/*
 * Swaps the button's picture and turns a press into a signal. Nothing here watches or erases the
 * text: the mode changes only through SetClearMode, and a press in clear mode only emits
 * clearRequested and resets the mode, so emptying the field is left to the signal's receiver.
 */
#include "ui/controls/CFilterEditBrowse.h"

#include <QAction>
#include <QPainter>

namespace {

const int imageSize = 16;

/// The button's pictures: a magnifier while there is nothing to clear, a cross otherwise.
QIcon buttonImage(bool clear)
{
    QPixmap pixmap(imageSize, imageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 70, 70), 2, Qt::SolidLine, Qt::RoundCap));
    if (clear) {
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else {
        painter.drawEllipse(QRectF(2, 2, 8, 8));
        painter.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    }
    return QIcon(pixmap);
}

} // namespace

CFilterEditBrowse::CFilterEditBrowse(QWidget* parent)
    : QLineEdit(parent)
    , m_button(addAction(buttonImage(false), QLineEdit::TrailingPosition))
{
    connect(m_button, &QAction::triggered, this, &CFilterEditBrowse::OnBrowse);
}

void CFilterEditBrowse::SetClearMode(bool textEmpty)
{
    m_clearMode = !textEmpty;
    m_button->setEnabled(true);
    m_button->setIcon(buttonImage(m_clearMode));
}

void CFilterEditBrowse::OnBrowse()
{
    if (!m_clearMode)
        return;
    emit clearRequested();
    // The argument says the text is empty, so true turns clear mode off and brings the magnifier
    // back.
    SetClearMode(true);
}
