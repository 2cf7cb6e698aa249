/*
 * Checks that loaded tables make sense together, beyond the form of single cells: value bands of
 * modules, ordered pairs of columns, agreement with the given tables, and whether modules, units
 * and drafts fit the frames that refer to them. check runs the steps in turn, and error reports a
 * finding and clears the shared m_ok, so one finding does not stop the rest. The fitting steps
 * share small helpers: moduleOfType finds a module, reservedHeight and cornerHeight measure what
 * is taken, and freeHeight what remains. References that lead to no row are passed over here.
 */
#include "catalogue/builtin/generator/ContentChecker.h"

#include "catalogue/builtin/generator/Diagnostics.h"
#include "catalogue/builtin/generator/GivenTables.h"
#include "catalogue/builtin/generator/TableAccess.h"

#include <algorithm>
#include <cmath>

namespace {

// The bands every built-in module keeps: cable diameters in millimetres, outer sizes in
// millimetres and weights in kilograms.
constexpr double kSmallestDiameter = 3.0;
constexpr double kLargestDiameter = 99.0;
constexpr double kLargestModuleSide = 120.0;
constexpr double kHeaviestModule = 1.25;
// Absorbs rounding in computed lengths, such as those with a square root or a sum of products.
constexpr double kTolerance = 1e-6;
// A class lists at most this many sleeve entries, <none> (use without a sleeve) among them.
constexpr std::size_t kMostSleeveEntries = 5;
// The class type of round frames, the only frames a sleeve takes.
constexpr std::int64_t kRoundClassType = 1;

} // namespace

ContentChecker::ContentChecker(const CatalogueData& data, Diagnostics& diagnostics)
    : m_data(data)
    , m_diagnostics(diagnostics)
{
}

// The steps before the pending test run on whatever rows there are. Returns m_ok, which covers the
// findings of all steps that ran.
bool ContentChecker::check()
{
    for (const char* name : kModuleTables)
        checkModuleValues(m_data.table(name));
    checkOrder("FrameCatalogue", "PackingDiamMin", "PackingDiamMax");
    checkOrder("DraftCatalogue", "ExternalDiamMin", "ExternalDiamMax");
    checkOrder("DraftCatalogue", "ApertureDiamMin", "ApertureDiamMax");
    checkGivenTables();
    checkClassSleeves();
    // The steps below measure frames, and the first of them also drafts, so they wait until
    // neither table is pending. Findings made up to here still count in the result.
    if (m_data.table("FrameCatalogue").isPending || m_data.table("DraftCatalogue").isPending)
        return m_ok;
    checkDraftGeometry();
    checkComprUnits();
    checkSectionModules();
    checkFrameDiameters();
    return m_ok;
}

// Findings go through here and not straight to m_diagnostics, as otherwise check would return true
// despite them.
void ContentChecker::error(const Table& table, int line, const std::string& message)
{
    m_diagnostics.error(table.path, line, message);
    m_ok = false;
}

void ContentChecker::checkModuleValues(const Table& modules)
{
    for (const Row& row : modules.rows) {
        const double min = numberAt(modules, row, "MinValue");
        const double max = numberAt(modules, row, "MaxValue");
        const std::string range = numberText(min) + " to " + numberText(max);
        // The diameter range means something only for a module with cable places. The two tests
        // are independent: 99 to 99 lies within the band but fails the second, and 120 to 100
        // fails both.
        if (integerAt(modules, row, "CablesPlacesNum") > 0) {
            if (min < kSmallestDiameter || max > kLargestDiameter)
                error(modules, row.line,
                    "columns MinValue, MaxValue: expected a cable diameter range within "
                        + numberText(kSmallestDiameter) + " to " + numberText(kLargestDiameter)
                        + ", found " + range);
            if (min >= max)
                error(modules, row.line,
                    "columns MinValue, MaxValue: expected MinValue below MaxValue, found "
                        + range);
        } else if (min != 0 || max != 0) {
            error(modules, row.line,
                "columns MinValue, MaxValue: expected 0 to 0 for a module without cable "
                "places, found "
                    + range);
        }
        for (const char* side : { "ExternalX", "ExternalY" }) {
            if (numberAt(modules, row, side) > kLargestModuleSide)
                error(modules, row.line,
                    std::string("column ") + side + ": expected at most "
                        + numberText(kLargestModuleSide) + " mm, found "
                        + numberText(numberAt(modules, row, side)));
        }
        const double lightest = numberAt(modules, row, "MinWeight");
        const double heaviest = numberAt(modules, row, "MaxWeight");
        // Equal weights are accepted, and so is exactly 1.25. Both mistakes share one message,
        // which gives the whole chain.
        if (lightest > heaviest || heaviest > kHeaviestModule)
            error(modules, row.line,
                "columns MinWeight, MaxWeight: expected MinWeight <= MaxWeight <= "
                    + numberText(kHeaviestModule) + " kg, found " + numberText(lightest) + " and "
                    + numberText(heaviest));
    }
}

