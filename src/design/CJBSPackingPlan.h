#ifndef KVX_DESIGN_CJBSPACKINGPLAN_H
#define KVX_DESIGN_CJBSPACKINGPLAN_H

#include "db/CDatabaseId.h"
#include "design/CJBSSealedModulesGroupsCollection.h"
#include "design/CatalogueReads.h"
#include "model/CFrameSectionCoords.h"
#include "model/CJBSContainer.h"
#include "model/CJBSSectionCablesTypes.h"

#include <QString>

#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class CDRNStorage;
class CJBSCablesType;
class CJBSProjectCablePipe;
class CJBSSealedFrame;
class CJBSSealedObject;
class CJBSSealedObjects;
class CJBSTransit;
class CSealingModules;
class CTechnicalInfo;
struct FrameGeometry;

/// The working object that lays the sealed objects of one transit into the packing area of
/// its frame. It holds no placement of its own: results go into the transit's sealed
/// objects. Between the steps of one task it keeps the transit's modules grouped and ordered,
/// the cable types already put into each section and a fill cursor.
///
/// Lengths are millimetres; the packing area spans x from 0 to the total packing width and y
/// from 0 to the total packing height, y upward, cut into sections of the frame's section
/// size starting at (0, 0).
class CJBSPackingPlan {
public:
    /// A rectangle on the frame drawing.
    struct FrameRect {
        double top = 0.0;
        double bottom = 0.0;
        double left = 0.0;
        double right = 0.0;
    };

    /// Edges of a rectangle that `AdjustToFrame` moved onto the bars between apertures.
    enum FrameEdge { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };

    /// While one lives, the plan keeps what it reads from the catalogue again and again
    /// (frame geometry, draft rows, the class's modules, spare and filler sets) instead of
    /// reading it anew. A task of the plan, or a series of tasks of its owner, runs under one;
    /// the catalogue must not change while it lives. The last one to end lets go of what was
    /// kept.
    class CatalogueRun {
    public:
        explicit CatalogueRun(CJBSPackingPlan& plan);
        ~CatalogueRun();
        CatalogueRun(const CatalogueRun&) = delete;
        CatalogueRun& operator=(const CatalogueRun&) = delete;

    private:
        CJBSPackingPlan& m_plan;
    };

    /// A plan without a transit; its owner sets one (`SetTransit`) before first use.
    explicit CJBSPackingPlan(CDRNStorage* database);
    CJBSPackingPlan(CJBSTransit* transit, CDRNStorage* database);
    /// Clears the section cable types, then both group collections; no module is deleted.
    virtual ~CJBSPackingPlan();
    CJBSPackingPlan(const CJBSPackingPlan&) = delete;
    CJBSPackingPlan& operator=(const CJBSPackingPlan&) = delete;

    /// Replaces the transit and nothing else: groups and working state stay.
    void SetTransit(CJBSTransit* transit) { m_transit = transit; }
    CJBSTransit* GetTransit() const { return m_transit; }
    CDRNStorage* GetDatabase() const { return m_database; }

    /// 0: gaps are filled with spare modules where possible; otherwise only with solid
    /// fillers.
    int GetSolid() const { return m_solid; }
    void SetSolid(int solid) { m_solid = solid; }
    /// Whether the groups by cable type, rather than by size, are the active collection.
    bool IsByType() const { return m_byType; }
    void SetByType(bool byType) { m_byType = byType; }
    bool IsSequential() const { return m_sequential; }
    void SetSequential(bool sequential) { m_sequential = sequential; }

    const CJBSSealedModulesGroupsCollection<lessSize>& GetGroupsBySize() const
    {
        return m_groupsBySize;
    }
    const CJBSSealedModulesGroupsCollection<lessSizeTypeId>& GetGroupsByType() const
    {
        return m_groupsByType;
    }
    CJBSSectionCablesTypes& GetSectionCablesTypes() { return m_sectionCablesTypes; }

    /// Refills the active collection from the transit's kept modules, placed or not, and
    /// sorts it into descending order. False only when a module could not be added; true
    /// without a transit (the collection is then empty).
    bool CollectModuleGroups();

