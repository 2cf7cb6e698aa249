/*
 * Finds rows in a recordset and reads their columns, turning failures into plain return values.
 * Find builds a key condition and passes it to FindFirst, which absorbs database exceptions;
 * Locate adds the rule for the null id. The column readers do not move the set, so a caller
 * positions it first and then reads.
 */
#include "catalogue/CatalogueRow.h"

#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"

bool CatalogueRow::Find(CMFCDaoRecordset& set, const QString& keyColumn, const CDatabaseId& id)
{
    if (!id.IsValid())
        return false;
    QString filter;
    FormatSql(filter, keyColumn + QStringLiteral(" = {*}"), id);
    return FindFirst(set, filter);
}

bool CatalogueRow::FindFirst(CMFCDaoRecordset& set, const QString& filter)
{
    if (!set.IsOpen())
        return false;
    try {
        return set.FindFirst(filter);
    } catch (const DbException&) {
        return false;
    }
}

bool CatalogueRow::Locate(CMFCDaoRecordset& set, const QString& keyColumn, const CDatabaseId& id)
{
    // A valid id that is not found ends here, so the caller never reads whichever row the set is
    // on as if it were the requested one.
    if (id.IsValid() && !Find(set, keyColumn, id))
        return false;
    return HasCurrentRow(set);
}

bool CatalogueRow::HasCurrentRow(const CMFCDaoRecordset& set)
{
    return set.IsOpen() && !set.IsEOF() && !set.IsBOF();
}

long CatalogueRow::Long(const CMFCDaoRecordset& set, const QString& column, long missing)
{
    long value = 0;
    // The row check comes first and short-circuits, so no column is read without a current row.
    // The other single-column readers follow the same pattern.
    return HasCurrentRow(set) && set.GetLong(column, value) ? value : missing;
}

int CatalogueRow::Int(const CMFCDaoRecordset& set, const QString& column)
{
    int value = 0;
    return HasCurrentRow(set) && set.GetInt(column, value) ? value : 0;
}

double CatalogueRow::Double(const CMFCDaoRecordset& set, const QString& column)
{
    double value = 0.0;
    return HasCurrentRow(set) && set.GetDouble(column, value) ? value : 0.0;
}

QString CatalogueRow::Text(const CMFCDaoRecordset& set, const QString& column)
{
    QString value;
    return HasCurrentRow(set) && set.GetString(column, value) ? value : QString();
}

CDatabaseId CatalogueRow::Id(const CMFCDaoRecordset& set, const QString& column)
{
    CDatabaseId value;
    return HasCurrentRow(set) && set.GetId(column, value) ? value : CDatabaseId();
}

namespace {

// One body serves both Pair overloads: `read` is a pointer to the recordset's getter for the value
// type.
template <typename Value, typename Reader>
bool readPair(const CMFCDaoRecordset& set, const QString& firstColumn, const QString& secondColumn,
              Value& first, Value& second, Reader read)
{
    if (!CatalogueRow::HasCurrentRow(set))
        return false;
    Value value{};
    if (!(set.*read)(firstColumn, value))
        return false;
    // The first result is handed over before the second column is read. With 120 in the first
    // column and Null in the second, the caller gets first = 120, an unchanged second and false.
    first = value;
    if (!(set.*read)(secondColumn, value))
        return false;
    second = value;
    return true;
}

} // namespace

bool CatalogueRow::Pair(const CMFCDaoRecordset& set, const QString& firstColumn, const QString& secondColumn,
                        double& first, double& second)
{
    return readPair(set, firstColumn, secondColumn, first, second, &CMFCDaoRecordset::GetDouble);
}

bool CatalogueRow::Pair(const CMFCDaoRecordset& set, const QString& firstColumn, const QString& secondColumn,
                        long& first, long& second)
{
    return readPair(set, firstColumn, secondColumn, first, second, &CMFCDaoRecordset::GetLong);
}
