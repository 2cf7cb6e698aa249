#ifndef KVX_CATALOGUE_SYNC_DRAFTMATERIALROWS_H
#define KVX_CATALOGUE_SYNC_DRAFTMATERIALROWS_H

#include "catalogue/sync/CatalogueRowSync.h"
#include "db/CDatabaseId.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class CMFCDaoDatabase;

/// The DraftMaterials rows of the drafts a copy rewrites, written through one dynaset: the
/// rows are read once when it opens and kept by draft with their places in the dynaset, so
/// that a draft's material row is found among the draft's few rows in memory instead of by
/// a search of the whole table per draft. A draft's rows keep their relative order (the
/// table's), and a row added goes to the end, as the dynaset appends it.
class DraftMaterialRows {
public:
    explicit DraftMaterialRows(CMFCDaoDatabase& database);

    /// Opens "select * from DraftMaterials" over the rows whose DraftInfoId lies between the
    /// lowest and the highest of `draftIds` (not empty) and reads them; false when it cannot
    /// be opened or read.
    bool Open(const std::vector<CDatabaseId>& draftIds);

    /// Edits the first row of draft `draftId` holding material `materialId`, or starts a new
    /// row when the draft has none.
    bool Take(const CDatabaseId& draftId, long materialId);
    /// Saves the pending row; a new row is kept as the draft's row of `materialId`. False when
    /// the row is refused.
    bool Save(const CDatabaseId& draftId, long materialId);

    CatalogueRowSync& sync() { return m_sync; }

private:
    bool readRows();
    /// Moves the dynaset to its row at `place`.
    void moveTo(std::size_t place);

    CatalogueRowSync m_sync;
    /// Per DraftInfoId: (MaterialId, place in the dynaset) of each row, in the dynaset's order.
    std::map<long, std::vector<std::pair<std::optional<long>, std::size_t>>> m_byDraft;
    std::size_t m_rowCount = 0;
    /// The place of the dynaset's current row, while it is known.
    std::optional<std::size_t> m_current;
};

#endif
