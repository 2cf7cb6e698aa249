#ifndef KVX_MODEL_HELDSTATUSNOTIFICATIONS_H
#define KVX_MODEL_HELDSTATUSNOTIFICATIONS_H

#include <utility>
#include <vector>

class CJBSTransit;
class CJBSTransitObserver;
class CJBSTransits;

/// Holds back the status notifications of a list of transits while it lives, for work that
/// checks them all at once: each check of a transit tells its observer (the project tree,
/// which recolours every transit's label), a few times a check. The transits' observers are
/// set aside meanwhile and given back at the end, when each of them is told once. The list
/// must keep its transits while it is held; only the UI thread holds it.
class HeldStatusNotifications {
public:
    explicit HeldStatusNotifications(const CJBSTransits& transits);
    ~HeldStatusNotifications();
    HeldStatusNotifications(const HeldStatusNotifications&) = delete;
    HeldStatusNotifications& operator=(const HeldStatusNotifications&) = delete;

private:
    std::vector<std::pair<CJBSTransit*, CJBSTransitObserver*>> m_observers;
};

#endif
