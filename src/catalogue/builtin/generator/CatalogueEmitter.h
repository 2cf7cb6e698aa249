#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUEEMITTER_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUEEMITTER_H

#include "catalogue/builtin/generator/CatalogueData.h"

#include <string>

/// The C++ source of the checked tables of `data`: one constant array per table, one array
/// of null ids per table with written-back ids, and the function `function` (by default
/// `BuiltinCatalogue::generated`) that returns a catalogue of them. Nothing in it is built at
/// run time.
std::string emitCatalogue(const CatalogueData& data, const std::string& function);

#endif
