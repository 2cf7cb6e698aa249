#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_TABLESCHEMA_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_TABLESCHEMA_H

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

enum class ColumnType { Integer, Number, Text, List };

/// What an integer cell may hold.
struct IntegerRule {
    std::int64_t min = std::numeric_limits<std::int32_t>::min();
    std::int64_t max = std::numeric_limits<std::int32_t>::max();
    /// A table whose positions the value names: 0 up to its row count.
    std::string indexOf;
    /// "Table.Column": the value must be one that column holds.
    std::string keyOf;
    /// The value that "<none>" stands for; when unset the column does not take "<none>".
    std::optional<std::int64_t> none;
    /// "<none>" stands for the row count of `indexOf`, one past its last position.
    bool noneIsSize = false;
};

/// What a number cell may hold.
struct NumberRule {
    double min = 0;
    bool positive = false;
};

/// What a text cell may hold.
struct TextRule {
    bool nullable = false;
    bool nonEmpty = false;
    int maxChars = 255;
};

/// One column of a data file, or one part of a list entry.
struct ColumnDef {
    std::string name;
    ColumnType type = ColumnType::Integer;
    IntegerRule integer;
    NumberRule number;
    TextRule text;
    /// List: the parts of one entry (one, or two written "a:b"), the capacity, and the C++
    /// initializers of the entry that ends a shorter list and of the entries after it.
    std::vector<ColumnDef> entry;
    int capacity = 0;
    std::string terminator;
    std::string fill;
};

/// One field of an emitted record: a column; a group of columns repeated `capacity` times
/// (the file holds the first `fileCapacity` entries, written "<prefix><n>.<column>"); or the
/// lists that a child table holds for the record.
struct FieldDef {
    enum class Kind { Column, Group, Children };
    Kind kind = Kind::Column;
    ColumnDef column;
    std::string prefix;
    std::vector<ColumnDef> entry;
    int capacity = 0;
    int fileCapacity = 0;
    /// Group: an entry whose end columns are all absent or 0 ends the list; it and every
    /// entry after it must be empty.
    std::vector<std::string> endColumns;
};

/// One built-in table: its data file "<name>.tsv", the C++ record its rows become and what
/// the rows must satisfy.
struct TableDef {
    /// Also the table's member of BuiltinCatalogue.
    std::string name;
    /// The C++ record; a one-column table of integers gives "std::int32_t".
    std::string recordType;
    /// The id slot type; empty for a table without written-back ids.
    std::string idsType;
    /// The row count the catalogue must have; -1 when it is not fixed.
    int count = -1;
    /// Rows whose every value is 0 or absent are empty slots, allowed after the last row in use.
    bool emptySlots = false;
    std::vector<FieldDef> fields;
    /// Column sets that no two rows may share (texts compared without regard to case).
    std::vector<std::vector<std::string>> uniqueKeys;
    /// For a table of list entries: the table whose records own the lists.
    std::string parent;
};

#endif
