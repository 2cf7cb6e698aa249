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
    ///
    /// Below build 34 the sleeve tables are the ones the upgrade of build 33 has just made:
    /// only the kinds of that build are written, those with a size whose sleeve draft has a
    /// written-back id (later builds add the other kinds themselves), and a kind added gets
    /// its SleevesMaterials rows.
    bool SyncSleeves();
    /// Writes the SleeveCombinations row of every combination record, its id written back.
    /// A record whose main sleeve has no row is skipped; one whose secondary sleeve has none
    /// is a failure. The rows no record names are deleted only when no record was skipped,
    /// so a kind that is merely missing in this run costs no combination.
    bool SyncSleeveCombinations();
    /// Adds a ClassesSleeves row with the sleeve of record `sleeveIndex` and no class; false
    /// when that sleeve has no row or the row cannot be saved.
    bool AddSleeveWithoutClass(int sleeveIndex);
    /// The end of the first combination records whose sleeve kinds all have rows: those of the
    /// database's build, as later builds append their combinations to the table.
    int storedCombinationsEnd();
    /// Adds the SleeveCombinations rows of the last `count` combination records (all of them
    /// for 0) without looking for existing ones. False when a sleeve has no row or a row is
    /// refused.
    bool AddSleeveCombinations(int count);
    /// The same for the combination records `first` to `end` - 1 (within the table): the
    /// combinations an older build's catalogue ended with, which later ones follow.
    bool AddSleeveCombinations(int first, int end);
    /// Adds a Sleeves row for sleeve record `sleeveIndex` without looking for one (its id
    /// written back) and a SleevesMaterials row for each of its materials. False when a table
    /// cannot be read or a row is refused.
    bool AddSleeve(int sleeveIndex);
    /// Sets UseWithEx of the row of every sleeve record found by name (its id written back);
    /// no other column. A record without a row is passed over.
    bool SetSleeveUseWithEx();
    /// Rewrites, or adds, the row of every sleeve record and gives it the record's name in
    /// the record's own letter case.
    bool RewriteSleeveNames();

private:
    /// Writes the columns of sleeve record `position` into the pending Sleeves row.
    bool WriteSleeveColumns(CatalogueRowSync& sleeves, int position);
    /// Adds a SleevesMaterials row with `sleeveId` for each material of sleeve record
    /// `sleeveIndex`; false at the first refused.
    bool AddSleeveMaterials(int sleeveIndex, const CDatabaseId& sleeveId);
    /// Whether a size of sleeve record `sleeveIndex` is drawn by a draft with a written-back id.
    bool HasDrawnSize(int sleeveIndex) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
