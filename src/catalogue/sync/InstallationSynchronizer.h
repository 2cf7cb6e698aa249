#ifndef KVX_CATALOGUE_SYNC_INSTALLATIONSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_INSTALLATIONSYNCHRONIZER_H

#include "catalogue/sync/ClassSleeveLookup.h"
#include "catalogue/sync/StripSynchronizer.h"
#include "db/CDatabaseId.h"

class CMFCDaoRecordset;

/// Copies the installations of the built-in catalogue: which installation types a class, a
/// sleeve kind or a class with a sleeve kind (a ClassesSleeves row) can be installed in, with
/// the picture and drawing of each (ClassesSleeves_Installation), the strips each
/// installation allows (Installations_Strips) and the installation types of the materials
/// (Materials_Installation).
class InstallationSynchronizer {
public:
    InstallationSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Runs `StripSynchronizer::SyncInstallationTypes`, then rewrites or adds the row of every
    /// drawing record whose installation type and class/sleeve pair have rows (found by that
    /// pair, its id written back; `IsHorizontal` is left alone) and deletes every other row.
    /// A record that does not resolve is skipped. False at the first failure.
    bool SyncClassSleeveInstallations();
    /// Writes the columns of drawing record `index` to the pending row of `rows`, reading its
    /// `ClassesSleevesInstId` into the record first; `IsHorizontal` only `withHorizontal`.
    /// False at the first failing step, the rest unwritten.
    bool WriteInstallationColumns(CMFCDaoRecordset& rows, int index, CDatabaseId classesSleevesId,
        bool withHorizontal);
    /// The `ClassesSleevesId` of drawing record `index`'s class/sleeve pair; null when none.
    CDatabaseId GetClassesSleevesIdForDrawing(int index) const;

    /// Empties Installations_Strips and adds one row per strip link whose class/sleeve
    /// installation exists (each pair once). A link whose installation does not resolve is
    /// skipped; one whose strip has no row is a failure.
    bool SyncInstallationStrips();
    /// Adds one Materials_Installation row per material and installation type of the
    /// built-in table, without looking for existing rows. False when a row cannot be written.
    bool AddInstallationMaterials();

private:
    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    StripSynchronizer m_types;
    ClassSleeveLookup m_lookup;
};

#endif
