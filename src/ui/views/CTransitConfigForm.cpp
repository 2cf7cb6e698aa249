/*
 * Stacks the frame properties above the sleeves and modules and keeps the two in step for one
 * transit. Changes travel by signals: those of the sheet refresh the frame dialog or notify the
 * document, while those of the frame dialog reach OnFrameChanged and OnFrameClassChanged, which
 * update the sheet and then notify the document. LoadFromModel sets the transit, and SaveToModel
 * stores its frame geometry and plans the packing.
 */
#include "ui/views/CTransitConfigForm.h"

#include "fw/ProjectDocument.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "ui/dialogs/CFramePropDlg.h"
#include "ui/dialogs/CIRefreshNotificationManager.h"
#include "ui/dialogs/CModulesConfigPropPage.h"
#include "ui/dialogs/CSleevesModulesPropSheet.h"
#include "ui/views/FormControls.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

/// The first size of the frame properties and of the sleeves and modules, in dialog units.
const QRect partRect(0, 0, 260, 105);

QLabel* caption(const QString& text, int id, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    FormControls::identify(label, id);
    return label;
}

} // namespace

CTransitConfigForm::CTransitConfigForm(CDRNStorage* storage)
    : m_storage(storage)
    , m_frameQueries(storage)
    , m_packingPlan(storage)
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    m_frameDialog = new CFramePropDlg(this);
    // The queries are set before CreateChild, so they are in place when the child window is
    // created.
    m_frameDialog->SetFrameQueries(&m_frameQueries);
    m_frameDialog->CreateChild(this);
    // Connected after CreateChild, so a signal emitted during creation does not reach this form.
    connect(m_frameDialog, &CFramePropDlg::frameChanged, this, &CTransitConfigForm::OnFrameChanged);
    connect(m_frameDialog, &CFramePropDlg::frameClassChanged, this, &CTransitConfigForm::OnFrameClassChanged);

    m_sheet = new CSleevesModulesPropSheet(this, storage);
    m_sheet->CreateChild(this);
    connect(m_sheet, &CSleevesModulesPropSheet::transitChanged, this, &CTransitForm::NotifyDocument);
    connect(m_sheet, &CSleevesModulesPropSheet::modulesChanged, m_frameDialog, &CFramePropDlg::RefreshConfigurations);
    connect(m_sheet, &CSleevesModulesPropSheet::emcTypeChanged, m_frameDialog, &CFramePropDlg::RefreshLists);
    connect(m_sheet, &CSleevesModulesPropSheet::specialCablesAdded, this, &CTransitConfigForm::OnSpecialCablesAdded);

    // Both parts start at the same height, so that equal stretches share the growth equally;
    // each is as wide as its own controls need.
    const int first = MapDialogRect(partRect).height();
    // The casts give both pointers one type, which the braced list needs.
    for (QWidget* part : { static_cast<QWidget*>(m_frameDialog), static_cast<QWidget*>(m_sheet) })
        part->setMinimumHeight(first);

    auto* page = new QVBoxLayout(this);
    page->addWidget(caption(QStringLiteral("Компоненты ввода"), ComponentsCaption, this));
    page->addWidget(caption(QStringLiteral("Рама:"), FrameCaption, this));
    page->addWidget(m_frameDialog, 1);
    page->addWidget(caption(QStringLiteral("Красным отмечены рамы и конфигурации, в которые не помещаются модули ввода."),
        FrameHintCaption, this));
    page->addWidget(caption(QStringLiteral("Гильзы и модули:"), SleevesModulesCaption, this));
    page->addWidget(m_sheet, 1);
}

CTransitConfigForm::~CTransitConfigForm() = default;

void CTransitConfigForm::LoadFromModel(CJBSObject* object)
{
    auto* transit = dynamic_cast<CJBSTransit*>(object);
    if (!transit)
        return;
    // Stored before the two refreshes, since neither receives the transit as an argument.
    m_transit = transit;
    m_frameDialog->LoadFromTransit();
    m_sheet->UpdatePages();
}

void CTransitConfigForm::SaveToModel(int hint)
{
    if (!m_transit)
        return;
    // Runs before the completeness check, so the geometry of an incomplete frame is updated too;
    // only the packing below needs a complete one.
    CJBSTransit_Serializator(m_storage, m_transit).UpdateFrameGeometry();
    if (!m_transit->IsFrameComplete())
        return;
    // The plan must know its transit before anything is placed, and the special position modules
    // are placed ahead of the compression units.
    m_packingPlan.SetTransit(m_transit);
    m_packingPlan.PlaceSpecialPositionModules(/*withoutComprUnit=*/false);
    m_packingPlan.PlaceCompressionUnits();
    // A nonzero hint ends the save here, with the packing done but the open projects not
    // refreshed.
    if (hint != 0)
        return;
    if (CIRefreshNotificationManager* mainFrame = CIRefreshNotificationManager::Current())
        mainFrame->RefreshOpenProjects();
}

void CTransitConfigForm::ResetForm()
{
    m_transit = nullptr;
}

int CTransitConfigForm::CablesPipesDiamsRefresh()
{
    return 1;
}

void CTransitConfigForm::OnFrameChanged()
{
    if (!m_transit)
        return;
    // The level is normalized against the current modules type before UpdatePages, so the pages
    // refresh from the adjusted filter.
    m_transit->GetUIConfig().GetProductsFilter().NormalizeEmcLevel(m_transit->GetModulesType());
    m_sheet->UpdatePages();
    // The modules page is told only when its window exists.
    if (m_sheet->HasModulesPageWindow())
        m_sheet->GetModulesPage()->OnFrameChanged();
    NotifyDocument();
}

void CTransitConfigForm::OnFrameClassChanged()
{
    if (!m_transit)
        return;
    // Unlike OnFrameChanged, a change of class leaves the EMC level of the filter alone.
    m_sheet->UpdatePages();
    if (m_sheet->HasModulesPageWindow())
        m_sheet->GetModulesPage()->OnFrameClassChanged();
    NotifyDocument();
}

void CTransitConfigForm::OnSpecialCablesAdded()
{
    m_frameDialog->LoadFromTransit();
    // Reuses the whole frame change path after the reload. It returns early without a transit,
    // hence the separate check before Validate, which runs last, on the normalized filter.
    OnFrameChanged();
    if (m_transit)
        m_transit->Validate();
}
