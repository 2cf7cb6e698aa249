#ifndef KVX_DESIGN_AUTO_AUTODESIGNPROGRESS_H
#define KVX_DESIGN_AUTO_AUTODESIGNPROGRESS_H

class QString;

/// What the worker of a long operation needs of the progress dialog and of the application's
/// worker-finished flag. Called on the worker thread.
class AutoDesignProgress {
public:
    virtual ~AutoDesignProgress() = default;

    /// Whether the dialog's window exists, so that the worker may report to it.
    virtual bool IsWindowCreated() = 0;
    /// The cancel flag: set by the user's cancel and by the worker at its end.
    virtual bool IsCancelled() = 0;
    virtual void SetCancelled() = 0;
    /// The acknowledgement that the worker touches nothing more of the run.
    virtual void SetWorkerFinished() = 0;
    /// The status text and the position of the bar; dropped once the run is cancelled.
    virtual void SetText(const QString& text) = 0;
    virtual void SetPos(int position) = 0;
    /// Ends the dialog through its cancel path.
    virtual void Close() = 0;

    /// The worker's test between units of work: whether the run is cancelled; when it is,
    /// the worker also acknowledges that it touches nothing more of the run.
    bool IsLongOperationCancelled()
    {
        if (!IsCancelled())
            return false;
        SetWorkerFinished();
        return true;
    }
};

#endif
