#ifndef KVX_MODEL_CJBSTRANSIT_H
#define KVX_MODEL_CJBSTRANSIT_H

#include "model/CCablesPipes.h"
#include "model/CExcelCable.h"
#include "model/CJBSImportTransitConfig.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSObject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransitCablesPipes.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CPersistentObject.h"
#include "model/MergedCables.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CJBSProject;
class CJBSSealedModule;
class CJBSTransitObserver;

/// One cable or pipe transit of a project: the opening with its frame or sleeve, the
/// installation, the sealed objects placed in it (which it owns), the cables and pipes running
/// through it (which belong to the project), its drawing settings with the product filter,
/// and a status word of the design checks. Every change of the design revalidates the transit
/// and each change of a status bit is reported to the status observer.
class CJBSTransit : public CJBSObject, public CPersistentObject {
public:
    /// Status bits; a set bit is a failing check.
    enum StatusFlag {
        StatusFrameIncomplete = 1,
        StatusCablesOutsideModules = 2,
        StatusModulesUnplaced = 4,
        StatusFrameNotFilled = 8,
        StatusIncompatibleSections = 16,
        StatusExStayplates = 32
    };
    /// Cables of the project, by identity.
    using CableSet = QSet<const CJBSProjectCablePipe*>;

    CJBSTransit();
    ~CJBSTransit() override;
    CJBSTransit(const CJBSTransit&) = delete;
    CJBSTransit& operator=(const CJBSTransit&) = delete;

    int GetKind() const override;
    /// Empties the cable list (the cables stay alive) and deletes every sealed object.
    void ReleaseContents();
    /// Forgets the transit's record id and those of its sleeve, installation and sealed
    /// objects.
    void ResetId() override;

    QString GetComment() const { return m_comment; }
    void SetComment(const QString& comment) { m_comment = comment; }
    QString GetTextOnDetailSpec() const { return m_textOnDetailSpec; }
    void SetTextOnDetailSpec(const QString& text) { m_textOnDetailSpec = text; }
    QString GetNumberDraw() const { return m_numberDraw; }
    void SetNumberDraw(const QString& number) { m_numberDraw = number; }
    QString GetNameDraw() const { return m_nameDraw; }
    void SetNameDraw(const QString& name) { m_nameDraw = name; }
    /// The transit's own least free share of the packing plan in percent.
    double GetPackingPlanReserve() const { return m_packingPlanReserve; }
    void SetPackingPlanReserve(double reserve) { m_packingPlanReserve = reserve; }
    /// The chosen standard configuration.
    CDatabaseId GetConfigId() const { return m_configId; }
    void SetConfigId(CDatabaseId id) { m_configId = id; }
    bool HasConfigId() const { return m_configId.IsValid(); }
    /// The modules page lists free cables in groups of equal kind and diameter.
    bool IsGrouping() const { return m_grouping; }
    void SetGrouping(bool grouping) { m_grouping = grouping; }

    /// The values last entered in the add-cables form, for cables or for pipes; never stored.
    CJBSProjectCablePipe& GetTemplateCablePipe(bool cables);
    int GetTemplateQuantity(bool cables) const;
    void SetTemplateQuantity(bool cables, int quantity);

