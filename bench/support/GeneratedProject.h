#ifndef KVX_BENCH_GENERATEDPROJECT_H
#define KVX_BENCH_GENERATEDPROJECT_H

#include "design/auto/AutoDesignChoice.h"

#include <memory>
#include <vector>

class CDRNStorage;
class CJBSProject;

/// The cables of a generated transit, as the benchmarks draw them unless they say otherwise.
constexpr int FewestCables = 5;
constexpr int MostCables = 80;

/// A diameter range of a cable module, in millimetres.
struct DiameterRange {
    double min = 0.0;
    double max = 0.0;
};

/// A frame class to design generated projects with: the auto-design choice of the first
/// active frame class of a standard modules type that has plain cable modules, in the first
/// material its drafts come in, and the diameter range of each such module.
struct GeneratedFrameClass {
    AutoDesignChoice choice;
    std::vector<DiameterRange> diameters;
};

/// The frame class of `storage`'s catalogue; false when it has none.
bool chooseGeneratedFrameClass(CDRNStorage* storage, GeneratedFrameClass& frameClass);

/// Adds to `project` `transitCount` transits "T1", "T2"... without design, each with
/// `fewestCables` to `mostCables` cables whose diameters, to a hundredth of a millimetre, are
/// drawn at random from the given ranges (a generator of fixed seed).
void addGeneratedTransits(CJBSProject& project, const std::vector<DiameterRange>& diameters, int transitCount,
                          int fewestCables, int mostCables);

/// A new project with every design operation chosen and the transits of addGeneratedTransits().
std::unique_ptr<CJBSProject> generateProject(const std::vector<DiameterRange>& diameters, int transitCount,
                                             int fewestCables, int mostCables);

#endif
