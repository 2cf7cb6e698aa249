#include "catalogue/builtin/generator/CatalogueReader.h"

#include "catalogue/builtin/generator/CatalogueSchema.h"
#include "catalogue/builtin/generator/DataFile.h"
#include "catalogue/builtin/generator/Diagnostics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

const std::string kNoneToken = "<none>";
const std::string kNullToken = "<null>";

bool readInteger(
    const ColumnDef& column, const std::string& raw, Value& value, std::string& expected)
{
    const IntegerRule& rule = column.integer;
    if (raw == kNoneToken) {
        if (rule.noneIsSize) {
            // The size is known once every table is read (see resolveSizes).
            value.isNone = true;
            return true;
        }
        if (rule.none) {
            value.isNone = true;
            value.integer = *rule.none;
            return true;
        }
        expected = "a whole number (this column takes no " + kNoneToken + ")";
        return false;
    }
    const char* end = raw.data() + raw.size();
    const auto [stop, error] = std::from_chars(raw.data(), end, value.integer);
    // from_chars stops at the first character it cannot use, so `stop == end` is what refuses
    // "12x" and "3.5". A number too large for the field sets `error`.
    if (error == std::errc() && stop == end && !raw.empty())
        return true;
    expected = "a whole number";
    return false;
}

bool readNumber(const std::string& raw, Value& value, std::string& expected)
{
    const char* end = raw.data() + raw.size();
    const auto [stop, error] = std::from_chars(raw.data(), end, value.number);
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (error == std::errc() && stop == end && !raw.empty() && std::isfinite(value.number))
        return true;
    expected = "a decimal number";
    return false;
}

// Undoes the escapes of a text cell. The tokens are compared before any unescaping, so "\<null>"
// reads as the literal text "<null>" while the bare token means an absent text. An empty cell is
// an empty text, not an absent one.
bool readText(const std::string& raw, Value& value, std::string& expected)
{
    if (raw == kNullToken) {
        value.text.reset();
        return true;
    }
    if (raw == kNoneToken) {
        expected = "a text, or " + kNullToken + " for an absent one";
        return false;
    }
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text += raw[i];
            continue;
        }
        // A backslash at the very end of the cell yields '\0' and so falls to the default case as
        // malformed.
        const char escaped = i + 1 < raw.size() ? raw[++i] : '\0';
        switch (escaped) {
        case '\\':
        case '<':
            text += escaped;
            break;
        case 't':
            text += '\t';
            break;
        case 'n':
            text += '\n';
            break;
        default:
            expected = "a text whose backslashes start \\\\, \\t, \\n or \\<";
            return false;
        }
    }
    value.text = std::move(text);
    return true;
}

// Keeps empty parts so that callers can count them: "a,,b" gives three. getline yields nothing
// after a closing separator, so "a," needs the extra part to give two. An empty text gives no
// parts.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// Splits at commas, then at colons, before the parts reach readValue, so a separator can never
// belong to a value. In a two-part column "7:2,9:1" gives two items of two parts each, while "7"
// fails on the part count. The column's capacity is not checked here.
bool readList(const ColumnDef& column, const std::string& raw, Value& value, std::string& expected)
{
    if (raw.empty())
        return true;
    for (const std::string& entryText : split(raw, ',')) {
        const std::vector<std::string> parts = split(entryText, ':');
        if (parts.size() != column.entry.size()) {
            expected = column.entry.size() == 1 ? "a list written \"a,b,c\""
                                                : "a list of pairs written \"a:b,c:d\"";
            return false;
        }
        Value entry;
        entry.type = ColumnType::List;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            Value part;
            if (!readValue(column.entry[k], parts[k], part, expected))
                return false;
            entry.items.push_back(std::move(part));
        }
        // A one-part entry is stored as the bare value with no List around it; resolveSize counts
        // on this shape.
        value.items.push_back(
            parts.size() == 1 ? std::move(entry.items.front()) : std::move(entry));
    }
    return true;
}

std::string describeHeader(const std::vector<FileColumn>& columns)
{
    std::string names;
    for (const FileColumn& column : columns)
        names += (names.empty() ? "" : ", ") + column.header;
    return names;
}

