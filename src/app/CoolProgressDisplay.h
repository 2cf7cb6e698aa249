#ifndef KVX_APP_COOLPROGRESSDISPLAY_H
#define KVX_APP_COOLPROGRESSDISPLAY_H

#include "design/auto/ProgressDisplay.h"

class CCoolProgressDlg;

/// The document's progress dialog as auto-design drives it: the run's cancel path becomes
/// the dialog's, so that Cancel, Escape, the close box and the worker's own close all wait
/// for the worker before the dialog ends.
class CoolProgressDisplay : public ProgressDisplay {
public:
    /// `dialog` is not owned and outlives this object.
    explicit CoolProgressDisplay(CCoolProgressDlg& dialog);

    /// Clears the dialog's cancel flag and sets its caption and range.
    void Prepare(const QString& caption, int maximum) override;
    void RunModal(const std::function<void()>& cancelPath) override;
    bool IsWindowCreated() const override;
    void SetText(const QString& text) override;
    void SetPos(int position) override;
    void Close() override;

private:
    CCoolProgressDlg& m_dialog;
};

#endif
