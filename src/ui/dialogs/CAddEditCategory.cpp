#include "ui/dialogs/CAddEditCategory.h"

#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/DialogControls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : int { CategoryNameEdit = 20095 };

} // namespace

CAddEditCategory::CAddEditCategory(const QString& name, QWidget* parent)
    : fw::CDialog(parent)
    , m_name(name)
    , m_nameEdit(new QLineEdit(this))
    , m_ok(nullptr)
{
    setWindowTitle(QStringLiteral("Категория"));
    QDialogButtonBox* buttons = DialogControls::AddOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    DialogControls::Name({ { m_nameEdit, "name", CategoryNameEdit } });
    // OK waits for the name: while empty, the field says so.
    DialogControls::MarkRequired(m_nameEdit);
    // The categories of pipes keep names as long as those of cables.
    StoredTextLimit::Apply(m_nameEdit, { u"CategoriesCables", u"Name" });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Название категории:"), this));
    layout->addWidget(m_nameEdit);
    layout->addWidget(buttons);
    resize(340, layout->sizeHint().height());
}

bool CAddEditCategory::OnInitDialog()
{
    m_nameEdit->setText(m_name);
    m_ok->setEnabled(false);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &CAddEditCategory::OnNameChange,
        Qt::UniqueConnection);
    m_nameEdit->setFocus();
    return true;
}

void CAddEditCategory::OnOK()
{
    // Enter reaches OK even while its button is disabled.
    if (!m_ok->isEnabled())
        return;
    m_name = m_nameEdit->text();
    fw::CDialog::OnOK();
}

void CAddEditCategory::OnNameChange()
{
    m_ok->setEnabled(!m_nameEdit->text().isEmpty());
}
