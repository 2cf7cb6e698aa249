#include "ui/dialogs/CCoolProgressDlg.h"

#include "fw/CWaitCursor.h"
#include "fw/CommandIds.h"
#include "fw/DialogUnits.h"
#include "platform/StringTable.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "ui/controls/CCoolProgressCtrl.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const int cancelText = 2;

} // namespace

CCoolProgressDlg::CCoolProgressDlg(QWidget* parent)
    : fw::CDialog(parent)
    , m_text(new QLabel(this))
    , m_progress(new CCoolProgressCtrl(this))
    , m_cancel(new QPushButton(QStringLiteral("Отмена"), this))
{
    m_text->setObjectName(QString::number(TextId));
    m_progress->setObjectName(QString::number(ProgressId));
    m_cancel->setObjectName(QString::number(cancelText));
    // Not the default button: Enter goes to OnOK(), which takes the cancel path as well.
    m_cancel->setAutoDefault(false);
    m_cancel->setDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    const fw::DialogUnits units = fw::DialogUnits::of(this);
    setFixedSize(units.MapDialogRect(QRect(0, 0, 320, 68)).size());
    m_text->setGeometry(units.MapDialogRect(QRect(13, 17, 241, 11)));
    m_progress->setGeometry(units.MapDialogRect(QRect(11, 41, 245, 14)));
    m_cancel->setGeometry(units.MapDialogRect(QRect(265, 40, 50, 14)));
}

CCoolProgressDlg::~CCoolProgressDlg() = default;

void CCoolProgressDlg::SetMessageId(int id)
{
    m_caption = StringTable::text(id);
}

void CCoolProgressDlg::SetMax(int max)
{
    m_max = max;
}

void CCoolProgressDlg::SetWorker(WorkerThread* worker)
{
    if (m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
    m_worker = worker;
    // The end of the worker ends a dialog whose cancel path waits for it, and a dialog that
    // the worker returned without closing.
    if (m_worker)
        connect(m_worker, &WorkerThread::finished, this, [this] {
            if (isVisible())
                OnCancel();
        });
}

int CCoolProgressDlg::SetPos(int position)
{
    int previous = 0;
    UiThread::invokeBlocking([this, position, &previous] {
        if (m_cancelled)
            return;
        previous = m_progress->value();
        m_progress->setValue(std::clamp(position, m_progress->minimum(), m_progress->maximum()));
    });
    return previous;
}

void CCoolProgressDlg::SetText(const QString& text)
{
    UiThread::invokeBlocking([this, &text] {
        if (!m_cancelled)
            m_text->setText(text);
    });
}

void CCoolProgressDlg::Close()
{
    // Queued, not waited for: the dialog ends only after this very worker has returned.
    UiThread::invokeQueued([dialog = QPointer<CCoolProgressDlg>(this)] {
        if (dialog && dialog->isVisible())
            dialog->OnCancel();
    });
}

bool CCoolProgressDlg::OnInitDialog()
{
    fw::CDialog::OnInitDialog();
    setWindowTitle(m_caption);
    m_progress->SetMax(std::max(m_max, 0));
    m_progress->setValue(0);
    return true;
}

void CCoolProgressDlg::OnOK()
{
    OnCancel();
}

void CCoolProgressDlg::OnCancel()
{
    m_cancelled = true;
    if (m_cancelPath) {
        if (m_inCancelPath)
            return;
        if (!m_waitCursor)
            m_waitCursor = std::make_unique<fw::CWaitCursor>();
        m_inCancelPath = true;
        m_cancelPath();
        m_inCancelPath = false;
    }
    // No nested event loop here: this may run inside a queued call, and the modal loop
    // already serves the worker's blocking reports until the worker returns.
    if (m_worker && m_worker->isRunning()) {
        if (!m_waitCursor)
            m_waitCursor = std::make_unique<fw::CWaitCursor>();
        return;
    }
    m_waitCursor.reset();
    EndDialog(fw::IdCancel);
}
