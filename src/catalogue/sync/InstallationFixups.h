#ifndef KVX_CATALOGUE_SYNC_INSTALLATIONFIXUPS_H
#define KVX_CATALOGUE_SYNC_INSTALLATIONFIXUPS_H

#include "catalogue/sync/InstallationSynchronizer.h"
#include "catalogue/sync/StripSynchronizer.h"

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// What upgrade steps of older databases do to the installation types, the class-and-sleeve
/// installations and the wall types as their columns and codes changed. An installation type
/// is found by its code, never by its place among the rows, so a table whose rows are in
/// another order is repaired all the same.
class InstallationFixups {
public:
    InstallationFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Rewrites IsWall (and above build 91 IsExCompatible, ExSuffix and IsMirror) of the row
    /// of each installation type record, adding the rows of the types the table lacks (their
    /// ids written back). False at the first value that cannot be written.
    bool UpgradeInstallationTypes();
    /// Rewrites IsWall, IsExCompatible and ExSuffix (above build 110 IsMirror) of the row of
    /// each installation type record; false when a type has no row.
    bool RewriteInstallationTypes();
    /// Rewrites the existing row of every drawing record, found by its class/sleeve pair and
    /// installation type (IsHorizontal only `withHorizontal`); adds and deletes nothing. A row
    /// whose columns cannot all be written is left as it was. False only when the table
    /// cannot be read.
    bool UpdateClassSleeveInstallations(bool withHorizontal);
    /// Moves the rows that older builds wrote with other installation types to the type their
    /// drawing record has today: the list of the step from build `fromBuild` (60 or 64; the
    /// first runs `UpgradeInstallationTypes` before). Any other build has no list.
    bool RewriteListedInstallations(int fromBuild);
    /// Keeps the first row (the lowest id) of drawing record `index`'s class/sleeve pair and
    /// installation type and deletes the others. False only when the rows cannot be read.
    bool RemoveDuplicateInstallations(int index);
    /// Rewrites the id and names of the first five WallTypes rows, in the order of their ids,
    /// from the wall type records.
    bool RewriteWallTypes();

private:
    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    InstallationSynchronizer m_installations;
    StripSynchronizer m_types;
};

#endif