// Equal values pass, so a row with 0 in both columns is accepted. The column names must be headers
// of the table.
void ContentChecker::checkOrder(
    const std::string& tableName, const std::string& low, const std::string& high)
{
    const Table& table = m_data.table(tableName);
    for (const Row& row : table.rows) {
        const double lowValue = numberAt(table, row, low);
        const double highValue = numberAt(table, row, high);
        if (lowValue > highValue)
            error(table, row.line,
                "columns " + low + ", " + high + ": expected " + low + " <= " + high + ", found "
                    + numberText(lowValue) + " and " + numberText(highValue));
    }
}

void ContentChecker::checkClassSleeves()
{
    const Table& classes = m_data.table("ClassCatalogue");
    for (const Row& row : classes.rows) {
        const std::vector<Value>& entries = cell(classes, row, "SleevePositions").items;
        if (entries.size() > kMostSleeveEntries)
            error(classes, row.line,
                "column SleevePositions: expected at most " + std::to_string(kMostSleeveEntries)
                    + " entries, found " + std::to_string(entries.size()));
        const auto sleeves = std::count_if(
            entries.begin(), entries.end(), [](const Value& entry) { return !entry.isNone; });
        const std::int64_t type = integerAt(classes, row, "ClassType");
        if (sleeves > 0 && type != kRoundClassType)
            error(classes, row.line,
                "column SleevePositions: expected no sleeve for a class of ClassType "
                    + std::to_string(type) + " (only round classes, ClassType "
                    + std::to_string(kRoundClassType) + ", take sleeves), found "
                    + std::to_string(sleeves));
    }
}

// Compares cells by position and as text, so the given rows must be spelled the way cellText
// writes a value. Only rows and columns present on both sides are compared; a differing number of
// rows is not reported here.
void ContentChecker::checkGivenTables()
{
    for (const GivenTable& given : givenTables()) {
        const Table& table = m_data.table(given.name);
        if (table.isPending)
            continue;
        for (std::size_t i = 0; i < table.rows.size() && i < given.rows.size(); ++i) {
            const Row& row = table.rows[i];
            for (std::size_t c = 0; c < table.columns.size() && c < given.rows[i].size(); ++c) {
                const std::string found = cellText(row.values[c]);
                if (found != given.rows[i][c])
                    error(table, row.line,
                        "column " + table.columns[c].header + ": expected '" + given.rows[i][c]
                            + "' as the given table has it, found '" + found + "'");
            }
        }
    }
}

// Walks each frame's drafts from FirstDraftIndex up to but not including EndDraftIndex. Equal
// bounds mean no drafts. A draft without a DxfPath is skipped. One used by several frames is
// measured for each of them, so its own errors can appear more than once.
void ContentChecker::checkDraftGeometry()
{
    const Table& frames = m_data.table("FrameCatalogue");
    const Table& drafts = m_data.table("DraftCatalogue");
    for (const Row& frame : frames.rows) {
        const double sectionX = numberAt(frames, frame, "PackingX");
        const double sectionY = numberAt(frames, frame, "PackingY");
        for (std::int64_t p = integerAt(frames, frame, "FirstDraftIndex");
             p < integerAt(frames, frame, "EndDraftIndex"); ++p) {
            const Row* draft = drafts.rowAt(p);
            if (!draft || textAt(drafts, *draft, "DxfPath").empty())
                continue;
            const std::string where = "draft " + std::to_string(p) + " (line "
                + std::to_string(draft->line) + " of " + drafts.path + ")";
            const auto draftAt = [&](const char* header) { return numberAt(drafts, *draft, header); };
            if (draftAt("ApertureDiamMax") > 0) {
                // The diagonal of a square with side sectionX must fit the circle. A side of 60
                // needs an opening of about 84.85.
                if (sectionX * std::sqrt(2.0) > draftAt("ApertureDiamMax") + kTolerance)
                    error(frames, frame.line,
                        "expected the section of " + numberText(sectionX) + " x " + numberText(sectionY)
                            + " to fit the round opening of " + where + ", found a diameter of "
                            + numberText(draftAt("ApertureDiamMax")));
                // A round opening has no grid of sections, so the rectangular tests below do not
                // apply.
                continue;
            }
            if (draftAt("PackingSpaceX") < sectionX || draftAt("PackingSpaceY") < sectionY)
                error(frames, frame.line,
                    "expected the section of " + numberText(sectionX) + " x " + numberText(sectionY)
                        + " to fit the packing space of " + where + ", found "
                        + numberText(draftAt("PackingSpaceX")) + " x "
                        + numberText(draftAt("PackingSpaceY")));
            for (const char* axis : { "X", "Y" }) {
                const std::string a = axis;
                const double count = draftAt(("ApertureNum" + a).c_str());
                // n sections have n - 1 gaps between them: three of 120 with gaps of 10 need an
                // aperture of 3 * 120 + 2 * 10 = 380. The error goes to the draft's line, since
                // the frame plays no part in this sum.
                const double sections = count * draftAt(("PackingSpace" + a).c_str())
                    + (count - 1) * draftAt(("InterSection" + a).c_str());
                if (std::abs(draftAt(("Aperture" + a).c_str()) - sections) > kTolerance)
                    error(drafts, draft->line,
                        "column Aperture" + a + ": expected the openings' sections to divide it ("
                            + numberText(sections) + "), found "
                            + numberText(draftAt(("Aperture" + a).c_str())));
            }
        }
    }
}

