#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUEREADER_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUEREADER_H

#include "catalogue/builtin/generator/CatalogueData.h"

#include <string>
#include <vector>

class Diagnostics;

/// Reads the data file "<name>.tsv" of every table of the schema from the first of `folders`
/// that has it, checking the header and turning each cell into the value its column declares.
/// Every malformed file, line or cell is reported; returns false when there was one.
bool readCatalogue(
    const std::vector<std::string>& folders, CatalogueData& data, Diagnostics& diagnostics);

/// Reads one cell written `raw` of `column`; false with `expected` filled when it is
/// malformed.
bool readValue(
    const ColumnDef& column, const std::string& raw, Value& value, std::string& expected);

#endif
