#ifndef KVX_PERSISTENCE_CJBSPROJECTS_H
#define KVX_PERSISTENCE_CJBSPROJECTS_H

#include "db/CDatabaseId.h"
#include "db/CMFCDaoRecordset.h"

#include <QDateTime>
#include <QString>

class CDRNStorage;

/// The list of stored projects (id, name, creation and modification dates), used by the
/// project dialogs to list, rename and delete projects and by the save to keep project
/// names unique.
class CJBSProjects : public CMFCDaoRecordset {
public:
    explicit CJBSProjects(CDRNStorage* database);
    ~CJBSProjects() override;

    /// Opens every project as a dynaset; Open's result.
    bool OpenList();

    /// The ProjectId of the current row; the null id when the list is closed or at its end.
    CDatabaseId GetProjectId() const;
    /// The ProjectName of the current row; empty when it cannot be read.
    QString GetProjectName() const;
    /// The date of the current row; when it cannot be read, date value 0 (30 December 1899,
    /// midnight).
    QDateTime GetCreateDate() const;
    QDateTime GetModifiedDate() const;

    /// Moves to the project of `id`; false for an invalid id or when there is none.
    bool FindProject(const CDatabaseId& id);
    /// Whether a project other than `exceptId` (any project, for an invalid id) is named
    /// `name`, compared as the engine compares texts (letter case ignored).
    bool IsNameTaken(const QString& name, const CDatabaseId& exceptId);
    /// Renames the project of `id`; false, changing nothing, for an invalid id, one that
    /// names no project, or a name the row cannot take.
    bool RenameProject(const CDatabaseId& id, const QString& name);
    /// Deletes the project of `id` and, through the relations, its transits and cables with
    /// everything below them; false when there is no such project.
    bool DeleteProject(const CDatabaseId& id);

private:
    QDateTime dateOf(const QString& column) const;
};

#endif
