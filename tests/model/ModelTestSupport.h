#ifndef KVX_TESTS_MODEL_MODELTESTSUPPORT_H
#define KVX_TESTS_MODEL_MODELTESTSUPPORT_H

#include "model/CJBSEntitiesObserver.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitObserver.h"

#include <memory>
#include <vector>

namespace ModelTestSupport {

/// A journal of removed objects that keeps what it receives, as the document's does.
class Journal : public CJBSEntitiesObserver {
public:
    void OnTransitRemoved(CJBSTransit* transit) override { transits.emplace_back(transit); }
    void OnSealedObjectRemoved(CJBSSealedObject* object) override { objects.emplace_back(object); }
    void OnCablePipeRemoved(CJBSProjectCablePipe* cable) override { cables.emplace_back(cable); }

    std::vector<std::unique_ptr<CJBSTransit>> transits;
    std::vector<std::unique_ptr<CJBSSealedObject>> objects;
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> cables;
};

/// Counts the status notifications of a transit.
class StatusCounter : public CJBSTransitObserver {
public:
    void OnTransitStatusChanged() override { ++calls; }
    int calls = 0;
};

/// Cables owned by a test, for transits that belong to no project.
class Cables {
public:
    CJBSProjectCablePipe* add(double diameter, const QString& journalId = QString())
    {
        m_cables.push_back(std::make_unique<CJBSProjectCablePipe>());
        m_cables.back()->SetDiameter(diameter);
        m_cables.back()->SetJournalId(journalId);
        return m_cables.back().get();
    }

private:
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> m_cables;
};

/// Gives `transit` a complete frame: class, frame, draft and material chosen, with the sizes.
inline void defineFrame(
    CJBSTransit& transit, double width, double height, double sectionWidth, double sectionHeight)
{
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    frame.SetClassId(CDatabaseId(1));
    frame.SetFrameId(CDatabaseId(2));
    frame.SetDraftInfoId(CDatabaseId(3));
    frame.SetSize(width, height);
    frame.SetSectionSize(sectionWidth, sectionHeight);
    frame.SetMaterialId(CDatabaseId(4));
}

/// A module of the transit with the given size and top-left corner, carrying `cables` (each
/// also added to the transit), wide diameter range and one place per cable.
inline CJBSSealedModule* addModule(CJBSTransit& transit, double width, double height, double x,
    double y, const std::vector<CJBSProjectCablePipe*>& cables = {})
{
    CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(10), /*add=*/true);
    module->SetExternalSize(width, height);
    module->SetDiameterRange(0.0, 100.0);
    module->SetCablesPlacesNum(static_cast<int>(cables.size()));
    for (CJBSProjectCablePipe* cable : cables) {
        transit.GetCablesPipes().Add(cable);
        module->AddCable(cable);
    }
    module->SetPosition(x, y);
    return module;
}

} // namespace ModelTestSupport

#endif
