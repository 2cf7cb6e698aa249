#include "catalogue/sync/DraftArticleRows.h"

#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetFunctions.h"

#include <algorithm>
#include <cmath>

bool DraftArticleRows::Value::EqualsText(const QString& value) const
{
    return kind == Text && JetFunctions::compareWithoutCase(text, value) == 0;
}

DraftArticleRows::DraftArticleRows(CMFCDaoDatabase& database)
    : m_sync(database)
{
}

bool DraftArticleRows::Open(const QString& condition)
{
    m_byDraft.clear();
    m_editing.reset();
    return m_sync.Open(QStringLiteral("Articles"), condition) && readRows();
}

bool DraftArticleRows::readRows()
{
    CMFCDaoRecordset& rows = m_sync.rows();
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
    // A number is read as a number, without its text; any other value (Null too) as `text`
    // reads it.
    Value value;
    if (m_sync.rows().GetDouble(column, value.number)) {
        value.kind = Value::Number;
        return value;
    }
    return text(column);
}

DraftArticleRows::Value DraftArticleRows::text(const QString& column) const
{
    const CMFCDaoRecordset& rows = m_sync.rows();
    Value value;
    if (rows.IsFieldNull(column))
        value.kind = Value::Null;
    else if (rows.GetString(column, value.text))
        value.kind = Value::Text;
    return value;
}

std::optional<std::int64_t> DraftArticleRows::draftKey(const Value& value)
{
    if (value.kind != Value::Number || std::trunc(value.number) != value.number)
        return std::nullopt;
    return static_cast<std::int64_t>(value.number);
}

void DraftArticleRows::keep(Row row)
{
    const std::optional<std::int64_t> key = draftKey(row.draftInfoId);
    if (!key)
        return;
    std::vector<Row>& rows = m_byDraft[*key];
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
    return found == draft->second.end() ? nullptr : &*found;
}

bool DraftArticleRows::Take(const Row* row)
{
    m_editing.reset();
    if (!row)
        return m_sync.Take(false);
    if (!m_sync.rows().FindFirst(sqlText(QStringLiteral("ArticleId = {*}"), static_cast<long>(row->articleId))))
        return false;
    m_editing = *row;
    return m_sync.Take(true);
}

bool DraftArticleRows::Save()
{
    std::optional<Row> written = currentRow();
    if (!written || !m_sync.Save())
        return false;
    if (m_editing) {
        written->order = m_editing->order;
        if (const std::optional<std::int64_t> key = draftKey(m_editing->draftInfoId)) {
            std::vector<Row>& rows = m_byDraft[*key];
            const std::int64_t id = m_editing->articleId;
            std::erase_if(rows, [id](const Row& kept) { return kept.articleId == id; });
        }
        m_editing.reset();
    } else {
        written->order = m_nextOrder++;
    }
    keep(std::move(*written));
    return true;
}
