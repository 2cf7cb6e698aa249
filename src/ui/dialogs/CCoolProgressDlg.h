#ifndef KVX_UI_DIALOGS_CCOOLPROGRESSDLG_H
#define KVX_UI_DIALOGS_CCOOLPROGRESSDLG_H

#include "fw/CDialog.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class CCoolProgressCtrl;
class QLabel;
class QPushButton;
class WorkerThread;

namespace fw {
class CWaitCursor;
}

/// The modal dialog of a long operation: a status line, a progress bar with its percentage
/// and a cancel button. A worker thread reports text and position to it and tests its cancel
/// flag between units of work; the dialog ends only once that worker has returned, whether
/// the user cancelled or the worker came to its end, so that nothing touches the model after
/// the dialog is gone.
///
///     dialog.SetCancelled(false);
///     dialog.SetMax(100);
///     dialog.SetMessageId(40130);
///     dialog.SetWorker(&worker);
///     worker.start(job);    // the job reports with SetText()/SetPos() and ends with Close()
///     dialog.DoModal();
class CCoolProgressDlg : public fw::CDialog {
    Q_OBJECT
public:
    /// Control ids of the dialog's status line and progress bar (also their object names).
    enum : int { TextId = 40049, ProgressId = 14085 };

    /// `parent` owns the modal run; it may be null (before the main window exists).
    explicit CCoolProgressDlg(QWidget* parent = nullptr);
    ~CCoolProgressDlg() override;

    /// The caption: the text of string `id`, shown as the window title when the dialog starts.
    void SetMessageId(int id);
    /// The caption as a text.
    void SetCaption(const QString& caption) { m_caption = caption; }
    /// The upper end of the progress range (the lower end is 0); applied when the dialog
    /// starts.
    void SetMax(int max);
    int GetMax() const { return m_max; }
    /// The worker whose end the dialog waits for before it closes; not owned, null for none.
    void SetWorker(WorkerThread* worker);
    /// What every way of ending the dialog runs first: a call that returns once a worker
    /// not started through SetWorker() has stopped; empty for none.
    void SetCancelPath(std::function<void()> cancelPath) { m_cancelPath = std::move(cancelPath); }

    /// The cancel flag: set by the cancel path and by the worker at its end, cleared by the
    /// starter before each run. Any thread.
    bool IsCancelled() const { return m_cancelled; }
    void SetCancelled(bool cancelled) { m_cancelled = cancelled; }

    /// Any thread: moves the bar to `position`, held within the range, and returns the
    /// previous position; 0, changing nothing, once the operation is cancelled.
    int SetPos(int position);
    /// Any thread: shows `text` in the status line; nothing once the operation is cancelled.
    void SetText(const QString& text);
    /// Any thread: asks the dialog to close by the cancel path. It returns at once; the
    /// dialog ends when the worker has returned.
    void Close();

    /// Title, icon and progress range.
    bool OnInitDialog() override;
    /// Enter: the dialog has no OK button; it is answered like Cancel, so that the dialog
    /// cannot end while the worker still runs.
    void OnOK() override;
    /// Cancel button, Escape, the close box and Close(): sets the cancel flag, runs the cancel
    /// path under the wait cursor, and ends the dialog with IdCancel once the worker has
    /// returned. Until then the wait cursor shows
    /// and the dialog's modal loop goes on serving the worker's reports.
    void OnCancel() override;

private:
    QLabel* m_text;
    CCoolProgressCtrl* m_progress;
    QPushButton* m_cancel;
    QString m_caption;
    int m_max = -1;
    std::atomic<bool> m_cancelled{false};
    QPointer<WorkerThread> m_worker;
    std::function<void()> m_cancelPath;
    /// Set while the cancel path runs, so that a second cancel does not enter it again.
    bool m_inCancelPath = false;
    /// Shown while the cancel path waits for the worker.
    std::unique_ptr<fw::CWaitCursor> m_waitCursor;
};

#endif
