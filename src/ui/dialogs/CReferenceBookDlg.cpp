/*
 * Builds the window that the reference books share: a list on the left, a column of buttons on the
 * right, and the key and selection handling between them. A button click travels as its control id
 * through OnCmdMsg to the handler registered under that id, which ends in the derived class's
 * override of OnAdd, OnEdit and so on. After a derived class has set up the columns with
 * InsertColumns and added its rows with AppendRow, it must call EnableForRows, since appending
 * rows does not update the buttons.
 */
#include "ui/dialogs/CReferenceBookDlg.h"

#include "fw/CommandIds.h"
#include "fw/ControlId.h"
#include "ui/dialogs/DialogControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum : int { ExportButton = 20147, ImportButton = 20148, CloseButton = 1 };

} // namespace

CReferenceBookDlg::CReferenceBookDlg(QTreeWidget* list, const ControlIds& ids, QWidget* parent)
    : fw::CDialog(parent)
    , m_list(list)
    , m_add(new QPushButton(QStringLiteral("Добавить..."), this))
    , m_edit(new QPushButton(QStringLiteral("Изменить..."), this))
    , m_delete(new QPushButton(QStringLiteral("Удалить"), this))
    , m_export(new QPushButton(QStringLiteral("Экспорт..."), this))
    , m_import(new QPushButton(QStringLiteral("Импорт..."), this))
{
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    // The ids must be in place before the loop below, which reads each one back with
    // fw::controlId.
    DialogControls::Name(
        { { m_list, "list", ids.list }, { m_add, "add", ids.add }, { m_edit, "edit", ids.edit },
            { m_delete, "delete", ids.remove }, { m_export, "export", ExportButton },
            { m_import, "import", ImportButton }, { close, "close", CloseButton } });
    m_list->setParent(this);
    const struct {
        QPushButton* button;
        void (CReferenceBookDlg::*handler)();
    } commands[] = { { m_add, &CReferenceBookDlg::OnAdd }, { m_edit, &CReferenceBookDlg::OnEdit },
        { m_delete, &CReferenceBookDlg::OnDelete }, { m_export, &CReferenceBookDlg::OnExport },
        { m_import, &CReferenceBookDlg::OnImport } };
    for (const auto& command : commands) {
        const int id = fw::controlId(command.button);
        // The member pointers name pure virtual functions; the call through this picks the derived
        // class's override when the command runs, after construction is over.
        addCommand(id, [this, handler = command.handler] { (this->*handler)(); });
        connect(command.button, &QPushButton::clicked, this,
            [this, id] { OnCmdMsg(id, fw::CmdCode::Command, nullptr); });
        // Qt makes push buttons in a dialog auto-default, so without this Enter could press one of
        // them.
        command.button->setAutoDefault(false);
    }
    connect(close, &QPushButton::clicked, this, &CReferenceBookDlg::accept);
    connect(
        m_list, &QTreeWidget::itemSelectionChanged, this, &CReferenceBookDlg::OnSelectionChanged);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { OnEdit(); });
    // The filter sees the list's keys before the list does, so Enter runs OnEdit there and does
    // not arrive a second time through itemActivated.
    m_list->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : { m_add, m_edit, m_delete })
        buttons->addWidget(button);
    buttons->addSpacing(12);
    buttons->addWidget(m_export);
    buttons->addWidget(m_import);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void CReferenceBookDlg::SetReportStyle()
{
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setStretchLastSection(false);
}

void CReferenceBookDlg::InsertColumns(const QStringList& headings, const QList<int>& widths)
{
    SetReportStyle();
    // This also sets the number of columns, so it comes before the widths, which need existing
    // columns.
    m_list->setHeaderLabels(headings);
    int total = 0;
    for (int column = 0; column < widths.size(); ++column) {
        m_list->setColumnWidth(column, widths[column]);
        total += widths[column];
    }
    // Widths of 100 and 150 give a minimum of 274 pixels.
    m_list->setMinimumWidth(total + 24);
}

QTreeWidgetItem* CReferenceBookDlg::AppendRow(const QStringList& texts, const CDatabaseId& id)
{
    auto* item = new QTreeWidgetItem(m_list, texts);
    item->setData(0, Qt::UserRole, id.GetValue());
    return item;
}

CDatabaseId CReferenceBookDlg::RowId(const QTreeWidgetItem* item)
{
    // A row that was given no id yields 0, because an empty QVariant converts to 0.
    return CDatabaseId(item->data(0, Qt::UserRole).toLongLong());
}

QTreeWidgetItem* CReferenceBookDlg::FirstSelectedRow() const
{
    // Walks the rows from the top because selectedItems() promises no list order.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->isSelected())
            return m_list->topLevelItem(row);
    }
    return nullptr;
}

void CReferenceBookDlg::EnableForRows()
{
    m_export->setEnabled(m_list->topLevelItemCount() > 0);
    OnSelectionChanged();
}

void CReferenceBookDlg::OnSelectionChanged()
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

bool CReferenceBookDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return fw::CDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Delete:
        if (m_list->selectedItems().size() == 1)
            OnDelete();
        // Consumed for any number of selected rows: with none or several the key does nothing,
        // although the delete button stays enabled for several.
        return true;
    // Enter edits the row; it must not reach the dialog, which would close.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_list->currentItem())
            OnEdit();
        return true;
    default:
        return fw::CDialog::eventFilter(watched, event);
    }
}
