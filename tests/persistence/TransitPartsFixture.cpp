#include "TransitPartsFixture.h"

#include "db/CMFCDaoRecordset.h"

void TransitPartsFixture::SetUp()
{
    PersistenceFixture::SetUp();
    run({"insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
         "CfgCablesJournalMinSpace) values (1, 'P', '2024-01-01 00:00:00', '2024-01-01 00:00:00', 0, 0)"});
}

void TransitPartsFixture::addTransit(long id)
{
    run({QStringLiteral("insert into Transit(TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                        "IsLocalProduct, WallType, InstType) values (%1, 'T%1', 1, 0, %1, 0, 0, 14515, 14530)")
             .arg(id)});
}

void TransitPartsFixture::addCable(long id, double diameter)
{
    run({QStringLiteral("insert into ProjectCables(CableId, JournalId, ExternalDiameter, IsPlastic, IsCable, "
                        "ProjectId) values (%1, 'C%1', %2, 0, -1, 1)")
             .arg(id)
             .arg(diameter)});
}

long TransitPartsFixture::transitColumn(long transitId, const QString& column)
{
    long value = 0;
    open(QStringLiteral("select %1 from Transit where TransitId = %2").arg(column).arg(transitId))
        ->GetLong(column, value);
    return value;
}
