#ifndef KVX_DB_SCHEMA_CATALOGUESERVICES_H
#define KVX_DB_SCHEMA_CATALOGUESERVICES_H

#include "db/CDatabaseId.h"

#include <QString>

class CDRNDbSchema;

/// What schema creation, the catalogue refresh and the upgrade steps need of the built-in
/// catalogue: the routines that copy its records into the database, and a few of its names.
/// The catalogue library implements them; the database layer only calls them, so it does
/// not depend on the catalogue.
///
/// Every routine works on the open database of the storage it was made for, inside the
/// caller's transaction, and returns true on success and false at its first failed database
/// step, leaving no recordset open. Routines read "BUILD#" to choose the columns the file
/// has. This base class is the empty catalogue: every routine succeeds without writing a
/// row, and every look-up finds nothing.
class CatalogueServices {
public:
    virtual ~CatalogueServices() = default;

    /// The number of records of the built-in frame table (319) and draft table (2145).
    virtual int frameRecordCount() const { return 0; }
    virtual int draftRecordCount() const { return 0; }

    /// With `withBaseTables`, the base catalogue tables first (materials, parts, drafts with
    /// their materials and parts, exclude regions, sealing modules, compression units, cover
    /// plates, classes with their class-and-sleeve rows, sleeves and sleeve sizes); then one
    /// `Frames` row, with its draft links, for each frame record from `first` to `end` - 1.
    virtual bool FillCatalogueAndFrames(int first, int end, bool withBaseTables);
    /// One `CustomConfigs` row for each frame the catalogue offers for custom configurations.
    virtual bool FillCustomConfigs();
    /// The standard configurations with their cable groups and articles.
    virtual bool FillStandardConfigs();
    /// A `ClassesSleeves` row with the sleeve of sleeve record `sleeveIndex` and no class.
    virtual bool AddSleeveOnlyClassSleeve(int sleeveIndex);
    virtual bool SyncClassSleeveInstallations();
    /// The strips of the class-and-sleeve installations from the last `count` strip links;
    /// 0 for all of them.
    virtual bool SyncInstallationStrips(int count);
    virtual bool FillWallTypes();
    virtual bool SyncWallTypeLinks();
    virtual bool FillMaterialInstallations();
    /// The `DraftMaterials` rows of the sleeve drafts.
    virtual bool SyncSleeveDraftMaterials();
    /// The `Articles` rows of the draft records from `first` to `last` - 1.
    virtual bool SyncDraftArticles(int first, int last);

    /// Rewrites the catalogue rows of an existing database from the built-in tables; runs
    /// `schema`'s own routines where the refresh needs them.
    virtual bool RefreshCatalogue(CDRNDbSchema& schema);

    /// The `ClassId` of the `Classes` row named as class record `classIndex`; the null id
    /// when there is no such row.
    virtual CDatabaseId GetClassIdByIndex(int classIndex);

    /// The name of class record `classIndex` and of sleeve record `sleeveIndex`; empty when
    /// there is no such record.
    virtual QString className(int classIndex) const;
    virtual QString sleeveName(int sleeveIndex) const;
    /// The two-letter suffix that ends the names of the one sealing-module family that
    /// frames are never relinked to by `CDRNDbSchema::RelinkFrameModules`.
    virtual QString relinkExclusionSuffix() const;
};

#endif
