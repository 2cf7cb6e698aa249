#ifndef KVX_CATALOGUE_SYNC_CLASSSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_CLASSSYNCHRONIZER_H

#include "catalogue/sync/SleeveSynchronizer.h"
#include "db/CDatabaseId.h"

struct BuiltinCatalogue;
class CatalogueRowSync;
class CMFCDaoDatabase;

/// Copies the frame classes of `ClassCatalogue` into Classes with their sleeve links
/// (ClassesSleeves), and the class combinations of `ClassCombinationCatalogue` into
/// ClassCombinations. A class is known by its name (letter case ignored); its title and
/// description are the program texts of the record's string ids. Classes are never deleted;
/// their sleeve links only by `DeleteUnlistedSleeveLinks`.
class ClassSynchronizer {
public:
    ClassSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Creation and the catalogue refresh: writes the Classes row of every class record in
    /// catalogue order (rewritten in place when found by name, added otherwise, its ClassId
    /// written back), adds the missing ClassesSleeves rows of its sleeve list (a null SleeveId
    /// for use without a sleeve; a sleeve kind without a Sleeves row is skipped), then runs
    /// `SyncClassCombinations`. False at the first row that cannot be written or saved.
    bool SyncClasses();
    /// Refresh: deletes the ClassesSleeves rows of the catalogue's classes whose sleeve (or
    /// use without a sleeve) the class record no longer lists, with their installations,
    /// except those a saved transit uses (a transit of the class with a sleeve of that kind,
    /// or without a sleeve for the row without one). The installations of a kept row are left
    /// to the installation refresh, which keeps those the catalogue lists. False when the rows
    /// cannot be read or the delete fails.
    bool DeleteUnlistedSleeveLinks();
    /// Adds a Classes row for class record `classIndex` without looking for an existing one;
    /// its ClassId is written back.
    bool AddClass(int classIndex);
    /// The ClassId of the Classes row named as class record `classIndex`, looked up afresh;
    /// null for a position outside the table or a class without a row.
    CDatabaseId GetClassIdByIndex(int classIndex);
    /// Writes the ClassCombinations row of every combination record whose classes both have
    /// a row, its id written back. The rows no record names are deleted only when every
    /// record resolved, and never one a saved installation uses.
    bool SyncClassCombinations();

private:
    /// Writes the columns of class record `position` into the pending Classes row; the four
    /// later flags only where the build has their columns.
    bool WriteClassColumns(CatalogueRowSync& classes, int position);
    /// Adds the ClassesSleeves rows of class record `position` that `links` lacks.
    bool addSleeveLinks(CatalogueRowSync& links, int position);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    SleeveSynchronizer m_sleeves;
};

#endif
