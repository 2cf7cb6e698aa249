/*
 * Moves one transit between the database and a CJBSTransit object, and re-reads the transit's
 * modules from the catalogue. A load takes the transit's own row from the caller's recordset and
 * the cables and sealed objects from snapshots that ProjectLoadRows shares between the transits of
 * a project, so transits sharing one have to be loaded in the order of its rows. A save runs in
 * one transaction and writes the transit's row first, because the cables, objects, sleeve,
 * installation and configuration are all stored under its id. Both directions report a failure as
 * false and turn a DbException raised while parts are read or written into the same result.
 */
#include "persistence/CJBSTransit_Serializator.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "design/CatalogueReads.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSSealedComprUnit_Serializator.h"
#include "persistence/CJBSSealedModule_Serializator.h"
#include "persistence/CJBSSealedSleeve_Serializator.h"
#include "persistence/CJBSTransitConfig_Serializator.h"
#include "persistence/ObjectRowWrite.h"
#include "persistence/ProjectLoadRows.h"
#include "persistence/RowDeletion.h"
#include "persistence/SaveFailure.h"
#include "persistence/SaveTransaction.h"
#include "persistence/TransitRowsInStep.h"
#include "platform/StringTable.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

/// The reason given when a transit lists one cable twice.
constexpr int CableListedTwiceText = 61706;

// The select lists of the three sealed-object tables: the stored columns (with the product
// column named "SealingEntryId"), then the catalogue columns joined for loading.
const QString moduleColumns = QStringLiteral(
    "SealedModules.SealedPosId, SealedModules.TransitId, SealedModules.SealingModuleId as SealingEntryId, "
    "SealedModules.TopLeftX, SealedModules.TopLeftY, SealedModules.CablesDiameter, SealedModules.SpecialPos, "
    "SealedModules.RotatePos");
const QString moduleCatalogueColumns = QStringLiteral(
    "SealingModules.ModuleName as Name, SealingModules.CablesPlacesNum, SealingModules.ExternalX, "
    "SealingModules.ExternalY, SealingModules.PackPlnImgSolid, SealingModules.PackPlnExImg, ExcludeRegions.LeftX as "
    "ExclLeftX, ExcludeRegions.BottomY as ExclBottomY, ExcludeRegions.ExternalX as ExclExternalX, "
    "ExcludeRegions.ExternalY as ExclExternalY, SealingModules.IsWOC");
// Begins with its own comma, so it is appended straight to moduleCatalogueColumns, while the other
// lists are joined with an explicit separator.
const QString moduleImageColumns =
    QStringLiteral(", SealingModules.PackPlnImgSolid as PackPlanImg, SealingModules.PackPlnExImg as PackPlnExImg");
const QString comprUnitColumns = QStringLiteral(
    "SealedComprUnits.SealedPosId, SealedComprUnits.TransitId, SealedComprUnits.ComprUnitId as SealingEntryId, "
    "SealedComprUnits.TopLeftX, SealedComprUnits.TopLeftY, SealedComprUnits.SpecialPos");
// No exclude region is joined for this kind. The zeros supply the same Excl... column names that
// the select of the modules has.
const QString comprUnitCatalogueColumns = QStringLiteral(
    "CompressionUnits.Name, CompressionUnits.ExternalX, CompressionUnits.ExternalY, CompressionUnits.PackPlnImg as "
    "PackPlanImg, 0 as ExclLeftX, 0 as ExclBottomY, 0 as ExclExternalX, 0 as ExclExternalY, "
    "CompressionUnits.Weight");
const QString coverPlateColumns = QStringLiteral(
    " SealedCoverPlates.SealedPosId, SealedCoverPlates.TransitId, SealedCoverPlates.CoverPlateId as SealingEntryId, "
    "SealedCoverPlates.TopLeftX, SealedCoverPlates.TopLeftY ");
// The size comes from Frames, not from the plate itself, so the select has to join Frames by
// CoverPlateId. Several frames may share one plate, which is why this list is read with distinct.
const QString coverPlateCatalogueColumns = QStringLiteral(
    " CoverPlates.Name, Frames.PackingX as ExternalX, Frames.PackingY as ExternalY, CoverPlates.PackPlanImg, 0 as "
    "ExclLeftX, 0 as ExclBottomY, 0 as ExclExternalX, 0 as ExclExternalY ");

// What the load reads of each: the stored columns, then the catalogue columns.
const QString moduleLoadColumns =
    moduleColumns + QStringLiteral(", ") + moduleCatalogueColumns + moduleImageColumns;
// Built at start-up from the lists above. Objects at namespace scope in one file are initialised
// in the order of their definition, so the parts must stay above the lists made from them.
const QString comprUnitLoadColumns = comprUnitColumns + QStringLiteral(", ") + comprUnitCatalogueColumns;
const QString coverPlateLoadColumns = coverPlateColumns + QStringLiteral(", ") + coverPlateCatalogueColumns;

// Each of these names serves three ways: as the table in SQL, as the prefix of ".TransitId" in
// rowsOfProject, and as the name under which the snapshot is asked for.
const QString modulesTable = QStringLiteral("SealedModules");
const QString comprUnitsTable = QStringLiteral("SealedComprUnits");
const QString coverPlatesTable = QStringLiteral("SealedCoverPlates");
/// The tables of the sealed objects, in the order of their kinds.
const QString* const sealedObjectTables[] = {&modulesTable, &comprUnitsTable, &coverPlatesTable};

