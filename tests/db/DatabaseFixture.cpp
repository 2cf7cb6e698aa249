#include "DatabaseFixture.h"

DatabaseFixture::DatabaseFixture()
{
    m_db.createFile(path());
}

void DatabaseFixture::run(const QStringList& statements)
{
    // One transaction saves the engine a sync of the file per statement.
    ASSERT_TRUE(m_db.BeginTrans());
    for (const QString& sql : statements) {
        if (!m_db.Execute(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << m_db.lastEngineError().toStdString();
            break;
        }
    }
    ASSERT_TRUE(m_db.CommitTrans());
}

long DatabaseFixture::number(const QString& sql)
{
    CMFCDaoRecordset recordset(&m_db);
    EXPECT_TRUE(recordset.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        << sql.toStdString() << ": " << m_db.lastEngineError().toStdString();
    long value = -999;
    if (recordset.IsOpen() && !recordset.IsEOF())
        recordset.GetLong(QStringLiteral("n"), value);
    return value;
}

QString DatabaseFixture::column(const QString& sql)
{
    CMFCDaoRecordset recordset(&m_db);
    EXPECT_TRUE(recordset.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        << sql.toStdString() << ": " << m_db.lastEngineError().toStdString();
    QStringList values;
    while (recordset.IsOpen() && !recordset.IsEOF()) {
        QString value;
        recordset.GetString(QStringLiteral("n"), value);
        values << value;
        recordset.MoveNext();
    }
    return values.join(QLatin1Char(','));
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
