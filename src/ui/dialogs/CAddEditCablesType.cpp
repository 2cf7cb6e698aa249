/*
 * Edits one cable type together with the ticks that mark the other types as compatible with it.
 * The constructor builds and names the controls, and OnInitDialog loads them with the values kept
 * from the constructor and with the rows FillCompatibility reads. OnNameChanged decides whether OK
 * is enabled, and OnOK relies on that state. Save puts the writes of writeTypeAndPairs into one
 * transaction on the shared storage. m_id ties the steps together: the type is saved under it
 * first, then the pairs refer to it.
 */
#include "ui/dialogs/CAddEditCablesType.h"

#include "catalogue/CCablesTypes.h"
#include "db/CDRNStorage.h"
#include "fw/FittedTexts.h"
#include "persistence/SaveTransaction.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/controls/CColorPickerCB.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/CCableTypesList.h"
#include "ui/dialogs/DialogControls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : int { NameEdit = 20169, ColourPicker = 20171, CompatibilityList = 20173 };
enum : int {
    CompatibleHeading = 20177,
    NameHeading = 20178,
    ColourHeading = 20179,
    NotSavedText = 20182
};
// Column 0 has no name here: it carries the tick and, under Qt::UserRole, the record id of the
// row's type.
enum : int { NameColumn = 1, ColourColumn = 2 };

} // namespace

CAddEditCablesType::CAddEditCablesType(CDRNStorage* storage, CCablesTypes* book,
    const CDatabaseId& id, const QString& name, long colour, QWidget* parent)
    : fw::CDialog(parent)
    , m_storage(storage)
    , m_book(book)
    , m_id(id)
    , m_initialName(name)
    , m_initialColour(colour)
    , m_name(new QLineEdit(this))
    , m_colour(new CColorPickerCB(this))
    , m_compatibility(new CCableTypesList(this))
    , m_ok(nullptr)
{
    setWindowTitle(QStringLiteral("Тип кабеля"));
    QDialogButtonBox* buttons = DialogControls::AddOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    DialogControls::Name({ { m_name, "name", NameEdit }, { m_colour, "colour", ColourPicker },
        { m_compatibility, "compatibility", CompatibilityList } });
    StoredTextLimit::Apply(m_name, { u"CablesTypes", u"Name" });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Название:"), m_name);
    form->addRow(QStringLiteral("Цвет:"), m_colour);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Совместим с типами:"), this));
    layout->addWidget(m_compatibility, 1);
    layout->addWidget(buttons);
    resize(540, 420);
}

bool CAddEditCablesType::OnInitDialog()
{
    m_colour->InitColors();
    m_colour->SelectNone();
    m_colour->SelectColor(static_cast<ColorRef>(m_initialColour));
    m_name->setText(m_initialName);

    m_compatibility->setRootIsDecorated(false);
    m_compatibility->setUniformRowHeights(true);
    m_compatibility->setAllColumnsShowFocus(true);
    m_compatibility->header()->setSectionsMovable(false);
    m_compatibility->header()->setStretchLastSection(false);
    m_compatibility->setHeaderLabels({ StringTable::text(CompatibleHeading),
        StringTable::text(NameHeading), StringTable::text(ColourHeading) });
    const int widths[] = { 40, 300, 150 };
    for (int column = 0; column < 3; ++column)
        m_compatibility->setColumnWidth(column, widths[column]);
    FillCompatibility(m_id);
    fw::FitColumnWidths(m_compatibility);

    // setText above ran before the signal was connected, so the first check is made by hand. For a
    // new type the name is empty and OK starts disabled.
    OnNameChanged();
    // Qt::UniqueConnection keeps a repeated OnInitDialog from connecting the slot twice.
    connect(m_name, &QLineEdit::textChanged, this, &CAddEditCablesType::OnNameChanged,
        Qt::UniqueConnection);
    m_name->setFocus();
    return true;
}

void CAddEditCablesType::FillCompatibility(const CDatabaseId& id)
{
    m_compatibility->clear();
    m_compatibility->SetColourSource(m_book, ColourColumn);
    // The rows are walked in a recordset of this method's own, so the loop does not move m_book,
    // which the caller opened.
    CCablesTypes others(m_storage);
    // When the query does not open, the list stays empty and writeTypeAndPairs has no pair to
    // write.
    if (!others.OpenCompatibilityList(id))
        return;
    for (; !others.IsEOF(); others.MoveNext()) {
        auto* item = new QTreeWidgetItem(m_compatibility);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, others.GetCompatibility() != 0 ? Qt::Checked : Qt::Unchecked);
        item->setText(NameColumn, others.GetRowName());
        // writeTypeAndPairs reads this id back from the same column and role; change both
        // together.
        item->setData(0, Qt::UserRole, others.GetCableTypeId().GetValue());
    }
    m_compatibility->RefreshColours();
}

void CAddEditCablesType::OnNameChanged()
{
    m_ok->setEnabled(!m_name->text().isEmpty());
}

void CAddEditCablesType::OnOK()
{
    // Enter reaches OK even while its button is disabled.
    if (!m_ok->isEnabled())
        return;
    // Returning without the base OnOK keeps the dialog open with the name, colour and ticks as
    // they were entered.
    if (!Save()) {
        MessageService::current().message(NotSavedText, MessageService::Icon::Stop);
        return;
    }
    fw::CDialog::OnOK();
}

bool CAddEditCablesType::Save()
{
    // The type goes in with its pairs, or nothing does; a new type refused is added anew at
    // the next OK.
    const CDatabaseId stored = m_id;
    SaveTransaction transaction(*m_storage);
    // The chain stops at the first false, so commit runs only after every write succeeded. The
    // rollback below is also reached when begin itself fails.
    if (transaction.begin() && writeTypeAndPairs() && transaction.commit())
        return true;
    transaction.rollback();
    m_id = stored;
    return false;
}

bool CAddEditCablesType::writeTypeAndPairs()
{
    const long colour = static_cast<long>(m_colour->GetSelectedColor());
    // This must come before the pairs: a new type arrives with a null m_id, and the pairs need the
    // id it has once saved.
    if (!m_book->SaveCableType(m_id, m_name->text(), colour))
        return false;
    CCablesTypes pairs(m_storage);
    if (!pairs.OpenCompatibility(m_id))
        return false;
    for (int row = 0; row < m_compatibility->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_compatibility->topLevelItem(row);
        const CDatabaseId other(item->data(0, Qt::UserRole).toLongLong());
        // Unticked rows are written too, otherwise clearing a tick would leave the old
        // compatibility stored. Rows ticked, unticked, ticked are written as true, false, true.
        if (!pairs.SetCompatible(m_id, other, item->checkState(0) == Qt::Checked))
            return false;
    }
    return true;
}
