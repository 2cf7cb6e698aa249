#ifndef KVX_MODEL_CJBSTRANSITOBSERVER_H
#define KVX_MODEL_CJBSTRANSITOBSERVER_H

/// Told after every change of a transit's status bits (the project tree redraws the node).
class CJBSTransitObserver {
public:
    virtual void OnTransitStatusChanged() = 0;

protected:
    ~CJBSTransitObserver() = default;
};

#endif
