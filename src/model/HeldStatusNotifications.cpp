/*
 * Detaches the status observers of a list of transits on construction and restores them on
 * destruction, with one notification for each distinct observer.
 */
#include "model/HeldStatusNotifications.h"

#include "model/CJBSTransit.h"
#include "model/CJBSTransitObserver.h"
#include "model/CJBSTransits.h"

#include <algorithm>

HeldStatusNotifications::HeldStatusNotifications(const CJBSTransits& transits)
{
    for (int i = 0; i < transits.GetCount(); ++i) {
        CJBSTransit* transit = transits.GetAt(i);
        if (!transit || !transit->GetStatusObserver())
            continue;
        // Only transits that had an observer are saved, so the destructor leaves the others alone.
        m_observers.emplace_back(transit, transit->GetStatusObserver());
        transit->SetStatusObserver(nullptr);
    }
}

HeldStatusNotifications::~HeldStatusNotifications()
{
    std::vector<CJBSTransitObserver*> told;
    for (const auto& [transit, observer] : m_observers) {
        transit->SetStatusObserver(observer);
        if (std::find(told.begin(), told.end(), observer) == told.end())
            told.push_back(observer);
    }
    // Telling starts only after the loop above has restored every saved observer, so a callback
    // finds them all attached.
    for (CJBSTransitObserver* observer : told)
        observer->OnTransitStatusChanged();
}
