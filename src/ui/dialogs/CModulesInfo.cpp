/*
 * Shows three catalogue groups of sealing modules side by side, each in its own list. The
 * constructor builds the empty lists, SetRecordsets keeps the pointers, and OnInitDialog walks
 * each recordset to its end to fill the list with the same index. The recordsets must therefore be
 * set before initialization and still exist while it runs.
 */
#include "ui/dialogs/CModulesInfo.h"

#include "catalogue/CSealingModules.h"
#include "fw/ControlId.h"
#include "fw/FittedTexts.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The three lists: control id, object name and the label above.
struct ModuleGroup {
    int id;
    const char* name;
    const char* label;
};
// The order must match the arguments of SetRecordsets and the indexes of moduleList(): regular,
// compact, underground.
const ModuleGroup moduleGroups[] = {
    { 11850, "regularModules", "&Обычные модули" },
    { 11852, "compactModules", "&Компактные модули" },
    { 14535, "undergroundModules", "&Модули для подземного применения" },
};

/// The columns: heading string and width in pixels.
const int columnHeadings[] = { 11897, 11898, 11899 };
// Together 280 pixels, which fits the 300 the constructor's resize allows for each list; FillList
// later fits the columns to their contents.
const int columnWidths[] = { 100, 90, 90 };

const int closeButton = 2;

// Uses a decimal point and two digits whatever the locale, so 12.5 gives "12.50".
QString diameterText(double diameter)
{
    return QString::number(diameter, 'f', 2);
}

} // namespace

CModulesInfo::CModulesInfo(QWidget* parent)
    : CLogoDlg(parent)
{
    setWindowTitle(QStringLiteral("Информация об уплотнительных модулях"));
    auto* groups = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        const ModuleGroup& group = moduleGroups[i];
        auto* list = new QTreeWidget(this);
        list->setObjectName(QLatin1String(group.name));
        fw::setControlId(list, group.id);
        list->setRootIsDecorated(false);
        list->setAllColumnsShowFocus(true);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        QStringList headings;
        for (int heading : columnHeadings)
            headings << StringTable::text(heading);
        list->setHeaderLabels(headings);
        // Each column is as wide as its heading and its rows need (FillList), the last one
        // too: the list is made wide enough for all three.
        list->header()->setStretchLastSection(false);
        for (int column = 0; column < 3; ++column)
            list->setColumnWidth(column, columnWidths[column]);
        auto* label = new QLabel(QString::fromUtf8(group.label), this);
        // The buddy makes the letter marked with & in the label move the focus to this list.
        label->setBuddy(list);
        auto* column = new QVBoxLayout;
        column->addWidget(label);
        column->addWidget(list);
        groups->addLayout(column);
        m_lists[i] = list;
    }
    auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
    close->setObjectName(QStringLiteral("close"));
    fw::setControlId(close, closeButton);
    connect(close, &QPushButton::clicked, this, &CModulesInfo::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(logoLabel());
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    resize(3 * 300, 420);
}

void CModulesInfo::SetRecordsets(CSealingModules* regular, CSealingModules* compact, CSealingModules* underground)
{
    // Only pointers are kept, and a null one is accepted: FillList then leaves that list empty.
    m_recordsets = { regular, compact, underground };
}

bool CModulesInfo::OnInitDialog()
{
    if (!CLogoDlg::OnInitDialog())
        return false;
    for (int i = 0; i < 3; ++i)
        FillList(m_recordsets[i], m_lists[i]);
    return true;
}

void CModulesInfo::FillList(CSealingModules* recordset, QTreeWidget* list)
{
    if (!list)
        return;
    list->clear();
    // There is no move to the first row, so the fill starts where the cursor stands and leaves it
    // at the end; filling again from the same recordset needs the cursor moved back first.
    for (; recordset && recordset->IsOpen() && !recordset->IsEOF(); recordset->MoveNext()) {
        // The getters receive this same empty id on each pass; what changes from row to row is the
        // position of the recordset.
        const CDatabaseId current;
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, recordset->GetDisplayName(current, false));
        row->setText(1, diameterText(recordset->GetMinValue(current)));
        row->setText(2, diameterText(recordset->GetMaxValue(current)));
    }
    fw::FitColumnWidths(list);
    // Computed after the columns are fitted, since it depends on their total. With columns of 280,
    // a frame of 1 and a scroll bar of 16 the minimum is 280 + 2 + 16 = 298, so no column is cut
    // off when the scroll bar appears.
    list->setMinimumWidth(list->header()->length() + 2 * list->frameWidth()
        + list->verticalScrollBar()->sizeHint().width());
}
