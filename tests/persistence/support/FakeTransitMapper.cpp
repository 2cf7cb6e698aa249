/*
 * Loads and saves transits against real rows but keeps little of each, and logs the calls so that
 * a test can check their order or make a chosen one fail. Loading fills the transit from the
 * current row, then its drawing options, then lets the test add to it. Saving writes both rows
 * inside one transaction, committed last.
 */
#include "FakeTransitMapper.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransitConfig_Serializator.h"
#include "persistence/ObjectRowWrite.h"
#include "persistence/SaveTransaction.h"

FakeTransitMapper::FakeTransitMapper(CDRNStorage* database)
    : m_database(database)
{
}

bool FakeTransitMapper::LoadTransit(CJBSTransit& transit, CMFCDaoRecordset& rows, const CJBSTransitUIConfig& defaults)
{
    CDatabaseId id;
    QString name;
    if (!rows.GetId(QStringLiteral("TransitId"), id) || !rows.GetString(QStringLiteral("TransitName"), name))
        return false;
    calls << QStringLiteral("load ") + name;
    transit.SetId(id);
    transit.SetName(name);
    // A refused load is already in `calls`, and the transit keeps the id and name set above.
    if (failLoadOf.contains(name)
        || !CJBSTransitConfig_Serializator(m_database, &transit.GetUIConfig()).Load(id, defaults))
        return false;
    if (afterLoad)
        afterLoad(transit);
    return true;
}

bool FakeTransitMapper::SaveTransit(CJBSTransit& transit, const CDatabaseId& projectId, CMFCDaoRecordset& rows,
                                    int orderNumber)
{
    calls << QStringLiteral("save ") + transit.GetName();
    SaveTransaction transaction(*m_database);
    if (!transaction.begin() || !StartObjectRow(rows, transit, QStringLiteral("TransitId"), transaction))
        return false;
    const bool written = rows.SetString(QStringLiteral("TransitName"), transit.GetName())
                         && rows.SetId(QStringLiteral("ProjectId"), projectId)
                         && rows.SetLong(QStringLiteral("OrderNum"), orderNumber);
    // The fake has no values for these columns, so they get 0. `written` is tested inside the
    // loop, so an earlier failure ends the save on the first pass.
    for (const char* column : {"Type", "ConfigType", "IsLocalProduct", "WallType", "InstType"}) {
        if (!written || !rows.SetLong(QString::fromLatin1(column), 0))
            return false;
    }
    // The row is stored before the options that go by its transit's id, and a failure in either
    // skips the commit.
    return rows.Update() && CJBSTransitConfig_Serializator(m_database, &transit.GetUIConfig()).Save(transit.GetId())
           && transaction.commit();
}

bool FakeTransitMapper::DeleteSealedObjects(CJBSSealedObjects& objects)
{
    calls << QStringLiteral("delete sealed objects");
    // Fails before any id is reset, so the objects still look stored.
    if (failSealedDeletes)
        return false;
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (CJBSSealedObject* object = objects.GetAt(i))
            object->ResetId();
    }
    return true;
}

bool FakeTransitMapper::RereadModulesFromCatalogue(CJBSTransit& transit)
{
    calls << QStringLiteral("reread ") + transit.GetName();
    return true;
}
