#ifndef KVX_TESTS_CATALOGUE_CREATEDDATABASE_H
#define KVX_TESTS_CATALOGUE_CREATEDDATABASE_H

#include <QString>

/// A database file as the program creates it with the built-in catalogue, made once per build of
/// the test program (BuildCache), for tests to copy. The built-in catalogue's written-back ids
/// are null again afterwards.
QString createdCatalogueDatabase();

class CDRNStorage;

/// Copies that database to `path` and opens the copy with `storage` as the program opens an
/// existing database; false when either fails.
bool openCreatedCatalogueCopy(CDRNStorage& storage, const QString& path);

#endif
