/*
 * Stores project 1 straight after the shared set-up, so that the transit and cable rows a test
 * adds later have a project to name.
 */
#include "TransitPartsFixture.h"

#include "db/CMFCDaoRecordset.h"

void TransitPartsFixture::SetUp()
{
    PersistenceFixture::SetUp();
    addProjectRow(1, QStringLiteral("P"));
}

void TransitPartsFixture::addTransit(long id)
{
    addTransitRow(id, 1, QStringLiteral("T%1").arg(id), static_cast<int>(id));
}

void TransitPartsFixture::addCable(long id, double diameter)
{
    // The id fills both places of %1: cable 4 gets CableId 4 and journal id 'C4'.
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
