/*
 * Reads and changes the marks of either the cable or the pipe book, chosen once by the
 * constructor's `cables` flag. The selections rename the differing key columns to MarkId, so
 * searches, getters and setters share one set of column names. Changes need a recordset opened as
 * a dynaset, through OpenAll, OpenToAdd or OpenMark with `toChange`; the snapshots are for
 * reading. The setters go through EditMark, which locates the row, begins the edit, writes one
 * value and stores it.
 */
#include "catalogue/CMarksRecordset.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

namespace {

const QString markKey = QStringLiteral("MarkId");
const QString markNameColumn = QStringLiteral("Name");
const QString veinsColumn = QStringLiteral("Veins");
const QString categoryColumn = QStringLiteral("CategoryId");
const QString diameterColumn = QStringLiteral("ExternalDiameter");
const QString activeColumn = QStringLiteral("Active");

} // namespace

CMarksRecordset::CMarksRecordset(CMFCDaoDatabase* database, bool cables) : CMFCDaoRecordset(database), m_cables(cables)
{
}

// The outer join keeps marks without a category, whose NameCat is then Null. Veins is selected for
// cables only. The text ends before any where or order clause, so callers can add their own.
QString CMarksRecordset::selectAll() const
{
    if (m_cables)
        return QStringLiteral("select MarksCables.MarkCableId as MarkId, MarksCables.CategoryId as CategoryId, "
                              "MarksCables.Name as Name, MarksCables.ExternalDiameter as ExternalDiameter, "
                              "MarksCables.Active as Active,  CategoriesCables.Name as NameCat, Veins from "
                              "MarksCables left outer join CategoriesCables on MarksCables.CategoryId = "
                              "CategoriesCables.CategoryId");
    return QStringLiteral("select MarksPipes.MarkPipeId as MarkId, MarksPipes.CategoryId as CategoryId, "
                          "MarksPipes.Name as Name, MarksPipes.ExternalDiameter as ExternalDiameter,  "
                          "MarksPipes.Active as Active,  CategoriesPipes.Name as NameCat from MarksPipes left "
                          "outer join CategoriesPipes on MarksPipes.CategoryId = CategoriesPipes.CategoryId");
}

// The key settles the order among marks of equal name, so it is the same at each opening.
QString CMarksRecordset::selectAllInOrder() const
{
    return selectAll()
        + (m_cables ? QStringLiteral(" order by MarksCables.Name, MarksCables.MarkCableId")
                    : QStringLiteral(" order by MarksPipes.Name, MarksPipes.MarkPipeId"));
}

bool CMarksRecordset::OpenAll()
{
    return Open(dbOpenDynaset, selectAllInOrder());
}

// Takes no join and leaves out Active and NameCat, so GetActive and GetCategoryName have no column
// to read after this. ReadRows needs just the columns selected here.
bool CMarksRecordset::OpenAllToRead()
{
    return Open(dbOpenSnapshot,
                m_cables ? QStringLiteral("select MarkCableId as MarkId, CategoryId, Name, ExternalDiameter, Veins from "
                                          "MarksCables order by MarkCableId")
                         : QStringLiteral("select MarkPipeId as MarkId, CategoryId, Name, ExternalDiameter from "
                                          "MarksPipes order by MarkPipeId"));
}

bool CMarksRecordset::OpenMark(const CDatabaseId& markId, bool toChange)
{
    QString sql;
    FormatSql(sql,
              selectAll()
                  + (m_cables ? QStringLiteral(" where MarksCables.MarkCableId = {*}")
                              : QStringLiteral(" where MarksPipes.MarkPipeId = {*}")),
              markId);
    // A dynaset is opened only if the caller means to edit or delete the mark.
    return Open(toChange ? dbOpenDynaset : dbOpenSnapshot, sql);
}

// The condition is never true: the set has the columns needed for adding but loads no existing
// marks.
bool CMarksRecordset::OpenToAdd()
{
    return Open(dbOpenDynaset, selectAll() + QStringLiteral(" where 1 = 0"));
}

