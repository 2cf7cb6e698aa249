#ifndef KVX_MODEL_CJBSTRANSITOBSERVER_H
#define KVX_MODEL_CJBSTRANSITOBSERVER_H

/// Told after every change of a transit's status bits (the project tree redraws the node).
/// Transits change on the UI thread and on workers (an import, a project auto-design) alike,
/// so the call comes on either: an observer that shows the status hands a worker's call over
/// to the UI thread.
class CJBSTransitObserver {
public:
    virtual void OnTransitStatusChanged() = 0;

protected:
    ~CJBSTransitObserver() = default;
};

#endif
