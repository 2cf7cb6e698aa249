#ifndef KVX_CATALOGUE_SYNC_COMPRESSIONUNITSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_COMPRESSIONUNITSYNCHRONIZER_H

#include "db/CDatabaseId.h"

struct BuiltinCatalogue;
class CatalogueRowSync;
struct ComprUnitRecord;
class CMFCDaoDatabase;

/// Copies the compression units of the built-in catalogue into CompressionUnits and their
/// article entries (plain, Ex, ES and ES-Ex numbers and names, one entry per material) into
/// Articles. Unit rows are never deleted: a retired unit keeps its row with IsActive 0.
class CompressionUnitSynchronizer {
public:
    CompressionUnitSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Writes the CompressionUnits row of every unit record in catalogue order: the row named
    /// as the record is rewritten in place, a missing one is added; either way its
    /// ComprUnitId is written back to the record. IsActive is written above build 70, Weight
    /// above build 95, and above build 96 each unit's article rows follow its row
    /// (`SyncComprUnitArticles`' writer). False at the first row or article that cannot be
    /// written or saved; the rows before it stay.
    bool InsertCompressionUnits();

    /// Refresh: `InsertCompressionUnits` without the articles, which the frame articles write.
    bool SyncCompressionUnitRows();

    /// The ComprUnitId of the CompressionUnits row named as unit record `position`; the null
    /// id when there is no such row or the table cannot be read. The record is not changed.
    CDatabaseId FindCompressionUnitId(int position);

    /// Rewrites or adds the article rows of every unit: the k-th CompressionUnits row, in id
    /// order, belongs to the k-th unit record (the rows are added in catalogue order and
    /// never deleted), and its id is written back to the record first. Records beyond the
    /// last row get no articles and are no failure. An entry with an article number finds
    /// the unit article row of that number; an entry without one finds the row of its own
    /// unit and material, so it never takes over another product's row. The localised
    /// columns are written above build 114, the ES and ES-Ex ones above build 122.
    bool SyncComprUnitArticles();

    /// Writes the columns of `unit` into the pending row of `units`: IsActive above build 70,
    /// Weight above 95. False at the first that cannot be set.
    bool WriteCompressionUnitColumns(CatalogueRowSync& units, const ComprUnitRecord& unit);

    // The repairs of older databases.
    /// Rewrites the row of every unit record, found by name; adds none. False at the first
    /// unit without a row or whose columns cannot be written.
    bool UpdateCompressionUnits();
    /// Rewrites Weight of every unit's row; false at the first unit without a row.
    bool SetCompressionUnitWeights();
    /// Adds the CompressionUnits row of unit record `position` without looking for one, its
    /// ComprUnitId written back to the record (null again when the row is refused); no
    /// articles (the step that adds a unit so precedes the article table). False when the
    /// row cannot be written or saved.
    bool AddCompressionUnit(int position);
    /// Sets IsActive to 0 for the units whose records are retired; never back to 1.
    bool RetireCompressionUnits();

private:
    bool writeUnit(CatalogueRowSync& units, int position);
    bool writeArticles(CatalogueRowSync& articles, int position);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
