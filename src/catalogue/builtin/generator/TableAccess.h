#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_TABLEACCESS_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_TABLEACCESS_H

#include "catalogue/builtin/generator/CatalogueData.h"

#include <cstdint>
#include <string>

// Finding the module tables and reading the cells of a row by the header of their column; the checkers use them on tables
// whose form has been read already, so every header named exists.

const Value& cell(const Table& table, const Row& row, const std::string& header);
std::int64_t integerAt(const Table& table, const Row& row, const std::string& header);
/// A number cell, or an integer cell as a number.
double numberAt(const Table& table, const Row& row, const std::string& header);
bool isNoneAt(const Table& table, const Row& row, const std::string& header);
/// The text of a text cell; "" for an absent one.
std::string textAt(const Table& table, const Row& row, const std::string& header);

/// The module table a modules type selects, or the empty text.
std::string moduleTableOfType(std::int64_t modulesType);
/// The six module tables in catalogue order.
extern const char* const kModuleTables[6];

/// A number as the data files write it: the shortest text that reads back the same.
std::string numberText(double value);

/// A cell as the data file writes it.
std::string cellText(const Value& value);
/// A value as a message shows it: texts quoted, absent texts and none as the file writes them.
std::string written(const Value& value);

#endif
