/*
 * Edits the values of one cable or pipe of a transit, or those shared by several rows, through a
 * CableEntryFields object that supplies the controls. The constructor lays out the fields and
 * connects them, OnInitDialog() shows the given values, and OnOK() writes the chosen ones back
 * into the same m_values. Until then m_values keeps what the caller gave, which is why the
 * diameter can be restored when the mark is taken away.
 */
#include "ui/dialogs/CEditTransitCablePipe.h"

#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/DiameterList.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The values are positional and must follow the order of the members of CableEntryFields::Ids.
const CableEntryFields::Ids editIds
    = { 20022, 20021, 20019, 20184, 20024, 0, 15044, 20117, 20118, 20183 };

} // namespace

CEditTransitCablePipe::CEditTransitCablePipe(CDRNStorage* storage, CJBSTransit* transit,
    bool cables, const Values& values, bool severalRows, QWidget* parent)
    : fw::CDialog(parent)
    , m_severalRows(severalRows)
    , m_values(values)
    , m_fields(new CableEntryFields(cables, storage, editIds, this))
    , m_ok(nullptr)
{
    // A null transit is allowed here and gives the fields a null project.
    m_fields->SetProject(transit ? transit->GetProject() : nullptr);
    setWindowTitle(cables ? QStringLiteral("Кабель перехода") : QStringLiteral("Труба перехода"));
    QDialogButtonBox* buttons = DialogControls::AddOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields->MakeFormLayout(this));
    layout->addWidget(buttons);
    resize(420, layout->sizeHint().height());

    // Accepting an entry takes over values, while typing only decides about OK. textEdited is
    // emitted for the person's typing and not for setText(), so filling the field from code leaves
    // OK as it is.
    connect(m_fields->journalId, &CComboCompletion::entryAccepted, this,
        &CEditTransitCablePipe::OnJournalIdSelected);
    connect(m_fields->journalId->lineEdit(), &QLineEdit::textEdited, this,
        [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
    m_fields->RefillAfterBooks(&m_values.categoryText, &m_values.markText);
    // A mark taken away leaves the cable its own diameter, not the list's first one.
    connect(m_fields->mark, &QComboBox::activated, this, [this] {
        if (!m_fields->GetMarkId().IsValid())
            showGivenDiameter();
    });
}

bool CEditTransitCablePipe::OnInitDialog()
{
    CableEntryFields& f = *m_fields;
    // The category comes first, since showMarks() lists the marks that belong to it.
    f.FillCategories(m_values.categoryText);
    f.FillCablesTypes();
    DiameterList::FillDefaultDiameters(f.diameter);
    f.journalId->setEnabled(!m_severalRows);
    if (!m_severalRows) {
        f.FillJournalIds();
        CableEntryFields::SelectText(f.journalId, m_values.journalIdText);
    }
    showMarks(m_values.markText);
    // Has to follow showMarks(), whose OnMarkChanged() call also works on the diameter; the given
    // one must be what remains on display.
    showGivenDiameter();
    // Decided by the given text: a diameter that comes with a mark is locked, one without a mark
    // can be edited.
    f.diameter->setEnabled(m_values.markText.isEmpty());
    // The plastic box and the type list can each be null, so they are tested before use here and
    // in OnOK().
    if (f.plastic)
        DialogControls::ShowSharedFlag(f.plastic, m_values.plastic);
    if (f.cablesType)
        f.cablesType->SelectCablesType(m_values.cablesType);
    return true;
}

void CEditTransitCablePipe::showMarks(const QString& markText)
{
    m_fields->FillMarks();
    m_fields->OnMarkChanged();
    CableEntryFields::SelectText(m_fields->mark, markText);
}

void CEditTransitCablePipe::showGivenDiameter()
{
    QComboBox* box = m_fields->diameter;
    const int given = box->findText(m_values.diameterText, Qt::MatchExactly);
    if (given < 0)
        box->insertItem(0, m_values.diameterText);
    // findText() gives -1 for a missing text, which was then inserted at 0, and max(-1, 0) selects
    // it; a text found at 3 gives max(3, 0) = 3.
    box->setCurrentIndex(std::max(given, 0));
}

void CEditTransitCablePipe::OnJournalIdSelected()
{
    // A null result means that the accepted index names no cable of the journal.
    if (const CJBSProjectCablePipe* cable = m_fields->GetJournalCable()) {
        m_fields->ShowValues(*cable);
        return;
    }
    // The entry is cleared, so OK is switched off until an index is typed or the dialog is closed.
    m_fields->ClearEntry();
    m_ok->setEnabled(false);
}

void CEditTransitCablePipe::OnOK()
{
    // Enter reaches OK even while its button is disabled.
    if (!m_ok->isEnabled())
        return;
    const CableEntryFields& f = *m_fields;
    m_values.markText = f.mark->currentText();
    m_values.categoryText = f.category->currentText();
    m_values.diameterText = f.GetDiameterText();
    m_values.journalIdText = f.GetJournalIdText();
    m_values.markId = f.GetMarkId();
    m_values.categoryId = f.GetCategoryId();
    // Without the box the flag keeps the value the caller gave.
    if (f.plastic)
        m_values.plastic = DialogControls::SharedFlag(f.plastic);
    m_values.cablesType = f.GetCablesType();
    // Closing comes last, after m_values is complete for the caller to read.
    fw::CDialog::OnOK();
}
