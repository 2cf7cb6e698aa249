/*
 * Edits the cable types and the table of compatible pairs through one class, whose object works on
 * whichever of the two it was opened on. Changes to a type follow the order find, Edit or AddNew,
 * set the fields, Update, and stop at the first step that fails. Work that needs the other table,
 * or must not disturb the current row, opens a second recordset. Compatibility has no direction,
 * so a pair is looked for in both orders.
 */
#include "catalogue/CCablesTypes.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

#include <algorithm>

namespace {

const QString typeKey = QStringLiteral("CableTypeId");
const QString cableTypeNameColumn = QStringLiteral("Name");
const QString sortOrderColumn = QStringLiteral("SortOrder");
const QString allTypes = QStringLiteral("select * from CablesTypes order by SortOrder asc, CableTypeId");
const QString allPairs = QStringLiteral("select * from CablesTypesCompatibility");

} // namespace

CCablesTypes::CCablesTypes(CMFCDaoDatabase* database) : CMFCDaoRecordset(database), m_database(database) {}

bool CCablesTypes::OpenAll()
{
    return Open(dbOpenDynaset, allTypes);
}

bool CCablesTypes::SaveCableType(CDatabaseId& id, const QString& name, long color)
{
    // Taken before the new row is started: the new type comes after every other.
    if (!id.IsValid())
        return AddCableType(id, name, color, GetMaxSortOrder(m_database) + 1);
    return FindByCableTypeId(id) && Edit() && writeNameAndColor(name, color);
}

bool CCablesTypes::AddCableType(CDatabaseId& id, const QString& name, long color, long sortOrder)
{
    // The new row's key is readable while it is being added, also in an empty set.
    if (AddNew() && SetLong(sortOrderColumn, sortOrder) && GetId(typeKey, id) && writeNameAndColor(name, color))
        return true;
    // GetId may already have filled `id` when a later step fails, so it is cleared to keep the
    // caller from using the key of a row that was not stored.
    id.SetNull();
    return false;
}

bool CCablesTypes::writeNameAndColor(const QString& name, long color)
{
    // The caller must have begun the row with Edit or AddNew; Update then stores these fields
    // together with those the caller set before.
    return SetString(cableTypeNameColumn, name) && SetLong(QStringLiteral("Color"), color) && Update();
}

bool CCablesTypes::AddCableTypeIfNew(CDatabaseId& id, const QString& name, long color)
{
    return !id.IsValid() && SaveCableType(id, name, color);
}

bool CCablesTypes::SetSortOrder(const CDatabaseId& id, long sortOrder)
{
    return FindByCableTypeId(id) && Edit() && SetLong(sortOrderColumn, sortOrder) && Update();
}

int CCablesTypes::DeleteCableType(const CDatabaseId& id)
{
    if (!FindByCableTypeId(id))
        return StatusOk;
    Delete();
    return GetLastStatus();
}

QString CCablesTypes::GetName(const CDatabaseId& id)
{
    if (!CatalogueRow::Locate(*this, typeKey, id))
        return QString();
    return CatalogueRow::Text(*this, cableTypeNameColumn);
}

long CCablesTypes::GetColor(const CDatabaseId& id)
{
    if (!CatalogueRow::Locate(*this, typeKey, id))
        return 0;
    return CatalogueRow::Long(*this, QStringLiteral("Color"));
}

CDatabaseId CCablesTypes::GetCableTypeId() const
{
    return CatalogueRow::Id(*this, typeKey);
}

long CCablesTypes::GetSortOrder(const CDatabaseId&) const
{
    return CatalogueRow::Long(*this, sortOrderColumn);
}

QString CCablesTypes::GetRowName() const
{
    return CatalogueRow::Text(*this, cableTypeNameColumn);
}

bool CCablesTypes::FindByCableTypeId(const CDatabaseId& id)
{
    return CatalogueRow::Find(*this, typeKey, id);
}

std::vector<CCablesTypes::Row> CCablesTypes::ReadRows()
{
    std::vector<Row> rows;
    // BOF and EOF hold together only in an empty set, where MoveFirst has no row to go to. After
    // the walk below, the set stands past its last row, so the caller must position it again.
    if (!IsOpen() || (IsBOF() && IsEOF()))
        return rows;
    for (MoveFirst(); !IsEOF(); MoveNext())
        rows.push_back({ GetCableTypeId(), GetRowName(), CatalogueRow::Long(*this, sortOrderColumn) });
    return rows;
}

bool CCablesTypes::FindByName(const QString& name)
{
    if (name.isEmpty())
        return false;
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*}"), name);
    return CatalogueRow::FindFirst(*this, filter);
}

