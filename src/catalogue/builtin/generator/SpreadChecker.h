#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_SPREADCHECKER_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_SPREADCHECKER_H

#include "catalogue/builtin/generator/CatalogueData.h"

#include <set>
#include <string>

class Diagnostics;

/// Checks the spreads the complete module tables must have: each table's bands of cable, blank
/// and WOC models and its executions, one form per model, the outer sizes, places, weights,
/// pieces and cut-outs of all six tables together. A row that leaves its band is reported at
/// its line, a count that differs at the header line of the table it belongs to.
class SpreadChecker {
public:
    SpreadChecker(const CatalogueData& data, Diagnostics& diagnostics);

    /// Reports every violation; returns false when there was one. Does nothing while a module
    /// table is pending.
    bool check();

private:
    struct ModuleBands {
        const char* table;
        std::set<std::int64_t> cableModels;
        std::set<std::int64_t> blankModels;
        std::set<std::int64_t> wocModels;
        std::set<std::int64_t> executions;
        int cableRecords;
    };

    void checkModuleBands(const ModuleBands& bands);
    void checkModuleForms();
    void checkModuleTotals();
    void error(const Table& table, int line, const std::string& message);

    const CatalogueData& m_data;
    Diagnostics& m_diagnostics;
    bool m_ok = true;
};

#endif