    /// Puts `module` into the first group of `collection` that is equivalent to a group of
    /// the module alone, or into a new group at the end. False for a null module.
    template <class Less>
    static bool AddModuleToGroups(
        CJBSSealedModulesGroupsCollection<Less>& collection, CJBSSealedModule* module)
    {
        if (!module)
            return false;
        collection.Add(module);
        return true;
    }

    /// Sets the largest module size from the active collection: the key size (cut to two
    /// decimals) of the last group, in collection order, that was wider or taller than the
    /// size kept so far. Both dimensions are taken together, so this is not a component-wise
    /// maximum.
    void FindLargestModuleSize();
    void GetLargestModuleSize(double& width, double& height) const;
    /// Empties the section cable-types map.
    void ClearSectionCableTypes() { m_sectionCablesTypes.Clear(); }

    /// A new module to fill a free space of `width` x `height`, made from the catalogue: with
    /// the solid member 0 a spare module (a module type with cable places) is tried first,
    /// then a solid filler of the frame. With `add` the module is appended to the transit's
    /// sealed objects, otherwise the caller owns it. The module is not placed. Null when there
    /// is no transit, no matching catalogue row, or the row gives a module without area.
    CJBSSealedModule* CreateFillerModule(double width, double height, bool exactHeight, bool add);
    /// The module type of one of the groups that fills the space exactly or leaves more than
    /// 20 mm in each direction it does not fill, the tallest first under the by-size order;
    /// never a WOC type. With `exactHeight` only groups of the space's height qualify. The
    /// null id when none.
    CDatabaseId FindSpareModuleType(double width, double height, bool exactHeight);
    /// A module of `set` (open, in its size order) for a space of `width` x `height`: exact
    /// size, then (unless `solid`) the same size turned a quarter, which sets `rotated`, then
    /// the same height and narrower, then any that fits. Unless `solid` the size searched is
    /// first capped at the largest module size. The null id when nothing fits, or when the row
    /// found has no area.
    CDatabaseId FindFillerModuleId(
        double width, double height, CSealingModules& set, bool solid, bool& rotated);
    /// Opens the modules with cable places of the frame's class, WOC modules left out.
    bool OpenSpareModules(CSealingModules& set);
    /// Opens the modules with cable places of the frame's class, WOC modules included.
    bool OpenModulesForClass(CSealingModules& set);
    /// Opens the frame's filler modules, without the special types when `noSpecial`.
    bool OpenFillerModules(CSealingModules& set, bool noSpecial);

    /// Lays every kept, unplaced module into the sections of the packing area and closes the
    /// gaps with fillers: `sequential` fills one section after another, row by row of
    /// sections from the bottom; otherwise one row of modules goes into every section column
    /// per pass. Modules already placed stay. False without a transit, when the section or
    /// packing size is not known, or when a free rectangle can be filled neither from the
    /// groups nor with a filler; what was placed until then stays placed.
    bool AutoPlaceModules(bool sequential, int solid, bool byType);
    /// The lower edge of the free area of the section at the section origin: raised above
    /// special-position objects in its lower corners, beside which the space is filled first.
    int GetSectionFloor(CJBSSealedObjects& objects);
    /// The upper edge of the free area of the section at the section origin: lowered below
    /// special-position objects in its upper corners, beside which the space is filled first,
    /// and down to the lower edge of a compression unit in the section.
    int GetSectionCeiling(CJBSSealedObjects& objects);
    /// Fills the rectangle `x0`..`x1` x `y0`..`y1` from its lower-left corner. Without
    /// `recurse` only the lowest row of modules is laid. `y` receives the top of that row, or
    /// `y1` when the rectangle has no area.
    bool FillSection(double x0, double x1, double y0, double y1, double& y, bool recurse);
    /// Puts one module into the lower-left corner of the rectangle, fills the strip to its
    /// right and, with `recurse`, the rectangle above it. The wanted size is the size the row
    /// asks for (negative or 0: none); a group of exactly that size is served first. `y`
    /// receives the top of the module laid into the corner. False when neither a module nor a
    /// filler can be found for some free part.
    bool FillSectionRect(double x0, double x1, double y0, double y1, double wantedWidth,
        double wantedHeight, double& y, bool recurse);
    /// The first group module, in the order of the active collection, that fits the free
    /// size; when it breaks the row of the wanted size (another height, or a width that does
    /// not divide the wanted width) a filler that keeps the row is preferred. A module that
    /// keeps the row sets the wanted size to the free width and its height. Null when no
    /// group module fits.
    CJBSSealedModule* ChooseModule(double x0, double y0, double freeWidth, double freeHeight,
        double& wantedWidth, double& wantedHeight);
    /// The group's first kept, unplaced module that the cable types of the section accept,
    /// unless its cable type does not go with the last one placed and it would go left of
    /// (sequential) or below (parallel) the modules of that type. Null when none.
    CJBSSealedModule* TakeModuleFromGroup(double x, double y, CJBSSealedModulesGroup& group);

