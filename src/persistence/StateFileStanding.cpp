#include "persistence/StateFileStanding.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "persistence/ProjectRowTime.h"

#include <QDateTime>

namespace {

/// The dates of the row of `project`'s id in `storage`, where it is the row the state file
/// was written from: made at the time the file gives. False for none (the file tells no
/// dates, or the database holds no project of that id made at that time).
bool rowOfTheFile(CDRNStorage* storage, const CJBSProject& project, QDateTime& saved)
{
    if (!storage || !project.HasId() || project.GetCreatedDate() == CJBSProject::NeverSavedDate())
        return false;
    CMFCDaoRecordset rows(storage);
    QDateTime created;
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select CreateDate, ModifiedDate from Project where ProjectId = %1")
                .arg(project.GetId().GetValue()))
        || (rows.IsBOF() && rows.IsEOF()) || !rows.GetDate(QStringLiteral("CreateDate"), created)
        || !rows.GetDate(QStringLiteral("ModifiedDate"), saved))
        return false;
    // Another project of the same id (the file outlived its database) was made at another time.
    return ProjectRowTime(created) == ProjectRowTime(project.GetCreatedDate());
}

} // namespace

StateFileStanding StandingOf(CDRNStorage* storage, const CJBSProject& project)
{
    QDateTime saved;
    if (!rowOfTheFile(storage, project, saved))
        return StateFileStanding::NotSavedSince;
    return ProjectRowTime(saved) > ProjectRowTime(project.GetSavedDate()) ? StateFileStanding::SavedSince
                                                            : StateFileStanding::NotSavedSince;
}

bool WrittenWithThisDatabase(CDRNStorage* storage, const CJBSProject& project)
{
    QDateTime saved;
    return rowOfTheFile(storage, project, saved);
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
