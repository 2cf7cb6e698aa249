/*
 * Provides the table lookups and the column layout that the generator works with. A table
 * definition is expanded into the flat list of columns its data file has, and a table finds a
 * column by header or a row by position. A missing column or row comes back as -1 or null, while
 * an unknown table name throws.
 */
#include "catalogue/builtin/generator/CatalogueData.h"

#include <stdexcept>

int Table::columnIndex(const std::string& header) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].header == header)
            return static_cast<int>(i);
    }
    return -1;
}

const Row* Table::rowAt(std::int64_t position) const
{
    if (position < 0 || position >= static_cast<std::int64_t>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(position)];
}

int Table::size() const
{
    if (rows.empty() && isPending)
        return def->count;
    return static_cast<int>(rows.size());
}

const Table& CatalogueData::table(const std::string& name) const
{
    for (const Table& table : tables) {
        if (table.def->name == name)
            return table;
    }
    throw std::logic_error("no catalogue table " + name);
}

std::vector<FileColumn> fileColumns(const TableDef& def)
{
    std::vector<FileColumn> columns;
    for (std::size_t field = 0; field < def.fields.size(); ++field) {
        const FieldDef& fieldDef = def.fields[field];
        if (fieldDef.kind == FieldDef::Kind::Column)
            columns.push_back({ fieldDef.column.name, &fieldDef.column, field, 0 });
        if (fieldDef.kind != FieldDef::Kind::Group)
            continue;
        // Group columns run entry by entry, numbered from 1: prefix "p", fileCapacity 2 and
        // columns a and b give p1.a, p1.b, p2.a, p2.b. Emitter::recordLiteral consumes cells in
        // this same order.
        for (int entry = 0; entry < fieldDef.fileCapacity; ++entry) {
            for (const ColumnDef& column : fieldDef.entry) {
                columns.push_back({ fieldDef.prefix + std::to_string(entry + 1) + "." + column.name,
                    &column, field, entry });
            }
        }
    }
    return columns;
}

bool isEmptyValue(const Value& value)
{
    switch (value.type) {
    case ColumnType::Integer:
        return value.integer == 0 && !value.isNone;
    case ColumnType::Number:
        return value.number == 0;
    case ColumnType::Text:
        return !value.text;
    case ColumnType::List:
        return value.items.empty();
    }
    return false;
}
