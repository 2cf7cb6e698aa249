/*
 * Reads table cells by column header and turns values back into the text of the data files.
 * integerAt, numberAt, isNoneAt and textAt all go through cell; numberText serves cellText, and
 * cellText serves written, so a change to a number's format reaches the messages too.
 */
#include "catalogue/builtin/generator/TableAccess.h"

#include <charconv>

const Value& cell(const Table& table, const Row& row, const std::string& header)
{
    // at() throws std::out_of_range when the row is shorter than the column index; a negative
    // index becomes a huge size_t and throws as well.
    return row.values.at(static_cast<std::size_t>(table.columnIndex(header)));
}

std::int64_t integerAt(const Table& table, const Row& row, const std::string& header)
{
    return cell(table, row, header).integer;
}

double numberAt(const Table& table, const Row& row, const std::string& header)
{
    const Value& value = cell(table, row, header);
    return value.type == ColumnType::Number ? value.number : static_cast<double>(value.integer);
}

bool isNoneAt(const Table& table, const Row& row, const std::string& header)
{
    return cell(table, row, header).isNone;
}

std::string textAt(const Table& table, const Row& row, const std::string& header)
{
    return cell(table, row, header).text.value_or("");
}

std::string moduleTableOfType(std::int64_t modulesType)
{
    // Types 0 and 6 share one table, so both give "ModuleTable0"; 7 gives "ModuleTable7", and a
    // type without a case, such as 4, gives the empty text.
    switch (modulesType) {
    case 0:
    case 6:
        return "ModuleTable0";
    case 1:
    case 2:
    case 3:
    case 7:
    case 9:
        return "ModuleTable" + std::to_string(modulesType);
    default:
        return {};
    }
}

const char* const kModuleTables[6] = { "ModuleTable0", "ModuleTable1", "ModuleTable2",
    "ModuleTable3", "ModuleTable7", "ModuleTable9" };

std::string numberText(double value)
{
    // The shortest round-trip form of a double needs at most 24 characters, so 32 are enough.
    // to_chars writes no terminating zero; result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string cellText(const Value& value)
{
    switch (value.type) {
    case ColumnType::Integer:
        return value.isNone ? "<none>" : std::to_string(value.integer);
    case ColumnType::Number:
        return numberText(value.number);
    case ColumnType::Text:
        return value.text ? *value.text : "<null>";
    case ColumnType::List: {
        std::string text;
        for (const Value& item : value.items) {
            text += text.empty() ? "" : ",";
            // An entry without parts is a plain value; one with parts joins them by colons, so the
            // entries 5 and (1, 2) give "5,1:2".
            if (item.items.empty()) {
                text += cellText(item);
                continue;
            }
            for (std::size_t part = 0; part < item.items.size(); ++part)
                text += (part == 0 ? "" : ":") + cellText(item.items[part]);
        }
        return text;
    }
    }
    return {};
}

std::string written(const Value& value)
{
    // Only a present text gets quotes, which keeps a text that reads <null> apart from an absent
    // one.
    if (value.type == ColumnType::Text && value.text)
        return "'" + *value.text + "'";
    return cellText(value);
}
