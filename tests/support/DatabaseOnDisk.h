#ifndef KVX_TESTS_SUPPORT_DATABASEONDISK_H
#define KVX_TESTS_SUPPORT_DATABASEONDISK_H

// Helpers of the tests that work on a real database file.

#include <QString>
#include <QStringList>

#include <initializer_list>

class CDRNStorage;
class CMFCDaoDatabase;

/// Runs each statement on `db` in one transaction; the test fails at the first that fails.
void runStatements(CMFCDaoDatabase& db, const QStringList& statements);
/// Column "n" of the first row of `sql` on `db`, read as a Long; -999 when there is no row.
/// A query that does not open fails the test.
long numberOf(CMFCDaoDatabase& db, const QString& sql);
/// Column "n" of every row of `sql` on `db` as text, joined by ",".
QString columnOf(CMFCDaoDatabase& db, const QString& sql);

/// Creates the database file `path` with the whole schema, as the program creates it. False
/// when that fails; the test then fails with the engine's error.
bool createSchemaDatabase(CDRNStorage& storage, const QString& path);

/// A database file with the whole schema and no catalogue rows, made by createSchemaDatabase
/// once per build of the test program (BuildCache), for tests to copy; empty when it cannot
/// be made.
QString createdSchemaDatabase();

/// Copies the database file `source` to `path` and opens the copy with `storage` as the
/// program opens an existing database; false when either fails.
bool openDatabaseCopy(CDRNStorage& storage, const QString& source, const QString& path);

/// The statement helpers of a test over its own database, which `database` names.
class DatabaseStatements {
protected:
    virtual ~DatabaseStatements() = default;
    virtual CMFCDaoDatabase& database() = 0;

    void run(const QStringList& statements) { runStatements(database(), statements); }
    void run(const QString& sql) { runStatements(database(), QStringList { sql }); }
    // A braced list of texts is a list of statements, not one statement.
    void run(std::initializer_list<QString> statements) { runStatements(database(), statements); }
    long number(const QString& sql) { return numberOf(database(), sql); }
    QString column(const QString& sql) { return columnOf(database(), sql); }
};

#endif
