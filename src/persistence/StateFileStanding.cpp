#include "persistence/StateFileStanding.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "persistence/ProjectRowTime.h"

#include <QDateTime>

StateFileStanding StandingOf(CDRNStorage* storage, const CJBSProject& project)
{
    if (!storage || !project.HasId() || project.GetCreatedDate() == CJBSProject::NeverSavedDate())
        return StateFileStanding::NotSavedSince;
    CMFCDaoRecordset rows(storage);
    QDateTime created, saved;
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select CreateDate, ModifiedDate from Project where ProjectId = %1")
                .arg(project.GetId().GetValue()))
        || (rows.IsBOF() && rows.IsEOF()) || !rows.GetDate(QStringLiteral("CreateDate"), created)
        || !rows.GetDate(QStringLiteral("ModifiedDate"), saved))
        return StateFileStanding::NotSavedSince;
    // Another project of the same id (the file outlived its database) was made at another time.
    if (ProjectRowTime(created) != ProjectRowTime(project.GetCreatedDate()))
        return StateFileStanding::NotSavedSince;
    return ProjectRowTime(saved) > ProjectRowTime(project.GetSavedDate()) ? StateFileStanding::SavedSince
                                                            : StateFileStanding::NotSavedSince;
}

CDatabaseId RowOfFirstSave(CDRNStorage* storage, const CJBSProject& project, const QDateTime& begun)
{
    if (!storage || !begun.isValid())
        return CDatabaseId();
    QString sql;
    FormatSql(sql, QStringLiteral("select ProjectId, CreateDate from Project where ProjectName = {*}"),
        project.GetName());
    CMFCDaoRecordset rows(storage);
    CDatabaseId id;
    QDateTime created;
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql) || (rows.IsBOF() && rows.IsEOF())
        || !rows.GetId(QStringLiteral("ProjectId"), id) || !rows.GetDate(QStringLiteral("CreateDate"), created))
        return CDatabaseId();
    return ProjectRowTime(created) >= ProjectRowTime(begun) ? id : CDatabaseId();
}
