/*
 * Runs the queries on frame classes and reads their rows by column name. An Open method loads one
 * row set into the object, then the getters search it by id or name through CatalogueRow and read
 * a column of the row found. A search moves the current row, and the getters without an argument
 * read whatever row the last open or search left current. A getter therefore works only after a
 * query whose select list carries both its key and its column. GetClassesSleevesId stands apart:
 * it runs its own query and closes the set.
 */
#include "catalogue/CClasses.h"

#include "catalogue/CatalogueImportDefaults.h"
#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

namespace {

const QString classKey = QStringLiteral("ClassId");
const QString classFrameKey = QStringLiteral("FrameId");

} // namespace

CClasses::CClasses(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CClasses::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select DISTINCT Classes.Name, Classes.ClassId, Classes.SealingModulesType "
                                               "from Classes order by Classes.ClassId"));
}

bool CClasses::OpenFramesClasses()
{
    // The join with ClassCombinations only filters. A class that is the main class of three
    // combinations would give each of its frames three times, and DISTINCT folds these equal rows
    // into one.
    return Open(dbOpenSnapshot,
                QStringLiteral("select DISTINCT Frames.FrameId, Classes.Name, Classes.ClassId, Classes.SideNum from "
                               "Classes, Frames, ClassCombinations  where Classes.ClassId = Frames.ClassId and "
                               "ClassCombinations.MainClassId = Classes.ClassId order by Frames.FrameId"));
}

bool CClasses::OpenFrameTypes()
{
    // This set has Name and FrameType for GetFrameIdByNameAndType, but neither ClassId nor
    // SideNum, so the getters that search or read those need OpenFramesClasses instead.
    return Open(dbOpenSnapshot,
                QStringLiteral("SELECT  DISTINCT Frames.FrameId, Classes.Name, Frames.FrameType FROM Classes, Frames, "
                               "ClassCombinations WHERE Classes.ClassId = Frames.ClassId and "
                               "ClassCombinations.MainClassId = Classes.ClassId order by Frames.FrameId"));
}

bool CClasses::OpenFrameByClassAndDraftName(const QString& className, const QString& draftName)
{
    QString sql;
    // The values fill the {*} places in argument order, class name first. Both are strings, so
    // swapping them would compile and quietly match other rows. DraftInfoId is part of the
    // DISTINCT row, so a frame with two matching drafts appears twice.
    FormatSql(sql,
              QStringLiteral("select DISTINCT Frames.FrameId, Classes.Name, Classes.ClassId, DraftsInfo.DraftInfoId "
                             "from Classes, Frames, DraftsInfo, FramesDraftsInfo  where Classes.ClassId = "
                             "Frames.ClassId and Frames.FrameId = FramesDraftsInfo.FrameId and "
                             "DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and Classes.Name = {*} and "
                             "DraftsInfo.DraftInfoName = {*} order by Frames.FrameId, DraftsInfo.DraftInfoId"),
              className, draftName);
    return Open(dbOpenSnapshot, sql);
}

bool CClasses::FindByClassId(const CDatabaseId& classId)
{
    return CatalogueRow::Find(*this, classKey, classId);
}

QString CClasses::GetName(const CDatabaseId& classId, bool ex)
{
    if (!CatalogueRow::Locate(*this, classKey, classId))
        return QString();
    const QString name = CatalogueRow::Text(*this, QStringLiteral("Name"));
    // An empty name stays empty, so a missing class never shows as a bare " Ex"; a class "S"
    // becomes "S Ex".
    return ex && !name.isEmpty() ? name + QStringLiteral(" Ex") : name;
}

QString CClasses::GetImgJpg(const CDatabaseId& classId, bool ex)
{
    if (ex)
        return GetExImgJpg(classId);
    // Needs rows that carry ClassId and the picture columns, such as those
    // CDRNCustomCfgs::OpenFramesOfClass selects.
    return CatalogueRow::Locate(*this, classKey, classId) ? CatalogueRow::Text(*this, QStringLiteral("ImgJpg"))
                                                          : QString();
}

