/*
 * Holds the fixed content of eight small tables as the text of their cells, so that a table read
 * from a data file can be compared with it cell by cell. Seven are written out; the rows of
 * CustomConfigCatalogue are expanded from runs of numbers. Row order is part of the content, so a
 * row must not be moved or sorted.
 */
#include "catalogue/builtin/generator/GivenTables.h"

namespace {

/// The frames offered for custom configurations: runs of frame positions, in order.
std::vector<std::vector<std::string>> customConfigFrames()
{
    // Both ends of a run belong to it, so { 148, 148 } gives one row, and the ten runs give 192
    // rows in all. The runs are deliberately not ascending: 148 comes before 39 to 41. Positions
    // in no run, such as 76, 81 or 149 to 154, are not offered.
    const int runs[][2] = { { 0, 38 }, { 42, 75 }, { 77, 80 }, { 82, 83 }, { 148, 148 },
        { 39, 41 }, { 175, 186 }, { 86, 147 }, { 155, 172 }, { 193, 209 } };
    std::vector<std::vector<std::string>> rows;
    for (const auto& run : runs) {
        for (int frame = run[0]; frame <= run[1]; ++frame)
            rows.push_back({ std::to_string(frame) });
    }
    return rows;
}

} // namespace

const std::vector<GivenTable>& givenTables()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. A list such as "1,2,3,5,7,8,9" is one cell, since only
    // tabs separate cells, and an empty string is an empty cell that still counts towards the
    // row's width.
    static const std::vector<GivenTable> tables = {
        { "MaterialCatalogue",
            { { "1", "1", "1", "Окрашенная сталь", "Primed Mild Steel" },
                { "2", "1", "1", "Гальв. сталь", "Galvanized Mild Steel" },
                { "3", "1", "1", "Кислостойкая нержавеющая сталь", "Acid Proof Stainless Steel" },
                { "4", "1", "1", "Алюминий", "Aluminium" }, { "5", "0", "0", "Пластик", "Plastic" },
                { "6", "0", "0", "Композитный материал", "Composite Material" },
                { "7", "1", "1", "Сталь, окрашенная порошковой краской", "Powder Spraying Steel" },
                { "8", "1", "1", "Кислостойкая нержавеющая сталь и хромированная медь",
                    "Acid Proof Stainless Steel Brass Chromed" },
                { "9", "0", "0", "Гальванизированная сталь и резина",
                    "Galvanized Mild Steel and Rubber" } } },
        { "PartCatalogue",
            { { "1", "Longside size" }, { "2", "Shorside size" }, { "3", "Part. wall size" } } },
        { "ExcludeRegionCatalogue",
            { { "0", "0", "0", "0" }, { "20", "0", "20", "20" }, { "20", "0", "40", "40" } } },
        { "InstallTypeCatalogue",
            { { "1", "0", "1", "W", "0" }, { "2", "1", "1", "", "0" }, { "3", "1", "1", "B", "0" },
                { "4", "1", "0", "", "0" }, { "5", "1", "0", "", "0" }, { "6", "1", "0", "", "0" },
                { "7", "0", "1", "", "0" }, { "8", "0", "0", "", "0" },
                { "9", "1", "1", "B", "1" } } },
        { "WallTypeCatalogue",
            { { "1", "Стальная перегородка", "Metal" }, { "2", "Бетонная стена", "Concrete" },
                { "3", "Кирпичная стена", "Brick" }, { "4", "Сендвич панель", "Sandwich Panel" },
                { "5", "Стенка шкафа", "Cabinet" } } },
        { "MaterialInstallCatalogue",
            { { "1", "1,2,3,5,7,8,9" }, { "2", "2,3,5,7,8,9" }, { "3", "1,2,3,5,7,8,9" },
                { "4", "1,2,3,5,7,8,9" }, { "6", "3,5,7,8,9" } } },
        { "SleeveCombinationCatalogue",
            { { "0", "0" }, { "1", "1" }, { "2", "2" }, { "3", "3" }, { "0", "<none>" },
                { "1", "<none>" }, { "2", "<none>" }, { "3", "<none>" }, { "4", "<none>" },
                { "5", "<none>" }, { "6", "<none>" }, { "0", "7" }, { "2", "7" }, { "1", "8" },
                { "3", "8" }, { "9", "9" }, { "9", "<none>" }, { "9", "8" }, { "9", "7" },
                { "10", "<none>" }, { "11", "<none>" }, { "11", "11" } } },
        { "CustomConfigCatalogue", customConfigFrames() },
    };
    return tables;
}
