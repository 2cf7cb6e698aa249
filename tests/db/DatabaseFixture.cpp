#include "DatabaseFixture.h"

DatabaseFixture::DatabaseFixture()
{
    m_db.createFile(path());
}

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
    ASSERT_TRUE(db.CommitTrans());
}

long numberOf(CMFCDaoDatabase& db, const QString& sql)
{
    CMFCDaoRecordset recordset(&db);
    EXPECT_TRUE(recordset.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        << sql.toStdString() << ": " << db.lastEngineError().toStdString();
    long value = -999;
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
    while (recordset.IsOpen() && !recordset.IsEOF()) {
        QString value;
        recordset.GetString(QStringLiteral("n"), value);
        values << value;
        recordset.MoveNext();
    }
    return values.join(QLatin1Char(','));
}

void DatabaseFixture::run(const QStringList& statements)
{
    runStatements(m_db, statements);
}

long DatabaseFixture::number(const QString& sql)
{
    return numberOf(m_db, sql);
}

QString DatabaseFixture::column(const QString& sql)
{
    return columnOf(m_db, sql);
}

int DatabaseFixture::thrownError(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const DbException& error) {
        return error.number();
    }
    ADD_FAILURE() << "no engine error was thrown";
    return 0;
}