QString CClasses::GetExImgJpg(const CDatabaseId& classId)
{
    return CatalogueRow::Locate(*this, classKey, classId) ? CatalogueRow::Text(*this, QStringLiteral("ExImgJpg"))
                                                          : QString();
}

long CClasses::GetSealingModulesType(const CDatabaseId& classId)
{
    return CatalogueRow::Locate(*this, classKey, classId)
               ? CatalogueRow::Long(*this, QStringLiteral("SealingModulesType"))
               : 0;
}

CDatabaseId CClasses::GetClassId() const
{
    return CatalogueRow::Id(*this, classKey);
}

CDatabaseId CClasses::GetFrameId() const
{
    return CatalogueRow::Id(*this, classFrameKey);
}

CDatabaseId CClasses::GetDraftInfoId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("DraftInfoId"));
}

CDatabaseId CClasses::GetClassIdByFrameId(const CDatabaseId& frameId)
{
    // Uses Find, not Locate, so the null id gives the null id here instead of the current row's
    // class. GetClassId then reads the row on which the search stopped.
    return CatalogueRow::Find(*this, classFrameKey, frameId) ? GetClassId() : CDatabaseId();
}

long CClasses::GetSideNumByFrameId(const CDatabaseId& frameId)
{
    // SideNum is in the rows of OpenFramesClasses and of CDRNCustomCfgs::OpenFrameClasses. The 1
    // appears twice on purpose: once for an unread value, once for a frame not found.
    return CatalogueRow::Locate(*this, classFrameKey, frameId)
        ? CatalogueRow::Long(*this, QStringLiteral("SideNum"), 1)
        : 1;
}

CDatabaseId CClasses::GetClassIdByName(const QString& className)
{
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*}"), className);
    return CatalogueRow::FindFirst(*this, filter) ? GetClassId() : CDatabaseId();
}

CDatabaseId CClasses::GetFrameIdByNameAndType(const QString& className, const QString& frameType)
{
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*} AND FrameType = {*}"), className, frameType);
    return CatalogueRow::FindFirst(*this, filter) ? GetFrameId() : CDatabaseId();
}

CDatabaseId CClasses::GetDefaultImportFrameId()
{
    // Searches the loaded rows only, so OpenFrameTypes has to come first.
    return GetFrameIdByNameAndType(CatalogueImportDefaults::className(), CatalogueImportDefaults::frameType());
}

CDatabaseId CClasses::GetInstallationTypeId() const
{
    // This and the next two getters need OpenClassCriteria rows opened with namesOnly false; the
    // names-only form leaves these columns out.
    return CatalogueRow::Id(*this, QStringLiteral("InstallationTypeId"));
}

CDatabaseId CClasses::GetMaterialId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("MaterialId"));
}

CDatabaseId CClasses::GetWallTypeId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("WallTypeId"));
}

CDatabaseId CClasses::GetClassesSleevesId(const CDatabaseId& classId, const CDatabaseId& sleeveId)
{
    QString filter;
    // The missing side is tested with IsNull because a comparison with Null by "=" never matches
    // in SQL. A link row that has both ids is thus not taken for the link of a sleeve or class
    // alone.
    if (classId.IsValid() && sleeveId.IsValid())
        FormatSql(filter, QStringLiteral("ClassId = {*} and SleeveId = {*}"), classId, sleeveId);
    else if (sleeveId.IsValid())
        FormatSql(filter, QStringLiteral("SleeveId = {*} and IsNull(ClassId)"), sleeveId);
    else
        FormatSql(filter, QStringLiteral("ClassId = {*} and IsNull(SleeveId)"), classId);
    CDatabaseId id;
    if (Open(dbOpenDynaset, QStringLiteral("select * from ClassesSleeves")) && CatalogueRow::FindFirst(*this, filter))
        id = CatalogueRow::Id(*this, QStringLiteral("ClassesSleevesId"));
    // The id is copied out before this point because closing drops the row. The close runs whether
    // or not the query or the search succeeded.
    Close();
    return id;
}