    /// Whether the transit's design was made for plastic pipes: for those of its first cable
    /// or pipe, which judges a mixed transit. A design changed since that was last noted (the
    /// frame, its draft or material, the configuration or the sleeve) was made for the pipes
    /// the transit holds; without cables the last noted value stands.
    bool IsPlastic() const;
    /// Notes that the design as it stands was made for plastic pipes or not. Without cables
    /// the design is taken as made for the first ones the transit gets.
    void SetPlastic(bool plastic);
    /// Notes that the design as it stands was made for the transit's cables and pipes.
    void NoteDesignMadeForItsCables();
    /// Before the cables and pipes change (the list, or the plastic flag of the first): a
    /// design made since it was last noted was made for the cables the transit holds now.
    void NoteDesignBeforeCablesChange();
    /// Whether DropDesignMadeForOtherCables would drop a design: the cables changed between
    /// plastic and not after the frame, configuration or sleeve was chosen.
    bool IsDesignMadeForOtherCables() const;
    /// Drops the frame (not its class), the configuration and the sleeve when the first cable
    /// or pipe is plastic and the design was not made for plastic pipes, or the reverse: the
    /// cables changed after the design was made. True when a design was dropped; the
    /// transit is checked again and its design is then taken as made for its cables.
    bool DropDesignMadeForOtherCables();
    /// False when the frame's catalogue row is inactive.
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    bool IsExCompatible() const { return m_exCompatible; }
    void SetExCompatible(bool compatible) { m_exCompatible = compatible; }
    /// Set when a spreadsheet import created or changed the transit.
    bool IsImported() const { return m_imported; }
    void SetImported(bool imported) { m_imported = imported; }
    /// The sealing-modules type of the chosen frame class.
    int GetModulesType() const { return m_modulesType; }
    void SetModulesType(int type) { m_modulesType = type; }
    /// Types 0, 1, 2, 3, 6, 8 and 9 get a packing plan.
    static bool IsStandardModulesType(int type);
    bool HasStandardModulesType() const { return IsStandardModulesType(m_modulesType); }
    /// Types 3, 4, 5, 6 and 9: only the frame check applies, adding cables or removing
    /// sealed objects sets no status bit, and the design neither puts cables into modules
    /// nor places them.
    static bool IsSpecialModulesType(int type);
    bool IsSpecialModulesType() const { return IsSpecialModulesType(m_modulesType); }
    /// Types that get a packing plan but whose modules the user chooses and places: 3, 6
    /// and 9.
    static bool HasModulesByHand(int type)
    {
        return IsStandardModulesType(type) && IsSpecialModulesType(type);
    }

    CJBSTransitCablesPipes& GetCablesPipes() { return m_cables; }
    const CJBSTransitCablesPipes& GetCablesPipes() const { return m_cables; }
    CJBSSealedFrame& GetSealedFrame() { return m_frame; }
    const CJBSSealedFrame& GetSealedFrame() const { return m_frame; }
    CJBSInstallation& GetInstallation() { return m_installation; }
    const CJBSInstallation& GetInstallation() const { return m_installation; }
    CJBSSealedObjects& GetSealedObjects() { return m_sealedObjects; }
    const CJBSSealedObjects& GetSealedObjects() const { return m_sealedObjects; }
    CJBSSealedSleeve& GetSealedSleeve() { return m_sleeve; }
    const CJBSSealedSleeve& GetSealedSleeve() const { return m_sleeve; }
    /// The sleeve when a catalogue sleeve is chosen, else null.
    CJBSSealedSleeve* GetSleeveIfDefined();
    const CJBSSealedSleeve* GetSleeveIfDefined() const;
    CJBSTransitUIConfig& GetUIConfig() { return m_uiConfig; }
    const CJBSTransitUIConfig& GetUIConfig() const { return m_uiConfig; }
    CJBSImportTransitConfig& GetImportConfig() { return m_importConfig; }
    const CJBSImportTransitConfig& GetImportConfig() const { return m_importConfig; }
    /// The project the transit is attached to, or null.
    CJBSProject* GetProject() const { return m_project; }
    /// Attaches the transit to `project` (not owned): it takes the project's uid and, with
    /// `copyDefaults`, copies the project's settings for new transits; its removed objects go
    /// to the project's observer. Does not add the transit to the project's list.
    void SetOwner(CJBSProject* project, bool copyDefaults);

