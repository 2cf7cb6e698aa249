#ifndef KVX_DESIGN_AUTO_PROGRESSBRIDGE_H
#define KVX_DESIGN_AUTO_PROGRESSBRIDGE_H

#include "design/auto/AutoDesignProgress.h"

#include <atomic>

class ProgressDisplay;

/// Carries a worker's reports to the progress dialog on the UI thread, and the cancel
/// protocol between the two: the cancel flag (set by the user's cancel and by the worker at
/// its end) and the worker-finished flag (set by the worker only). Text, position and the
/// window test wait for the UI thread; closing is queued, since the dialog's cancel path
/// waits for the worker's acknowledgement.
class ProgressBridge : public AutoDesignProgress {
public:
    /// `display` lives on the UI thread and outlives the bridge; its bar runs from 0 to
    /// `maximum`.
    ProgressBridge(ProgressDisplay& display, int maximum);

    bool IsWindowCreated() override;
    bool IsCancelled() override;
    void SetCancelled() override;
    void SetWorkerFinished() override;
    void SetText(const QString& text) override;
    /// Clamped to the bar's range.
    void SetPos(int position) override;
    void Close() override;

    /// UI thread: the dialog's cancel path. Sets the cancel flag and returns when the worker
    /// has acknowledged, serving the UI thread's events meanwhile.
    void CancelAndWait();
    bool IsWorkerFinished() const;

private:
    ProgressDisplay& m_display;
    const int m_maximum;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_workerFinished{false};
};

#endif
