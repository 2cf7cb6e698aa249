#ifndef KVX_TESTS_DESIGN_SUPPORT_DESIGNFIXTURE_H
#define KVX_TESTS_DESIGN_SUPPORT_DESIGNFIXTURE_H

#include "CatalogueFixture.h"
#include "model/CJBSEntitiesObserver.h"

#include <QStringList>

#include <memory>
#include <vector>

class CJBSCablesType;
class CMFCDaoDatabase;
class CJBSProjectCablePipe;
class CJBSSealedModule;
class CJBSSealedObject;
class CJBSTransit;

/// The record ids of the design test catalogue.
namespace DesignCatalogue {
enum Id : long {
    ClassId = 1,
    MaterialId = 1,
    ComprUnitId = 1,
    CoverPlateId = 1,
    /// Two apertures side by side, 120 x 120 sections, packing area 240 x 120; each aperture
    /// 130 x 130 with bars of 10; a compression unit and a cover plate.
    FrameTwoApertures = 1,
    DraftTwoApertures = 1,
    /// One aperture of 120 x 120, no compression unit, no cover plate.
    FrameOneAperture = 2,
    DraftOneAperture = 2,
    /// Cable modules (width x height): places 2, 2, 4, 2, 8 and 8 for the WOC module.
    Module30x60 = 101,
    Module40x60 = 102,
    Module60x60 = 103,
    Module40x40 = 104,
    Module120x120 = 105,
    ModuleWoc120x120 = 106,
    /// Fillers of the two-aperture frame (width x height); the corner filler sits at special
    /// position 1 and has a 20 x 20 cut-out at its lower-left corner.
    Filler10x60 = 201,
    Filler20x60 = 202,
    Filler60x100 = 203,
    Filler120x120 = 204,
    Filler20x10 = 205,
    CornerFiller60x60 = 210,
};
} // namespace DesignCatalogue

/// The statements that fill an empty database with the design test catalogue: class 1 "DS"
/// (modules type 2, stay plates supported) with frames 1 "D2" and 2 "D1" and their drafts
/// "D2 2x1" and "D1 1x1" in material 1; compression unit 1 "CU" (120 x 20, frame 1 only);
/// cover plate 1 "CP" (frame 1 only); the modules and fillers of DesignCatalogue, all of EMC
/// type 1 with a diameter range 0 to 100. Frame 2 has only the 120 x 120 filler.
QStringList designCatalogueStatements();

/// Writes into the program folder `folder` the pictures that packing plans on the design
/// catalogue draw and that the program does not ship: "solid.jpg" of the modules and fillers,
/// "cu.jpg" of the compression unit and "cp.jpg" of the cover plate, each plain dark grey.
void writeDesignPlanPictures(const QString& folder);

/// Puts `transit` on frame `frameId` of class 1 with the frame's draft (every frame's draft
/// has the frame's id) and material 1; the frame's sizes are left for the catalogue to give.
void chooseDesignFrame(CJBSTransit& transit, long frameId);
/// A new, unplaced module of catalogue module `moduleId` in `transit`, without cables, with
/// its size, places, WOC flag and diameter range read from the catalogue in `database`.
CJBSSealedModule* addCatalogueModule(CMFCDaoDatabase* database, CJBSTransit& transit, long moduleId);

/// The journal of removed objects of a document, reduced to a list that owns what it gets.
class RemovedObjectsJournal : public CJBSEntitiesObserver {
public:
    RemovedObjectsJournal();
    ~RemovedObjectsJournal() override;
    void OnTransitRemoved(CJBSTransit* transit) override;
    void OnSealedObjectRemoved(CJBSSealedObject* object) override;
    void OnCablePipeRemoved(CJBSProjectCablePipe* cable) override;

    /// The sealed objects removed, in order.
    std::vector<std::unique_ptr<CJBSSealedObject>> removed;

private:
    std::vector<std::unique_ptr<CJBSTransit>> m_transits;
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> m_cables;
};

/// A test on a database created by the real schema and holding only the design catalogue,
/// with builders of transits, modules and cables that the fixture owns.
class DesignFixture : public CatalogueFixture {
protected:
    QStringList catalogueStatements() const override { return designCatalogueStatements(); }

    /// Adds frame `id` of class 1 with its draft `id` in material 1: sections of `packingX` x
    /// `packingY`, `across` x `down` apertures of that size without bars, no compression unit
    /// or cover plate, and the ordinary fillers of frame 1.
    void addFrame(long id, double packingX, double packingY, int across, int down);
    /// A new transit on `frameId` of class 1 with its draft and material 1 chosen; the
    /// frame's sizes are left for the catalogue to give.
    CJBSTransit& newTransit(long frameId = DesignCatalogue::FrameTwoApertures);
    /// A new, unplaced module of catalogue module `moduleId` in `transit`, with its size,
    /// places, WOC flag and diameter range from the catalogue, carrying new cables of the
    /// given diameters (each also in the transit's list) of cable type `type`.
    CJBSSealedModule* addModule(CJBSTransit& transit, long moduleId,
        const std::vector<double>& cableDiameters = {}, CJBSCablesType* type = nullptr);
    CJBSProjectCablePipe* newCable(double diameter, CJBSCablesType* type = nullptr);
    CJBSCablesType* newCablesType(int sortOrder);

private:
    std::vector<std::unique_ptr<CJBSCablesType>> m_types;
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> m_cables;
    // Declared last, so that the transits go before the cables their modules point to.
    std::vector<std::unique_ptr<CJBSTransit>> m_transits;
};

#endif
