/*
 * Loads the named modules into memory, grouped by EMC type, so that Find can answer without a
 * query. Find sees the rows as they were at the last Read.
 */
#include "catalogue/sync/SealingModuleNames.h"

#include "db/CMFCDaoRecordset.h"
#include "db/JetFunctions.h"

bool SealingModuleNames::Read(CMFCDaoDatabase& database)
{
    // Clearing first keeps a repeated Read from listing rows twice. After a failed Read the map
    // may be empty or partly filled.
    m_byEmcType.clear();
    CMFCDaoRecordset rows(&database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select SealingModuleId, ModuleName, EMCType from SealingModules "
                           "where ModuleName is not null and EMCType is not null "
                           "order by SealingModuleId")))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        Row row;
        // Reading the type as a double keeps fractions visible: 6.0 is filed under 6, while 6.5
        // becomes 6 in the cast, differs, and is dropped.
        double emcType = 0;
        if (!rows.GetId(QStringLiteral("SealingModuleId"), row.id)
            || !rows.GetString(QStringLiteral("ModuleName"), row.name)
            || !rows.GetDouble(QStringLiteral("EMCType"), emcType))
            return false;
        // An EMC type with a fraction equals no integer.
        if (emcType == static_cast<double>(static_cast<std::int64_t>(emcType)))
            m_byEmcType[static_cast<std::int64_t>(emcType)].push_back(std::move(row));
    }
    return true;
}

std::vector<CDatabaseId> SealingModuleNames::Find(const QString& name, std::int32_t emcType) const
{
    std::vector<CDatabaseId> found;
    const auto rows = m_byEmcType.find(emcType);
    if (rows == m_byEmcType.end())
        return found;
    // Rows were loaded in order of SealingModuleId, so several matches come back in that order.
    for (const Row& row : rows->second) {
        if (JetFunctions::compareWithoutCase(row.name, name) == 0)
            found.push_back(row.id);
    }
    return found;
}
