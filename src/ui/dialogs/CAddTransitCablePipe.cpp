/*
 * Collects the choice of cables or pipes for a transit and hands it over as plain results. The
 * controls and their filling belong to CableEntryFields; this class places them in a layout, sets
 * their starting state in OnInitDialog and copies their state into m_results in OnOK.
 */
#include "ui/dialogs/CAddTransitCablePipe.h"

#include "model/CJBSTransit.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CAddTransitCablePipe::CAddTransitCablePipe(CDRNStorage* storage, CJBSTransit* transit, bool cables,
    CJBSCablesType* cablesType, QWidget* parent)
    : fw::CDialog(parent)
    , m_fields(new CableEntryFields(cables, storage, CableEntryFields::entryIds, this))
{
    m_results.cablesType = cablesType;
    // Without a transit the fields get a null project.
    m_fields->SetProject(transit ? transit->GetProject() : nullptr);
    m_fields->ConnectJournalAndCount();
    setWindowTitle(
        cables ? QStringLiteral("Добавление кабелей") : QStringLiteral("Добавление труб"));
    QDialogButtonBox* buttons = DialogControls::AddOkCancel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields->MakeFormLayout(this));
    layout->addWidget(buttons);
    resize(420, layout->sizeHint().height());

    // The addresses of the two texts are passed, not copies, and both are still empty here; OnOK
    // is what fills them.
    m_fields->RefillAfterBooks(&m_results.categoryText, &m_results.markText);
}

bool CAddTransitCablePipe::OnInitDialog()
{
    CableEntryFields& f = *m_fields;
    f.count->setValue(1);
    f.FillLists();
    CableEntryFields::SelectText(f.journalId, m_results.journalIdText);
    // The marks are listed before one is selected by text, since SelectText further down looks for
    // it in this list.
    f.FillMarks();
    f.OnMarkChanged();
    CableEntryFields::SelectText(f.mark, m_results.markText);
    return true;
}

void CAddTransitCablePipe::OnOK()
{
    // Everything is read before the base OnOK ends the dialog, so the opener needs m_results alone
    // and not the controls.
    const CableEntryFields& f = *m_fields;
    m_results.markText = f.mark->currentText();
    m_results.categoryText = f.category->currentText();
    m_results.diameterText = f.GetDiameterText();
    m_results.journalIdText = f.GetJournalIdText();
    m_results.count = f.GetCount();
    m_results.markId = f.GetMarkId();
    m_results.categoryId = f.GetCategoryId();
    m_results.plastic = f.IsPlastic();
    m_results.cablesType = f.GetCablesType();
    fw::CDialog::OnOK();
}
