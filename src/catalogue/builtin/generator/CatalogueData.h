#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUEDATA_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUEDATA_H

#include "catalogue/builtin/generator/TableSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One cell as read.
struct Value {
    ColumnType type = ColumnType::Integer;
    /// Written as "<none>"; `integer` then holds the value it stands for.
    bool isNone = false;
    std::int64_t integer = 0;
    double number = 0;
    /// Empty for an absent text, written "<null>".
    std::optional<std::string> text;
    /// The entries of a list; an entry of two parts holds them as its own items.
    std::vector<Value> items;
};

/// One column of a data file as the header names it.
struct FileColumn {
    std::string header;
    const ColumnDef* column = nullptr;
    /// The record field it feeds, and the group entry (0 outside groups).
    std::size_t field = 0;
    int entry = 0;
};

struct Row {
    int line = 0;
    std::vector<Value> values;
    bool isEmptySlot = false;
};

/// One table as read from its data file.
struct Table {
    const TableDef* def = nullptr;
    std::string path;
    bool isPending = false;
    int headerLine = 0;
    std::vector<FileColumn> columns;
    std::vector<Row> rows;

    /// The position of the column with this header; -1 when there is none.
    int columnIndex(const std::string& header) const;
    /// The row at `position`, or null when the table does not have it (yet).
    const Row* rowAt(std::int64_t position) const;
    /// The number of positions other tables may name: the rows, or the contract count while
    /// the table is pending and still empty, so that tables written before it can name its
    /// positions. A stored position equal to the size means none.
    int size() const;
};

/// Every table of the catalogue, in schema order.
struct CatalogueData {
    std::vector<Table> tables;

    const Table& table(const std::string& name) const;
};

/// Whether `value` holds nothing: 0, an absent text or an empty list.
bool isEmptyValue(const Value& value);

/// The data-file columns of `def`, in order.
std::vector<FileColumn> fileColumns(const TableDef& def);

#endif
