#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_GIVENTABLES_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_GIVENTABLES_H

#include <string>
#include <vector>

/// A table whose rows are fixed: every row's cells as the data file writes them, in order.
struct GivenTable {
    std::string name;
    std::vector<std::vector<std::string>> rows;
};

/// The small tables whose rows are given, not designed: materials, parts, exclude regions,
/// installation and wall types, the material links, the sleeve combinations and the frames
/// offered for custom configurations.
const std::vector<GivenTable>& givenTables();

#endif
