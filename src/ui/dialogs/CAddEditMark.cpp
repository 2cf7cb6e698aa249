/*
 * Edits the values of one cable or pipe mark on a copy, m_values, which the opener reads back
 * after OK. The flag given to the constructor sets the kind for the dialog's whole life: it picks
 * the category book and the table of the text limits, and decides whether a veins field exists.
 * OnInitDialog fills the controls from m_values, OnFieldChange keeps OK in step with them, and
 * OnOK checks the diameter before it copies anything back. Nothing here writes a mark to the
 * database.
 */
#include "ui/dialogs/CAddEditMark.h"

#include "catalogue/CCategoriesRecordset.h"
#include "db/CDRNStorage.h"
#include "ui/controls/DiameterList.h"
#include "ui/controls/StoredTextLimit.h"
#include "platform/MessageService.h"
#include "ui/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

enum : int {
    MarkNameEdit = 20090,
    VeinsEdit = 20151,
    DiameterBox = 20097,
    ActiveBox = 20129,
    CategoryBox = 20128,
    NotANumberText = 61713,
    ImpossibleDiameterText = 20103
};

} // namespace

// For pipes m_veins stays null, so code that calls into it has to test it first.
CAddEditMark::CAddEditMark(bool cables, CDRNStorage* storage, const Values& values, QWidget* parent)
    : fw::CDialog(parent)
    , m_cables(cables)
    , m_storage(storage)
    , m_values(values)
    , m_name(new QLineEdit(this))
    , m_veins(cables ? new QLineEdit(this) : nullptr)
    , m_diameter(new QComboBox(this))
    , m_active(new QCheckBox(QStringLiteral("Активна"), this))
    , m_category(new QComboBox(this))
    , m_ok(nullptr)
{
    setWindowTitle(cables ? QStringLiteral("Марка кабеля") : QStringLiteral("Марка трубы"));
    // A diameter between the standard ones (12.5) is typed.
    m_diameter->setEditable(true);
    // Without NoInsert, pressing Enter in the box would add the typed diameter to the list as a
    // new entry.
    m_diameter->setInsertPolicy(QComboBox::NoInsert);
    QDialogButtonBox* buttons = DialogControls::AddOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // For pipes m_veins goes in as null, here and in the second StoredTextLimit::Apply below.
    DialogControls::Name({ { m_name, "name", MarkNameEdit }, { m_veins, "veins", VeinsEdit },
        { m_diameter, "diameter", DiameterBox }, { m_active, "active", ActiveBox },
        { m_category, "category", CategoryBox } });

    // OK waits for the name and a cable mark's veins: while empty, their fields say so.
    for (QLineEdit* required : { m_name, m_veins }) {
        if (required)
            DialogControls::MarkRequired(required);
    }
    const QStringView table = cables ? u"MarksCables" : u"MarksPipes";
    StoredTextLimit::Apply(m_name, { table, u"Name" });
    StoredTextLimit::Apply(m_veins, { table, u"Veins" });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Марка:"), m_name);
    if (m_veins)
        form->addRow(QStringLiteral("Жилы:"), m_veins);
    form->addRow(QStringLiteral("Категория:"), m_category);
    form->addRow(QStringLiteral("Наружный диаметр, мм:"), m_diameter);
    form->addRow(QString(), m_active);
    // Tab goes down the fields as they are shown.
    QWidget* previous = m_name;
    // The previous field moves on only past fields that exist, so for pipes the chain runs name,
    // category, diameter, active without a gap.
    for (QWidget* next : std::initializer_list<QWidget*> { m_veins, m_category, m_diameter, m_active }) {
        if (!next)
            continue;
        setTabOrder(previous, next);
        previous = next;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(360, layout->sizeHint().height());
}

bool CAddEditMark::OnInitDialog()
{
    m_name->setText(m_values.name);
    if (m_veins)
        m_veins->setText(m_values.veins);
    m_active->setChecked(m_values.active);
    FillCategories();
    DiameterList::FillDefaultDiameters(m_diameter);
    DiameterList::SelectDiameter(m_diameter, m_values.diameter);
    // Runs after the categories and the diameter are filled, because it looks at both, and before
    // the signals are connected, so filling does not call it for each text.
    OnFieldChange();
    // The diameter's line edit exists because the box was made editable. The category box needs no
    // signal: only its entry count matters to OK, and that is settled by now.
    for (QLineEdit* edit : { m_name, m_veins, m_diameter->lineEdit() }) {
        if (edit)
            connect(edit, &QLineEdit::textChanged, this, &CAddEditMark::OnFieldChange,
                Qt::UniqueConnection);
    }
    m_name->setFocus();
    return true;
}

void CAddEditMark::FillCategories()
{
    m_category->clear();
    // The blank entry carries 0, which OnOK turns into the category id of a mark without a
    // category. It also gives a cable mark an entry when the book is empty or does not open; a
    // pipe mark then has none and OK stays disabled.
    if (m_cables)
        m_category->addItem(QString(), 0);
    CCategoriesRecordset categories(m_storage, m_cables);
    if (categories.OpenAll()) {
        for (; !categories.IsEOF(); categories.MoveNext()) {
            const CDatabaseId id = categories.GetCategoryId();
            m_category->addItem(categories.GetName(CDatabaseId()), id.GetValue());
            // The entry just added is the last one, hence count - 1. For a cable mark of category
            // 8 in a book with ids 5 and 8, the entries are blank, 5, 8 and index 2 is selected.
            if (id.IsValid() && id.IsEqual(m_values.categoryId))
                m_category->setCurrentIndex(m_category->count() - 1);
        }
    }
    // Falls back to the first entry when nothing is selected, so that currentData in OnOK has an
    // entry to read.
    if (m_category->currentIndex() < 0 && m_category->count() > 0)
        m_category->setCurrentIndex(0);
}

void CAddEditMark::OnFieldChange()
{
    m_ok->setEnabled(!m_name->text().isEmpty() && m_category->count() > 0
        && !m_diameter->currentText().isEmpty() && (!m_veins || !m_veins->text().isEmpty()));
}

void CAddEditMark::OnOK()
{
    // Enter reaches OK even while its button is disabled.
    if (!m_ok->isEnabled())
        return;
    // A typed diameter is a number, written with a point or the interface's decimal comma, one
    // a cable or pipe can have; any other is told and the dialog stays open with everything
    // typed, the diameter to correct.
    const std::optional<double> typed
        = DiameterList::ParseWholeDiameter(m_diameter->currentText(), QLocale().decimalPoint());
    // The 0.0 is only a filler for text that is no number; the test of typed below refuses it
    // before the value could be used.
    const double diameter = typed.value_or(0.0);
    // Two refusals with their own messages: "abc" gives no number at all, while a number that
    // IsPossibleDiameter turns down was read but cannot be a diameter. A plain 12.5 is read as a
    // number and goes on to the second test.
    if (!typed || !DiameterList::IsPossibleDiameter(diameter)) {
        if (!typed)
            MessageService::current().message(NotANumberText, MessageService::Icon::Exclamation);
        else
            MessageService::current().message(ImpossibleDiameterText, MessageService::Icon::Stop);
        FocusRefused(m_diameter);
        return;
    }
    // m_values changes only from here on, so after a refused diameter or a cancel GetValues still
    // returns what the dialog was opened with.
    m_values.name = m_name->text();
    m_values.veins = m_veins ? m_veins->text() : QString();
    m_values.diameter = diameter;
    m_values.active = m_active->isChecked();
    m_values.categoryId = CDatabaseId(m_category->currentData().toLongLong());
    fw::CDialog::OnOK();
}
