#ifndef KVX_CATALOGUE_CCATEGORIESRECORDSET_H
#define KVX_CATALOGUE_CCATEGORIESRECORDSET_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// The cable (`CategoriesCables`) or pipe (`CategoriesPipes`) categories of the reference
/// books, chosen by the constructor's flag. Row operations take a category id: a valid id is
/// searched first, the null id works on the current row. Writing operations return the
/// status of the store (see CMFCDaoRecordset::Status): 1 for a name that exists already,
/// whatever its case, and 2 for a category that marks or cables still refer to.
class CCategoriesRecordset : public CMFCDaoRecordset {
public:
    CCategoriesRecordset(CMFCDaoDatabase* database, bool cables);

    /// Every category, by name, as a dynaset.
    virtual bool OpenAll();

    int AddCategory(const QString& name);
    /// AddCategory only for a `categoryId` that is not valid; true when stored.
    bool AddCategoryIfNew(const CDatabaseId& categoryId, const QString& name);
    /// 0, changing nothing, when a valid id is not found.
    int SetName(const QString& name, const CDatabaseId& categoryId);
    /// 0, deleting nothing, when the id names no row.
    int DeleteCategory(const CDatabaseId& categoryId);

    QString GetName(const CDatabaseId& categoryId);
    CDatabaseId GetCategoryId() const;
    bool FindByCategoryId(const CDatabaseId& categoryId);

private:
    bool m_cables;
};

#endif