    int GetStatus() const { return m_status; }
    CJBSTransitObserver* GetStatusObserver() const { return m_statusObserver; }
    void SetStatusObserver(CJBSTransitObserver* observer) { m_statusObserver = observer; }
    /// Sets the bits of `mask` and tells the status observer.
    void SetStatusFlags(int mask);
    /// Clears the bits of `mask` and tells the status observer.
    void ClearStatusFlags(int mask);
    /// Runs the design checks in order (frame; then, unless the transit is special, cables,
    /// placement, fill, sections and, for an Ex filter, stayplates), stopping at the first
    /// failure; each check that runs sets its bit when it fails and clears it when it passes.
    /// Returns whether every check passed.
    bool Validate();
    /// The frame is defined and has a material.
    bool IsFrameComplete() const;
    /// The modules carry as many cables in all as the transit has.
    bool AreAllCablesInModules() const;
    /// The placed objects inside the frame cover its area, less their exclusion regions,
    /// to within 0.5 square millimetres.
    bool IsFrameFilled() const;
    /// In every frame section the cable types of the placed modules are mutually compatible.
    bool AreSectionCableTypesCompatible() const;
    /// Whether the frame has no class yet while the products filter asks for EMC, Ex or
    /// fire-resistant products where that kind is not supported.
    bool IsUndesignedWithUnsupportedFilter(bool emcSupported, bool exSupported, bool fireSupported) const;

    bool HasSingleCable() const { return m_cables.GetCount() == 1; }
    bool HasAtMostOneCable() const { return m_cables.GetCount() <= 1; }
    /// Whether the transit routes plastic pipes and nothing else: the frame classes for
    /// plastic pipes only take it.
    bool RoutesPlasticPipesOnly() const;
    /// The smallest and largest effective diameter of the cables; -1 and -1 without cables.
    void GetCableDiameterRange(double& minimum, double& maximum) const;

    /// Appends `cable`; unless the transit is special, sets the cables bit.
    void AddCablePipe(CJBSProjectCablePipe* cable);
    /// Takes `cable` out of the list and of every module that holds it, records it among the
    /// removed cables and runs the fill check. A cable without journal id is then deleted
    /// from the project. Nothing when the list does not hold it.
    void RemoveCablePipe(CJBSProjectCablePipe* cable);
    bool ContainsCable(const CJBSProjectCablePipe* cable) const;
    /// False for an empty text.
    bool ContainsJournalId(const QString& journalId) const;
    CJBSProjectCablePipe* FindCableById(const CDatabaseId& id) const;
    /// The first cable with a non-empty journal id equal to `journalId`, or null.
    CJBSProjectCablePipe* FindCableByJournalId(const QString& journalId) const;
    /// The first cable without id or journal id, of the same type, category and mark objects
    /// and exactly the same effective diameter as `cable`, that no module holds.
    CJBSProjectCablePipe* FindSimilarFreeCable(const CJBSProjectCablePipe* cable) const;
    /// The transit's own cable that `cable` stands for (by journal id, else id, else
    /// `FindSimilarFreeCable`), when no module holds it yet; else null.
    CJBSProjectCablePipe* FindCableNotInModules(const CJBSProjectCablePipe* cable) const;
    /// Puts the cable that `cable` (read from a file) stands for into `module`: the transit's
    /// own free one, else the project's cable of that journal id, else a new project cable
    /// copied from it, added to the transit. Returns that cable; null when none.
    CJBSProjectCablePipe* ImportCablePipe(
        const CJBSProjectCablePipe* cable, CJBSSealedModule* module);
    bool IsCableInModules(const CJBSProjectCablePipe* cable) const;
    CJBSSealedModule* FindModuleWithCable(const CJBSProjectCablePipe* cable) const;
    /// Some cable, up to the first null entry, has a cable type.
    bool HasCableWithType() const;
    /// Takes `cables` out of `from` (which is removed when no longer kept) and appends them
    /// to `to`; either module may be null. Nothing when both are the same.
    void MoveCables(CJBSSealedModule* to, CJBSSealedModule* from,
        const CJBSContainer<CJBSProjectCablePipe>& cables);
    /// Takes out of every module the cables it no longer fits, revalidating after each such
    /// module; true when some cable was moved.
    bool RemoveUnfitCablesFromModules();
    /// Merges the cables of `source` (a transit of an imported project) as the project's
    /// cables of the same journal ids, found through `projectCables`, and updates the import
    /// flags; a cable the list did not hold is taken in, and one the project held before is
    /// marked moved. Returns the project's cables that `source`'s list stands for.
    CableSet ImportCablesFrom(const CJBSTransit& source, const MergedCables& projectCables);
    /// Fills the summary counters of the import settings after a merge that found
    /// `listedBefore` entries in the cable list and `removedBefore` removed-cable records. A
    /// cable taken in counts as added, not as changed.
    void CountImportResults(int listedBefore, int removedBefore);
    /// Removes, last first, every cable whose journal id `other` does not list, marking it
    /// moved (it stays in the project); `held` (from `ImportCablesFrom`) are cables known to
    /// be listed there.
    void RemoveCablesNotIn(const CJBSTransit& other, const CableSet& held);
    const std::vector<CExcelCable>& GetRemovedCables() const { return m_removedCables; }
    /// Whether the last import took the cable of `journalId` into the list.
    bool WasTakenInByImport(const QString& journalId) const { return m_takenInByImport.contains(journalId); }
    /// Forgets what the last import recorded: the removed cables and the cables taken in.
    void ClearImportRecords();

