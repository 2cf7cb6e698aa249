#include "import/CPreviewString.h"

#include <algorithm>

namespace {

/// Whether `cell` comes before the cell of `column`.
constexpr auto columnBefore = [](const auto& cell, int column) { return cell.column < column; };

} // namespace

bool isBlankChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlankChar(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlankChar(text.back()))
        text.chop(1);
    return text;
}

void CPreviewString::SetAt(int column, const QString& text)
{
    // The readers fill a row from its first column on: a new cell usually comes last.
    if (m_cells.isEmpty() || m_cells.constLast().column < column) {
        m_cells.append({ column, text });
        return;
    }
    const auto at = std::lower_bound(m_cells.begin(), m_cells.end(), column, columnBefore);
    if (at->column == column)
        at->text = text;
    else
        m_cells.insert(at, { column, text });
}

QString CPreviewString::GetAt(int column) const
{
    const Cell* cell = find(column);
    if (!cell)
        return QString();
    const QStringView trimmed = trimBlanks(cell->text);
    // A text without blanks to cut is shared rather than copied.
    return trimmed.size() == cell->text.size() ? cell->text : trimmed.toString();
}

int CPreviewString::GetCount() const
{
    return static_cast<int>(m_cells.size());
}

const CPreviewString::Cell* CPreviewString::find(int column) const
{
    // In a row of every column from the first, column n is the n-th cell.
    if (column >= 1 && column <= m_cells.size() && m_cells.at(column - 1).column == column)
        return &m_cells.at(column - 1);
    const auto at = std::lower_bound(m_cells.cbegin(), m_cells.cend(), column, columnBefore);
    return at != m_cells.cend() && at->column == column ? &*at : nullptr;
}
