/*
 * Opens snapshots of strips, either all of them or those linked to installations, and reads their
 * names and flags. The two installation queries connect ClassesSleeves_Installation to Strips
 * through Installations_Strips. One of the opens must run before the find and the getters, and a
 * successful search moves the current row for later null-id calls.
 */
#include "catalogue/CStrips.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

namespace {

const QString stripKey = QStringLiteral("StripId");

} // namespace

CStrips::CStrips(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CStrips::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select * from Strips order by StripId"));
}

bool CStrips::OpenForInstallation(const CDatabaseId& installationTypeId, const CDatabaseId& classesSleevesId)
{
    QString sql;
    // The ids fill the placeholders in order, installation type first. StripId ends the sort so
    // that strips with equal names keep a fixed order.
    FormatSql(sql,
              QStringLiteral("select DISTINCT Strips.StripId, Strips.Name, Strips.OnlyForEqualWall, Strips.IsNarrow, "
                             "Strips.IsActive from Strips, Installations_Strips, ClassesSleeves_Installation  where "
                             "Strips.StripId = Installations_Strips.StripId and  "
                             "Installations_Strips.ClassesSleevesInstId = ClassesSleeves_Installation.ClassesSleevesInstId "
                             "and  ClassesSleeves_Installation.InstallationTypeId = {*} and  "
                             "ClassesSleeves_Installation.ClassesSleevesId = {*} and  Strips.IsActive = 1 ORDER BY "
                             "Strips.Name, Strips.StripId"),
              installationTypeId, classesSleevesId);
    return Open(dbOpenSnapshot, sql);
}

bool CStrips::OpenForInstallationType(const CDatabaseId& installationTypeId)
{
    QString sql;
    // Without a class-and-sleeve restriction a strip can be reached through several installations,
    // and DISTINCT reduces it to one row. IsActive is not selected, so this set cannot tell active
    // strips from the others.
    FormatSql(sql,
              QStringLiteral("select DISTINCT Strips.StripId, Strips.Name, Strips.OnlyForEqualWall, Strips.IsNarrow "
                             "from Strips, ClassesSleeves_Installation, Installations_Strips  where  "
                             "ClassesSleeves_Installation.InstallationTypeId = {*} and  Strips.StripId = "
                             "Installations_Strips.StripId and  Installations_Strips.ClassesSleevesInstId = "
                             "ClassesSleeves_Installation.ClassesSleevesInstId ORDER BY Strips.Name, Strips.StripId"),
              installationTypeId);
    return Open(dbOpenSnapshot, sql);
}

bool CStrips::FindByStripId(const CDatabaseId& stripId)
{
    return CatalogueRow::Find(*this, stripKey, stripId);
}

CDatabaseId CStrips::GetStripId() const
{
    return CatalogueRow::Id(*this, stripKey);
}

QString CStrips::GetName(const CDatabaseId& stripId)
{
    if (!CatalogueRow::Locate(*this, stripKey, stripId))
        return QString();
    return CatalogueRow::Text(*this, QStringLiteral("Name"));
}

int CStrips::GetOnlyForEqualWall(const CDatabaseId& stripId)
{
    return GetFlag(stripId, QStringLiteral("OnlyForEqualWall"));
}

int CStrips::GetIsNarrow(const CDatabaseId& stripId)
{
    return GetFlag(stripId, QStringLiteral("IsNarrow"));
}

// The 0 for a strip not found cannot be told from a stored No; call FindByStripId first where that
// matters.
int CStrips::GetFlag(const CDatabaseId& stripId, const QString& column)
{
    if (!CatalogueRow::Locate(*this, stripKey, stripId))
        return 0;
    return CatalogueRow::Int(*this, column);
}