// Returns the first match in the order of kModuleTables, passing over modules with an EMCType
// other than 1. `table` is written only on a match, so callers must test the returned row before
// using it.
const Row* ContentChecker::moduleOfType(std::int64_t detailedType, const Table** table) const
{
    for (const char* name : kModuleTables) {
        const Table& modules = m_data.table(name);
        for (const Row& row : modules.rows) {
            if (integerAt(modules, row, "DetailedType") == detailedType
                && integerAt(modules, row, "EMCType") == 1) {
                *table = &modules;
                return &row;
            }
        }
    }
    return nullptr;
}

// The height of one corner module; freeHeight takes it twice. 0 stands both for a frame without a
// corner type and for a type no module has.
double ContentChecker::cornerHeight(const Row& frame) const
{
    const Table& frames = m_data.table("FrameCatalogue");
    if (isNoneAt(frames, frame, "SpecialDetailedType"))
        return 0;
    const Table* modules = nullptr;
    const Row* corner = moduleOfType(integerAt(frames, frame, "SpecialDetailedType"), &modules);
    return corner ? numberAt(*modules, *corner, "ExternalY") : 0;
}

// The height left for other modules once the compression unit and two corner modules are in. With
// PackingY 180, a unit of 60 and corners of 20 it is 180 - 60 - 2 * 20 = 80. It can drop to 0 or
// below, and then no module fits, as module heights are positive.
double ContentChecker::freeHeight(const Row& frame) const
{
    return numberAt(m_data.table("FrameCatalogue"), frame, "PackingY") - reservedHeight(frame)
        - 2 * cornerHeight(frame);
}

double ContentChecker::reservedHeight(const Row& frame) const
{
    const Table& frames = m_data.table("FrameCatalogue");
    const Table& units = m_data.table("ComprUnitCatalogue");
    if (integerAt(frames, frame, "ComprUnitType") == 0 || isNoneAt(frames, frame, "ComprUnitIndex"))
        return 0;
    const Row* unit = units.rowAt(integerAt(frames, frame, "ComprUnitIndex"));
    return unit ? numberAt(units, *unit, "ExternalY") : 0;
}

void ContentChecker::checkComprUnits()
{
    const Table& frames = m_data.table("FrameCatalogue");
    const Table& units = m_data.table("ComprUnitCatalogue");
    for (const Row& frame : frames.rows) {
        if (integerAt(frames, frame, "ComprUnitType") == 0 || isNoneAt(frames, frame, "ComprUnitIndex"))
            continue;
        const Row* unit = units.rowAt(integerAt(frames, frame, "ComprUnitIndex"));
        // Exact comparison works here: both numbers come straight from the files with no
        // arithmetic, and equal decimals read as equal doubles.
        if (!unit || numberAt(units, *unit, "ExternalX") == numberAt(frames, frame, "PackingX"))
            continue;
        error(frames, frame.line,
            "column ComprUnitIndex: expected a compression unit as wide as the section ("
                + numberText(numberAt(frames, frame, "PackingX")) + "), found "
                + textAt(units, *unit, "Name") + " (" + numberText(numberAt(units, *unit, "ExternalX"))
                + " wide)");
    }
}

