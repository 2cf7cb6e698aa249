/*
 * Mirrors the rows of an Articles dynaset in memory, grouped by draft and sorted by their place in
 * the dynaset, so that lookups need no query. After Open, a caller passes the result of Find to
 * Take, then calls Write and Save in that order. Write builds the expected values beside the
 * pending database row, and Save moves them into the mirror only once the database has accepted
 * the row. A row's values are typed, so Null, number, text and unreadable stay distinct in
 * comparisons.
 */
#include "catalogue/sync/DraftArticleRows.h"

#include "catalogue/builtin/ArticleItem.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

DraftArticleRows::Value numberValue(std::int64_t number)
{
    return {DraftArticleRows::Value::Number, static_cast<double>(number), QString()};
}

} // namespace

bool DraftArticleRows::Value::EqualsText(const QString& value) const
{
    // Null is not an empty text here: an empty `value` matches a stored empty text but not a Null
    // column.
    return kind == Text && JetFunctions::compareWithoutCase(text, value) == 0;
}

DraftArticleRows::DraftArticleRows(CMFCDaoDatabase& database)
    : m_sync(database)
{
}

bool DraftArticleRows::Open(const QString& condition)
{
    // m_nextOrder runs on across a reopening; only the relative order of the kept rows matters.
    m_byDraft.clear();
    m_editing.reset();
    m_unset.reset();
    m_written.reset();
    return m_sync.Open(QStringLiteral("Articles"), condition) && readRows();
}

bool DraftArticleRows::readRows()
{
    CMFCDaoRecordset& rows = m_sync.rows();
    // An empty set is a success and is left before MoveFirst, which DAO refuses when there is no
    // record.
    if (rows.IsBOF() && rows.IsEOF())
        return true;
    rows.MoveFirst();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::optional<Row> row = currentRow();
        if (!row)
            return false;
        row->order = m_nextOrder++;
        keep(std::move(*row));
    }
    return true;
}

std::optional<DraftArticleRows::Row> DraftArticleRows::currentRow() const
{
    long articleId = 0;
    // Only the ArticleId is indispensable, since Take and Save identify a row by it; another
    // column that cannot be read just stays Missing.
    if (!m_sync.rows().GetLong(QStringLiteral("ArticleId"), articleId))
        return std::nullopt;
    Row row;
    row.articleId = articleId;
    row.draftInfoId = number(QStringLiteral("DraftInfoId"));
    row.name = text(QStringLiteral("Name"));
    row.exName = text(QStringLiteral("ExName"));
    row.materialId = number(QStringLiteral("MaterialId"));
    row.partId = number(QStringLiteral("PartId"));
    row.frameId = number(QStringLiteral("FrameId"));
    row.secondMaterialId = number(QStringLiteral("SecondMaterialId"));
    row.installationTypeId = number(QStringLiteral("InstallationTypeid"));
    return row;
}

DraftArticleRows::Value DraftArticleRows::number(const QString& column) const
{
    // A number is read as a number, without its text; Null as Null; any other value as `text`
    // reads it.
    const CMFCDaoRecordset& rows = m_sync.rows();
    Value value;
    if (rows.GetDouble(column, value.number))
        value.kind = Value::Number;
    else if (rows.IsFieldNull(column))
        value.kind = Value::Null;
    else
        value = text(column);
    return value;
}

DraftArticleRows::Value DraftArticleRows::text(const QString& column) const
{
    // Null reads as the empty text: only an empty text is asked whether it is Null.
    const CMFCDaoRecordset& rows = m_sync.rows();
    Value value;
    // When the read fails the kind stays Missing, which matches neither a number, a text nor a
    // Null test.
    if (rows.GetString(column, value.text))
        value.kind = value.text.isEmpty() && rows.IsFieldNull(column) ? Value::Null : Value::Text;
    return value;
}

std::optional<std::int64_t> DraftArticleRows::draftKey(const Value& value)
{
    // A fractional number is no key: 12.0 gives 12, while 12.5, a Null or a text gives none.
    if (value.kind != Value::Number || std::trunc(value.number) != value.number)
        return std::nullopt;
    return static_cast<std::int64_t>(value.number);
}

void DraftArticleRows::keep(Row row)
{
    const std::optional<std::int64_t> key = draftKey(row.draftInfoId);
    // A row without a usable draft key is left out of the mirror, so Find cannot return it; its
    // database row is untouched.
    if (!key)
        return;
    std::vector<Row>& rows = m_byDraft[*key];
    // Keeps the draft's rows sorted by order: with 3 and 9 present, a row of order 7 goes in
    // before 9, so a rewritten row regains its old place.
    const auto place = std::upper_bound(rows.begin(), rows.end(), row.order,
        [](std::int64_t order, const Row& kept) { return order < kept.order; });
    rows.insert(place, std::move(row));
}

const DraftArticleRows::Row* DraftArticleRows::Find(const CDatabaseId& draftId, const Match& matches) const
{
    const auto draft = m_byDraft.find(draftId.GetValue());
    if (draft == m_byDraft.end())
        return nullptr;
    const auto found = std::find_if(draft->second.begin(), draft->second.end(), matches);
    // The pointer leads into the draft's vector and holds only until a Save or Open changes that
    // vector.
    return found == draft->second.end() ? nullptr : &*found;
}