int CMarksRecordset::AddMark(const QString& name, const CDatabaseId& categoryId, double diameter, bool active,
                             bool hasVeins, const QString& veins, CDatabaseId* addedId, double* storedDiameter)
{
    // A failed step leaves the new row incomplete: the store then fails with its status. A
    // row that cannot be begun ends it at once, its engine error the last.
    // The new row's key and values, as the book will hold them, are readable while it is
    // being added.
    if (!AddNew())
        return StatusOtherError;
    CDatabaseId id;
    // Read before Update, while the row being added is still the one the getters see.
    GetId(markKey, id);
    SetString(markNameColumn, name);
    // Without a category the column isn't written at all and keeps what the new row starts with.
    if (categoryId.IsValid())
        SetId(categoryColumn, categoryId);
    SetDouble(diameterColumn, diameter);
    double stored = 0.0;
    // Reads the diameter back from the column, so the caller can get the stored value rather than
    // the one it passed.
    GetDouble(diameterColumn, stored);
    if (hasVeins)
        SetString(veinsColumn, veins);
    SetLong(activeColumn, active ? -1 : 0);
    Update();
    // The outputs are written only after a successful store; otherwise the caller's variables keep
    // their old contents. Either pointer may be null.
    if (GetLastStatus() == StatusOk) {
        if (addedId)
            *addedId = id;
        if (storedDiameter)
            *storedDiameter = stored;
    }
    return GetLastStatus();
}

bool CMarksRecordset::AddMarkIfNew(const QString& name, const CDatabaseId& markId, const CDatabaseId& categoryId,
                                   double diameter, bool active, bool hasVeins, const QString& veins)
{
    // A valid id means the mark is already in the book, so nothing is added and the result is
    // false.
    if (markId.IsValid())
        return false;
    // The chain stops at the first step that fails. If the diameter is refused, for instance, the
    // veins and active flag aren't written and Update isn't reached, so no partial row is stored.
    // A missing category, or a mark without veins, counts as a passed step.
    return AddNew() && SetString(markNameColumn, name)
        && (!categoryId.IsValid() || SetId(categoryColumn, categoryId))
        && SetDouble(diameterColumn, diameter) && (!hasVeins || SetString(veinsColumn, veins))
        && SetLong(activeColumn, active ? -1 : 0) && Update();
}

int CMarksRecordset::DeleteMark(const CDatabaseId& markId)
{
    // Searches even for a null id, whereas EditMark would take the current row; a deletion thus
    // needs a mark that was found.
    if (!FindByMarkId(markId))
        return StatusNotFound;
    Delete();
    return GetLastStatus();
}

int CMarksRecordset::SetName(const QString& name, const CDatabaseId& markId)
{
    return EditMark(markId, [&] { return SetString(markNameColumn, name); });
}

int CMarksRecordset::SetExternalDiameter(double diameter, const CDatabaseId& markId)
{
    return EditMark(markId, [&] { return SetDouble(diameterColumn, diameter); });
}

int CMarksRecordset::SetCategoryId(const CDatabaseId& categoryId, const CDatabaseId& markId)
{
    return EditMark(markId, [&] {
        // The null id removes the mark from its category by writing Null.
        return categoryId.IsValid() ? SetId(categoryColumn, categoryId) : SetNull(categoryColumn);
    });
}

int CMarksRecordset::SetActive(bool active, const CDatabaseId& markId)
{
    return EditMark(markId, [&] { return SetLong(activeColumn, active ? 1 : 0); });
}

int CMarksRecordset::SetVeins(bool cables, const QString& veins, const CDatabaseId& markId)
{
    // Pipe rows have no Veins column, so the call ends before any search or edit.
    if (!cables)
        return StatusNotFound;
    return EditMark(markId, [&] { return SetString(veinsColumn, veins); });
}