/// Deletes the rows of `table` of transit `transitId` whose id is none of `held`.
bool deleteRowsNotHeld(CMFCDaoDatabase& database, const QString& table, const CDatabaseId& transitId,
                       const std::vector<CDatabaseId>& held)
{
    // An empty list never reaches "not in": without objects every row of the transit goes.
    if (held.empty())
        return database.ExecuteWith(QStringLiteral("delete from [%1] where TransitId = {*}").arg(table), {transitId});
    // With ids 4 and 7 held, a stored row 5 of this transit is deleted while 4 and 7 stay. The
    // test on TransitId keeps the rows of other transits out of it.
    return database.ExecuteWith(
        QStringLiteral("delete from [%1] where TransitId = {*} and SealedPosId not in ({*})").arg(table),
        {transitId, held});
}

/// The columns of the `Transit` row read before anything is stored in the transit.
struct TransitRow {
    // The one id that must be valid: readTransitRow refuses the row without it.
    CDatabaseId transitId;
    CDatabaseId projectId;
    QString name;
    QString comment;
    QString nameDraw;
    QString numDraw;
    QString specText;
    bool grouping = false;
    // Handed to the products filter as its type flags, the counterpart of GetTypeFlags in
    // WriteTransitRow.
    long configType = 0;
    bool localProduct = false;
    // Stays 0 when the column is Null, as do the installation type, the reserve and the report
    // language.
    long wallType = 0;
    long installationType = 0;
    double packingPlanReserve = 0.0;
    long reportLanguage = 0;
    CDatabaseId configId;
    CDatabaseId classId;
    // Decides whether the transit is active: a valid id is looked up in the catalogue, and no id
    // counts as active.
    CDatabaseId frameId;
    CDatabaseId materialId;
    CDatabaseId draftId;
    // Valid only when a sleeve is stored for the transit. LoadTransit leaves the sleeve alone
    // otherwise, and treats installationRowId in the same way.
    CDatabaseId sleeveRowId;
    CDatabaseId installationRowId;
};

/// A Long column that may be Null (then `value` stays); false only when a value cannot be read.
bool readOptionalLong(const CMFCDaoRecordset& rows, const QString& column, long& value)
{
    // The Null test has to come first: it ends the expression before GetLong is asked for a value
    // that is not there.
    return rows.IsFieldNull(column) || rows.GetLong(column, value);
}

// Copies the recordset's current row into `row` without touching the transit, so LoadTransit can
// give up on an unreadable row before it has changed anything.
bool readTransitRow(const CMFCDaoRecordset& rows, TransitRow& row)
{
    // The chain stops at the first column that cannot be read. Columns that may be Null are tested
    // for it first, and the others must yield a value.
    const bool read = rows.GetId(QStringLiteral("TransitId"), row.transitId)
                      && rows.GetString(QStringLiteral("TransitName"), row.name)
                      && rows.GetString(QStringLiteral("Comment"), row.comment)
                      && rows.GetString(QStringLiteral("NameDraw"), row.nameDraw)
                      && rows.GetString(QStringLiteral("NumDraw"), row.numDraw)
                      && rows.GetString(QStringLiteral("TextOnMaterialSpec"), row.specText)
                      && rows.GetBool(QStringLiteral("UIGrouping"), row.grouping)
                      && rows.GetLong(QStringLiteral("ConfigType"), row.configType)
                      && rows.GetBool(QStringLiteral("IsLocalProduct"), row.localProduct)
                      && readOptionalLong(rows, QStringLiteral("WallType"), row.wallType)
                      && readOptionalLong(rows, QStringLiteral("InstType"), row.installationType)
                      && (rows.IsFieldNull(QStringLiteral("MinPackingPlanReserve"))
                          || rows.GetDouble(QStringLiteral("MinPackingPlanReserve"), row.packingPlanReserve))
                      && readOptionalLong(rows, QStringLiteral("ReportLangId"), row.reportLanguage);
    if (!read || !row.transitId.IsValid())
        return false;
    // A Null reference reads as the null id.
    rows.GetId(QStringLiteral("ProjectId"), row.projectId);
    // The results of these reads are not tested, since a transit without a frame, class, sleeve or
    // installation is an ordinary row. LoadTransit checks those four ids for validity before
    // loading by them.
    rows.GetId(QStringLiteral("ConfigId"), row.configId);
    rows.GetId(QStringLiteral("ClassId"), row.classId);
    rows.GetId(QStringLiteral("FrameId"), row.frameId);
    rows.GetId(QStringLiteral("MaterialId"), row.materialId);
    rows.GetId(QStringLiteral("DraftInfoId"), row.draftId);
    rows.GetId(QStringLiteral("SealedSleeveId"), row.sleeveRowId);
    rows.GetId(QStringLiteral("SealedInstallationId"), row.installationRowId);
    return true;
}

// The counterpart of the reference reads in readTransitRow: an invalid id is stored as Null, and
// Null reads back as the null id.
bool setIdOrNull(CMFCDaoRecordset& rows, const QString& column, const CDatabaseId& id)
{
    return id.IsValid() ? rows.SetId(column, id) : rows.SetNull(column);
}