bool CCablesTypes::RemoveAllCompatibility(CMFCDaoDatabase* database, const CDatabaseId& typeId)
{
    // Two sets are in play: this object supplies the types to walk over, while `pairs` is opened
    // on the compatibility table and does the deleting. Walking this object therefore does not
    // lose its place when a pair is searched or removed.
    CCablesTypes pairs(database);
    if (!pairs.OpenCompatibility(typeId))
        return false;
    if (!IsOpen() || (IsBOF() && IsEOF()))
        return true;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        const CDatabaseId other = GetCableTypeId();
        if (other.IsValid())
            pairs.SetCompatible(typeId, other, false);
    }
    return true;
}

long CCablesTypes::GetMaxSortOrder(CMFCDaoDatabase* database)
{
    CMFCDaoRecordset types(database);
    // Starting at 0 makes 0 the answer for an empty table as well as for one that cannot be
    // opened.
    long largest = 0;
    if (!types.Open(dbOpenSnapshot, allTypes))
        return largest;
    for (; !types.IsEOF(); types.MoveNext()) {
        // A type without a place (left by a direct edit) comes first in this order; it
        // must not hide the places of the types after it.
        long sortOrder = 0;
        if (types.GetLong(sortOrderColumn, sortOrder))
            largest = std::max(largest, sortOrder);
    }
    return largest;
}

QString CCablesTypes::GetCompatibleNames(CMFCDaoDatabase* database, const CDatabaseId& typeId)
{
    const QStringList names = GetCompatibleNameList(database, typeId);
    // Each name followed by " , " without the last two characters: a blank stays at the end.
    return names.isEmpty() ? QString() : names.join(QStringLiteral(" , ")) + QLatin1Char(' ');
}

QStringList CCablesTypes::GetCompatibleNameList(CMFCDaoDatabase* database, const CDatabaseId& typeId)
{
    CCablesTypes list(database);
    QStringList names;
    if (!list.OpenCompatibilityList(typeId))
        return names;
    for (; !list.IsEOF(); list.MoveNext()) {
        if (list.IsFieldNull(QStringLiteral("Compatibility")))
            continue;
        QString name;
        if (!list.GetString(cableTypeNameColumn, name))
            break;
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

bool CCablesTypes::OpenCompatibility(const CDatabaseId&)
{
    return Open(dbOpenDynaset, allPairs);
}

bool CCablesTypes::OpenCompatibilitySnapshot()
{
    return Open(dbOpenSnapshot, allPairs);
}

bool CCablesTypes::OpenCompatibilityList(const CDatabaseId& typeId)
{
    QString sql;
    // A type can stand on either side of a pair, so the join tests both. For type 5 with the pairs
    // (5, 8) and (2, 5), type 8 joins through the second condition and type 2 through the first,
    // and both get a FirstTypeId; type 3 joins nothing and keeps Null. The last condition leaves
    // type 5 itself out.
    FormatSql(sql,
              QStringLiteral("select distinct CableTypeId, Name, Color, cpt.FirstTypeId as Compatibility, "
                             "cpt.FirstTypeId, cpt.SecondTypeId from CablesTypes left outer join "
                             "CablesTypesCompatibility cpt on (CablesTypes.CableTypeId = cpt.FirstTypeId and "
                             "cpt.SecondTypeId = {*}) or (CablesTypes.CableTypeId = cpt.SecondTypeId and "
                             "cpt.FirstTypeId = {*}) where (CablesTypes.CableTypeId <> {*}) order by Name asc"),
              typeId, typeId, typeId);
    return Open(dbOpenSnapshot, sql);
}

bool CCablesTypes::SetCompatible(const CDatabaseId& typeA, const CDatabaseId& typeB, bool compatible)
{
    QString filter;
    FormatSql(filter,
              QStringLiteral("(FirstTypeId = {*} and SecondTypeId = {*}) or (FirstTypeId = {*} and SecondTypeId = {*})"),
              typeA, typeB, typeB, typeA);
    // For an existing pair, `compatible` short-circuits and nothing is written; otherwise the row
    // just found is deleted. Searching first also keeps a pair from being added again in the
    // reverse order.
    if (CatalogueRow::FindFirst(*this, filter))
        return compatible || Delete();
    if (!compatible)
        return true;
    return AddNew() && SetId(QStringLiteral("FirstTypeId"), typeA) && SetId(QStringLiteral("SecondTypeId"), typeB) &&
           Update();
}

CDatabaseId CCablesTypes::GetCompatiblePartner(const CDatabaseId& typeId) const
{
    const CDatabaseId first = CatalogueRow::Id(*this, QStringLiteral("FirstTypeId"));
    // In the pair (5, 8), type 5 gives 8 and type 8 gives 5. The current pair must contain
    // `typeId`; for a type outside it the first id is returned.
    return first != typeId ? first : CatalogueRow::Id(*this, QStringLiteral("SecondTypeId"));
}

long CCablesTypes::GetCompatibility() const
{
    return CatalogueRow::Long(*this, QStringLiteral("Compatibility"));
}