// Carries the steps common to the setters: `write` runs between Edit and Update and reports
// whether its value was accepted. If it returns false, Update is skipped and the stored row stays
// as it was.
int CMarksRecordset::EditMark(const CDatabaseId& markId, const std::function<bool()>& write)
{
    // With the null id the edit applies to the current row, so the caller must have positioned the
    // set.
    if (markId.IsValid() && !FindByMarkId(markId))
        return StatusNotFound;
    if (!Edit())
        return GetLastStatus();
    // A value the column cannot hold is a failure, not an edit without change.
    if (!write())
        return StatusOtherError;
    Update();
    return GetLastStatus();
}

QString CMarksRecordset::GetName(const CDatabaseId& markId)
{
    if (!CatalogueRow::Locate(*this, markKey, markId))
        return QString();
    return CatalogueRow::Text(*this, markNameColumn);
}

QString CMarksRecordset::GetVeins(bool cables, const CDatabaseId& markId)
{
    if (!cables || !CatalogueRow::Locate(*this, markKey, markId))
        return QString();
    return CatalogueRow::Text(*this, veinsColumn);
}

QString CMarksRecordset::GetCategoryName(const CDatabaseId& markId)
{
    // An empty result can mean a mark that wasn't found or one without a category.
    if (!CatalogueRow::Locate(*this, markKey, markId))
        return QString();
    return CatalogueRow::Text(*this, QStringLiteral("NameCat"));
}

CDatabaseId CMarksRecordset::GetCategoryId(const CDatabaseId& markId)
{
    if (!CatalogueRow::Locate(*this, markKey, markId))
        return CDatabaseId();
    return CatalogueRow::Id(*this, categoryColumn);
}

double CMarksRecordset::GetExternalDiameter(const CDatabaseId& markId)
{
    if (!CatalogueRow::Locate(*this, markKey, markId))
        return 0.0;
    return CatalogueRow::Double(*this, diameterColumn);
}

int CMarksRecordset::GetActive(const CDatabaseId& markId)
{
    if (!CatalogueRow::Locate(*this, markKey, markId))
        return 0;
    // Turns any non-zero flag into -1, so callers can rely on the two values -1 and 0.
    return CatalogueRow::Int(*this, activeColumn) != 0 ? -1 : 0;
}

CDatabaseId CMarksRecordset::GetMarkId() const
{
    return CatalogueRow::Id(*this, markKey);
}

bool CMarksRecordset::FindByMarkId(const CDatabaseId& markId)
{
    return CatalogueRow::Find(*this, markKey, markId);
}

std::vector<CMarksRecordset::Row> CMarksRecordset::ReadRows()
{
    std::vector<Row> rows;
    // BOF and EOF together mean an empty set, on which MoveFirst would have no row to go to.
    if (!IsOpen() || (IsBOF() && IsEOF()))
        return rows;
    // Starts from the first row wherever the set stood and leaves it past the last one, so a
    // caller must search or move before using the getters for the current row again.
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        // Veins is read for cables only, since the pipe selections don't contain that column;
        // pipes get an empty text.
        rows.push_back({ GetMarkId(), CatalogueRow::Id(*this, categoryColumn), CatalogueRow::Text(*this, markNameColumn),
                         m_cables ? CatalogueRow::Text(*this, veinsColumn) : QString(),
                         CatalogueRow::Double(*this, diameterColumn) });
    }
    return rows;
}

CDatabaseId CMarksRecordset::FindByNameVeins(const QString& name, const QString& veins)
{
    QString filter;
    // Name alone may not identify a cable: marks of equal name can differ in their veins. The
    // filter needs the Veins column, so it suits sets opened on the cable book.
    FormatSql(filter, QStringLiteral("Name = {*} AND Veins = {*}"), name, veins);
    if (!CatalogueRow::FindFirst(*this, filter))
        return CDatabaseId();
    return GetMarkId();
}