bool checkHeader(const Table& table, const DataLine& header, Diagnostics& diagnostics)
{
    if (header.cells.size() != table.columns.size()) {
        diagnostics.error(table.path, header.number,
            "expected the " + std::to_string(table.columns.size()) + " columns "
                + describeHeader(table.columns) + ", found " + std::to_string(header.cells.size()));
        return false;
    }
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
        if (header.cells[i] == table.columns[i].header)
            continue;
        diagnostics.error(table.path, header.number,
            "expected column " + std::to_string(i + 1) + " to be '" + table.columns[i].header
                + "', found '" + header.cells[i] + "'");
        return false;
    }
    return true;
}

/// Opens the table's data file in the first of `folders` that has one.
bool openTable(const std::vector<std::string>& folders, Table& table, std::ifstream& file)
{
    for (const std::string& folder : folders) {
        // The path is overwritten at each try, so after a failure it names the file in the last
        // folder, which is the one readTable reports.
        table.path = folder + "/" + table.def->name + ".tsv";
        file.open(table.path, std::ios::binary);
        if (file)
            return true;
    }
    return false;
}

bool readTable(const std::vector<std::string>& folders, Table& table, Diagnostics& diagnostics)
{
    table.columns = fileColumns(*table.def);
    std::ifstream file;
    if (!openTable(folders, table, file)) {
        diagnostics.error(table.path, 0, "expected the data file of the table, found none");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();

    DataFile dataFile;
    bool ok = dataFile.parse(table.path, text.str(), diagnostics);
    table.isPending = dataFile.isPending();
    table.headerLine = dataFile.header().number;
    // Without a matching header the cells cannot be paired with columns, so no row is read.
    if (dataFile.header().cells.empty() || !checkHeader(table, dataFile.header(), diagnostics))
        return false;

    for (const DataLine& line : dataFile.rows()) {
        Row row;
        row.line = line.number;
        for (std::size_t i = 0; i < line.cells.size(); ++i) {
            Value value;
            std::string expected;
            if (!readValue(*table.columns[i].column, line.cells[i], value, expected)) {
                diagnostics.error(table.path, line.number,
                    "column " + table.columns[i].header + ": expected " + expected + ", found '"
                        + line.cells[i] + "'");
                ok = false;
            }
            // A malformed cell is stored as well, which keeps the values in step with
            // table.columns.
            row.values.push_back(std::move(value));
        }
        row.isEmptySlot = table.def->emptySlots
            && std::all_of(row.values.begin(), row.values.end(), isEmptyValue);
        table.rows.push_back(std::move(row));
    }
    return ok;
}

void resolveSize(const CatalogueData& data, const ColumnDef& column, Value& value)
{
    if (column.type == ColumnType::List) {
        for (Value& entry : value.items) {
            if (column.entry.size() == 1) {
                resolveSize(data, column.entry.front(), entry);
                continue;
            }
            for (std::size_t part = 0; part < column.entry.size(); ++part)
                resolveSize(data, column.entry[part], entry.items[part]);
        }
        return;
    }
    if (column.type == ColumnType::Integer && column.integer.noneIsSize && value.isNone)
        value.integer = data.table(column.integer.indexOf).size();
}

/// Gives every "<none>" that stands for a table's size that size.
void resolveSizes(CatalogueData& data)
{
    for (Table& table : data.tables) {
        for (Row& row : table.rows) {
            for (std::size_t i = 0; i < row.values.size(); ++i)
                resolveSize(data, *table.columns[i].column, row.values[i]);
        }
    }
}

} // namespace

bool readValue(const ColumnDef& column, const std::string& raw, Value& value, std::string& expected)
{
    value.type = column.type;
    switch (column.type) {
    case ColumnType::Integer:
        return readInteger(column, raw, value, expected);
    case ColumnType::Number:
        return readNumber(raw, value, expected);
    case ColumnType::Text:
        return readText(raw, value, expected);
    case ColumnType::List:
        return readList(column, raw, value, expected);
    }
    return false;
}

bool readCatalogue(
    const std::vector<std::string>& folders, CatalogueData& data, Diagnostics& diagnostics)
{
    bool ok = true;
    for (const TableDef& def : catalogueSchema()) {
        Table table;
        table.def = &def;
        // readTable stands before `&&` so that it runs even when an earlier table failed; the
        // other order would skip the remaining tables.
        ok = readTable(folders, table, diagnostics) && ok;
        data.tables.push_back(std::move(table));
    }
    // A table may refer to one later in the schema, as ClassCatalogue does to SleeveCatalogue, so
    // sizes cannot be filled in while reading. After an error rows may be missing, and the sizes
    // would be wrong.
    if (ok)
        resolveSizes(data);
    return ok;
}
