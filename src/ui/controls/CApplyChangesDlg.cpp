/*
 * Builds and runs the yes/no question with its "apply to all" box. Ask creates the dialog on the
 * stack, places it next to the window it belongs to, runs it modally and turns the result into an
 * answer. The box's state is copied into m_bApplyToAll as the dialog closes, so it is read only
 * after DoModal returns.
 */
#include "ui/controls/CApplyChangesDlg.h"

#include "fw/CommandIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

CApplyChangesDlg::CApplyChangesDlg(const QString& message, QWidget* parent)
    : fw::CDialog(parent)
    , m_btnApplyToAll(new QCheckBox(QStringLiteral("Применить для всех следующих загружаемых марок"), this))
    , m_message(new QLabel(message, this))
{
    setWindowTitle(QStringLiteral("KVX"));
    m_message->setObjectName(QString::number(MessageId));
    m_message->setWordWrap(true);
    m_btnApplyToAll->setObjectName(QString::number(CheckId));

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    auto* yes = new QPushButton(QStringLiteral("Да"), this);
    yes->setObjectName(QString::number(YesId));
    // The Enter key therefore answers "Да".
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("Нет"), this);
    no->setObjectName(QString::number(NoId));
    connect(yes, &QPushButton::clicked, this, &CApplyChangesDlg::accept);
    connect(no, &QPushButton::clicked, this, &CApplyChangesDlg::reject);

    auto* question = new QHBoxLayout;
    question->addWidget(icon, 0, Qt::AlignTop);
    question->addWidget(m_message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(question);
    layout->addLayout(buttons);
    layout->addWidget(m_btnApplyToAll);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

MessageService::ApplyToAllAnswer CApplyChangesDlg::Ask(const QString& text)
{
    // The question stands beside the window it would cover: the innermost modal dialog (an
    // import's progress window) if one runs, else the active window.
    QWidget* active = fw::CDialog::InnermostModal();
    if (!active)
        active = QApplication::activeWindow();
    CApplyChangesDlg dialog(text, active);
    if (active)
        dialog.PlaceBeside(*active);
    // Any result other than IdOk counts as No, which includes the close box.
    const bool yes = dialog.DoModal() == fw::IdOk;
    return {yes ? MessageService::Answer::Yes : MessageService::Answer::No, dialog.IsApplyToAll()};
}

void CApplyChangesDlg::PlaceBeside(const QWidget& covered)
{
    // The dialog has not been shown yet, so its size must be settled before places are computed
    // from it.
    adjustSize();
    const QRect other = covered.frameGeometry();
    const QScreen* screen = covered.screen();
    if (!screen)
        return;
    // The available area leaves out parts the desktop reserves, such as a task bar.
    const QRect room = screen->availableGeometry();
    // The frame around the dialog, known once it has shown; the covered window's meanwhile.
    const QSize frame = size() + (other.size() - covered.size());
    const int gap = 8;
    // QRect's bottom and right are the last pixels inside, hence the + 1: a window with top 100
    // and height 200 has bottom 299, so the dialog starts at 299 + 1 + 8 = 308. Earlier places are
    // preferred.
    const QPoint places[] = {
        { other.center().x() - frame.width() / 2, other.bottom() + 1 + gap },
        { other.center().x() - frame.width() / 2, other.top() - gap - frame.height() },
        { other.right() + 1 + gap, other.center().y() - frame.height() / 2 },
        { other.left() - gap - frame.width(), other.center().y() - frame.height() / 2 },
    };
    for (const QPoint& place : places) {
        // The test uses the size with the frame, so the title bar and borders stay on the screen
        // as well.
        if (room.contains(QRect(place, frame))) {
            move(place);
            return;
        }
    }
}

bool CApplyChangesDlg::OnInitDialog()
{
    fw::CDialog::OnInitDialog();
    m_btnApplyToAll->setChecked(false);
    return true;
}

void CApplyChangesDlg::OnOK()
{
    // A refusal can apply to all following marks too, so OnCancel stores the box in the same way.
    m_bApplyToAll = m_btnApplyToAll->isChecked();
    fw::CDialog::OnOK();
}

void CApplyChangesDlg::OnCancel()
{
    m_bApplyToAll = m_btnApplyToAll->isChecked();
    fw::CDialog::OnCancel();
}
