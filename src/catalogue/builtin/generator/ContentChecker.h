#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_CONTENTCHECKER_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_CONTENTCHECKER_H

#include "catalogue/builtin/generator/CatalogueData.h"

#include <string>

class Diagnostics;

/// Checks the values of well-formed tables: the bands and orders of sizes, diameters and
/// weights in every row, the given tables row by row, and, once the frame and draft tables
/// are complete, the geometry that binds drafts, frames, modules and configurations: the
/// sections divide their drafts' openings, a frame's compression unit is as wide as its
/// sections, the modules a frame places in its corners or a configuration lays into it fit
/// its sections, and a frame's diameter range asks for no module its free section cannot
/// hold.
class ContentChecker {
public:
    ContentChecker(const CatalogueData& data, Diagnostics& diagnostics);

    /// Reports every violation; returns false when there was one.
    bool check();

private:
    void checkModuleValues(const Table& modules);
    void checkOrder(const std::string& tableName, const std::string& low, const std::string& high);
    void checkGivenTables();
    void checkDraftGeometry();
    /// A section's compression unit closes its top over the whole width.
    void checkComprUnits();
    /// A class lists a few sleeve entries, and sleeves only when its frames are round.
    void checkClassSleeves();
    void checkSectionModules();
    /// A frame offers no cable larger than the modules of its class's table that fit its
    /// free section take.
    void checkFrameDiameters();

    /// The module record of `detailedType` in its ordinary execution; null for none.
    const Row* moduleOfType(std::int64_t detailedType, const Table** table) const;
    /// The height a frame's compression unit takes from each section.
    double reservedHeight(const Row& frame) const;
    /// The height of the frame's corner module; 0 for a frame without.
    double cornerHeight(const Row& frame) const;
    /// The height of a section left to cable modules: the section without its compression
    /// unit and without the corner modules below and above.
    double freeHeight(const Row& frame) const;
    void error(const Table& table, int line, const std::string& message);

    const CatalogueData& m_data;
    Diagnostics& m_diagnostics;
    bool m_ok = true;
};

#endif
