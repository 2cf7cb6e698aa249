/*
 * Runs SQL on a test's database, reporting failures to GoogleTest, and supplies database files
 * with the schema. createdSchemaDatabase() has the file made through BuildCache, and
 * openDatabaseCopy() gives a test its own copy to change. The query helpers read a column that
 * must be called "n".
 */
#include "support/DatabaseOnDisk.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "support/BuildCache.h"

#include <QFile>

#include <gtest/gtest.h>

void runStatements(CMFCDaoDatabase& db, const QStringList& statements)
{
    // One transaction saves the engine a sync of the file per statement.
    ASSERT_TRUE(db.BeginTrans());
    for (const QString& sql : statements) {
        if (!db.Execute(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << db.lastEngineError().toStdString();
            break;
        }
    }
    // Reached after a failed statement too, so the transaction is closed and the statements before
    // it are committed.
    ASSERT_TRUE(db.CommitTrans());
}

long numberOf(CMFCDaoDatabase& db, const QString& sql)
{
    CMFCDaoRecordset recordset(&db);
    EXPECT_TRUE(recordset.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        << sql.toStdString() << ": " << db.lastEngineError().toStdString();
    long value = -999;
    // A failed EXPECT does not leave the function, so a recordset that did not open has to be
    // skipped here.
    if (recordset.IsOpen() && !recordset.IsEOF())
        recordset.GetLong(QStringLiteral("n"), value);
    return value;
}

QString columnOf(CMFCDaoDatabase& db, const QString& sql)
{
    CMFCDaoRecordset recordset(&db);
    EXPECT_TRUE(recordset.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        << sql.toStdString() << ": " << db.lastEngineError().toStdString();
    QStringList values;
    for (; recordset.IsOpen() && !recordset.IsEOF(); recordset.MoveNext()) {
        QString value;
        recordset.GetString(QStringLiteral("n"), value);
        values << value;
    }
    return values.join(QLatin1Char(','));
}

bool createSchemaDatabase(CDRNStorage& storage, const QString& path)
{
    int error = -1;
    const bool created = storage.CreateDatabase(path, QString(), error);
    EXPECT_TRUE(created) << path.toStdString() << ": error " << error << ", "
                         << storage.lastEngineError().toStdString();
    return created;
}

QString createdSchemaDatabase()
{
    // The result is kept for the whole process, an empty path after a failure included.
    static const QString path = BuildCache::file(QStringLiteral("schema.mdb"), [](const QString& file) {
        CDRNStorage storage;
        const bool created = createSchemaDatabase(storage, file);
        // Closed before returning, because BuildCache renames the file next.
        storage.Close(true);
        return created;
    });
    return path;
}

bool openDatabaseCopy(CDRNStorage& storage, const QString& source, const QString& path)
{
    // QFile::copy does not overwrite, so `path` must not exist yet.
    return !source.isEmpty() && QFile::copy(source, path)
           && storage.OpenDatabase(path, QString(), /*readBuild=*/false, /*backup=*/false, QString())
                  == 1;
}
