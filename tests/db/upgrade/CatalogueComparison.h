#ifndef KVX_TESTS_DB_UPGRADE_CATALOGUECOMPARISON_H
#define KVX_TESTS_DB_UPGRADE_CATALOGUECOMPARISON_H

#include <QMap>
#include <QString>
#include <QStringList>

/// The rows of the catalogue tables of a database file, each table's rows as sorted lines,
/// told apart by what they hold rather than by their ids: a row's counter id is left out, and
/// an id that names a row of another table stands as that row's natural key (a class by its
/// name, a frame by its class and type, a sleeve size by its sleeve and draft, a draft by all
/// its values). A value of a single-precision column is written at that precision, as the
/// file keeps it. The tables, and which column names which table, are those of
/// `reference`, a database the program created.
class CatalogueRows {
public:
    CatalogueRows(const QString& path, const QString& reference);

    /// Each catalogue table with its rows; a table the file lacks has the line "<missing>".
    const QMap<QString, QStringList>& tables() const { return m_tables; }

private:
    QMap<QString, QStringList> m_tables;
};

/// For each catalogue table whose rows differ between `expected` and `actual`, one line
/// "Table: -n +m" with the number of rows only `expected` holds and of those only `actual`
/// holds (a row held twice in one and once in the other counts once).
QStringList rowCountDifferences(const CatalogueRows& expected, const CatalogueRows& actual);

/// The first `perTable` of those rows of each table, "- " and "+ " before them, for a failure
/// message.
QString rowDifferences(const CatalogueRows& expected, const CatalogueRows& actual, int perTable);

#endif