    /// Opens the frame's draft row; the set is closed again when that fails. False without a
    /// transit whose frame is defined.
    bool OpenTechnicalInfo(CTechnicalInfo& set);
    /// The frame's section size, refreshed from the catalogue when the frame's geometry is
    /// incomplete. False (sizes 0) without a transit, class or frame.
    bool GetSectionSize(double& width, double& height);
    /// The size of the whole packing area of the draft.
    bool GetTotalPacking(double& width, double& height);
    bool GetApertureCounts(int& countX, int& countY);
    /// The free inner size of one aperture.
    bool GetPackingSpace(double& x, double& y);
    /// The width of the bars between apertures.
    bool GetInterSection(double& x, double& y);
    /// The apertures with the bars between them.
    bool GetAperturesExtent(double& width, double& height);
    /// The draft's compression-unit type; 0 when the frame takes none.
    int GetComprUnitType();
    /// The compression unit's outer size; (0, 0) when the frame takes none.
    void GetComprUnitSize(double& width, double& height);
    CDatabaseId GetCoverPlateId();
    bool HasSpecialComprUnit();
    /// Not Ex, and the draft has a cover plate.
    bool CanInstallCoverPlates();
    /// Whether the frame class of the draft supports stay plates.
    bool IsStayplateSupport();
    /// Whether an upper-left corner (x, y) lies in the packing area: 0 <= x < width and
    /// 0 < y <= height.
    bool IsInsidePackingArea(double x, double y);
    /// The same test against a packing area of `width` by `height` read once (GetTotalPacking),
    /// for the corners of many objects.
    static bool IsInsidePackingArea(double x, double y, double width, double height);
    /// Some placed sealed object does not reach into the packing area.
    bool HasObjectOutsidePacking();
    /// The placed objects cover the packing area to within half a square millimetre; a
    /// cut-out counts as uncovered.
    bool IsPackingFilled();
    /// The section of the rectangle's centre, dividing by the section size in whole
    /// millimetres. False, with (-1, -1), when the section size is unknown or below 1 mm.
    bool GetSectionOfRect(int left, int top, int right, int bottom, CFrameSectionCoords& coords);
    /// `object`'s rectangle and cut-out moved from the packing plan onto the frame drawing;
    /// `flags` tells which edges were widened onto the bars (`FrameEdge`).
    void GetObjectFrameRects(
        const CJBSSealedObject* object, FrameRect& rect, FrameRect& cutOut, int& flags);
    /// Moves rectangles of section `coords` from the packing plan, where sections lie edge
    /// to edge, onto the frame, where apertures of the packing-space size are separated by
    /// bars: edges of `rect` on a section boundary widen by half the difference between
    /// aperture and section, then both rectangles shift by their section's offset. Nothing
    /// changes when the draft cannot be read.
    void AdjustToFrame(
        const CFrameSectionCoords& coords, FrameRect& rect, FrameRect& cutOut, int& flags);
    /// The free share, in percent, of the usable packing area of `set`'s current draft row
    /// left by the cables in the modules; -1 when that area is below 1e-5 or there is no
    /// transit.
    double GetPackingReservePercent(CTechnicalInfo& set);

