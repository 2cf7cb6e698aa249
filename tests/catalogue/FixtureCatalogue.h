#ifndef KVX_TESTS_CATALOGUE_FIXTURECATALOGUE_H
#define KVX_TESTS_CATALOGUE_FIXTURECATALOGUE_H

#include "catalogue/builtin/BuiltinCatalogue.h"

/// A small, coherent catalogue for tests, generated at build time from tests/catalogue/data
/// laid over the given tables of the built-in data (materials, parts, installation types,
/// wall types and their links, exclude regions): three classes (the third without pictures or
/// texts), two sleeve kinds, four frame drafts and two sleeve drafts with their article lists,
/// one frame per class, four modules of modules type 0 (a cable module, a blank strip with its
/// piece, a special blank with a cut-out) and one of type 1, two compression units (one
/// retired), one cover plate, one standard configuration, two strips, and installation and
/// wall-type links each ending in an empty slot. Its ids live in storage of its own.
BuiltinCatalogue fixtureCatalogue();

#endif
