/*
 * Turns a module record into the filter that finds its row and into the column values of that row.
 * ModuleFixups and ModuleSynchronizer share both functions, so they agree on what identifies a
 * module.
 */
#include "catalogue/sync/ModuleRowColumns.h"

#include "catalogue/builtin/ModuleRecord.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"

QString moduleKey(const ModuleRecord& record)
{
    // All three parts must match: records with the same name and detailed type 28 but EMC types 0
    // and 6 are two different modules.
    return sqlText(QStringLiteral("ModuleName = {*} and DetailedType = {*} and EMCType = {*}"),
        record.ModuleName, record.DetailedType, record.EMCType);
}

// The row must already be in Add or Edit mode, and storing it is left to the caller. The key
// columns are among those written, so moduleKey finds the row afterwards. After false, some
// columns may already be set in the pending row, so it must not be saved.
bool writeModuleValues(CMFCDaoRecordset& rows, const ModuleRecord& record)
{
    // An absent text is written as the empty one.
    return rows.SetString(QStringLiteral("ModuleName"), QString::fromUtf8(record.ModuleName))
        && rows.SetLong(QStringLiteral("DetailedType"), record.DetailedType)
        && rows.SetDouble(QStringLiteral("MinValue"), record.MinValue)
        && rows.SetDouble(QStringLiteral("MaxValue"), record.MaxValue)
        && rows.SetLong(QStringLiteral("CablesPlacesNum"), record.CablesPlacesNum)
        && rows.SetDouble(QStringLiteral("ExternalX"), record.ExternalX)
        && rows.SetDouble(QStringLiteral("ExternalY"), record.ExternalY)
        && rows.SetLong(QStringLiteral("IsWOC"), record.IsWOC)
        && rows.SetLong(QStringLiteral("EMCType"), record.EMCType)
        && rows.SetString(QStringLiteral("ImgJpg"), QString::fromUtf8(record.ImgJpg))
        && rows.SetString(
            QStringLiteral("PackPlnImgSolid"), QString::fromUtf8(record.PackPlnImgSolid));
}
