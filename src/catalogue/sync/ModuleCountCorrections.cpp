/*
 * Sets module counts in stored standard configurations from three correction lists, told apart by
 * the number in each record. The public method for the whole repair runs them in order inside one
 * transaction, while the single-list methods open none and leave that to their caller.
 */
#include "catalogue/sync/ModuleCountCorrections.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"

ModuleCountCorrections::ModuleCountCorrections(
    CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool ModuleCountCorrections::CorrectStandardConfigModuleCounts()
{
    if (!m_database.BeginTrans())
        return false;
    // The chain stops at the first list that fails, and a refused commit also ends in the rollback
    // below.
    if (CorrectOtherFamilyModuleCounts() && CorrectFamilyAModuleCounts()
        && CorrectFamilyBModuleCounts() && m_database.CommitTrans())
        return true;
    m_database.RollbackTrans();
    return false;
}

bool ModuleCountCorrections::CorrectOtherFamilyModuleCounts()
{
    return correctList(1);
}

bool ModuleCountCorrections::CorrectFamilyAModuleCounts()
{
    return correctList(2);
}

bool ModuleCountCorrections::CorrectFamilyBModuleCounts()
{
    return correctList(3);
}

// The subquery is tied to the ConfigId of the group row being updated. For a configuration of
// another name it yields no module, the comparison fails and the row keeps its count.
bool ModuleCountCorrections::correctList(int list)
{
    bool corrected = true;
    for (const ModuleCountCorrectionRecord& correction :
        m_catalogue.ModuleCountCorrectionCatalogue) {
        if (correction.List != list)
            continue;
        // The count is part of the statement's text.
        const QString sql = QStringLiteral(
            "UPDATE StdCfgCableGroups SET ModulesNum = %1 WHERE SealingModuleId = (select "
            "SealingModuleId from StandardConfigs, SealingModules WHERE "
            "StandardConfigs.ConfigName = {*} AND SealingModules.ModuleName = {*} AND "
            "SealingModules.EMCType = 1 AND StandardConfigs.ConfigId = "
            "StdCfgCableGroups.ConfigId)")
                                .arg(correction.ModulesNum);
        // Only the count was put in by arg; the names are bound here, so a percent sign in a name
        // cannot be taken for a placeholder.
        if (!m_database.ExecuteWith(sql, { correction.ConfigName, correction.ModuleName }))
            corrected = false;
    }
    return corrected;
}
