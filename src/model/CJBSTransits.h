#ifndef KVX_MODEL_CJBSTRANSITS_H
#define KVX_MODEL_CJBSTRANSITS_H

#include "model/CJBSContainer.h"
#include "model/CJBSTransit.h"

#include <QString>

#include <functional>

class CJBSProject;
class CJBSProjectCablePipe;

/// A list of transits. The project's list has the project as owner and owns its transits;
/// a list without owner (the transits of a cable's route, the transits an operation changed)
/// owns none.
class CJBSTransits : public CJBSContainer<CJBSTransit> {
public:
    explicit CJBSTransits(CJBSProject* owner = nullptr)
        : m_owner(owner)
    {
    }

    CJBSProject* GetOwner() const { return m_owner; }
    void SetOwner(CJBSProject* owner) { m_owner = owner; }

    /// Appends `transit` and, when the list has an owner, attaches the transit to it
    /// (`CJBSTransit::SetOwner` with `copyDefaults`).
    void AddWithOwner(CJBSTransit* transit, bool copyDefaults);
    /// The names of the transits whose cable list holds `cable`, joined by ", "; empty for
    /// null.
    QString GetNamesOfTransitsWithCable(const CJBSProjectCablePipe* cable) const;
    /// Some transit's cable list holds `cable`; false for null.
    bool ContainsCableInAny(const CJBSProjectCablePipe* cable) const;
    /// Exchanges the entries at `first` and `second`; nothing when either is out of range.
    void Swap(int first, int second);
    /// Takes `transit` out of the list and puts it back directly after `after` when the
    /// list holds that, else directly before `before` when it holds that, else where it was.
    /// Nothing when the list does not hold `transit`.
    void Place(CJBSTransit* transit, const CJBSTransit* after, const CJBSTransit* before);
    /// Orders the transits by `less`, keeping equal ones in their order.
    void StableSort(const std::function<bool(const CJBSTransit*, const CJBSTransit*)>& less);

private:
    CJBSProject* m_owner;
};

#endif
