#include "import/CPreviewString.h"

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
    m_cells.insert_or_assign(column, text);
}

QString CPreviewString::GetAt(int column) const
{
    const auto cell = m_cells.find(column);
    if (cell == m_cells.end())
        return QString();
    const QStringView trimmed = trimBlanks(cell->second);
    // A text without blanks to cut is shared rather than copied.
    return trimmed.size() == cell->second.size() ? cell->second : trimmed.toString();
}

int CPreviewString::GetCount() const
{
    return static_cast<int>(m_cells.size());
}