    /// Puts a module of the frame's special-position filler into each corner of the packing
    /// area (upper-left, upper-right, lower-right, lower-left), each replacing the corner
    /// object at its test point and displacing the ordinary modules it overlaps outside its
    /// cut-out. The area is one aperture without the compression unit when
    /// `withoutComprUnit`, else the whole packing area. Nothing without a defined frame, a
    /// special-position filler or the draft.
    void PlaceSpecialPositionModules(bool withoutComprUnit);
    /// `PlaceComprUnitsInRect` over the whole plan.
    void PlaceCompressionUnits();
    /// A compression unit at the top of every aperture whose test point (5 mm inside its
    /// upper-left corner) lies in the rectangle, or of every aperture when all four edges are
    /// 0; a unit sits below a corner object at that point. The modules under a new unit are
    /// displaced. Nothing when a compression unit or cover plate is placed already, or the
    /// frame takes no unit.
    void PlaceComprUnitsInRect(int left, int top, int right, int bottom);
    /// Appends a compression unit of the draft with its upper-left corner at (x, y): the
    /// special unit, turned into `specialPos`, when that is not 0. Modules under it are left
    /// for the caller. Null when the frame or the draft cannot be read or takes no unit.
    CJBSSealedObject* AddCompressionUnitAt(double x, double y, int specialPos);
    /// A new, unplaced cover plate of the draft, appended to the transit when `append`,
    /// otherwise owned by the caller. Null when the frame is not defined or the draft has no
    /// cover plate.
    CJBSSealedObject* NewCoverPlate(bool append);
    /// The first filler of the frame, special types left out, that has a special position;
    /// the null id when none.
    CDatabaseId GetSpecialPositionModuleId();

    /// No bound on the sections of an estimate.
    static constexpr int AnySections = std::numeric_limits<int>::max() - 1;
    /// How many sections, laid side by side in one row, a trial placement of the transit's
    /// modules fills; the transit itself is not changed. 1000 when a section takes none of
    /// the modules left; 0 when the trial cannot start. The trial stops after `mostSections`
    /// sections: when modules are left then, the answer is `mostSections` + 1, which tells
    /// that many sections from too few. With `frame`, the trial's copy of the transit has
    /// that frame instead of the transit's own. The trial starts from a clean typed fence,
    /// whatever earlier trials or runs of the plan laid, and leaves the plan's fence as it
    /// was; the group collections are left empty.
    int EstimateSectionsNeeded(int mostSections = AnySections, const CJBSSealedFrame* frame = nullptr);
    /// The trial of `EstimateSectionsNeeded` on the plan's current transit, which it fills:
    /// corner modules over one aperture, then one section after another to the right, each
    /// with a compression unit and filled in its lowest row of sections, until every kept
    /// module is placed or `mostSections` sections are filled.
    int EstimateSectionsNeededCore(int mostSections);
    /// Whether the transit's frame, as it stands, houses the transit's modules the way the
    /// design places them: a trial on a copy of the transit lays the corner modules, the
    /// compression units and then every kept module with the `sequential` strategy and the
    /// `solid` fill, and succeeds when no kept module is left over and the packing area is
    /// filled. The transit itself is not changed; the fence is that of
    /// `EstimateSectionsNeeded`; the group collections are left empty.
    bool PlacesEveryModule(bool sequential, int solid);

    /// Which module group a group operation acts on: outer size, catalogue module and the
    /// distinct cable diameters of the group's first module (ascending).
    struct ModuleGroupKey {
        double width = 0.0;
        double height = 0.0;
        CDatabaseId typeId;
        std::vector<double> diameters;
    };
    /// Puts `cable` into a kept module of catalogue module `typeId` that has a free place and
    /// whose typed cables its type accepts; when there is none and `allowNew`, into a new
    /// module of that type made from the class's modules and appended unplaced. A cable that
    /// sits in another module stays there too. False without a transit or sealed objects, or
    /// when no module takes the cable.
    bool AssignCableToModule(CJBSProjectCablePipe* cable, const CDatabaseId& typeId, bool allowNew);
    /// Moves the cables of the first group of equal modules matching `key` into modules of
    /// `newTypeId` and removes the group's modules from the transit, handing them to its
    /// journal of removed objects. Nothing when `set` does not hold `newTypeId`.
    void ChangeModuleGroupType(
        const ModuleGroupKey& key, const CDatabaseId& newTypeId, CSealingModules& set);
    /// Empties the modules of the first group matching `key` and removes them from the
    /// transit; selected ones stay, unplaced. False when no group matches.
    bool RemoveMatchingModuleGroup(const ModuleGroupKey& key);
    /// Selects, for every row of `rows` (a standard configuration's modules: SealingModuleId
    /// and ModulesNum), that many modules of the row's catalogue module in `transit`: unkept
    /// ones first, then new unplaced ones filled from the row. Closes `rows`.
    void AddModulesFromConfiguration(CJBSTransit* transit, CSealingModules& rows);

