#ifndef KVX_DESIGN_AUTO_PROGRESSDISPLAY_H
#define KVX_DESIGN_AUTO_PROGRESSDISPLAY_H

#include <functional>

class QString;

/// The progress dialog of a long operation as the UI thread drives it: a caption, a status
/// text, a bar and a cancel button. Every call comes on the UI thread.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    /// Before the run: the caption and the bar's range 0 to `maximum`.
    virtual void Prepare(const QString& caption, int maximum) = 0;
    /// Shows the dialog modally until it ends. Every way of ending it (the cancel button,
    /// Escape, Close) first calls `cancelPath`; the dialog ends once the worker has stopped,
    /// which `cancelPath` waits for unless the dialog waits for the worker itself.
    virtual void RunModal(const std::function<void()>& cancelPath) = 0;
    virtual bool IsWindowCreated() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetPos(int position) = 0;
    /// Ends the modal run through the cancel path; nothing when the dialog no longer runs.
    virtual void Close() = 0;
};

#endif
