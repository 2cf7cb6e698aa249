#ifndef KVX_TESTS_REPORTS_SPECIFICATIONFIXTURE_H
#define KVX_TESTS_REPORTS_SPECIFICATIONFIXTURE_H

#include "CatalogueFixture.h"

#include "model/CJBSProject.h"

#include <QString>

class CJBSSealedModule;
class CJBSSealedObject;
class CJBSTransit;

/// The catalogue rows the specification tests build on, over the shared fixture catalogue
/// with its sleeves and articles.
namespace SpecCatalogue {
enum Id : long {
    /// Class "RS" (one side, modules type 1) and its frame "S2" with draft "S2 1x1" (packing
    /// area 60 x 120, outer 100 x 160, parts P7 twice and P8), material 1. Here its
    /// compression units are of type 2 and its cover plate is 1.
    ClassRS = 1,
    FrameS2 = 1,
    DraftS2 = 1,
    Material = 1,
    /// Frame "S4" of class RS (sections 120 wide) with draft "S4 2x2"; frame "G6" of class
    /// "RG" (four sides, modules type 2) with draft "G6 1x1".
    FrameS4 = 2,
    DraftS4 = 3,
    ClassRG = 2,
    FrameG6 = 3,
    DraftG6 = 4,
    /// Cable modules 20 wide and as high as their id; module 27 has articles.
    Module27 = 27,
    Module33 = 33,
    /// Made from module 27: two of them make one 27, four of 302 make one.
    HalfModule27 = 301,
    QuarterModule27 = 302,
    ComprUnit = 1,
    CoverPlate = 1,
    /// Sleeve type 12 of sleeve "Kit's", sold as a kit with the frame; type 10 of "SL1".
    KitSleeveType = 12,
    KitSleeve = 2,
    SleeveType = 10,
    Sleeve = 1,
    /// Installation type 1 and the class combinations of RS: alone, with RG, with the
    /// special classes A and B.
    InstallationType = 1,
    CombinationAlone = 1,
    CombinationWithRG = 2,
    CombinationWithClassA = 6,
    CombinationWithClassB = 7,
    ClassA = 27,
    ClassB = 34,
    /// Strip "ST91" and the narrow strip 95.
    Strip = 91,
    NarrowStrip = 95,
};
} // namespace SpecCatalogue

/// A database with the fixture catalogue, its sleeves and articles, and the rows above;
/// the special classes cached as at start-up; and a project whose transits the tests build
/// in memory.
class SpecificationFixture : public CatalogueFixture {
protected:
    QStringList catalogueStatements() const override;
    void SetUp() override;
    void TearDown() override;

    /// A new transit of the project on frame S2 in material 1 weighing `frameWeight`, with
    /// installation type 1 on class RS alone.
    CJBSTransit& addTransit(const QString& name, double frameWeight = 1.5);
    /// A module of `moduleId`, 20 wide and as high as its id, weighing `weight`, with its
    /// upper-left corner at (`x`, `y`) (y upwards); unplaced when `x` is negative.
    CJBSSealedModule* addModule(CJBSTransit& transit, long moduleId, double weight, double x = 0, double y = 120);
    /// A placed compression unit or cover plate.
    CJBSSealedObject* addObject(CJBSTransit& transit, int kind, double weight);
    /// Sets the installation's class combination and the secondary class it names (null for
    /// none), as the installation resolver would.
    static void setSecondaryClass(CJBSTransit& transit, long combinationId, long secondaryClassId);

    CJBSProject m_project{CJBSTransitUIConfig()};
};

#endif
