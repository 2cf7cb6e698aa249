#include "ui/dialogs/CCreateTransitWizardPropSheet.h"

#include "catalogue/NewTransitInstallation.h"
#include "design/CJBSPackingPlan.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSSealedSleeve_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "ui/dialogs/CCablePipeDesignPropPage.h"
#include "ui/dialogs/CFrameDesignPropPage.h"
#include "ui/dialogs/CPackingPlanDesignPropPage.h"

CCreateTransitWizardPropSheet::CCreateTransitWizardPropSheet(
    CDRNStorage* storage, ProjectDocument& document, TransitHandOver handOver)
    : m_storage(storage)
    , m_document(document)
    , m_handOver(std::move(handOver))
    , m_transit(std::make_unique<CJBSTransit>())
{
    m_transit->SetOwner(GetProject(), /*copyDefaults=*/true);
    AddPage(new CFrameDesignPropPage(this, storage));
    AddPage(new CCablePipeDesignPropPage(this, storage));
    AddPage(new CPackingPlanDesignPropPage(this, storage));
}

CCreateTransitWizardPropSheet::~CCreateTransitWizardPropSheet() = default;

CJBSProject* CCreateTransitWizardPropSheet::GetProject() const
{
    return m_document.GetProject();
}

void CCreateTransitWizardPropSheet::BuildTransit()
{
    if (!m_transit)
        return;
    CJBSTransit& transit = *m_transit;
    if (!transit.IsSpecialModulesType()) {
        CJBSPackingPlan plan(m_storage);
        plan.SetTransit(&transit);
        plan.PlaceSpecialPositionModules(/*withoutComprUnit=*/false);
        plan.PlaceCompressionUnits();
        plan.AutoPlaceModules(/*sequential=*/true, /*solid=*/0, /*byType=*/false);
    }
    // The frame's weight with its sizes, as a load reads them.
    CJBSTransit_Serializator(m_storage, &transit).UpdateFrameGeometry();
    // The sleeve as its page shows it: the configuration's sleeve type left it without material.
    CJBSSealedSleeve_Serializator(m_storage, &transit.GetSealedSleeve()).CompleteMaterial();
    transit.NoteDesignMadeForItsCables();
    transit.Validate();
    NewTransitInstallation::ChooseInstallationCombination(m_storage, transit);
    NewTransitInstallation::ChooseInstallationStrip(transit);
    // The installation as its page shows it, with the secondary side and the tape the choices
    // give, as the auto-design leaves a transit: the specification counts what it holds.
    CJBSInstallation_Serializator(m_storage, &transit.GetInstallation()).ResolveAsShown(transit);
    m_document.SetModifiedAndRefresh(true, &transit);
    m_handOver(m_transit.release());
}