    /// A command item of a filler menu: its text, command id and catalogue module id.
    struct FillerMenuItem {
        QString text;
        int commandId = 0;
        CDatabaseId moduleId;
    };
    using FillerMenu = std::vector<FillerMenuItem>;
    /// Appends to `menu` an item for every module of the frame's solid filler set (`solid`)
    /// or spare set, in the set's order, with command ids from `firstId` on. Returns `menu`,
    /// unchanged when a set cannot be opened; null without a transit or when the chosen set
    /// is empty.
    FillerMenu* FillFillerMenu(bool solid, FillerMenu* menu, int firstId);
    /// The outer width of catalogue module `moduleId` in the solid filler set (`solid`) or
    /// the spare set; 0 when it is not there or a set cannot be opened.
    double GetFillerWidth(bool solid, const CDatabaseId& moduleId);
    /// The hover text of `module`: `caption` and the module's display name, then, when some
    /// cable has a journal id, `header` and one numbered line per cable. Empty without a
    /// transit or module, or when a catalogue set cannot be opened.
    QString GetModuleTooltip(
        const CJBSSealedModule* module, const QString& caption, const QString& header);

private:
    /// The parallel strategy of `AutoPlaceModules`.
    bool AutoPlaceParallel();
    struct PlacementArea {
        double sectionWidth = 0.0;
        double sectionHeight = 0.0;
        double totalWidth = 0.0;
        double totalHeight = 0.0;
    };
    /// Finds the largest module size and reads the section and total packing sizes; false
    /// without a transit, or when a size is not known or a section dimension is below 1e-5.
    bool preparePlacement(PlacementArea& area);
    /// The column and row of the section at the section origin; false, with (0, 0), when the
    /// section size is not known.
    bool getOriginSection(CFrameSectionCoords& coords);
    /// Fills the space between the special-position objects `left` and `right` (either may be
    /// null) in the corners of one side of the section, from `low` up to `high`; where a
    /// corner object has a cut-out, the part level with the cut-out reaches across it. Beside
    /// the upper corners (`ceiling`) a part is filled only while no ordinary object lies at its
    /// centre.
    void fillBesideCorners(const CJBSSealedObject* left, const CJBSSealedObject* right, int low,
        int high, bool ceiling);
    bool hasDefinedFrame() const;
    /// The frame's draft rows (`OpenTechnicalInfo`), opened once per `CatalogueRun` or anew
    /// outside one; null when they cannot be opened. Uses read the first row and never move.
    CTechnicalInfo* draftRows();
    /// `draftRows`, or null when the frame is not defined.
    CTechnicalInfo* openDraft();
    /// Zeroes `x` and `y`, then runs `read` on the open draft row; false when the frame is
    /// not defined or the read fails.
    template <class Read> bool readDraft(double& x, double& y, Read read);
    /// Runs `trial` with a copy of the transit (`CJBSTransit::CloneForTrial`) as the plan's
    /// transit under one catalogue run and a clean typed fence, then gives the plan its
    /// transit and its fence back with both group collections empty; returns what `trial`
    /// returned.
    template <class Trial> auto onTrialCopy(Trial trial);
    template <class Less> bool collectGroups(CJBSSealedModulesGroupsCollection<Less>& collection);
    /// Calls `visit` with every group of the active collection and its key, in its order.
    template <class Visit> void forEachActiveGroup(Visit visit) const
    {
        auto walk = [&](const auto& collection) {
            for (int i = 0; i < collection.GetCount(); ++i)
                visit(*collection.GetAt(i), collection.GetKeyAt(i));
        };
        if (m_byType)
            walk(m_groupsByType);
        else
            walk(m_groupsBySize);
    }
    long emcType() const;
    bool isEx() const;
    /// Makes a module of catalogue row `id` of `set` (appended when `add`) and fills it from
    /// the row; null, with nothing left behind, when the transit refuses it or the row cannot
    /// be read.
    CJBSSealedModule* makeModule(const CDatabaseId& id, CSealingModules& set, bool add);
    /// The values of row `id` of `set` (`readCatalogueModule`), read once per `CatalogueRun`
    /// or anew outside one; null when they cannot be read.
    const CatalogueModule* catalogueModule(const CDatabaseId& id, CSealingModules& set);
    /// The last row of `set` that fills a gap of `width` x `height` (the search of
    /// `FindFillerModuleId`, `rotated` when the row fits turned); the null id when none does.
    CDatabaseId findFillerRow(double width, double height, CSealingModules& set, bool solid, bool& rotated);
    /// Takes `module` out of the transit when it was added, and deletes it.
    void discardModule(CJBSSealedModule* module, bool added);
    /// The spare modules (`OpenSpareModules`) of the current frame, opened once per
    /// `CatalogueRun` or anew outside one; null when they cannot be opened. Every use finds
    /// its row before reading it.
    CSealingModules* spareModules();
    /// The modules of the frame's class (`OpenModulesForClass`), opened once per
    /// `CatalogueRun` or anew outside one; null when they cannot be opened. Every use finds
    /// its row before reading it.
    CSealingModules* classModules();
    /// The fillers (`OpenFillerModules`) of the current frame, opened once per
    /// `CatalogueRun` or anew outside one; null when they cannot be opened. Every use finds
    /// its row before reading it.
    CSealingModules* fillerModules(bool noSpecial);
    /// Opens a catalogue set with `open` once per `key` and `CatalogueRun`, keeping it in
    /// `sets`.
    template <class Set, class Key, class Open>
    Set* keptSet(std::map<Key, std::unique_ptr<Set>>& sets, const Key& key, Open open);