/// Opens a recordset of `type` on the select of `fields` from `table` under `condition`.
bool openSelect(CMFCDaoRecordset& rows, int type, const QString& fields, const QString& table,
                const QString& condition, bool distinct = false)
{
    QString sql;
    BuildSelect(sql, fields, table, condition, distinct);
    return rows.Open(type, sql);
}

/// The rows called `name` (see ProjectLoadRows::rows) of `fields` from `tables` of the rows
/// of `table` that belong to the transits of project `projectId` and meet `joins`, `table`
/// joined to the table Transit, in the order of the transits' load and then of `itemOrder`.
/// The rows of all the transits of a project are read by one snapshot, and the transits
/// loaded one after the other each take their own from it in step (TransitRowsInStep).
TransitRowsInStep* rowsOfProject(ProjectLoadRows& load, const QString& name, const QString& fields,
                                 const QString& tables, const QString& table, const CDatabaseId& projectId,
                                 const QString& joins, const QString& itemOrder, const QString& itemColumn = {},
                                 bool distinct = false)
{
    // The select is passed as a callback, so its text is built only if rows() calls for it. The
    // callback captures the arguments by reference and is therefore good only until this function
    // returns.
    return load.rows(
        projectId, name,
        [&] {
            // `joins` is either empty, as for the cables, or begins with "and". For SealedModules
            // the condition starts "SealedModules.TransitId = Transit.TransitId and
            // SealedModules.SealingModuleId = ...", so the blank after the first part is needed.
            return load.selectOfProject(fields, tables,
                table + QStringLiteral(".TransitId = Transit.TransitId ") + joins, projectId,
                itemOrder, distinct);
        },
        itemColumn);
}

} // namespace

// Both pointers are only kept, not owned, so the database and the transit have to outlive this
// object.
CJBSTransit_Serializator::CJBSTransit_Serializator(CDRNStorage* database, CJBSTransit* transit)
    : m_database(database)
    , m_transit(transit)
{
}

// Without a transit, LoadTransit and SaveTransit return false. DeleteSealedObjects still works, as
// it needs only the database and the objects passed to it.
CJBSTransit_Serializator::CJBSTransit_Serializator(CDRNStorage* database)
    : CJBSTransit_Serializator(database, nullptr)
{
}

CJBSTransit_Serializator::~CJBSTransit_Serializator()
{
    // Only the pointer is dropped; the transit itself lives on with its owner.
    m_transit = nullptr;
}

bool CJBSTransit_Serializator::LoadTransit(CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults)
{
    // These snapshots last for this call only. Successive calls share nothing, so a caller loading
    // several transits of a project should pass one ProjectLoadRows to the other overload.
    ProjectLoadRows load(m_database);
    return LoadTransit(rows, defaults, load);
}

// Fills the transit in dependent steps: type flags, sleeve and installation, cables, sealed
// objects, frame, then the plain fields and the configuration. An unreadable row changes nothing,
// but a false from a later step can leave the transit partly filled, so the caller must not go on
// using it as loaded.
bool CJBSTransit_Serializator::LoadTransit(CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults,
                                           ProjectLoadRows& load)
{
    if (!m_transit)
        return false;
    TransitRow row;
    if (!readTransitRow(rows, row))
        return false;
    CJBSProductsFilter& filter = m_transit->GetUIConfig().GetProductsFilter();
    // The modules read their names and pictures by the Ex flag, so the flags come first.
    filter.SetTypeFlags(static_cast<std::uint32_t>(row.configType));
    try {
        // A transit with no frame is active. One whose frame is not active in the catalogue still
        // loads, but without its sealed objects.
        const bool active = !row.frameId.IsValid() || load.isFrameActive(row.frameId);
        m_transit->SetActive(active);
        // The stored id is set on the sleeve before its serializator runs, because Load is passed
        // only the project and transit ids. The installation below follows the same pattern.
        if (row.sleeveRowId.IsValid()) {
            m_transit->GetSealedSleeve().SetId(row.sleeveRowId);
            CJBSSealedSleeve_Serializator(m_database, &m_transit->GetSealedSleeve())
                .Load(load, row.projectId, row.transitId);
        }
        if (row.installationRowId.IsValid()) {
            m_transit->GetInstallation().SetId(row.installationRowId);
            CJBSInstallation_Serializator(m_database, &m_transit->GetInstallation())
                .Load(load, row.projectId, row.transitId);
        }
        // The cables are added before the modules, whose own cable rows are read with this transit
        // passed along.
        if (!LoadTransitCables(row.transitId, row.projectId, load))
            return false;
        // Having neither frame nor class, or an inactive frame, is not a failure: the objects are
        // skipped and the load continues.
        if ((row.frameId.IsValid() || row.classId.IsValid()) && active
            && !LoadSealedObjects(row.transitId, row.projectId, row.frameId, row.classId, load))
            return false;
    } catch (const DbException&) {
        return false;
    }

    // The frame gets its ids only now, which is why LoadSealedObjects takes the frame and class
    // ids as arguments instead of asking the transit for them.
    CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    frame.SetClassId(row.classId);
    frame.SetFrameId(row.frameId);
    frame.SetDraftInfoId(row.draftId);
    frame.SetMaterialId(row.materialId);
    m_transit->SetConfigId(row.configId);
    // A save keeps a design only for the cables it was made for: the stored one is theirs.
    m_transit->NoteDesignMadeForItsCables();
    // The geometry is looked up from the frame object, so the ids set above have to be in place
    // first.
    applyFrameGeometry(*m_transit, load.frameGeometry(frame));
    // The secondary side is never stored: the loaded transit counts and draws it from the
    // start, not only once some page has derived it.
    if (m_transit->GetInstallation().HasCombination())
        load.deriveInstallation(*m_transit);

    // Set only after the parts above have been read, so a load that fails there does not give the
    // transit the id of the row.
    m_transit->SetId(row.transitId);
    m_transit->SetName(row.name);
    m_transit->SetComment(row.comment);
    m_transit->SetNameDraw(row.nameDraw);
    m_transit->SetNumberDraw(row.numDraw);
    m_transit->SetTextOnDetailSpec(row.specText);
    // The two radio ids, like the language flag below, go back to the row through WriteTransitRow.
    // A Null column arrives here as 0.
    filter.SetWallTypeRadioId(static_cast<int>(row.wallType));
    filter.SetInstallationTypeRadioId(static_cast<int>(row.installationType));
    filter.SetLocalProductPreferred(row.localProduct);
    m_transit->SetGrouping(row.grouping);
    m_transit->SetPackingPlanReserve(row.packingPlanReserve);
    m_transit->GetUIConfig().SetEnglishLanguage(static_cast<int>(row.reportLanguage));

    if (!CJBSTransitConfig_Serializator(m_database, &m_transit->GetUIConfig())
             .Load(load, row.projectId, row.transitId, defaults))
        return false;
    // Comes last, when the objects, the frame and the configuration are all in place.
    m_transit->Validate();
    return true;
}

