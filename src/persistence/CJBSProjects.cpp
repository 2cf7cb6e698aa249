/*
 * Lists, renames and deletes rows of the Project table through one recordset, whose current row is
 * the state that the methods share. OpenList opens the rows, the finders move the current row and
 * the getters read it. RenameProject and DeleteProject position themselves through FindProject
 * before they change anything.
 */
#include "persistence/CJBSProjects.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"

namespace {

const QString projectIdColumn = QStringLiteral("ProjectId");
const QString projectNameColumn = QStringLiteral("ProjectName");

QString projectFilter(const CDatabaseId& id)
{
    QString filter;
    FormatSql(filter, QStringLiteral("ProjectId = {*}"), id);
    return filter;
}

} // namespace

CJBSProjects::CJBSProjects(CDRNStorage* database)
    : CMFCDaoRecordset(database)
{
}

CJBSProjects::~CJBSProjects()
{
    Close();
}

bool CJBSProjects::OpenList()
{
    return Open(dbOpenDynaset, QStringLiteral("select ProjectId, ProjectName, CreateDate, ModifiedDate from Project"));
}

CDatabaseId CJBSProjects::GetProjectId() const
{
    CDatabaseId id;
    if (IsOpen() && !IsEOF())
        GetId(projectIdColumn, id);
    return id;
}

QString CJBSProjects::GetProjectName() const
{
    QString name;
    if (!GetString(projectNameColumn, name))
        return QString();
    return name;
}

QDateTime CJBSProjects::dateOf(const QString& column) const
{
    QDateTime date;
    if (GetDate(column, date))
        return date;
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime CJBSProjects::GetCreateDate() const
{
    return dateOf(QStringLiteral("CreateDate"));
}

QDateTime CJBSProjects::GetModifiedDate() const
{
    return dateOf(QStringLiteral("ModifiedDate"));
}

bool CJBSProjects::FindProject(const CDatabaseId& id)
{
    // The search runs only for a valid id, so an invalid one leaves the current row where it was.
    return id.IsValid() && FindFirst(projectFilter(id));
}

bool CJBSProjects::IsNameTaken(const QString& name, const CDatabaseId& exceptId)
{
    QString filter;
    // In SQL a comparison with Null matches no row, so without a valid id the name alone is
    // compared.
    if (exceptId.IsValid())
        FormatSql(filter, QStringLiteral("ProjectId <> {*} and ProjectName = {*}"), exceptId, name);
    else
        FormatSql(filter, QStringLiteral("ProjectName = {*}"), name);
    // A match becomes the current row, so getters called afterwards read that project.
    return FindFirst(filter);
}

bool CJBSProjects::RenameProject(const CDatabaseId& id, const QString& name)
{
    // Without a valid id the current row would be renamed, whichever project it is.
    if (!FindProject(id))
        return false;
    // Edit works on a copy of the current row, and the new name reaches the table only with
    // Update.
    return Edit() && SetString(projectNameColumn, name) && Update();
}

bool CJBSProjects::DeleteProject(const CDatabaseId& id)
{
    if (!FindProject(id))
        return false;
    Delete();
    return true;
}
