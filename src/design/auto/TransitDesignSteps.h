#ifndef KVX_DESIGN_AUTO_TRANSITDESIGNSTEPS_H
#define KVX_DESIGN_AUTO_TRANSITDESIGNSTEPS_H

#include <QString>

class CDatabaseId;
class CJBSTransit;

/// The catalogue questions and design operations that auto-design asks of the catalogue,
/// the transit mapper and the packing plan. The program's implementation works on the
/// application's database; tests give their own.
class TransitDesignSteps {
public:
    virtual ~TransitDesignSteps() = default;

    /// The sealing-modules type of frame class `classId`; 0 for the null id or a class the
    /// catalogue does not hold.
    virtual long GetClassSealingModulesType(const CDatabaseId& classId) = 0;
    /// Whether class `classId` provides explosion protection, EMC protection or fire
    /// resistance; false for a class the catalogue does not hold.
    virtual bool IsClassEx(const CDatabaseId& classId) = 0;
    virtual bool IsClassEMC(const CDatabaseId& classId) = 0;
    virtual bool IsClassFireResistant(const CDatabaseId& classId) = 0;
    /// Why the rule of the frames a transit may take refuses class `classId` for what
    /// `transit` routes, in the person's words; empty when it takes the class, and for the
    /// null id.
    virtual QString RefusalOfClass(const CJBSTransit& transit, const CDatabaseId& classId) = 0;

    /// Makes class, frame, material, modules and installation of `transit` agree with its
    /// products filter.
    virtual bool RepairInstallation(CJBSTransit& transit) = 0;
    /// Gives an installation without choices the catalogue's first ones for the transit's
    /// frame class, sleeve and products filter, with the secondary side they give and the
    /// sealing tape the chosen fastening takes; true when the installation is consistent.
    virtual bool ChooseDefaultInstallation(CJBSTransit& transit) = 0;
    /// Replaces every module by its catalogue counterpart of the filter's EMC type.
    virtual bool RebuildSealedModules(CJBSTransit& transit) = 0;
    /// Chooses frame, draft, material and sleeve for an undefined frame of class `classId`;
    /// with `fill` the cables without a module are put into modules first. False when the
    /// design of the transit cannot go on.
    virtual bool ChooseFrameAndSleeve(CJBSTransit& transit, const CDatabaseId& classId, bool sequential, bool solid,
                                      bool fill, const CDatabaseId& sleeveId) = 0;
    /// Puts each cable without a module into a module of the frame's class that takes its
    /// diameter, a free place of a module the transit holds where there is one; a cable no
    /// module takes stays out. False when the design of the transit cannot go on.
    virtual bool PutCablesIntoModules(CJBSTransit& transit) = 0;
    /// Gives a frame that does not come in its material the first one it comes in, the one
    /// its components page shows.
    virtual bool CompleteFrameMaterial(CJBSTransit& transit) = 0;
    /// Turns the modules whose size disagrees with their catalogue size.
    virtual bool NormalizeModuleOrientation(CJBSTransit& transit) = 0;
    /// Places the special-position modules and the compression units, then every other
    /// module, grouped by size, sequentially or in parallel, filling the free space when
    /// `solid`.
    virtual void PlaceModules(CJBSTransit& transit, bool sequential, bool solid) = 0;
};

#endif