bool DraftArticleRows::Take(const Row* row)
{
    m_editing.reset();
    m_written.reset();
    if (!row)
        return m_sync.Take(false);
    // The dynaset has to stand on the row before it is edited, and the ArticleId brings it there
    // wherever the last operation left it.
    if (!m_sync.rows().FindFirst(sqlText(QStringLiteral("ArticleId = {*}"), static_cast<long>(row->articleId))))
        return false;
    // A copy, because Save erases the mirrored row that `row` points to and still needs its draft,
    // id and order.
    m_editing = *row;
    return m_sync.Take(true);
}

std::optional<DraftArticleRows::Row> DraftArticleRows::pendingRow()
{
    if (m_editing)
        return m_editing;
    // The first new row is read in full before a column is set; later ones reuse those values and
    // read only their own ArticleId. A failed read leaves m_unset empty, so the next new row tries
    // again.
    if (!m_unset) {
        m_unset = currentRow();
        return m_unset;
    }
    Row row = *m_unset;
    long articleId = 0;
    if (!m_sync.rows().GetLong(QStringLiteral("ArticleId"), articleId))
        return std::nullopt;
    row.articleId = articleId;
    return row;
}

bool DraftArticleRows::Write(
    const ArticleItem& item, long materialId, const CDatabaseId& draftId, const CDatabaseId& frameId)
{
    // Has to come before the setters: read after them, the values kept in m_unset would carry this
    // item's data into later new rows.
    m_written = pendingRow();
    if (!m_written)
        return false;
    const QString name = QString::fromUtf8(item.Name);
    const QString exName = QString::fromUtf8(item.ExName);
    CMFCDaoRecordset& rows = m_sync.rows();
    if (!rows.SetString(QStringLiteral("Name"), name) || !rows.SetString(QStringLiteral("ExName"), exName)
        || !rows.SetId(QStringLiteral("DraftInfoId"), draftId) || !rows.SetLong(QStringLiteral("MaterialId"), materialId))
        return false;
    if (m_sync.Above(114)
        && !(m_sync.SetText(QStringLiteral("ExNameEnu"), item.ExNameEnu)
            && m_sync.SetText(QStringLiteral("ExNameLocal"), item.ExNameLocal)
            && m_sync.SetText(QStringLiteral("NameLocal"), item.NameLocal)
            && m_sync.SetText(QStringLiteral("NameEnu"), item.NameEnu)
            && m_sync.SetText(QStringLiteral("ArticleLocal"), item.ArticleLocal)
            && m_sync.SetText(QStringLiteral("ExArticleLocal"), item.ExArticleLocal)))
        return false;
    if (!m_sync.SetOptionalId(QStringLiteral("FrameId"), frameId)
        || !m_sync.SetOptionalLong(QStringLiteral("PartId"), item.PartId)
        || !m_sync.SetOptionalLong(QStringLiteral("SecondMaterialId"), item.SecondMaterialId)
        || !m_sync.SetOptionalLong(QStringLiteral("InstallationTypeid"), item.InstallationTypeid))
        return false;
    // The row as the setters left it: texts as texts, ids as numbers; an optional column
    // not written keeps its value.
    Row& row = *m_written;
    // A missing number is kept as an empty Text, not as Null, so a later EqualsText with an empty
    // string finds this row.
    row.name = Value{Value::Text, 0, name};
    row.exName = Value{Value::Text, 0, exName};
    row.draftInfoId = numberValue(draftId.GetValue());
    row.materialId = numberValue(materialId);
    if (frameId.IsValid())
        row.frameId = numberValue(frameId.GetValue());
    // An edited row with PartId 5 keeps 5 when the item's PartId is 0, because pendingRow supplied
    // the earlier value.
    if (item.PartId > 0)
        row.partId = numberValue(item.PartId);
    if (item.SecondMaterialId > 0)
        row.secondMaterialId = numberValue(item.SecondMaterialId);
    if (item.InstallationTypeid > 0)
        row.installationTypeId = numberValue(item.InstallationTypeid);
    return true;
}

bool DraftArticleRows::Save()
{
    std::optional<Row> written = std::move(m_written);
    // A moved-from optional still counts as filled; the reset makes a second Save without a new
    // Write fail.
    m_written.reset();
    // A refused row returns before the mirror is touched, so Find goes on giving the earlier
    // values.
    if (!written || !m_sync.Save())
        return false;
    if (m_editing) {
        written->order = m_editing->order;
        // The old entry is looked up under the draft it had before the edit, since Write may have
        // given the row another DraftInfoId.
        if (const std::optional<std::int64_t> key = draftKey(m_editing->draftInfoId)) {
            std::vector<Row>& rows = m_byDraft[*key];
            const std::int64_t id = m_editing->articleId;
            std::erase_if(rows, [id](const Row& kept) { return kept.articleId == id; });
        }
        m_editing.reset();
    } else {
        // A new row takes the next order and so comes after the rows already kept for its draft.
        written->order = m_nextOrder++;
    }
    keep(std::move(*written));
    return true;
}
