/*
 * Builds one SQL query from a product filter and returns the distinct wall type ids it yields; the
 * filter's class, sleeve and installation types each narrow the query before it runs.
 */
#include "catalogue/CWallTypes.h"

#include "catalogue/AllowedIdQuery.h"
#include "model/CJBSProductsFilter.h"

CWallTypes::CWallTypes(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

std::vector<CDatabaseId> CWallTypes::GetAllowedWallTypeIds(const CJBSProductsFilter& filter)
{
    // The constant condition (1=1) lets each restriction below start with "and", whichever ones
    // are added. The left join keeps links without a sleeve; a restriction on Sleeves.SleeveId
    // drops them again.
    QString sql = QStringLiteral(
        "select distinct Materials_Installation_WallTypes.WallTypeId from Classes inner join "
        "(Materials_Installation_Walltypes left join Sleeves on Materials_Installation_WallTypes.SleeveId = "
        "Sleeves.SleeveId) on Classes.ClassId = Materials_Installation_Walltypes.ClassId where (1=1)");
    AllowedIdQuery::AppendId(sql, QStringLiteral(" and Classes.ClassId = {*}"), filter.GetClassId());
    AllowedIdQuery::AppendId(sql, QStringLiteral(" and Sleeves.SleeveId = {*}"), filter.GetSleeveId());
    AllowedIdQuery::AppendIds(sql, QStringLiteral(" and Materials_Installation_WallTypes.InstallationTypeId in ({*})"),
                              filter.GetInstallationTypeIds());
    sql += QStringLiteral(" order by Materials_Installation_WallTypes.WallTypeId");
    return AllowedIdQuery::Collect(*this, sql, QStringLiteral("WallTypeId"));
}
