#ifndef KVX_MODEL_CABLEDIAMETERRANGE_P_H
#define KVX_MODEL_CABLEDIAMETERRANGE_P_H

#include "model/CJBSTransitCablesPipes.h"

#include <algorithm>

/// The smallest and largest effective diameter of the cables met so far.
class CableDiameterRange {
public:
    /// Takes in the effective diameter of every cable of `cables`.
    void add(const CJBSTransitCablesPipes& cables)
    {
        for (int i = 0; i < cables.GetCount(); ++i) {
            const CJBSProjectCablePipe* cable = cables.GetAt(i);
            if (!cable)
                continue;
            const double diameter = cable->GetDiameter();
            m_minimum = m_found ? std::min(m_minimum, diameter) : diameter;
            m_maximum = m_found ? std::max(m_maximum, diameter) : diameter;
            m_found = true;
        }
    }

    /// The range; `none` for both ends when no cable was met.
    void get(double& minimum, double& maximum, double none) const
    {
        minimum = m_found ? m_minimum : none;
        maximum = m_found ? m_maximum : none;
    }

private:
    bool m_found = false;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
};

#endif