// Adds to the transit the project's cables that its rows name. The rows hold ids only, so the
// transit must already belong to a project in which the cables have been loaded.
bool CJBSTransit_Serializator::LoadTransitCables(const CDatabaseId& transitId, const CDatabaseId& projectId,
                                                 ProjectLoadRows& load)
{
    CJBSProject* project = m_transit ? m_transit->GetProject() : nullptr;
    if (!project)
        return false;
    const QString table = QStringLiteral("TransitCables");
    TransitRowsInStep* rows = rowsOfProject(load, table, QStringLiteral("TransitCables.CableId, TransitCables.TransitId"),
                                            table, table, projectId, QString(), QString());
    if (!rows)
        return false;
    // first() goes to this transit's rows in the snapshot shared by the project. A transit with no
    // rows skips the loop and loads as one without cables.
    for (bool found = rows->first(transitId); found; found = rows->next()) {
        CDatabaseId cableId;
        if (!rows->rows().GetId(QStringLiteral("CableId"), cableId))
            return false;
        // The relations keep the rows to cables of the project; a row naming none is not used.
        CJBSProjectCablePipe* cable = project->GetCablesPipes().FindById(cableId);
        if (!cable)
            continue;
        m_transit->AddCablePipe(cable);
    }
    return true;
}

// Gets all the snapshots and module sets first, then places the modules with their cables, and
// finally adds the compression units and cover plates. The frame and class ids choose the module
// sets in which the stored modules are looked up.
bool CJBSTransit_Serializator::LoadSealedObjects(const CDatabaseId& transitId, const CDatabaseId& projectId,
                                                 const CDatabaseId& frameId, const CDatabaseId& classId,
                                                 ProjectLoadRows& load)
{
    if (!m_transit || !transitId.IsValid())
        return false;
    try {
        // The objects of each kind in the order they were stored, which is that of the transit.
        TransitRowsInStep* modules = rowsOfProject(
            load, modulesTable, moduleLoadColumns,
            QStringLiteral("SealedModules, SealingModules, ExcludeRegions"), modulesTable, projectId,
            QStringLiteral("and SealedModules.SealingModuleId = SealingModules.SealingModuleId and "
                           "SealingModules.ExcludeRegionId = ExcludeRegions.ExcludeRegionId"),
            QStringLiteral(", SealedModules.SealedPosId"));
        // The joins also filter. A compression unit whose catalogue entry is not active yields no
        // row, so it does not enter the transit, and SaveSealedObjects later deletes its stored
        // row as one that no object holds.
        TransitRowsInStep* comprUnits = rowsOfProject(
            load, comprUnitsTable, comprUnitLoadColumns,
            QStringLiteral("SealedComprUnits, CompressionUnits"), comprUnitsTable, projectId,
            QStringLiteral("and SealedComprUnits.ComprUnitId = CompressionUnits.ComprUnitId and "
                           "CompressionUnits.IsActive = 1"),
            QStringLiteral(", SealedComprUnits.SealedPosId"));
        // Only the module's key and transit are read of SealedModules, so the engine finds
        // them in its index on TransitId without reading the module rows.
        TransitRowsInStep* moduleCables = rowsOfProject(
            load, QStringLiteral("ModulesCables"),
            QStringLiteral("ModulesCables.CableId, ModulesCables.SealedPosId, SealedModules.TransitId"),
            QStringLiteral("ModulesCables, SealedModules"), modulesTable, projectId,
            QStringLiteral("and ModulesCables.SealedPosId = SealedModules.SealedPosId"),
            QStringLiteral(", ModulesCables.SealedPosId, ModulesCables.CableId"), QStringLiteral("SealedPosId"));
        // If three frames share the plate and have equal packing sizes, the join yields three
        // equal rows. Distinct leaves one, so the plate is added once and not three times.
        TransitRowsInStep* coverPlates = rowsOfProject(
            load, coverPlatesTable, coverPlateLoadColumns,
            QStringLiteral("SealedCoverPlates, CoverPlates, Frames"), coverPlatesTable, projectId,
            QStringLiteral("and SealedCoverPlates.CoverPlateId = CoverPlates.CoverPlateId and "
                           "Frames.CoverPlateId = CoverPlates.CoverPlateId"),
            QStringLiteral(", SealedCoverPlates.SealedPosId"), QString(), /*distinct=*/true);

        // Stored modules are looked up in the first two sets. The set of all modules serves only
        // to find the EMC type.
        CSealingModules* cableModules = load.cableModules(classId);
        CSealingModules* fillerModules = load.fillerModules(frameId, classId);
        CSealingModules* allModules = load.allModules();
        // Tested together before the first object is created, so a missing snapshot or set fails
        // the load without leaving objects behind.
        if (!modules || !comprUnits || !moduleCables || !coverPlates || !cableModules || !fillerModules || !allModules)
            return false;

        // 0 means that no type has been found yet. The first module with another value decides:
        // types 0, 0, 2, 1 in stored order give 2.
        long emcType = 0;
        for (bool found = modules->first(transitId); found; found = modules->next()) {
            // The module joins the transit while still empty, with a null id, and is filled
            // afterwards. A module that fails to load therefore has to be taken out again.
            CJBSSealedModule* module = m_transit->NewSealedModule(CDatabaseId(), /*add=*/true);
            if (!module)
                continue;
            if (!loadModule(module, modules->rows(), load, *cableModules, *fillerModules, *moduleCables,
                            transitId)) {
                // A module that cannot be read is dropped whole, with the cables it took.
                module->ClearCables();
                m_transit->RemoveSealedObject(module, /*unplaceOnly=*/true);
                continue;
            }
            if (emcType == 0)
                emcType = allModules->GetEMCType(module->GetComponentId());
        }
        // Set even when no module supplied a type; the level is then 0.
        m_transit->GetUIConfig().GetProductsFilter().SetEmcLevel(static_cast<int>(emcType));

        // Stricter than the loop over the modules: one compression unit or cover plate that cannot
        // be read fails the whole load, where a module is merely dropped.
        return loadPlainObjects(CJBSSealedObject::KindCompressionUnit, *comprUnits, transitId)
               && loadPlainObjects(CJBSSealedObject::KindCoverPlate, *coverPlates, transitId);
    } catch (const DbException&) {
        return false;
    }
}

