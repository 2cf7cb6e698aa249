/*
 * Checks that the module tables together cover exactly the planned range of models, executions,
 * sizes, weights and diameters. The first step takes each table alone and compares its models and
 * executions with a fixed band, the second looks at the shape and relations of single records, and
 * the third compares totals over all the tables. The steps share only m_ok, which error() clears,
 * so each runs whatever the others found. The expected numbers depend on one another: adding or
 * removing a module usually means changing the bands, the record counts and the totals together.
 */
#include "catalogue/builtin/generator/SpreadChecker.h"

#include "catalogue/builtin/generator/Diagnostics.h"
#include "catalogue/builtin/generator/TableAccess.h"

#include <cmath>
#include <map>

namespace {

// Adds the run from first to last, both included, to the single values in more: band(1, 14, { 52,
// 53, 71, 72 }) holds 18 values. The set is taken by value, so it can be filled and returned.
std::set<std::int64_t> band(std::int64_t first, std::int64_t last, std::set<std::int64_t> more = {})
{
    for (std::int64_t value = first; value <= last; ++value)
        more.insert(value);
    return more;
}

// Values come out in ascending order, as the set keeps them, and an empty set reads "none" so that
// a message never ends in a blank.
std::string listed(const std::set<std::int64_t>& values)
{
    std::string text;
    for (const std::int64_t value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text.empty() ? "none" : text;
}

// Writes key:count pairs in ascending key order, such as "4:1,8:1,12:2", the form in which the
// messages give the expected tally.
std::string tallied(const std::map<std::int64_t, int>& tally)
{
    std::string text;
    for (const auto& [key, count] : tally)
        text += (text.empty() ? "" : ",") + std::to_string(key) + ":" + std::to_string(count);
    return text;
}

// Allows for rounding in sizes with decimals, such as 13.33; the tolerance is far below the
// difference between two real sizes.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

SpreadChecker::SpreadChecker(const CatalogueData& data, Diagnostics& diagnostics)
    : m_data(data)
    , m_diagnostics(diagnostics)
{
}

bool SpreadChecker::check()
{
    // The totals span all the tables, so a single unwritten one would make them fail. The whole
    // check therefore waits until no module table is pending, and until then reports nothing.
    for (const char* name : kModuleTables) {
        if (m_data.table(name).isPending)
            return m_ok;
    }
    // Each entry gives the table, its cable models, blank models, WOC models and executions, and
    // the number of records with cable places. For ModuleTable0 that number matches 18 cable
    // models in 7 executions, 126. For ModuleTable1 it is 32, fewer than 8 models times 5
    // executions, so not every model there comes in every execution.
    const ModuleBands bands[] = {
        { "ModuleTable0", band(1, 14, { 52, 53, 71, 72 }), band(15, 26, { 73, 74 }),
            { 10, 12, 14, 53 }, band(1, 7), 126 },
        { "ModuleTable1", band(27, 33, { 51 }), band(34, 37, { 48 }), {}, { 1, 2, 3, 6, 7 }, 32 },
        { "ModuleTable2", band(38, 40), {}, {}, { 1 }, 3 },
        { "ModuleTable3", { 41, 42, 43, 45, 46, 47 }, { 44 }, {}, { 1 }, 6 },
        { "ModuleTable7", { 49, 50 }, {}, {}, { 1 }, 2 },
        { "ModuleTable9", band(54, 64), band(65, 70), { 60, 62, 64 }, { 1 }, 11 },
    };
    for (const ModuleBands& table : bands)
        checkModuleBands(table);
    checkModuleForms();
    checkModuleTotals();
    return m_ok;
}

void SpreadChecker::error(const Table& table, int line, const std::string& message)
{
    m_diagnostics.error(table.path, line, message);
    m_ok = false;
}

// Works in two directions. The loop reports rows whose values lie outside the bands, at their own
// line; the set comparisons after it find what is missing, which has no line to point to. A value
// outside its band is reported both ways, since it also enters the found set.
void SpreadChecker::checkModuleBands(const ModuleBands& bands)
{
    const Table& modules = m_data.table(bands.table);
    std::set<std::int64_t> cable, blank, woc, executions;
    std::map<std::int64_t, const Row*> firstOfModel;
    int cableRecords = 0;
    for (const Row& row : modules.rows) {
        const std::int64_t type = integerAt(modules, row, "DetailedType");
        const bool hasPlaces = integerAt(modules, row, "CablesPlacesNum") > 0;
        // Whether a record counts as cable or blank follows from its cable places alone, and its
        // model number then has to lie in the matching band.
        const std::set<std::int64_t>& expected = hasPlaces ? bands.cableModels : bands.blankModels;
        if (!expected.count(type))
            error(modules, row.line,
                "column DetailedType: expected a " + std::string(hasPlaces ? "cable" : "blank")
                    + " model of this table (" + listed(expected) + "), found "
                    + std::to_string(type));
        (hasPlaces ? cable : blank).insert(type);
        cableRecords += hasPlaces ? 1 : 0;
        if (integerAt(modules, row, "IsWOC") != 0) {
            woc.insert(type);
            if (!bands.wocModels.count(type))
                error(modules, row.line,
                    "column IsWOC: expected 1 only on the WOC models of this table ("
                        + listed(bands.wocModels) + "), found it on " + std::to_string(type));
        }
        const std::int64_t execution = integerAt(modules, row, "EMCType");
        executions.insert(execution);
        if (!bands.executions.count(execution))
            error(modules, row.line,
                "column EMCType: expected an execution of this table (" + listed(bands.executions)
                    + "), found " + std::to_string(execution));
        // emplace keeps the first row of a model and returns it for later ones, which are then
        // compared with it. If that first row holds the wrong value, the errors appear on the rows
        // after it.
        const auto [first, inserted] = firstOfModel.emplace(type, &row);
        if (inserted)
            continue;
        for (const char* header :
            { "ExternalX", "ExternalY", "CablesPlacesNum", "MinValue", "MaxValue" }) {
            if (numberAt(modules, row, header) != numberAt(modules, *first->second, header))
                error(modules, row.line,
                    std::string("column ") + header + ": expected "
                        + numberText(numberAt(modules, *first->second, header)) + " as in line "
                        + std::to_string(first->second->line) + ", one model of DetailedType "
                        + std::to_string(type) + ", found " + numberText(numberAt(modules, row, header)));
        }
    }
    // The errors name the header line, because a missing model or execution belongs to no row.
    const auto expectSet = [&](const char* what, const std::set<std::int64_t>& found,
                               const std::set<std::int64_t>& expected) {
        if (found != expected)
            error(modules, modules.headerLine,
                std::string("expected the ") + what + " " + listed(expected) + ", found "
                    + listed(found));
    };
    expectSet("cable models", cable, bands.cableModels);
    expectSet("blank models", blank, bands.blankModels);
    expectSet("WOC models", woc, bands.wocModels);
    expectSet("executions", executions, bands.executions);
    if (cableRecords != bands.cableRecords)
        error(modules, modules.headerLine,
            "expected " + std::to_string(bands.cableRecords) + " records with cable places, found "
                + std::to_string(cableRecords));
}

void SpreadChecker::checkModuleForms()
{
    // These are the 16 permitted side lengths; checkModuleTotals() also wants 16 different sizes
    // in use, so together they demand that each of these occurs.
    const std::set<double> sizes = { 5, 10, 11, 13.33, 15, 20, 22, 30, 33, 40, 50, 60, 66, 80, 90, 120 };
    for (const char* name : kModuleTables) {
        const Table& modules = m_data.table(name);
        for (std::size_t position = 0; position < modules.rows.size(); ++position) {
            const Row& row = modules.rows[position];
            const double width = numberAt(modules, row, "ExternalX");
            const double height = numberAt(modules, row, "ExternalY");
            const std::int64_t places = integerAt(modules, row, "CablesPlacesNum");
            const std::string size = numberText(width) + " x " + numberText(height);
            if (!sizes.count(width) || !sizes.count(height))
                error(modules, row.line,
                    "columns ExternalX, ExternalY: expected sides of 5, 10, 11, 13.33, 15, 20, 22, "
                    "30, 33, 40, 50, 60, 66, 80, 90 or 120 mm, found " + size);
            // The long side has to be ExternalX: 40 x 20 is a two-place module, 20 x 40 is not.
            const bool twoPlaces = (near(width, 40) && near(height, 20)) || (near(width, 66) && near(height, 33));
            const bool threePlaces = (near(width, 40) || near(width, 66))
                && (near(height, 15) || near(height, 13.33) || near(height, 22));
            // The rule works one way only: two or three places demand an oblong size, but a blank
            // or a one-place module may have such a size too.
            if ((places == 2 && !twoPlaces) || (places == 3 && !threePlaces))
                error(modules, row.line,
                    "columns ExternalX, ExternalY: expected an oblong module of " + std::to_string(places)
                        + " places (two on 40 x 20 or 66 x 33, three on 40 or 66 by 15, 13.33 or 22), found "
                        + size);
            if (integerAt(modules, row, "IsWOC") != 0 && places != 1)
                error(modules, row.line,
                    "column CablesPlacesNum: expected 1 on a WOC model, found " + std::to_string(places));
            // A nonzero part marks a piece cut from another module. The piece at position 5 must
            // name 4 as its parent, and row 4 must have no cable places.
            if (integerAt(modules, row, "ParentModulePart") != 0) {
                // The first row has nothing before it, so its parent stays null; the condition
                // below tests for that before it reads the parent.
                const Row* parent = position > 0 ? &modules.rows[position - 1] : nullptr;
                if (integerAt(modules, row, "ParentModuleIndex") != static_cast<std::int64_t>(position) - 1
                    || integerAt(modules, row, "EMCType") != 1 || !parent
                    || integerAt(modules, *parent, "CablesPlacesNum") != 0)
                    error(modules, row.line,
                        "expected a piece of the ordinary execution whose parent is the blank just "
                        "before it");
            }
            const std::int64_t region = integerAt(modules, row, "ExcludeRegionIndex");
            // Two special blanks in five executions make the ten cut-out records that
            // checkModuleTotals() expects.
            if (region != 0
                && (std::string(name) != "ModuleTable0"
                    || integerAt(modules, row, "DetailedType") != (region == 1 ? 24 : 26)
                    || integerAt(modules, row, "EMCType") > 5))
                error(modules, row.line,
                    "column ExcludeRegionIndex: expected a cut-out only on the special blanks 24 "
                    "(region 1) and 26 (region 2) of ModuleTable0 in executions 1 to 5, found region "
                        + std::to_string(region));
        }
    }
}

// Gathers all figures in one pass over the tables and compares them afterwards. No single row is
// to blame for a wrong total, so the errors go to the header line of the first module table.
void SpreadChecker::checkModuleTotals()
{
    const Table& first = m_data.table(kModuleTables[0]);
    int zeroWeights = 0;
    int regions = 0;
    // The minimums start at 99 and the maximums at 0, so that the first record read can replace
    // them. Should no record have cable places, the thinnest stays 99 and the check fails.
    double lightest = 99;
    double heaviest = 0;
    double thinnest = 99;
    double thickest = 0;
    std::set<double> sizes;
    std::map<std::int64_t, int> parts;
    std::map<std::int64_t, int> executions;
    for (const char* name : kModuleTables) {
        const Table& modules = m_data.table(name);
        for (const Row& row : modules.rows) {
            const double minWeight = numberAt(modules, row, "MinWeight");
            const double maxWeight = numberAt(modules, row, "MaxWeight");
            // Counts a record only when both ends of its weight range are 0.
            zeroWeights += minWeight == 0 && maxWeight == 0 ? 1 : 0;
            lightest = std::min(lightest, minWeight);
            heaviest = std::max(heaviest, maxWeight);
            sizes.insert(numberAt(modules, row, "ExternalX"));
            sizes.insert(numberAt(modules, row, "ExternalY"));
            // Blanks are left out, because a 0 in their diameter columns would pull the minimum
            // below 3.
            if (integerAt(modules, row, "CablesPlacesNum") > 0) {
                thinnest = std::min(thinnest, numberAt(modules, row, "MinValue"));
                thickest = std::max(thickest, numberAt(modules, row, "MaxValue"));
            }
            if (integerAt(modules, row, "ParentModulePart") != 0)
                ++parts[integerAt(modules, row, "ParentModulePart")];
            regions += integerAt(modules, row, "ExcludeRegionIndex") != 0 ? 1 : 0;
            // Recognizes the first table by its address, which relies on table() returning the
            // same object on each call. Executions are tallied for that table alone.
            if (&modules == &first)
                ++executions[integerAt(modules, row, "EMCType")];
        }
    }
    const auto expect = [&](bool holds, const std::string& message) {
        if (!holds)
            error(first, first.headerLine, "over the six module tables: " + message);
    };
    expect(sizes.size() == 16,
        "expected all 16 outer sizes in use, found " + std::to_string(sizes.size()));
    expect(zeroWeights == 20, "expected 20 records weighing 0, found " + std::to_string(zeroWeights));
    // Exact comparison works here and for the diameters, since 0, 1.25, 3 and 99 have exact binary
    // forms.
    expect(lightest == 0 && heaviest == 1.25,
        "expected weights from 0 to 1.25 kg, found " + numberText(lightest) + " to " + numberText(heaviest));
    expect(thinnest == 3.0 && thickest == 99.0,
        "expected cable diameters from 3 to 99 mm, found " + numberText(thinnest) + " to "
            + numberText(thickest));
    // Five pieces in all, two of them of part 12.
    const std::map<std::int64_t, int> expectedParts = { { 4, 1 }, { 8, 1 }, { 12, 2 }, { 24, 1 } };
    expect(parts == expectedParts,
        "expected pieces of parts 4:1,8:1,12:2,24:1, found " + tallied(parts));
    expect(regions == 10, "expected 10 records with a cut-out, found " + std::to_string(regions));
    // Adds up to 210 records in the first table; 126 of them have cable places, which leaves 84
    // blanks.
    const std::map<std::int64_t, int> expectedExecutions
        = { { 1, 32 }, { 2, 31 }, { 3, 31 }, { 4, 31 }, { 5, 31 }, { 6, 27 }, { 7, 27 } };
    // Does not use expect(), whose message would speak of all six tables, while this tally covers
    // one.
    if (executions != expectedExecutions)
        error(first, first.headerLine,
            "expected records per execution 1:32,2:31,3:31,4:31,5:31,6:27,7:27, found "
                + tallied(executions));
}
