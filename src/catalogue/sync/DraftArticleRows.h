#ifndef KVX_CATALOGUE_SYNC_DRAFTARTICLEROWS_H
#define KVX_CATALOGUE_SYNC_DRAFTARTICLEROWS_H

#include "catalogue/sync/CatalogueRowSync.h"
#include "db/CDatabaseId.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

struct ArticleItem;
class CMFCDaoDatabase;

/// The draft article rows of Articles written through one dynaset: the rows the dynaset
/// holds are read once when it opens and kept by draft in the dynaset's order, so that the
/// copy of a draft's articles finds each item's row among the draft's few rows in memory
/// instead of asking the engine per item. Every row written through `Save` is kept current,
/// so that a find gives the row a find of the dynaset would give: its first row in order
/// whose values match, compared as the engine compares them.
class DraftArticleRows {
public:
    /// One column of a row as a filter compares it.
    struct Value {
        enum Kind { Missing, Null, Number, Text };
        Kind kind = Missing;
        double number = 0;
        QString text;

        bool IsNull() const { return kind == Null; }
        /// "column = `value`": a number equal to it.
        bool Equals(long value) const { return kind == Number && number == static_cast<double>(value); }
        /// "column = 'text'": a text equal to it without regard to case.
        bool EqualsText(const QString& value) const;
    };

    struct Row {
        std::int64_t articleId = 0;
        /// The row's place in the dynaset.
        std::int64_t order = 0;
        Value draftInfoId;
        Value name;
        Value exName;
        Value materialId;
        Value partId;
        Value frameId;
        Value secondMaterialId;
        Value installationTypeId;
    };
    using Match = std::function<bool(const Row&)>;

    explicit DraftArticleRows(CMFCDaoDatabase& database);

    /// Opens "select * from Articles" (with " where `condition`" when given) and reads its
    /// rows; false when it cannot be opened or read.
    bool Open(const QString& condition = QString());

    /// The first row of the draft `draftId` (its DraftInfoId equal to the id's value) that
    /// `matches`; null when none does.
    const Row* Find(const CDatabaseId& draftId, const Match& matches) const;
    /// Edits `row` (one `Find` gave) or, when it is null, starts a new row.
    bool Take(const Row* row);
    /// Writes the item's article row into the pending row: its numbers, the owner `draftId`
    /// (a null id fails) and `materialId`, its names above build 114, and `frameId` and the
    /// item's qualifiers where present (the others keep the edited row's values, or stay
    /// Null on a new row).
    bool Write(const ArticleItem& item, long materialId, const CDatabaseId& draftId, const CDatabaseId& frameId);
    /// Saves the row `Write` wrote and keeps its values. False when the row is refused.
    bool Save();

private:
    bool readRows();
    /// The values of the dynaset's current or pending row.
    std::optional<Row> currentRow() const;
    /// The values of the pending row before `Write` sets its columns: the edited row's, or
    /// a new row's counter with the values of columns no one set (read at the first new row).
    std::optional<Row> pendingRow();
    Value number(const QString& column) const;
    Value text(const QString& column) const;
    /// The rows of the draft whose DraftInfoId is `value`; null for a value that is no id.
    static std::optional<std::int64_t> draftKey(const Value& value);
    void keep(Row row);

    CatalogueRowSync m_sync;
    std::map<std::int64_t, std::vector<Row>> m_byDraft;
    std::int64_t m_nextOrder = 0;
    /// The row being edited (its draft and id); none while a new row is pending.
    std::optional<Row> m_editing;
    /// The values of a new row before any column is set.
    std::optional<Row> m_unset;
    /// The pending row's values as `Write` left them; none before.
    std::optional<Row> m_written;
};

#endif
