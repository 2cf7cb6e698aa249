/*
 * Sets up auto-design for one frame class and runs it on transits filled with cables that the
 * class can take. The constructor looks up the class, fills the design choice and changes the
 * project's settings; addTransit() then draws on the diameters gathered there, and design() runs
 * the designer on one transit. With an unknown class the diameters stay empty, and addTransit()
 * gives transits without cables.
 */
#include "GridDesign.h"

#include "GridCables.h"

#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"

#include <mutex>

namespace {

/// The design runs without a project window.
class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override {}
    void ShowPackingPlanNode(bool) override {}
};

} // namespace

GridDesign::GridDesign(CDRNStorage* storage, CJBSProject& project, const QString& className)
    : m_storage(storage), m_project(project)
{
    CDatabaseId classId;
    CDatabaseId materialId;
    // Returns before the project's settings are touched; m_ready keeps its initial false.
    if (!GridCables::findFrameClass(storage, className, classId, materialId))
        return;
    m_choice.multiCableFrameClass = m_choice.singleCableFrameClass = classId;
    m_choice.multiCableFrameMaterial = m_choice.singleCableFrameMaterial = materialId;
    m_choice.solid = true;
    m_choice.sequential = true;
    project.GetUIConfig().SetMassOperationType(7);
    project.GetUIConfig().SetTopVariationDiam(0);
    m_diameters = GridCables::diameters(storage, classId);
    m_ready = !m_diameters.empty();
}

CJBSTransit& GridDesign::addTransit(const QString& name, int cables, int first)
{
    CJBSTransit& transit = *m_project.NewTransit();
    transit.SetName(name);
    for (int c = 0; c < cables && !m_diameters.empty(); ++c) {
        CJBSProjectCablePipe* cable = m_project.NewCablePipe();
        // The index wraps round: with 3 diameters, `first` = 2 and 4 cables, entries 2, 0, 1 and 2
        // are taken.
        cable->SetDiameter(m_diameters[(first + c) % m_diameters.size()]);
        transit.AddCablePipe(cable);
    }
    return transit;
}

bool GridDesign::design(CJBSTransit& transit)
{
    DatabaseDesignSteps steps(m_storage);
    NoDocument document;
    std::recursive_mutex modelLock;
    ProjectAutoDesigner designer(m_project, m_choice, steps, document, modelLock);
    designer.AutoDesignTransit(transit);
    return transit.GetSealedFrame().IsDefined();
}
