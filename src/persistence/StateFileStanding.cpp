#include "persistence/StateFileStanding.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"

#include <QDateTime>

namespace {

/// The row's own time, as the row keeps it: without a time zone, so that a change of the
/// clock's offset between two runs does not reorder two saves.
QDateTime rowTime(const QDateTime& date)
{
    return QDateTime(date.date(), date.time(), Qt::UTC);
}

} // namespace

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
    if (rowTime(created) != rowTime(project.GetCreatedDate()))
        return StateFileStanding::NotSavedSince;
    return rowTime(saved) > rowTime(project.GetSavedDate()) ? StateFileStanding::SavedSince
                                                            : StateFileStanding::NotSavedSince;
}

CDatabaseId RowOfFirstSave(CDRNStorage* storage, const CJBSProject& project, const QDateTime& begun)
{
    if (!storage || project.HasId() || !begun.isValid())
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
    return rowTime(created) >= rowTime(begun) ? id : CDatabaseId();
}