    CDRNStorage* m_database;
    CJBSTransit* m_transit = nullptr;
    int m_solid = 0;
    bool m_byType = false;
    bool m_sequential = true;
    double m_sectionOriginX = 0.0;
    double m_sectionOriginY = 0.0;
    double m_largestModuleWidth = 0.0;
    double m_largestModuleHeight = 0.0;
    CJBSSectionCablesTypes m_sectionCablesTypes;
    /// Where the modules of a typed cable were laid last: a module whose cable type does not
    /// go with the last one keeps clear of them (`TakeModuleFromGroup`). Runs of one plan
    /// carry it on; a trial starts with a clean one.
    struct TypedFence {
        /// The cable type of the last placed module that carries a typed cable.
        CJBSCablesType* lastCableType = nullptr;
        /// The rightmost edge of the placed modules that carry a typed cable.
        double rightEdge = 0.0;
        /// The upper edge of the last placed module that carries a typed cable.
        double lastTop = 0.0;
    };
    TypedFence m_fence;
    CJBSSealedModulesGroupsCollection<lessSize> m_groupsBySize;
    CJBSSealedModulesGroupsCollection<lessSizeTypeId> m_groupsByType;
    // What a `CatalogueRun` keeps: the geometry and the draft rows of each frame (frame,
    // material, draft ids), the spare modules and the class's modules (class id, EMC type),
    // and the fillers (frame id, class id, EMC type, special types left out).
    int m_catalogueRuns = 0;
    std::map<std::tuple<int, int, int>, std::unique_ptr<FrameGeometry>> m_frameGeometries;
    std::map<std::tuple<int, long>, std::unique_ptr<CSealingModules>> m_spareSets;
    std::map<std::tuple<int, long>, std::unique_ptr<CSealingModules>> m_classSets;
    std::map<std::tuple<int, int, long, bool>, std::unique_ptr<CSealingModules>> m_fillerSets;
    std::map<std::tuple<int, int, int>, std::unique_ptr<CTechnicalInfo>> m_draftSets;
    // Also what it reads of a module row (set, module id, Ex) and which filler it finds for a
    // gap (set, searched width and height, solid): the sets live as long as the run.
    std::map<std::tuple<const CSealingModules*, int, bool>, std::optional<CatalogueModule>> m_catalogueModules;
    struct FillerChoice {
        CDatabaseId id;
        bool rotated = false;
    };
    std::map<std::tuple<const CSealingModules*, double, double, bool>, FillerChoice> m_fillerChoices;
};

/// Refills `collection` with the kept modules of `objects` and sorts it into descending
/// order; false only when a module could not be added.
bool CollectModuleGroupsByDiameter(const CJBSContainer<CJBSSealedObject>& objects,
    CJBSSealedModulesGroupsCollection<lessSizeIdDiam>& collection);

#endif
