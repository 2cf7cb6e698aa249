#ifndef KVX_PERSISTENCE_CJBSTRANSIT_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSTRANSIT_SERIALIZATOR_H

#include "db/CDatabaseId.h"
#include "model/CJBSContainer.h"

#include <QString>

class CDRNStorage;
class CJBSProject;
class CJBSSealedModule;
class CJBSSealedObject;
class CJBSTransit;
class CJBSTransitUIConfig;
class CMFCDaoRecordset;
class CSealingModules;
class ProjectLoadRows;
class SaveTransaction;
class TransitRowsInStep;

/// Reads one transit from its `Transit` row and everything hanging under it (its cables, the
/// modules, compression units and cover plates placed in it with their catalogue data, the
/// sleeve, the installation and the drawing options) and writes all of that back in one
/// transaction. A short-lived object made for one operation; neither the database nor the
/// transit is owned. Without a transit every load and save gives false.
class CJBSTransit_Serializator {
public:
    CJBSTransit_Serializator(CDRNStorage* database, CJBSTransit* transit);
    /// Without transit: for DeleteSealedObjects.
    explicit CJBSTransit_Serializator(CDRNStorage* database);
    virtual ~CJBSTransit_Serializator();
    CJBSTransit_Serializator(const CJBSTransit_Serializator&) = delete;
    CJBSTransit_Serializator& operator=(const CJBSTransit_Serializator&) = delete;

    /// Fills a freshly created transit of a project from the current row of `rows` (a
    /// recordset over `Transit`) and its dependent rows. `defaults` are the project's drawing
    /// options for new transits, taken when the transit has no options row. False when the
    /// row cannot be read (the transit is then untouched), or when its cables, its
    /// compression units or cover plates, or its options cannot be read (the transit is then
    /// partly filled and the caller discards it). Modules that cannot be read are dropped
    /// without failing the load.
    bool LoadTransit(CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults);
    /// The same for one of the transits of a project loaded one after the other in the order
    /// `TransitRowsInStep::loadOrder`, which share `load`.
    bool LoadTransit(CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults, ProjectLoadRows& load);
    /// Writes the transit as the `orderNumber`-th transit of project `projectId` into `rows`
    /// (a dynaset over "select * from Transit" shared by the project's transits), with its
    /// cables, sealed objects, sleeve, installation and drawing options, in one transaction.
    /// A transit without name is refused with nothing written. On any failure everything is
    /// rolled back, and the model's record ids are as before the save: ids handed out inside
    /// it are taken back, ids taken away inside it (the row of a cleared sleeve or
    /// installation deleted) are given back; the same holds when an enclosing save (the
    /// project's) is rolled back later. A transit whose row has disappeared loses its ids and
    /// the save fails, so that the next save inserts it anew.
    bool SaveTransit(const CDatabaseId& projectId, CMFCDaoRecordset& rows, long orderNumber);
    /// Deletes the rows of the stored objects of `objects` (by kind from `SealedModules`,
    /// `SealedComprUnits` or `SealedCoverPlates`; their module-cable rows go with them) and
    /// takes their record ids back. Objects without record id, null entries and objects of
    /// other kinds are passed over; a row that is already gone is no error. False for a null
    /// list or when the engine refuses a deletion (the ids are then kept).
    bool DeleteSealedObjects(CJBSContainer<CJBSSealedObject>* objects);
    /// Sizes, section size, weight and modules type of the transit's frame from the catalogue
    /// (0 where the catalogue has no value for the frame, draft and material); always true.
    bool UpdateFrameGeometry();
    /// Refills `module` from its catalogue row among the class's cable modules, else among
    /// the frame's fillers (both of the filter's EMC type); false when neither set opens or
    /// neither holds the module.
    bool RereadModuleFromCatalogue(CJBSSealedModule* module);
    /// Fills a new `module` (a filler the editor places) from its catalogue row among the
    /// class's spare modules, else among the frame's fillers, with the filter's Ex flag;
    /// false, leaving the module unchanged, when neither holds it.
    bool FillModuleFromCatalogue(CJBSSealedModule* module);
    /// RereadModuleFromCatalogue for every module of the transit, with one pair of sets; true
    /// when every module was refilled.
    bool RereadModulesFromCatalogue();
    /// Opens `set` on the cable modules of the frame's class of the filter's EMC type; false
    /// when the set is already open or the frame has no class.
    bool OpenCableModules(CSealingModules& set);
    /// Opens `set` on the fillers of the frame (or of the frame's class) of the filter's EMC
    /// type; false when the set is already open or the frame has neither class nor frame.
    bool OpenFillerModules(CSealingModules& set);

    // Design operations: they bring the transit in line with the catalogue and choose its
    // products. Each gives false at once without a transit; none writes to the database.

