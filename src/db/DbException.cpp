/*
 * Joins number and text into what(), as in "3022: duplicate", and keeps both separately.
 */
#include "db/DbException.h"

DbException::DbException(int number, const QString& text)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(text).toStdString())
    , m_number(number)
    , m_text(text)
{
}
