/*
 * Keeps written rows in memory, grouped by their two type numbers; a find picks the group and then
 * scans its names in writing order, so the earliest of equal names wins.
 */
#include "catalogue/sync/WrittenModuleKeys.h"

#include "catalogue/builtin/ModuleRecord.h"
#include "db/JetFunctions.h"

#include <algorithm>

CDatabaseId WrittenModuleKeys::Find(const ModuleRecord& record) const
{
    // Uses `find` and not `[]`, which would add an empty group for each miss.
    const auto rows = m_rows.find({ record.DetailedType, record.EMCType });
    if (rows == m_rows.end())
        return {};
    const QString name = QString::fromUtf8(record.ModuleName);
    const auto found = std::find_if(rows->second.begin(), rows->second.end(),
        [&](const Row& row) { return JetFunctions::compareWithoutCase(row.name, name) == 0; });
    return found == rows->second.end() ? CDatabaseId() : found->id;
}

void WrittenModuleKeys::Add(const ModuleRecord& record, const CDatabaseId& id)
{
    m_rows[{ record.DetailedType, record.EMCType }].push_back({ QString::fromUtf8(record.ModuleName), id });
}