// First tests the corner modules of the frames, then the modules of the standard configurations.
// Each configured module is tested by itself; whether a whole group fits together is not worked
// out.
void ContentChecker::checkSectionModules()
{
    const Table& frames = m_data.table("FrameCatalogue");
    for (const Row& frame : frames.rows) {
        if (isNoneAt(frames, frame, "SpecialDetailedType"))
            continue;
        const Table* modules = nullptr;
        const Row* module = moduleOfType(integerAt(frames, frame, "SpecialDetailedType"), &modules);
        if (!module)
            continue;
        const double width = numberAt(*modules, *module, "ExternalX");
        const double height = numberAt(*modules, *module, "ExternalY");
        // Takes reservedHeight and not freeHeight, which has the two corner modules already
        // subtracted and would count them twice.
        const double room = numberAt(frames, frame, "PackingY") - reservedHeight(frame);
        if (2 * width > numberAt(frames, frame, "PackingX") || 2 * height > room)
            error(frames, frame.line,
                "expected two of its corner module " + textAt(*modules, *module, "ModuleName")
                    + " (line " + std::to_string(module->line) + " of " + modules->path
                    + ") side by side in a section of " + numberText(numberAt(frames, frame, "PackingX"))
                    + " x " + numberText(room) + ", found the module " + numberText(width) + " x "
                    + numberText(height));
    }

    const Table& configs = m_data.table("StandardConfigCatalogue");
    for (const Row& config : configs.rows) {
        const Row* frame = frames.rowAt(integerAt(configs, config, "FrameIndex"));
        if (!frame)
            continue;
        const double room = freeHeight(*frame);
        // The 3 is the group's capacity in StandardConfigCatalogue and must change with it. The
        // first group with ModulesNum 0 ends the list, so later groups are not looked at.
        for (int group = 1; group <= 3; ++group) {
            const std::string prefix = "Group" + std::to_string(group) + ".";
            if (integerAt(configs, config, prefix + "ModulesNum") == 0)
                break;
            // ModuleIndex means nothing until ModulesType has named the table it points into. An
            // empty name means that no table belongs to the type.
            const std::string tableName
                = moduleTableOfType(integerAt(configs, config, prefix + "ModulesType"));
            if (tableName.empty())
                continue;
            const Table& modules = m_data.table(tableName);
            const Row* module = modules.rowAt(integerAt(configs, config, prefix + "ModuleIndex"));
            if (!module)
                continue;
            const double width = numberAt(modules, *module, "ExternalX");
            const double height = numberAt(modules, *module, "ExternalY");
            if (width > numberAt(frames, *frame, "PackingX") || height > room)
                error(configs, config.line,
                    "column " + prefix + "ModuleIndex: expected a module that fits the frame's "
                        "section of " + numberText(numberAt(frames, *frame, "PackingX")) + " x "
                        + numberText(room) + ", found " + textAt(modules, *module, "ModuleName") + " ("
                        + numberText(width) + " x " + numberText(height) + ")");
        }
    }
}

// Compares the largest cable a frame claims with what the modules of its class can hold in the
// free section. If the modules that fit go up to 50 and one for 65 is too tall, a claim of 65 is
// reported. A claim below the largest is accepted.
void ContentChecker::checkFrameDiameters()
{
    const Table& frames = m_data.table("FrameCatalogue");
    const Table& classes = m_data.table("ClassCatalogue");
    for (const Row& frame : frames.rows) {
        const Row* frameClass = classes.rowAt(integerAt(frames, frame, "ClassIndex"));
        if (!frameClass)
            continue;
        const std::string tableName = moduleTableOfType(integerAt(classes, *frameClass, "SealingModulesType"));
        if (tableName.empty())
            continue;
        const Table& modules = m_data.table(tableName);
        const double width = numberAt(frames, frame, "PackingX");
        const double room = freeHeight(frame);
        // Stays 0 when no module with cable places fits, so any claim above the tolerance is then
        // an error.
        double largest = 0;
        for (const Row& module : modules.rows)
            if (integerAt(modules, module, "CablesPlacesNum") > 0 && numberAt(modules, module, "ExternalX") <= width
                && numberAt(modules, module, "ExternalY") <= room)
                largest = std::max(largest, numberAt(modules, module, "MaxValue"));
        const double claimed = numberAt(frames, frame, "PackingDiamMax");
        if (claimed > largest + kTolerance)
            error(frames, frame.line,
                "column PackingDiamMax: expected at most " + numberText(largest)
                    + ", the largest cable a module of " + tableName + " takes in the free section of "
                    + numberText(width) + " x " + numberText(room) + ", found " + numberText(claimed));
    }
}
