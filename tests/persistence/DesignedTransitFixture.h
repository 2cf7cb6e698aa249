#ifndef KVX_TESTS_PERSISTENCE_DESIGNEDTRANSITFIXTURE_H
#define KVX_TESTS_PERSISTENCE_DESIGNEDTRANSITFIXTURE_H

#include "PersistenceFixture.h"

#include "db/CDatabaseId.h"

#include <QString>

#include <memory>

class CJBSProject;
class CJBSProjectCablePipe;
class CJBSSealedModule;
class CJBSSealedObject;
class CJBSTransit;

/// The catalogue rows the transit tests build on (from the shared fixture catalogue).
namespace TransitCatalogue {
enum Id : long {
    /// Class "RS" with its active frame "S2" (draft "S2 1x1", 60 x 120, material 1 weighing
    /// 1.5); frame "S4" of the same class is inactive and uses cover plate 1.
    ClassId = 1,
    FrameId = 1,
    InactiveFrameId = 2,
    DraftId = 1,
    MaterialId = 1,
    /// Cable modules of the class, one cable place each (20 x 27 and 20 x 33).
    Module27 = 27,
    Module33 = 33,
    /// Filler of the frame, 60 x 60.
    Filler60 = 201,
    /// Compression unit "CU60" (60 x 15, weight 0.5) and cover plate "CP1".
    ComprUnitId = 1,
    CoverPlateId = 1,
    /// Sleeve type 10 of sleeve 1 (its draft weighs 2.25 in material 1).
    SleeveTypeId = 10,
    SleeveId = 1,
    /// Installation type 1 and the class combination of the class alone.
    InstallationTypeId = 1,
    ClassCombinationId = 1,
};
} // namespace TransitCatalogue

/// The shared database with the sleeve rows added and a stored project (id 1, the fixture's
/// project()), and builders of transits of that project designed on the catalogue above.
class DesignedTransitFixture : public PersistenceFixture {
protected:
    QStringList catalogueStatements() const override;
    void SetUp() override;

    /// A new cable of the project, not stored yet.
    CJBSProjectCablePipe* addCable(const QString& journalId, double diameter, bool plastic = false);
    /// A new transit of the project named `name` on the active frame, with its draft and
    /// material.
    CJBSTransit& addTransit(const QString& name);
    /// A module of `moduleId` at (`x`, `y`) filled from the catalogue, carrying `cable` (when
    /// given; it is added to the transit's list too).
    CJBSSealedModule* addModule(CJBSTransit& transit, long moduleId, double x, double y,
                                CJBSProjectCablePipe* cable = nullptr);
    /// A compression unit or cover plate at (`x`, `y`) with its catalogue size.
    CJBSSealedObject* addObject(CJBSTransit& transit, int kind, double x, double y);
    /// Sleeve type 10 in material 1, and an installation of type 1 on the class alone.
    void addSleeveAndInstallation(CJBSTransit& transit);
    /// A transit with two cables in modules, a filler, a compression unit, a cover plate, a
    /// sleeve, an installation and drawing texts.
    CJBSTransit& addDesignedTransit(const QString& name);

    /// Stores the project's new cables, as the project's save does before its transits.
    void storeNewCables();
    /// storeNewCables, then SaveTransit on a new "select * from Transit" dynaset.
    bool save(CJBSTransit& transit, long orderNumber = 1);
    /// Transit `transitId` read into a new project that holds the stored cables; null when
    /// the load fails.
    CJBSTransit* reload(const CDatabaseId& transitId);

    std::unique_ptr<CJBSProject> m_reloaded;
};

/// Compares every stored or derived value of two transits (the sealed objects by kind and
/// record id, the cables by journal id).
void expectSameTransit(const CJBSTransit& expected, const CJBSTransit& actual);

#endif
