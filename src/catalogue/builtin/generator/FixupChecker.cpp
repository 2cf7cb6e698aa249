/*
 * Compares two repair tables with the module and configuration tables by looking up the names they
 * hold. One pass resolves the module names of each fixup row; the other looks up, for each count
 * correction, the groups it applies to and compares their counts. Every mismatch goes through
 * error(), which records it and clears m_ok, so both passes run to the end and check() returns the
 * combined result. The tables are only read, and m_ok is not set back to true between calls.
 */
#include "catalogue/builtin/generator/FixupChecker.h"

#include "catalogue/builtin/generator/Diagnostics.h"
#include "catalogue/builtin/generator/TableAccess.h"

#include <array>
#include <utility>
#include <vector>

FixupChecker::FixupChecker(const CatalogueData& data, Diagnostics& diagnostics)
    : m_data(data)
    , m_diagnostics(diagnostics)
{
}

bool FixupChecker::check()
{
    checkFixupModules();
    checkCountCorrections();
    return m_ok;
}

void FixupChecker::error(const Table& table, int line, const std::string& message)
{
    m_diagnostics.error(table.path, line, message);
    m_ok = false;
}

bool FixupChecker::hasModule(const std::string& tableName, const std::string& name) const
{
    const Table& modules = m_data.table(tableName);
    for (const Row& row : modules.rows) {
        if (textAt(modules, row, "ModuleName") == name)
            return true;
    }
    return false;
}

void FixupChecker::checkFixupModules()
{
    const Table& fixups = m_data.table("FixupModuleCatalogue");
    for (const Row& row : fixups.rows) {
        // Pairs each column with the table its module has to come from; the pair's second name
        // also appears in the message.
        const std::pair<const char*, const char*> named[]
            = { { "Table0Pair1", "ModuleTable0" }, { "Table0Pair2", "ModuleTable0" },
                  { "Table1Pair1", "ModuleTable1" }, { "Table1Pair2", "ModuleTable1" },
                  { "Table2Pair1", "ModuleTable2" }, { "Table2Pair2", "ModuleTable2" },
                  { "Table1Module", "ModuleTable1" }, { "NamedModule", "ModuleTable0" } };
        for (const auto& [column, tableName] : named) {
            const std::string name = textAt(fixups, row, column);
            if (!hasModule(tableName, name))
                error(fixups, row.line,
                    std::string("column ") + column + ": expected a module of " + tableName
                        + ", found \"" + name + "\"");
        }
        // These columns name a module by family: the second name is the column of the same row
        // that holds the family's word, not a table.
        const std::pair<const char*, const char*> members[]
            = { { "FamilyBSpecial", "FamilyB" }, { "FamilyAModule1", "FamilyA" },
                  { "FamilyAModule2", "FamilyA" }, { "FamilyAModule3", "FamilyA" } };
        for (const auto& [column, family] : members) {
            const std::string name = textAt(fixups, row, column);
            // The added space makes the family match as a whole word: a family "AB" accepts "AB
            // 20" but not "ABC 20". A name shorter than the word fails the comparison as well.
            const std::string word = textAt(fixups, row, family) + " ";
            bool found = false;
            // The family does not tell which table holds the module, so the name may be in any of
            // the module tables.
            for (const char* tableName : kModuleTables)
                found = found || hasModule(tableName, name);
            if (name.compare(0, word.size(), word) != 0 || !found)
                error(fixups, row.line,
                    std::string("column ") + column + ": expected a module of family \"" + word
                        + "\", found \"" + name + "\"");
        }
    }
}

// Goes through all configurations of that name, so the result can hold several counts, also
// several from one configuration. It is empty when the configuration is unknown or has no matching
// group.
std::vector<std::int64_t> FixupChecker::groupCounts(
    const std::string& configName, const std::string& moduleName) const
{
    std::vector<std::int64_t> counts;
    const Table& configs = m_data.table("StandardConfigCatalogue");
    for (const Row& row : configs.rows) {
        if (textAt(configs, row, "ConfigName") != configName)
            continue;
        for (int group = 1; group <= 3; ++group) {
            const std::string prefix = "Group" + std::to_string(group) + ".";
            const std::int64_t count = integerAt(configs, row, prefix + "ModulesNum");
            // Groups are filled from the first on, so a count of 0 ends the list: with counts 4,
            // 0, 2 only group 1 is looked at.
            if (count == 0)
                break;
            // The group's module type selects the table, and the module index is a position within
            // that table; an index without a row is passed over.
            const Table& modules
                = m_data.table(moduleTableOfType(integerAt(configs, row, prefix + "ModulesType")));
            const Row* module = modules.rowAt(integerAt(configs, row, prefix + "ModuleIndex"));
            if (module && textAt(modules, *module, "ModuleName") == moduleName
                && integerAt(modules, *module, "EMCType") == 1)
                counts.push_back(count);
        }
    }
    return counts;
}

void FixupChecker::checkCountCorrections()
{
    const Table& corrections = m_data.table("ModuleCountCorrectionCatalogue");
    std::array<int, 3> listSizes {};
    std::int64_t previousList = 1;
    for (const Row& row : corrections.rows) {
        const std::int64_t list = integerAt(corrections, row, "List");
        if (list < previousList)
            error(corrections, row.line,
                "column List: expected the lists in order, found " + std::to_string(list)
                    + " after " + std::to_string(previousList));
        // Taking over the list even after an error keeps one misplaced row from causing an error
        // on each row after it: 1, 2, 1, 1 gives a single report.
        previousList = list;
        ++listSizes[static_cast<std::size_t>(list - 1)];
        const std::string config = textAt(corrections, row, "ConfigName");
        const std::string module = textAt(corrections, row, "ModuleName");
        const std::int64_t count = integerAt(corrections, row, "ModulesNum");
        const std::vector<std::int64_t> counts = groupCounts(config, module);
        // With no counts the loop below has nothing to compare, so the row gets this one error.
        if (counts.empty())
            error(corrections, row.line,
                "expected configuration \"" + config + "\" to hold a group of module \"" + module
                    + "\" of EMC type 1");
        // The statement sets every such group: each must hold the corrected count today.
        for (std::int64_t held : counts) {
            if (held != count)
                error(corrections, row.line,
                    "column ModulesNum: expected the count that configuration \"" + config
                        + "\" holds of \"" + module + "\", " + std::to_string(held) + ", found "
                        + std::to_string(count));
        }
    }
    const std::array<int, 3> expected { 3, 12, 12 };
    // A pending or empty table is exempt from the size check, and the test for rows also protects
    // the back() call that finds a line for the error.
    if (!corrections.isPending && !corrections.rows.empty() && listSizes != expected)
        error(corrections, corrections.rows.back().line,
            "expected lists of 3, 12 and 12 corrections, found " + std::to_string(listSizes[0])
                + ", " + std::to_string(listSizes[1]) + " and " + std::to_string(listSizes[2]));
}
