/*
 * Lists, adds, renames and deletes categories in one of two tables, which the constructor's flag
 * fixes for the life of the object. OpenAll has to come first, as the other methods work on the
 * set it opens. Most writers return the status left by the last engine call, so the caller can
 * tell a duplicate name from other failures.
 */
#include "catalogue/CCategoriesRecordset.h"

#include "catalogue/CatalogueRow.h"

namespace {

const QString categoryKey = QStringLiteral("CategoryId");
const QString nameColumn = QStringLiteral("Name");

} // namespace

CCategoriesRecordset::CCategoriesRecordset(CMFCDaoDatabase* database, bool cables)
    : CMFCDaoRecordset(database), m_cables(cables)
{
}

bool CCategoriesRecordset::OpenAll()
{
    // CategoryId settles the order of rows whose names compare equal.
    return Open(dbOpenDynaset, QStringLiteral("select * from %1 order by Name, CategoryId")
                                   .arg(m_cables ? QStringLiteral("CategoriesCables") : QStringLiteral("CategoriesPipes")));
}

int CCategoriesRecordset::AddCategory(const QString& name)
{
    // A row that cannot be begun ends it at once, its engine error the last.
    if (!AddNew())
        return StatusOtherError;
    SetString(nameColumn, name);
    Update();
    return GetLastStatus();
}

bool CCategoriesRecordset::AddCategoryIfNew(const CDatabaseId& categoryId, const QString& name)
{
    if (categoryId.IsValid())
        return false;
    return AddNew() && SetString(nameColumn, name) && Update();
}

int CCategoriesRecordset::SetName(const QString& name, const CDatabaseId& categoryId)
{
    // Only a valid id is searched; with the null id the current row is edited, so the caller must
    // have positioned the set.
    if (categoryId.IsValid() && !FindByCategoryId(categoryId))
        return StatusOk;
    if (!Edit())
        return GetLastStatus();
    // A name the column cannot hold is a failure, not an edit without change.
    if (!SetString(nameColumn, name))
        return StatusOtherError;
    Update();
    return GetLastStatus();
}

int CCategoriesRecordset::DeleteCategory(const CDatabaseId& categoryId)
{
    // The search must succeed before Delete, which acts on the current row and would otherwise
    // remove whichever category the set stood on.
    if (!FindByCategoryId(categoryId))
        return StatusOk;
    Delete();
    return GetLastStatus();
}

QString CCategoriesRecordset::GetName(const CDatabaseId& categoryId)
{
    if (!CatalogueRow::Locate(*this, categoryKey, categoryId))
        return QString();
    return CatalogueRow::Text(*this, nameColumn);
}

CDatabaseId CCategoriesRecordset::GetCategoryId() const
{
    return CatalogueRow::Id(*this, categoryKey);
}

bool CCategoriesRecordset::FindByCategoryId(const CDatabaseId& categoryId)
{
    return CatalogueRow::Find(*this, categoryKey, categoryId);
}
