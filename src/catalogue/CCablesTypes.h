#ifndef KVX_CATALOGUE_CCABLESTYPES_H
#define KVX_CATALOGUE_CCABLESTYPES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>
#include <QStringList>

#include <vector>

/// The cable types of the reference books (`CablesTypes`) and their symmetric compatibility
/// (`CablesTypesCompatibility`, one row per pair in either order). One object is opened on
/// the types or on the compatibility; each operation names the opening it works on. Row
/// operations that take a type id search a valid id first and read the current row for the
/// null id.
class CCablesTypes : public CMFCDaoRecordset {
public:
    explicit CCablesTypes(CMFCDaoDatabase* database);

    // On the cable types.

    /// Every cable type in the user's order (SortOrder), as a dynaset.
    bool OpenAll();
    /// Edits the type of a valid `id` (false when not found), or adds a type and sets `id`
    /// to its new CableTypeId; writes Name and Color. An edit keeps the type's place in the
    /// user's order; a new type comes last (the largest SortOrder plus 1). False at the first
    /// failing step, among them a name that exists already whatever its case; a new type
    /// that was not stored leaves `id` null.
    bool SaveCableType(CDatabaseId& id, const QString& name, long color);
    /// Adds a type at `sortOrder` of the user's order and sets `id` to its new CableTypeId;
    /// false, with `id` null, when it is not stored. For a caller that knows the book's
    /// largest SortOrder.
    bool AddCableType(CDatabaseId& id, const QString& name, long color, long sortOrder);
    /// SaveCableType only for an `id` that is not valid.
    bool AddCableTypeIfNew(CDatabaseId& id, const QString& name, long color);
    /// False, changing nothing, for an id that is not valid or not found.
    bool SetSortOrder(const CDatabaseId& id, long sortOrder);
    /// The status of the delete: 2 while a pair names the type second; 0, deleting nothing,
    /// when the id names no row. The pairs naming it first and its project cables go with it.
    int DeleteCableType(const CDatabaseId& id);
    QString GetName(const CDatabaseId& id);
    long GetColor(const CDatabaseId& id);
    CDatabaseId GetCableTypeId() const;
    /// SortOrder of the current row; the argument is not used.
    long GetSortOrder(const CDatabaseId& id) const;
    QString GetRowName() const;
    bool FindByCableTypeId(const CDatabaseId& id);
    /// A cable type as the book holds it.
    struct Row {
        CDatabaseId id;
        QString name;
        long sortOrder = 0;
    };
    /// Every row of the open types, in their order.
    std::vector<Row> ReadRows();
    /// False for an empty name.
    bool FindByName(const QString& name);
    /// Removes the pair of `typeId` with the type of every row of this open set; false when
    /// the compatibility table cannot be opened.
    bool RemoveAllCompatibility(CMFCDaoDatabase* database, const CDatabaseId& typeId);
    /// The largest SortOrder of the cable types; 0 for none.
    static long GetMaxSortOrder(CMFCDaoDatabase* database);
    /// The names of the types compatible with `typeId`, by name, each followed by " , ",
    /// without the last two characters ("A , B "); "" for none.
    static QString GetCompatibleNames(CMFCDaoDatabase* database, const CDatabaseId& typeId);
    /// The names of the types compatible with `typeId`, by name, empty names left out.
    static QStringList GetCompatibleNameList(CMFCDaoDatabase* database, const CDatabaseId& typeId);

    // On the compatibility.

    /// Every pair, as a dynaset; the argument is not used.
    bool OpenCompatibility(const CDatabaseId& id);
    bool OpenCompatibilitySnapshot();
    /// Every other cable type by name (CableTypeId, Name, Color), with Compatibility not
    /// Null exactly when it is compatible with `typeId`.
    bool OpenCompatibilityList(const CDatabaseId& typeId);
    /// Makes the table hold the pair of `typeA` and `typeB` (in either order) exactly when
    /// `compatible`, on a set opened by OpenCompatibility; true when it ends up so.
    bool SetCompatible(const CDatabaseId& typeA, const CDatabaseId& typeB, bool compatible);
    /// The other type of the current pair.
    CDatabaseId GetCompatiblePartner(const CDatabaseId& typeId) const;
    /// Compatibility of the current list row; 0 when Null.
    long GetCompatibility() const;

private:
    /// Writes Name and Color of the row being added or edited and stores it.
    bool writeNameAndColor(const QString& name, long color);

    CMFCDaoDatabase* m_database;
};

#endif