    /// A new module of catalogue module `componentId` made by this transit, appended when
    /// `add`; otherwise the caller owns it.
    CJBSSealedModule* NewSealedModule(CDatabaseId componentId, bool add);
    /// Removes `object` from the transit: a kept module is only unplaced (when
    /// `unplaceOnly`) and, unless the transit is special, the placement bit is set; any other
    /// object is taken out, handed to the observer or deleted, and the cables, fill and
    /// section checks run. Returns 1, or 0 for null or an object the transit does not hold.
    int RemoveSealedObject(CJBSSealedObject* object, bool unplaceOnly);
    /// `RemoveSealedObject` for every object, last first.
    void RemoveAllSealedObjects(bool unplaceOnly);
    /// Removes a cover plate, or a module that is not kept, and runs the fill check; true
    /// when removed. Other objects are left alone.
    bool RemoveObjectIfFree(CJBSSealedObject* object);
    /// Appends a new compression unit (turned into `specialPos` first) and returns it.
    CJBSSealedObject* AddCompressionUnit(CDatabaseId componentId, double width, double height,
        double x, double y, double weight, const QString& image, int specialPos);
    /// Appends `object` when `add`, then gives it `image` and the external size.
    void SetupSealedObject(
        bool add, const QString& image, double width, double height, CJBSSealedObject* object);
    /// Appends `object` unless it is null or already held.
    void AddSealedObjectIfMissing(CJBSSealedObject* object);
    /// Some module carrying cables is wider or higher by more than 1e-6; always false for a
    /// special transit.
    bool HasModuleLargerThan(double width, double height) const;
    /// The area the cables take: over the kept modules, external area x cables / places.
    double GetUsedModuleArea() const;
    int CountPlacedCoverPlates() const;
    void DeselectAll();
    /// Unplaces every placed, ordinary object whose outline overlaps `rect`, removing those
    /// that are not kept modules; then the cables, fill and section checks run.
    void RemoveObjectsInRect(const PlanRect& rect);
    /// Removes every placed compression unit lying inside `rect`; returns the fill check.
    bool RemoveCompressionUnitsInside(const PlanRect& rect);
    /// `RemoveSealedObject` (unplacing) of every object that is no module, has an ordinary
    /// position and overlaps `rect`.
    void RemoveNonModulesIntersecting(const PlanRect& rect);
    /// `RemoveSealedObject` (unplacing) of every object that is no module, has an ordinary
    /// position and overlaps `module` outside its exclusion region.
    void RemoveNonModulesOverlapping(const CJBSSealedModule* module);
    /// `RemoveSealedObject` (unplacing) of every module that has an ordinary position and
    /// overlaps `rect`: the modules a compression unit put there displaces.
    void RemoveModulesInRect(const PlanRect& rect);
    /// `RemoveSealedObject` (unplacing) of every module that has an ordinary position and
    /// overlaps `module` outside its exclusion region: the modules a corner module displaces.
    void RemoveModulesOverlapping(const CJBSSealedModule* module);
    /// After a change of configuration: `RemoveSealedObject` (unplacing) of every object that
    /// has a special position, is no module, crosses a section boundary or lies outside the
    /// frame.
    void RemoveInvalidPlacements();
    /// Whether `rect`, where it touches the frame, spans more than one section.
    bool CrossesSectionBoundary(const PlanRect& rect) const;
    /// Unplaces or removes every sealed object, resets frame and installation and the modules
    /// type, and removes the modules that then carry no cable and are not selected; the
    /// transit is checked once after.
    void ClearDesign();
    /// Takes the frame away: its frame, draft, material and standard configuration, and with
    /// `withClass` its class, the installation and the modules type too. Every sealed object
    /// is unplaced or removed as by RemoveAllSealedObjects; the transit is checked again.
    void DropFrame(bool withClass);
    /// After a standard configuration was applied to the packing plan: empties the cable list
    /// (the cables stay in the transit) of every module, in container order, that is not kept
    /// and still holds cables. A module holding cables counts as kept, so every module keeps
    /// its cables.
    void EmptyUnkeptModules();
    /// A transit in no project for trial packing: the drawing settings and the frame copied,
    /// and for every module a new one of the same catalogue module, size, name and WOC flag
    /// holding the same cables (also in the copy's list). Nothing is placed.
    std::unique_ptr<CJBSTransit> CloneForTrial() const;

private:
    bool applyCheck(int flag, bool passed);
    bool checkFrame();
    bool checkCables();
    bool checkPlacement();
    bool checkFill();
    bool checkSections();
    bool checkStayplates();
    /// The cables, fill and section checks, each only when the one before passed.
    void checkCablesFillSections();
    /// The choices that make the transit's design, to tell when it changed.
    struct DesignChoices {
        CDatabaseId frameId, draftId, materialId, configId, sleeveId;
        bool operator==(const DesignChoices&) const = default;
    };
    DesignChoices designChoices() const;
    /// The cable or pipe by which the transit is judged plastic or not: its first.
    const CJBSProjectCablePipe* judgingCable() const;
    bool areModulesPlacedInFrame() const;
    /// Takes the object at `index` out of the container and hands it to the observer, or
    /// deletes it.
    void disposeSealedObjectAt(int index);
    /// Hands `object`, no longer in the container, to the observer, or deletes it. The
    /// observer of a transit of a project is the one the project has now: a project is given
    /// its window's journal only once it is read (an imported one), after its transits joined it.
    void disposeSealedObject(CJBSSealedObject* object);
    std::vector<CJBSSealedModule*> modules() const;
    /// `RemoveSealedObject` (unplacing), last first, of every object with an ordinary
    /// position that is a module (`modules`) or no module (otherwise) and overlaps `rect`.
    void removeIntersecting(const PlanRect& rect, bool modules);
    /// The same for the objects that overlap `module` outside its exclusion region.
    void removeOverlapping(const CJBSSealedModule* module, bool modules);