// Runs three steps that build on each other: the stored row gives the component id, the catalogue
// look-up uses that id, and the cable rows come last. `moduleCables` is sorted by SealedPosId as
// the modules are, so both advance together.
bool CJBSTransit_Serializator::loadModule(CJBSSealedModule* module, CMFCDaoRecordset& modules, ProjectLoadRows& load,
                                          CSealingModules& cableModules, CSealingModules& fillerModules,
                                          TransitRowsInStep& moduleCables, const CDatabaseId& transitId)
{
    CJBSSealedModule_Serializator mapper(m_database, module);
    return mapper.Load(modules) && readFromCatalogue(module, cableModules, fillerModules, load)
           && mapper.LoadModuleCables(moduleCables, transitId, m_transit);
}

// Looks the module up by its component id, first among the cable modules and then among the
// fillers, and applies the first match. False means that neither set gave a usable entry; during a
// load the module is then dropped.
bool CJBSTransit_Serializator::readFromCatalogue(CJBSSealedModule* module, CSealingModules& cableModules,
                                                 CSealingModules& fillerModules, ProjectLoadRows& catalogue)
{
    // Comes from the type flags of the filter, so they must be set before any module is read.
    const bool ex = m_transit->GetUIConfig().GetProductsFilter().IsEx();
    const auto read = [&](CSealingModules& set) {
        // An empty result means that this set has no such module, and the search goes on to the
        // next set.
        const std::optional<CatalogueModule>& row = catalogue.catalogueModule(set, module->GetComponentId(), ex);
        return row && applyCatalogueModule(*module, *row);
    };
    return read(cableModules) || read(fillerModules);
}

// Opens `set` on the modules for the class of the transit's frame. It refuses a set that is
// already open, so every call needs a fresh one.
bool CJBSTransit_Serializator::OpenCableModules(CSealingModules& set)
{
    if (!m_transit || set.IsOpen() || !m_transit->GetSealedFrame().HasClassId())
        return false;
    // Not limited to plain modules, unlike the set opened in FillModuleFromCatalogue, because a
    // module already placed may be of another sort.
    return set.OpenForCable(m_transit->GetSealedFrame().GetClassId(), 0, 0, /*plainOnly=*/false,
                            m_transit->GetUIConfig().GetProductsFilter().GetEmcType());
}

bool CJBSTransit_Serializator::OpenFillerModules(CSealingModules& set)
{
    if (!m_transit || set.IsOpen())
        return false;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // Either id is enough for the fillers, whereas OpenCableModules insists on a class.
    if (!frame.HasClassId() && !frame.GetFrameId().IsValid())
        return false;
    return set.OpenFillersForFrame(frame.GetFrameId(), frame.GetClassId(),
                                   m_transit->GetUIConfig().GetProductsFilter().GetEmcType(),
                                   /*leaveOutSpecialTypes=*/false);
}