    /// Makes class, frame, material, modules and installation agree with the products
    /// filter: a frame the filter refuses is cleared (DropRefusedFrame); a material without
    /// article is dropped; after a change of the filter the modules are rebuilt; an
    /// installation the transit has becomes the one its installation page shows for the
    /// filter (CJBSInstallation_Serializator::ResolveAsShown), its tape included. True when
    /// class, frame, material or the main installation type changed; false also for a
    /// transit without class, whose sealed objects and installation are then cleared.
    bool RepairInstallation();
    /// What the catalogue makes of the transit's frame.
    enum class FrameFit {
        /// Offered for the products filter and what the transit routes (or no class chosen).
        Offered,
        /// The frame is refused, or none is chosen, and its class is offered.
        FrameRefused,
        /// No frame of its class is offered.
        ClassRefused,
    };
    /// Clears the frame the catalogue does not offer for the transit's products filter, and
    /// the one the rule of the frames a transit may take refuses for what it routes
    /// (TransitFrameRule): its sealed objects are unplaced, and the class goes too, with the
    /// installation, when none of its frames is offered or the rule refuses it
    /// (CJBSTransit::DropFrame). A class without frame counts as a refused frame. What was
    /// found; Offered for a transit without class.
    FrameFit DropRefusedFrame();
    /// Replaces every module by the catalogue module of the same detailed type and the
    /// filter's EMC type; modules without such a module are removed with every other module of
    /// their catalogue module. Without class and frame every module is removed.
    bool RebuildSealedModules();
    /// Empties and removes (unplacing the kept ones) the modules of catalogue module
    /// `componentId`, or every module for the null id; always true.
    bool RemoveModulesOfType(const CDatabaseId& componentId);
    /// Turns a quarter every oblong module whose size disagrees with its catalogue size, with
    /// the rotation state 0 afterwards.
    bool NormalizeModuleOrientation();
    /// `ChooseFrame`, then `ChooseSleeve`; always true.
    bool ChooseFrameAndSleeve(const CDatabaseId& classId, bool sequential, bool solid, bool fill,
                              const CDatabaseId& sleeveId);
    /// Chooses frame, draft and material of class `classId` for an undefined frame: the drafts
    /// are tried by number of openings, then outer area; the first of an EMC-compatible frame
    /// whose openings (for standard module types) hold the sections a trial placement needs,
    /// and in which a trial placement with the `sequential` strategy and the `solid` fill houses
    /// every module and fills the packing area, is taken; when no draft passes the second
    /// trial, the first that passed the first. With `fill` the cables are put into modules
    /// before each estimate. True when a draft was accepted, or when the frame was defined
    /// already.
    bool ChooseFrame(const CDatabaseId& classId, bool sequential, bool solid, bool fill);
    /// Whether frame `frameId` suits the filter: with EMC any EMC type but 1, without EMC
    /// types 0 and 1. False for a frame that cannot be read.
    bool IsFrameEmcCompatible(const CDatabaseId& frameId);
    /// Fills the transit's sleeve for catalogue sleeve `sleeveId` allowed for class `classId`:
    /// type, material, seal kit and weight. False for the null id or a sleeve the class and
    /// draft do not allow.
    bool ChooseSleeve(const CDatabaseId& classId, const CDatabaseId& sleeveId);
    /// Gives a frame that does not come in its material (none chosen, or one of another frame
    /// or of the other EMC kind) the first material it comes in for the filter's EMC flag: the
    /// one its components page shows. A frame without frame id, or one of its materials, is
    /// left as it is. False when the frame keeps a frame id without material.
    bool CompleteFrameMaterial();
    /// Puts every cable that is in no module into a module of the class's type chosen for its
    /// diameter with `project`'s top diameter variation (none without project). True at once
    /// for a special modules type; false when a cable could not be assigned.
    bool PutCablesIntoModules(const CJBSProject* project);
    /// `PutCablesIntoModules` with the transit's own project.
    bool PutCablesIntoModules();
    /// The DXF template path of the frame's draft; empty when the draft cannot be read.
    QString GetFrameDxfPath();

private:
    /// Puts into the transit the project cables its `TransitCables` rows name. Rows naming no
    /// cable of the project are passed over. The rows are taken from those of the transits of project `projectId`.
    bool LoadTransitCables(const CDatabaseId& transitId, const CDatabaseId& projectId, ProjectLoadRows& load);
    /// Reads the transit's modules, compression units and cover plates with their catalogue
    /// data, and sets the products filter's EMC level from the modules; the rows are taken
    /// from those of the transits of project `projectId`.
    bool LoadSealedObjects(const CDatabaseId& transitId, const CDatabaseId& projectId, const CDatabaseId& frameId,
                           const CDatabaseId& classId, ProjectLoadRows& load);
    /// Fills `module` from `cableModules`, or else from `fillerModules`, with the rows of those
    /// sets read once in `catalogue`.
    bool readFromCatalogue(CJBSSealedModule* module, CSealingModules& cableModules, CSealingModules& fillerModules,
                           ProjectLoadRows& catalogue);
    /// One module of the current row of `modules`: its row, its catalogue data and its cables
    /// (of transit `transitId`).
    bool loadModule(CJBSSealedModule* module, CMFCDaoRecordset& modules, ProjectLoadRows& load,
                    CSealingModules& cableModules, CSealingModules& fillerModules, TransitRowsInStep& moduleCables,
                    const CDatabaseId& transitId);
    /// The rows of transit `transitId` in `rows`, of one sealed-object kind other than
    /// modules; false at the first that fails.
    bool loadPlainObjects(int kind, TransitRowsInStep& rows, const CDatabaseId& transitId);
    /// The columns of the row being added or edited in `rows`.
    bool WriteTransitRow(const CDatabaseId& projectId, CMFCDaoRecordset& rows, long orderNumber);
    /// Everything of the transit in its open transaction.
    bool saveInTransaction(SaveTransaction& transaction, const CDatabaseId& projectId, CMFCDaoRecordset& rows,
                           long orderNumber);
    bool DeleteTransitCables();
    bool InsertTransitCables();
    bool SaveSealedObjects();
    /// The sleeve's row: stored for a sleeve with a catalogue sleeve; deleted for a stored
    /// sleeve that has none any more (cleared by the design or by the plastic rule), so that
    /// the next load does not bring it back.
    bool saveSleeve();

    CDRNStorage* m_database;
    CJBSTransit* m_transit;
};

#endif