    QString m_comment;
    QString m_textOnDetailSpec;
    QString m_numberDraw;
    QString m_nameDraw;
    CDatabaseId m_configId;
    bool m_grouping = true;
    CJBSProjectCablePipe m_cableTemplate;
    CJBSProjectCablePipe m_pipeTemplate;
    int m_cableQuantity = 1;
    int m_pipeQuantity = 1;
    bool m_plastic = false;
    /// The design when `m_plastic` was last noted for it; none until it was noted with cables.
    std::optional<DesignChoices> m_plasticDesign;
    bool m_active = true;
    bool m_exCompatible = false;
    bool m_imported = false;
    int m_modulesType = 0;
    CJBSTransitCablesPipes m_cables;
    CJBSProject* m_project = nullptr;
    CJBSSealedFrame m_frame;
    CJBSInstallation m_installation;
    CJBSSealedObjects m_sealedObjects;
    CJBSSealedSleeve m_sleeve;
    CJBSTransitUIConfig m_uiConfig;
    CJBSTransitObserver* m_statusObserver = nullptr;
    CJBSImportTransitConfig m_importConfig;
    double m_packingPlanReserve = 0.0;
    int m_status = StatusFrameIncomplete;
    std::vector<CExcelCable> m_removedCables;
    /// Journal ids of the cables the last import took into the list.
    QSet<QString> m_takenInByImport;
};

#endif
