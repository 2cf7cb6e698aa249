/*
 * Offers the sealing module types that fit a group of cables and keeps the one the user picks. The
 * constructor stores the search criteria and builds the controls; the list is filled only in
 * OnInitDialog(), which then selects the group's current type. The chosen id replaces the passed
 * one in OnOK(), so after a cancel GetModuleId() still returns the original.
 */
#include "ui/dialogs/CChangeModuleDlg.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/dialogs/DialogControls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

CChangeModuleDlg::CChangeModuleDlg(const CDatabaseId& classId, const CDatabaseId& frameId, long emcType,
    bool /*emc*/, bool ex, const CDatabaseId& moduleId, double minimumDiameter, double maximumDiameter,
    CDRNStorage* storage, QWidget* parent)
    : fw::CDialog(parent)
    , m_moduleId(moduleId)
    , m_storage(storage)
    , m_classId(classId)
    , m_frameId(frameId)
    , m_minimumDiameter(minimumDiameter)
    , m_maximumDiameter(maximumDiameter)
    , m_emcType(emcType)
    , m_ex(ex)
    , m_modules(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Замена модуля"));
    m_modules->setMaxVisibleItems(15);
    QDialogButtonBox* buttons = DialogControls::AddOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    DialogControls::Name({ { m_modules, "20055", ModuleList } });
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Модуль:"), m_modules);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(360, layout->sizeHint().height());
}

bool CChangeModuleDlg::OnInitDialog()
{
    FillModuleTypes();
    SelectComboItemById(m_modules, m_moduleId);
    return true;
}

void CChangeModuleDlg::FillModuleTypes()
{
    m_modules->clear();
    // OK is switched off before the early returns below, so each of them leaves an empty list that
    // cannot be confirmed.
    m_ok->setEnabled(false);
    if (m_minimumDiameter <= 0.0 || (!m_classId.IsValid() && !m_frameId.IsValid()))
        return;
    CSealingModules set(m_storage);
    if (!set.OpenForCable(m_classId, m_minimumDiameter, m_maximumDiameter, /*plainOnly=*/false, m_emcType))
        return;
    // Each item carries its module id as item data, which is how the selection is turned back into
    // an id in OnOK().
    for (; !set.IsEOF(); set.MoveNext())
        m_modules->addItem(set.GetDisplayName(CDatabaseId(), m_ex), qlonglong(set.GetSealingModuleId().GetValue()));
    m_ok->setEnabled(m_modules->count() > 0);
}

void CChangeModuleDlg::OnOK()
{
    if (m_modules->currentIndex() < 0)
        return;
    // Stored before the base call ends the dialog, so the caller finds the new id as soon as the
    // dialog closes.
    m_moduleId = GetComboSelectedId(m_modules);
    fw::CDialog::OnOK();
}
