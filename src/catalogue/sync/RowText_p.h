#ifndef KVX_CATALOGUE_SYNC_ROWTEXT_P_H
#define KVX_CATALOGUE_SYNC_ROWTEXT_P_H

#include "db/CMFCDaoRecordset.h"
#include "db/JetFunctions.h"

#include <QString>

#include <optional>

/// The text of column `name` of the current row; nullopt for Null. Null reads as the empty
/// text, so only an empty text is asked whether it is Null.
inline std::optional<QString> rowText(const CMFCDaoRecordset& rows, const QString& name)
{
    QString value;
    if (!rows.GetString(name, value) || (value.isEmpty() && rows.IsFieldNull(name)))
        return std::nullopt;
    return value;
}

/// "column = 'value'" as the engine's filters compare: a stored text equal to `value`
/// without regard to case; Null equals nothing.
inline bool sameText(const std::optional<QString>& stored, const QString& value)
{
    return stored && JetFunctions::compareWithoutCase(*stored, value) == 0;
}

#endif
