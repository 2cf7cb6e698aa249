#ifndef KVX_CATALOGUE_SYNC_SLEEVESYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_SLEEVESYNCHRONIZER_H

#include "db/CDatabaseId.h"

struct BuiltinCatalogue;
class CatalogueRowSync;
class CMFCDaoDatabase;

/// Copies the sleeve kinds of `SleeveCatalogue` into Sleeves and the sleeve combinations of
/// `SleeveCombinationCatalogue` into SleeveCombinations, and tells the other catalogue copies
/// which SleeveId a sleeve record has. A sleeve kind is known by its name (letter case
/// ignored), a combination by its main and secondary sleeve. Rows of retired kinds and
/// combinations are deleted, except those a saved installation still uses.
class SleeveSynchronizer {
public:
    SleeveSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The SleeveId of sleeve record `sleeveIndex`: the id written back into the record, else
    /// that of the row named as the record, which is then written back. Null for a position
    /// outside the table or a kind without a row; a null answer is not remembered.
    CDatabaseId GetSleeveIdByIndex(int sleeveIndex);

    /// Creation and the catalogue refresh: writes the Sleeves row of every sleeve record in
    /// catalogue order (rewritten in place when found by name, added otherwise, its SleeveId
    /// written back), UseWithEx above build 102; deletes the sleeve rows no record names;
    /// above build 42 then runs `SyncSleeveCombinations`. False at the first row that cannot
    /// be written or saved (nothing is deleted then).
    bool SyncSleeves();
    /// Writes the SleeveCombinations row of every combination record, its id written back.
    /// A record whose main sleeve has no row is skipped; one whose secondary sleeve has none
    /// is a failure. The rows no record names are deleted only when no record was skipped,
    /// so a kind that is merely missing in this run costs no combination.
    bool SyncSleeveCombinations();
    /// Adds a ClassesSleeves row with the sleeve of record `sleeveIndex` and no class; false
    /// when that sleeve has no row or the row cannot be saved.
    bool AddSleeveWithoutClass(int sleeveIndex);

private:
    /// Writes the columns of sleeve record `position` into the pending Sleeves row.
    bool WriteSleeveColumns(CatalogueRowSync& sleeves, int position);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
