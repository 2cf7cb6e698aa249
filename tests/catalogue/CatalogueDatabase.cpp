#include "CatalogueDatabase.h"

#include "db/CMFCDaoRecordset.h"

#include <QStringList>

CatalogueDatabase::CatalogueDatabase()
{
    int error = -1;
    EXPECT_TRUE(m_storage.CreateDatabase(m_dir.filePath(QStringLiteral("data.mdb")), QString(), error))
        << error << m_storage.lastEngineError().toStdString();
}

void CatalogueDatabase::run(const QString& sql)
{
    EXPECT_TRUE(m_storage.Execute(sql)) << sql.toStdString() << ": " << m_storage.lastEngineError().toStdString();
}

long CatalogueDatabase::number(const QString& sql)
{
    CMFCDaoRecordset rows(&m_storage);
    long value = -999;
    if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql) && !rows.IsEOF())
        rows.GetLong(QStringLiteral("n"), value);
    return value;
}

QString CatalogueDatabase::column(const QString& sql)
{
    CMFCDaoRecordset rows(&m_storage);
    QStringList values;
    if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql)) {
        for (; !rows.IsEOF(); rows.MoveNext()) {
            QString value;
            rows.GetString(QStringLiteral("n"), value);
            values << value;
        }
    }
    return values.join(QLatin1Char(','));
}

void CatalogueDatabase::addSavedInstallation(const char* column, long id)
{
    run(QStringLiteral("insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                       "CfgCablesJournalMinSpace) values(1, 'P1', Now(), Now(), 0, 0)"));
    run(QStringLiteral("insert into Transit(TransitName, ProjectId, Type, SealedInstallationId, OrderNum, ConfigType, "
                       "IsLocalProduct, WallType, InstType) values('T1', 1, 0, 1, 0, 0, 0, 0, 0)"));
    run(QStringLiteral("insert into SealedInstallation(SealedInstallationId, %1) values(1, %2)")
            .arg(QLatin1String(column))
            .arg(id));
}
