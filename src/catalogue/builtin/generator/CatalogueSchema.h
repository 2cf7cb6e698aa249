#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUESCHEMA_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUESCHEMA_H

#include "catalogue/builtin/generator/TableSchema.h"

#include <vector>

/// Every built-in table: its record form, row count, references and keys.
const std::vector<TableDef>& catalogueSchema();

/// The table of the schema with this name; null when there is none.
const TableDef* findTableDef(const std::string& name);

#endif
