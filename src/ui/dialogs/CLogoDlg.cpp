/*
 * Paints a small logo and swaps it into a label when the dialog is initialised. OK and Cancel both
 * go through RestoreLogo() before the base class handles them.
 */
#include "ui/dialogs/CLogoDlg.h"

#include <QLabel>
#include <QPainter>

namespace {

/// The logo: the program's name on a plate of the button colour, framed in its text colour.
QPixmap programLogo(const QPalette& palette)
{
    QPixmap logo(75, 18);
    logo.fill(palette.color(QPalette::Button));
    QPainter painter(&logo);
    painter.setPen(palette.color(QPalette::ButtonText));
    // The one-pixel outline reaches one pixel beyond the given width and height, so 75 by 18 is
    // reduced to 74 by 17 to keep the right and bottom edges inside the pixmap.
    painter.drawRect(logo.rect().adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("KVX"));
    return logo;
}

} // namespace

CLogoDlg::CLogoDlg(QWidget* parent)
    : fw::CDialog(parent)
    , m_logo(new QLabel(this))
{
    m_logo->setObjectName(QStringLiteral("logo"));
}

bool CLogoDlg::OnInitDialog()
{
    // Kept on the first call only: a second call before a restore would save the logo itself as
    // the previous image.
    if (!m_previousImage)
        m_previousImage = m_logo->pixmap();
    m_logo->setPixmap(programLogo(palette()));
    return true;
}

void CLogoDlg::OnOK()
{
    RestoreLogo();
    fw::CDialog::OnOK();
}

void CLogoDlg::OnCancel()
{
    RestoreLogo();
    fw::CDialog::OnCancel();
}

void CLogoDlg::RestoreLogo()
{
    if (!m_previousImage)
        return;
    m_logo->setPixmap(*m_previousImage);
    m_previousImage.reset();
}
