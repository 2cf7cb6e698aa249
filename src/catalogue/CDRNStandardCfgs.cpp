/*
 * Selects the standard configurations of a transit's frame into this recordset and the modules of
 * one configuration into a second, embedded recordset. OpenForTransit has to succeed before the
 * getters and searches have rows to work on. The searches move the current row, which the
 * parameterless getters then read. OpenModules takes the configuration id directly and doesn't use
 * the current row.
 */
#include "catalogue/CDRNStandardCfgs.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"
#include "model/CJBSTransit.h"

CDRNStandardCfgs::CDRNStandardCfgs(CMFCDaoDatabase* database) : CMFCDaoRecordset(database), m_modules(database) {}

bool CDRNStandardCfgs::OpenForTransit(const CJBSTransit* transit)
{
    // Tested before Close, so a null transit costs the caller none of the rows already open.
    if (transit == nullptr)
        return false;
    Close();
    const CDatabaseId frameId = transit->GetSealedFrame().GetFrameId();
    const long emcType = transit->GetUIConfig().GetProductsFilter().GetEmcType();
    QString sql;
    // The exists test keeps each configuration to one row however many of its groups match: one
    // with three module groups of the wanted EMC type is listed once, where a plain join would
    // list it three times.
    FormatSql(sql,
              QStringLiteral("select StandardConfigs.ConfigId, StandardConfigs.ConfigName, StandardConfigs.ImgJpg  "
                             "from StandardConfigs, Frames where Frames.FrameId = StandardConfigs.FrameId and "
                             "StandardConfigs.FrameId = {*} and exists (select * from StdCfgCableGroups gr, "
                             "SealingModules m where gr.SealingModuleId = m.SealingModuleId and m.EMCType = {*} and "
                             "gr.ConfigId = StandardConfigs.ConfigId) order by StandardConfigs.ConfigId"),
              static_cast<long>(frameId.GetValue()), emcType);
    return Open(dbOpenSnapshot, sql);
}

CDatabaseId CDRNStandardCfgs::GetConfigId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("ConfigId"));
}

QString CDRNStandardCfgs::GetConfigName() const
{
    return CatalogueRow::Text(*this, QStringLiteral("ConfigName"));
}

CDatabaseId CDRNStandardCfgs::FindConfigIdByName(const QString& name)
{
    QString filter;
    FormatSql(filter, QStringLiteral("ConfigName = {*}"), name);
    // FindFirst makes the match the current row, and GetConfigId reads its id from there.
    return CatalogueRow::FindFirst(*this, filter) ? GetConfigId() : CDatabaseId();
}

QString CDRNStandardCfgs::GetImgJpg(const CDatabaseId& configId)
{
    QString filter;
    FormatSql(filter, QStringLiteral("ConfigId = {*}"), static_cast<long>(configId.GetValue()));
    // A successful search leaves this configuration current, so GetConfigId and GetConfigName
    // describe it afterwards.
    return CatalogueRow::FindFirst(*this, filter) ? CatalogueRow::Text(*this, QStringLiteral("ImgJpg")) : QString();
}

CSealingModules* CDRNStandardCfgs::OpenModules(const CDatabaseId& configId)
{
    QString sql;
    // The aliases give the columns the names under which the module set is to find them;
    // ModuleName is delivered a second time as Name, and IsWOC is the constant 0. ExcludeRegions
    // is an inner join, so a module without a matching region row is left out.
    FormatSql(sql,
              QStringLiteral(
                  "select SealingModules.SealingModuleId, SealingModules.ModuleName, SealingModules.MinValue, "
                  "SealingModules.MaxValue, SealingModules.EMCType, StdCfgCableGroups.ModulesNum, "
                  "SealingModules.ModuleName as Name, SealingModules.CablesPlacesNum, SealingModules.ExternalX, "
                  "SealingModules.ExternalY, SealingModules.PackPlnImgSolid, ExcludeRegions.LeftX as ExclLeftX, "
                  "ExcludeRegions.BottomY as ExclBottomY, ExcludeRegions.ExternalX as ExclExternalX, "
                  "ExcludeRegions.ExternalY as ExclExternalY , 0 as IsWOC , SealingModules.MaxWeight from "
                  "SealingModules, StdCfgCableGroups, ExcludeRegions where SealingModules.SealingModuleId = "
                  "StdCfgCableGroups.SealingModuleId and SealingModules.ExcludeRegionId = "
                  "ExcludeRegions.ExcludeRegionId and StdCfgCableGroups.ConfigId = {*} order by "
                  "SealingModules.SealingModuleId"),
              static_cast<long>(configId.GetValue()));
    // The pointer refers to a member, so the caller must not delete it. The next call refills the
    // same set, which replaces the rows seen through a pointer returned earlier.
    return m_modules.Open(dbOpenSnapshot, sql) ? &m_modules : nullptr;
}