// Refreshes one module from the catalogue. Both sets are opened for this call alone, so for many
// modules RereadModulesFromCatalogue does less work. The frame must have a class, or the cable set
// does not open.
bool CJBSTransit_Serializator::RereadModuleFromCatalogue(CJBSSealedModule* module)
{
    CSealingModules cableModules(m_database);
    CSealingModules fillerModules(m_database);
    ProjectLoadRows catalogue(m_database);
    return module && OpenCableModules(cableModules) && OpenFillerModules(fillerModules)
           && readFromCatalogue(module, cableModules, fillerModules, catalogue);
}

// Fills a module from the plain cable modules of the frame's class, or failing that from the
// fillers. It reads through the module's own serializator, not through readFromCatalogue, and so
// needs no ProjectLoadRows.
bool CJBSTransit_Serializator::FillModuleFromCatalogue(CJBSSealedModule* module)
{
    if (!module || !m_transit || !m_transit->GetSealedFrame().HasClassId())
        return false;
    const CJBSProductsFilter& filter = m_transit->GetUIConfig().GetProductsFilter();
    CJBSSealedModule_Serializator mapper(m_database, module);
    CSealingModules spares(m_database);
    // A set that does not open and a set without the module are treated alike: both lead on to the
    // fillers, which are opened only then.
    if (spares.OpenForCable(m_transit->GetSealedFrame().GetClassId(), 0, 0, /*plainOnly=*/true,
                            filter.GetEmcType())
        && mapper.ReadFromCatalogue(&spares, filter.IsEx()))
        return true;
    CSealingModules fillers(m_database);
    return OpenFillerModules(fillers) && mapper.ReadFromCatalogue(&fillers, filter.IsEx());
}

// Refreshes all modules of the transit using one pair of sets and one ProjectLoadRows. It returns
// true only if every module was found, and also when the transit holds no modules.
bool CJBSTransit_Serializator::RereadModulesFromCatalogue()
{
    CSealingModules cableModules(m_database);
    CSealingModules fillerModules(m_database);
    if (!OpenCableModules(cableModules) || !OpenFillerModules(fillerModules))
        return false;
    ProjectLoadRows catalogue(m_database);
    bool refilled = true;
    // The transit is not null here, since OpenCableModules has already returned false for a
    // missing one.
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        // The read stands to the left of && so that it runs for each module even after a failure.
        // If the first of three is not found, the other two are still refreshed and the result is
        // false.
        if (CJBSSealedModule* module = objects.GetModuleAt(i))
            refilled = readFromCatalogue(module, cableModules, fillerModules, catalogue) && refilled;
    }
    return refilled;
}

// Loads the kinds that carry no cables. The caller must pass the snapshot that belongs to `kind`,
// because the two selects have different columns.
bool CJBSTransit_Serializator::loadPlainObjects(int kind, TransitRowsInStep& rows, const CDatabaseId& transitId)
{
    for (bool found = rows.first(transitId); found; found = rows.next()) {
        auto object = std::make_unique<CJBSSealedObject>(kind);
        // Compression units have their own serializator; their select also brings SpecialPos and
        // Weight, which that of the cover plates lacks.
        const bool loaded = kind == CJBSSealedObject::KindCompressionUnit
                                ? CJBSSealedComprUnit_Serializator(m_database, object.get()).Load(rows.rows())
                                : CJBSSealedObject_Serializator(m_database, object.get()).Load(rows.rows());
        if (!loaded)
            return false;
        // Ownership passes to the transit's list here. Until then the unique_ptr frees an object
        // whose load has failed.
        m_transit->GetSealedObjects().Add(object.release());
    }
    return true;
}

bool CJBSTransit_Serializator::UpdateFrameGeometry()
{
    if (!m_transit)
        return false;
    // Reads straight from the database for the ids the frame holds now, so a new frame has to be
    // set on the transit before this is called.
    applyFrameGeometry(*m_transit, readFrameGeometry(m_transit->GetSealedFrame(), m_database));
    return true;
}

// Stores the whole transit or nothing. A transit without a name is refused before the transaction
// begins.
bool CJBSTransit_Serializator::SaveTransit(const CDatabaseId& projectId, CMFCDaoRecordset& rows, long orderNumber)
{
    if (!m_transit || m_transit->GetName().isEmpty())
        return false;
    SaveTransaction transaction(*m_database);
    if (!transaction.begin())
        return false;
    // The save may delete the rows of a cleared sleeve or installation, taking their ids
    // away; a rollback (of this save or of an enclosing one) brings the rows back, and the
    // ids with them. Ids handed out inside the save are taken back.
    transaction.noteIdToRestore(m_transit->GetSealedSleeve());
    transaction.noteIdToRestore(m_transit->GetInstallation());
    bool saved = false;
    try {
        saved = saveInTransaction(transaction, projectId, rows, orderNumber);
    } catch (const DbException&) {
        saved = false;
    }
    // commit() is reached only if every step returned true. An exception counts as a failed step.
    return saved && transaction.commit();
}

