#ifndef KVX_TESTS_CATALOGUE_CREATEDDATABASE_H
#define KVX_TESTS_CATALOGUE_CREATEDDATABASE_H

#include <QString>

/// A database file as the program creates it with the built-in catalogue, made once per test
/// program in a temporary folder, for tests to copy. The built-in catalogue's written-back ids
/// are null again afterwards.
QString createdCatalogueDatabase();

#endif
