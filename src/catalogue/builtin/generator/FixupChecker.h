#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_FIXUPCHECKER_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_FIXUPCHECKER_H

#include "catalogue/builtin/generator/CatalogueData.h"

#include <cstdint>
#include <string>
#include <vector>

class Diagnostics;

/// Checks the tables that the repairs of older databases read against the catalogue they
/// repair: the modules they name are modules of the named table or family, and each count
/// correction names configurations that hold a group of the named module with the corrected
/// count, in three lists of 3, 12 and 12 corrections.
class FixupChecker {
public:
    FixupChecker(const CatalogueData& data, Diagnostics& diagnostics);

    /// Reports every violation; returns false when there was one.
    bool check();

private:
    void checkFixupModules();
    void checkCountCorrections();
    /// Whether a module of `tableName` is named `name`.
    bool hasModule(const std::string& tableName, const std::string& name) const;
    /// The module counts of the groups of the module named `moduleName` (of EMC type 1) in
    /// the configurations named `configName`.
    std::vector<std::int64_t> groupCounts(
        const std::string& configName, const std::string& moduleName) const;
    void error(const Table& table, int line, const std::string& message);

    const CatalogueData& m_data;
    Diagnostics& m_diagnostics;
    bool m_ok = true;
};

#endif