bool CJBSTransit_Serializator::saveInTransaction(SaveTransaction& transaction, const CDatabaseId& projectId,
                                                 CMFCDaoRecordset& rows, long orderNumber)
{
    // StartObjectRow opens the row for editing, WriteTransitRow only fills its fields, and
    // Update() stores it. The order is fixed, and nothing else of the transit is written unless
    // all three succeed.
    if (!StartObjectRow(rows, *m_transit, QStringLiteral("TransitId"), transaction)
        || !WriteTransitRow(projectId, rows, orderNumber) || !rows.Update())
        return false;
    // Read only after the row is stored, because a new transit has no id before this save.
    const CDatabaseId transitId = m_transit->GetId();
    // The chain stops at the first step that fails. The old cable rows must go before the new ones
    // are inserted, or a cable kept in the transit would break the unique key.
    return DeleteTransitCables() && InsertTransitCables() && SaveSealedObjects() && saveSleeve()
           && CJBSInstallation_Serializator(m_database, &m_transit->GetInstallation()).Save(transitId)
           && CJBSTransitConfig_Serializator(m_database, &m_transit->GetUIConfig()).Save(transitId);
}

bool CJBSTransit_Serializator::saveSleeve()
{
    CJBSSealedSleeve& sleeve = m_transit->GetSealedSleeve();
    // With neither a sleeve nor an id there is nothing to store or remove. A cleared sleeve that
    // still has an id must go on to Save, which is where its stored row is deleted.
    if (!sleeve.HasSleeve() && !sleeve.HasId())
        return true;
    return CJBSSealedSleeve_Serializator(m_database, &sleeve).Save(m_transit->GetId());
}

bool CJBSTransit_Serializator::DeleteTransitCables()
{
    // Without an id the transit has no stored rows to name, so the statement is not run.
    if (!m_transit->HasId())
        return false;
    return m_database->ExecuteWith(QStringLiteral("delete from TransitCables where TransitId = {*}"),
                                   {m_transit->GetId()});
}

bool CJBSTransit_Serializator::InsertTransitCables()
{
    if (!m_transit->HasId())
        return false;
    // One statement made once for every row: no recordset need read the transit's rows (none
    // once DeleteTransitCables has run) to add them.
    const CJBSTransitCablesPipes& cables = m_transit->GetCablesPipes();
    for (int i = 0; i < cables.GetCount(); ++i) {
        const CJBSProjectCablePipe* cable = cables.GetAt(i);
        // A cable without an id is passed over without an error, since a row could not refer to
        // it. New cables therefore have to be saved before the transit that lists them.
        if (!cable || !cable->HasId())
            continue;
        if (!m_database->ExecuteWith(QStringLiteral("insert into TransitCables (CableId, TransitId) values ({*}, {*})"),
                                     {cable->GetId(), m_transit->GetId()})) {
            // A cable is listed in a transit once (the rows are unique by cable and transit).
            if (m_database->lastEngineErrorNumber() == DbException::DuplicateKey)
                SaveFailure::note(SaveFailure::nameOf(*m_transit),
                                  StringTable::text(CableListedTwiceText).arg(cable->GetJournalId()));
            return false;
        }
    }
    return true;
}

// Writes the objects through three recordsets, one for each kind, notes the ids written, and then
// deletes the transit's rows that were not among them. It relies on the transaction of
// SaveTransit, since a failure midway leaves some tables already changed.
bool CJBSTransit_Serializator::SaveSealedObjects()
{
    QString condition;
    FormatSql(condition, QStringLiteral("TransitId = {*}"), m_transit->GetId());
    CMFCDaoRecordset modules(m_database);
    CMFCDaoRecordset comprUnits(m_database);
    CMFCDaoRecordset coverPlates(m_database);
    // Only the stored columns of a single table are selected, without the catalogue joins of the
    // load, because these recordsets are written through.
    if (!openSelect(modules, CMFCDaoRecordset::dbOpenDynaset, moduleColumns, modulesTable, condition)
        || !openSelect(comprUnits, CMFCDaoRecordset::dbOpenDynaset, comprUnitColumns, comprUnitsTable, condition)
        || !openSelect(coverPlates, CMFCDaoRecordset::dbOpenDynaset, coverPlateColumns, coverPlatesTable, condition))
        return false;

    // The cable rows of the transit's modules are written anew.
    if (!m_database->ExecuteWith(QStringLiteral("delete from ModulesCables where SealedPosId in (select SealedPosId "
                                                "from SealedModules where TransitId = {*})"),
                                 {m_transit->GetId()}))
        return false;

    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    // The rows written, by kind.
    std::vector<CDatabaseId> held[std::size(sealedObjectTables)];
    // A null entry fails the save. Skipping it could let the clean-up below delete the row of an
    // object that should have stayed.
    for (int i = 0; i < objects.GetCount(); ++i) {
        CJBSSealedObject* object = objects.GetAt(i);
        if (!object)
            return false;
        bool saved = true;
        switch (object->GetKind()) {
        case CJBSSealedObject::KindCoverPlate:
            saved = CJBSSealedObject_Serializator(m_database, object).Save(m_transit->GetId(), coverPlates);
            break;
        case CJBSSealedObject::KindCompressionUnit:
            saved = CJBSSealedComprUnit_Serializator(m_database, object).Save(m_transit->GetId(), comprUnits);
            break;
        case CJBSSealedObject::KindModule: {
            CJBSSealedModule_Serializator mapper(m_database, object);
            // The module goes first, because its cable rows refer to it by SealedPosId and a new
            // module gets that id when it is saved.
            saved = mapper.Save(m_transit->GetId(), modules) && mapper.SaveModuleCables();
            break;
        }
        default:
            // An object of another kind has no table here; it is passed over and does not fail the
            // save.
            break;
        }
        if (!saved)
            return false;
        const int kind = object->GetKind();
        // The kind is the index into `held` and sealedObjectTables, so the range test keeps it
        // within both arrays. A new kind needs a table entry at its own position.
        if (kind >= CJBSSealedObject::KindModule && kind <= CJBSSealedObject::KindCoverPlate)
            held[kind].push_back(object->GetId());
    }
    // A row of the transit that no object it holds has written (an object that left the
    // transit without being noted as removed) goes too: the stored plan is the one shown, and
    // no two modules stand at one place after a reopen.
    for (std::size_t kind = 0; kind < std::size(sealedObjectTables); ++kind) {
        // Runs for kinds with no objects as well. A transit holding one module and two cover
        // plates has an empty list of compression units, so all its stored compression unit rows
        // are deleted.
        if (!deleteRowsNotHeld(*m_database, *sealedObjectTables[kind], m_transit->GetId(), held[kind]))
            return false;
    }
    return true;
}

