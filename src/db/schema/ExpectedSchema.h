#ifndef KVX_DB_SCHEMA_EXPECTEDSCHEMA_H
#define KVX_DB_SCHEMA_EXPECTEDSCHEMA_H

#include <QString>
#include <QStringView>

#include <vector>

class CMFCDaoDatabase;

/// The tables and columns that the program gives a new database, read from the statements
/// that make them (SchemaStatements), and what a database file lacks of them: a file of the
/// program's build without one of them is damaged inside, since the program reads and writes
/// every one of them.
class ExpectedSchema {
public:
    /// A table or column the file lacks.
    struct Missing {
        QString table;
        /// Empty when the whole table is missing.
        QString column;
    };

    /// What the database open on `database` lacks, in the order of creation; names are
    /// compared without letter case, as the engine compares them, and what the file holds
    /// besides is no concern. Engine errors are thrown.
    static std::vector<Missing> missingFrom(CMFCDaoDatabase& database);

    /// The most characters the Text column `column` of `table` keeps (names compared without
    /// letter case): the one measure of what a field feeding that column may take. 0 for a
    /// column of another type or one the schema lacks.
    static int textLimit(QStringView table, QStringView column);
};

#endif
