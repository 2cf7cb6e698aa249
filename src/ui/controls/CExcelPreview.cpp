/*
 * Shows imported spreadsheet rows in a table view backed by a private model, to which the public
 * methods hand their work. The model keeps the cell texts and, in a parallel vector, one outcome
 * code per row, with -1 for none; colours and tips are derived from that code whenever the view
 * asks. Rows may be shorter than the column count, and a missing cell reads as empty. SetRowStates
 * reaches only rows already appended, so it belongs after AppendRows.
 */
#include "ui/controls/CExcelPreview.h"

#include "import/DRNXLSRecord.h"
#include "platform/StringTable.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include <algorithm>

/// The texts of the rows and the outcome code of each row.
class CExcelPreview::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table is flat: a valid parent is a cell, which has no children.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return ShownText(text(index.row(), index.column()));
        case Qt::BackgroundRole: {
            const QColor colour = rowColour(index.row());
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        case Qt::ToolTipRole: {
            const QString tip = toolText(index.row(), index.column());
            return tip.isEmpty() ? QVariant() : QVariant(ShownText(tip));
        }
        default:
            return {};
        }
    }

    QVariant headerData(int, Qt::Orientation, int role) const override
    {
        // Columns have no heading; the file's header row is the first row of the grid.
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }

    void clear()
    {
        beginResetModel();
        m_rows.clear();
        m_codes.clear();
        m_columns = 0;
        endResetModel();
    }

    // The index is clamped to 0 up to the column count. A row too short to reach it needs no
    // change: inserting at 1 turns a row of 2 cells into 3, while inserting at 3 leaves it alone.
    void insertColumn(int index)
    {
        index = std::clamp(index, 0, m_columns);
        beginInsertColumns({}, index, index);
        for (QStringList& row : m_rows) {
            if (index < row.size())
                row.insert(index, QString());
        }
        ++m_columns;
        endInsertColumns();
    }

    void appendRows(std::vector<QStringList> rows)
    {
        // An empty batch would give beginInsertRows a last row before the first. With 10 rows
        // present, 5 more are announced as 10 to 14.
        if (rows.empty())
            return;
        const int first = rowCount();
        beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        // Keeps one code for each row. The column count is not raised here, so cells beyond it
        // stay unseen until AddColumn is called.
        m_codes.resize(m_rows.size(), -1);
        endInsertRows();
    }

    // Replaces all earlier outcomes: a row missing from `states` goes back to -1 and loses its
    // colour. Entries whose listIndex lies outside the rows are skipped.
    void setStates(const ImportRowStates& states)
    {
        std::fill(m_codes.begin(), m_codes.end(), -1);
        // Codes come in ascending order: a row keeps the first, lowest, code that lists it.
        for (const auto& [code, entries] : states) {
            for (const ImportRowState& entry : entries) {
                if (entry.listIndex >= 0 && entry.listIndex < rowCount() && m_codes[entry.listIndex] < 0)
                    m_codes[entry.listIndex] = code;
            }
        }
        // Without rows or columns there is no valid corner index to report.
        if (rowCount() > 0 && m_columns > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1),
                { Qt::BackgroundRole, Qt::ToolTipRole });
    }

    QString text(int row, int column) const
    {
        if (row < 0 || row >= rowCount() || column < 0)
            return {};
        const QStringList& cells = m_rows[static_cast<std::size_t>(row)];
        return column < cells.size() ? cells[column] : QString();
    }

    // Gives -1 for a row out of range as well, so rowColour and toolText treat it like a row
    // without outcome.
    int code(int row) const { return row >= 0 && row < rowCount() ? m_codes[static_cast<std::size_t>(row)] : -1; }

    QColor rowColour(int row) const
    {
        const int rowCode = code(row);
        if (rowCode < 0)
            return {};
        return rowCode == ImportLoaded ? LoadedColour() : FailedColour();
    }

    QString toolText(int row, int column) const
    {
        const int rowCode = code(row);
        if (rowCode < 0)
            return {};
        return rowCode == ImportLoaded ? text(row, column) : ReasonText(rowCode);
    }

private:
    std::vector<QStringList> m_rows;
    std::vector<int> m_codes;
    int m_columns = 0;
};

// The model is a child of the view, which deletes it.
CExcelPreview::CExcelPreview(QWidget* parent)
    : QTableView(parent)
    , m_model(new Model(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rows keep one height, so that a long journal is laid out without measuring every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

CExcelPreview::~CExcelPreview() = default;

void CExcelPreview::Clear()
{
    m_model->clear();
}

void CExcelPreview::AddColumn(int index)
{
    m_model->insertColumn(index);
}

void CExcelPreview::AppendRows(std::vector<QStringList> rows)
{
    m_model->appendRows(std::move(rows));
}

void CExcelPreview::SetRowStates(const ImportRowStates& states)
{
    m_model->setStates(states);
}

int CExcelPreview::GetRowCount() const
{
    return m_model->rowCount();
}

int CExcelPreview::GetColumnCount() const
{
    return m_model->columnCount();
}

// Returns the whole text; only what the model hands to the view is cut by ShownText.
QString CExcelPreview::GetItemText(int row, int column) const
{
    return m_model->text(row, column);
}

QString CExcelPreview::GetToolText(int row, int column) const
{
    return m_model->toolText(row, column);
}

QColor CExcelPreview::GetRowColour(int row) const
{
    return m_model->rowColour(row);
}

QString CExcelPreview::ShownText(const QString& text)
{
    if (text.size() <= ShownCharacters)
        return text;
    // If the 1000th code unit is the first half of a surrogate pair, the cut moves back to 999 so
    // that the pair is not split. The ellipsis comes on top, so a text of 1001 units is shown as
    // 1000 and the ellipsis.
    qsizetype length = ShownCharacters;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length) + QChar(0x2026);
}

QString CExcelPreview::ReasonText(int code)
{
    switch (code) {
    case ImportNoMark:
        return StringTable::text(40112);
    case ImportRepeatedMark:
        return StringTable::text(40113);
    case ImportRepeatedCable:
        return StringTable::text(40114);
    case ImportInvalidRecord:
        return StringTable::text(40111);
    // Any code not named above gets this general text; toolText does not ask for a reason when the
    // row loaded.
    default:
        return StringTable::text(40115);
    }
}