// Deletes the stored rows of the given objects, table by table, and then clears their ids; the
// objects stay in the list. No transaction is begun here, so a caller that needs all tables or
// none has to hold one.
bool CJBSTransit_Serializator::DeleteSealedObjects(CJBSContainer<CJBSSealedObject>* objects)
{
    if (!objects)
        return false;
    std::vector<CDatabaseId> ids[std::size(sealedObjectTables)];
    std::vector<CJBSSealedObject*> stored;
    for (int i = 0; i < objects->GetCount(); ++i) {
        CJBSSealedObject* object = objects->GetAt(i);
        // An object without an id has no row to delete.
        if (!object || !object->HasId())
            continue;
        const int kind = object->GetKind();
        if (kind < CJBSSealedObject::KindModule || kind > CJBSSealedObject::KindCoverPlate)
            continue;
        ids[kind].push_back(object->GetId());
        stored.push_back(object);
    }
    for (std::size_t kind = 0; kind < std::size(sealedObjectTables); ++kind) {
        if (!DeleteRowsById(*m_database, *sealedObjectTables[kind], QStringLiteral("SealedPosId"), ids[kind]))
            return false;
    }
    // The ids are cleared only after all the deletions have succeeded. If one fails, the objects
    // still name their rows and the call can be repeated.
    for (CJBSSealedObject* object : stored)
        object->ResetId();
    return true;
}

// Fills the fields of a row already opened by StartObjectRow; the caller then stores it with
// Update(). The sleeve and installation references are not set here, since those parts are saved
// after this row.
bool CJBSTransit_Serializator::WriteTransitRow(const CDatabaseId& projectId, CMFCDaoRecordset& rows, long orderNumber)
{
    const CJBSProductsFilter& filter = m_transit->GetUIConfig().GetProductsFilter();
    // Binds the table name, so that each text below needs only its column and value.
    const auto setText = [&rows](const QString& column, const QString& text) {
        return SetStoredText(rows, u"Transit", column, text);
    };
    // Flags are stored as 1 or 0 and read back with GetBool. OrderNum and Type are written as
    // well, though readTransitRow does not read them.
    const bool written = setText(QStringLiteral("TransitName"), m_transit->GetName())
        && rows.SetId(QStringLiteral("ProjectId"), projectId)
        && setText(QStringLiteral("Comment"), m_transit->GetComment())
        && setText(QStringLiteral("NameDraw"), m_transit->GetNameDraw())
        && setText(QStringLiteral("NumDraw"), m_transit->GetNumberDraw())
        && setText(QStringLiteral("TextOnMaterialSpec"), m_transit->GetTextOnDetailSpec())
        && rows.SetLong(QStringLiteral("UIGrouping"), m_transit->IsGrouping() ? 1 : 0)
        && rows.SetLong(QStringLiteral("OrderNum"), orderNumber)
        && rows.SetLong(QStringLiteral("ConfigType"), static_cast<long>(filter.GetTypeFlags()))
        && rows.SetLong(QStringLiteral("IsLocalProduct"), filter.IsLocalProductPreferred() ? 1 : 0)
        && rows.SetLong(QStringLiteral("WallType"), filter.GetWallTypeRadioId())
        && rows.SetLong(QStringLiteral("InstType"), filter.GetInstallationTypeRadioId())
        && rows.SetDouble(QStringLiteral("MinPackingPlanReserve"), m_transit->GetPackingPlanReserve())
        && rows.SetLong(QStringLiteral("ReportLangId"), m_transit->GetUIConfig().GetLanguageFlag())
        && rows.SetLong(QStringLiteral("Type"), 0);
    if (!written)
        return false;

    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    // An unset reference is written as Null and not left alone, so a frame or class removed from
    // the transit also disappears from a row stored earlier.
    return setIdOrNull(rows, QStringLiteral("ConfigId"), m_transit->GetConfigId())
           && setIdOrNull(rows, QStringLiteral("ClassId"), frame.GetClassId())
           && setIdOrNull(rows, QStringLiteral("FrameId"), frame.GetFrameId())
           && setIdOrNull(rows, QStringLiteral("MaterialId"), frame.GetMaterialId())
           && setIdOrNull(rows, QStringLiteral("DraftInfoId"), frame.GetDraftInfoId());
}
