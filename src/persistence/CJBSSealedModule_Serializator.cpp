/*
 * Maps a sealing module to and from the database: its own row on top of the shared columns, and
 * its cable assignments in ModulesCables. The module needs its record id before its cables are
 * saved or loaded, because those rows refer to it by that id. Both cable-loading overloads pass
 * their way of finding rows to addCables, which does the moving.
 */
#include "persistence/CJBSSealedModule_Serializator.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "design/CatalogueReads.h"
#include "model/CCablesPipes.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/TransitRowsInStep.h"

CJBSSealedModule_Serializator::CJBSSealedModule_Serializator(CDRNStorage* database, CJBSSealedObject* object)
    : CJBSSealedObject_Serializator(database, object)
{
}

bool CJBSSealedModule_Serializator::WriteFields(const CDatabaseId& transitId, CMFCDaoRecordset& rows)
{
    const CJBSSealedModule* sealedModule = module();
    if (!sealedModule || !CJBSSealedObject_Serializator::WriteFields(transitId, rows))
        return false;
    const CJBSProjectCablePipe* firstCable = sealedModule->GetCables().GetAt(0);
    return rows.SetDouble(QStringLiteral("CablesDiameter"), firstCable ? firstCable->GetDiameter() : 0.0) &&
           rows.SetLong(QStringLiteral("SpecialPos"), sealedModule->GetSpecialPos()) &&
           rows.SetLong(QStringLiteral("RotatePos"), sealedModule->GetRotation());
}

bool CJBSSealedModule_Serializator::ReadFields(const CMFCDaoRecordset& rows)
{
    CJBSSealedModule* sealedModule = module();
    if (!sealedModule || !CJBSSealedObject_Serializator::ReadFields(rows))
        return false;
    long places = 0;
    long specialPos = 0;
    int woc = 0;
    long rotation = 0;
    if (!rows.GetLong(QStringLiteral("CablesPlacesNum"), places) ||
        !rows.GetLong(QStringLiteral("SpecialPos"), specialPos) || !rows.GetInt(QStringLiteral("IsWOC"), woc))
        return false;
    // Files upgraded from older builds may hold Null here: no rotation.
    if (!rows.IsFieldNull(QStringLiteral("RotatePos")) && !rows.GetLong(QStringLiteral("RotatePos"), rotation))
        return false;
    // All of the module's own columns have been read by now, so a failed read above leaves these
    // four values unchanged, while the shared fields are already set.
    sealedModule->SetCablesPlacesNum(static_cast<int>(places));
    // Any nonzero value counts as true, which covers the -1 that DAO uses for True.
    sealedModule->SetWoc(woc != 0);
    sealedModule->SetSpecialPos(static_cast<int>(specialPos));
    // Turning comes after the base ReadFields, which sets the outer size and exclusion rectangle
    // from the row; in the opposite order those setters would overwrite the turned values.
    sealedModule->SetRotation(static_cast<int>(rotation), /*apply=*/true);
    return true;
}

bool CJBSSealedModule_Serializator::IsValid() const
{
    const CJBSSealedModule* sealedModule = module();
    if (!sealedModule || !CJBSSealedObject_Serializator::IsValid())
        return false;
    const int places = sealedModule->GetCablesPlacesNum();
    // With 4 places, 4 cables pass and 5 fail; with 0 places only an empty module passes. Load
    // runs this check before LoadModuleCables can add the row's cables, as that needs the id which
    // ReadFields sets.
    return places >= 0 && sealedModule->GetCables().GetCount() <= places;
}

bool CJBSSealedModule_Serializator::SaveModuleCables()
{
    const CJBSSealedModule* sealedModule = module();
    if (!sealedModule || !m_database)
        return false;
    const CJBSTransitCablesPipes& cables = sealedModule->GetCables();
    for (int i = 0; i < cables.GetCount(); ++i) {
        const CJBSProjectCablePipe* cable = cables.GetAt(i);
        // Null entries are skipped. If the third insert fails, the first two rows are already
        // written, and it is the transaction around the project save that takes them back.
        if (cable
            && !m_database->ExecuteWith(
                QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values ({*}, {*})"),
                {cable->GetId(), sealedModule->GetId()}))
            return false;
    }
    return true;
}

bool CJBSSealedModule_Serializator::LoadModuleCables(CMFCDaoRecordset& rows, CJBSTransit* transit)
{
    const CJBSSealedModule* sealedModule = module();
    if (!sealedModule || !sealedModule->HasId())
        return false;
    QString filter;
    FormatSql(filter, QStringLiteral("SealedPosId = {*}"), sealedModule->GetId());
    // The lambdas hold the local filter by reference, which works because addCables calls them
    // before it returns and does not keep them.
    return addCables(rows, transit, [&] { return rows.FindFirst(filter); }, [&] { return rows.FindNext(filter); });
}

bool CJBSSealedModule_Serializator::LoadModuleCables(TransitRowsInStep& rows, const CDatabaseId& transitId,
                                                     CJBSTransit* transit)
{
    const CJBSSealedModule* sealedModule = module();
    if (!sealedModule || !sealedModule->HasId())
        return false;
    return addCables(rows.rows(), transit, [&] { return rows.first(transitId, sealedModule->GetId()); },
                     [&] { return rows.next(); });
}

bool CJBSSealedModule_Serializator::addCables(CMFCDaoRecordset& rows, CJBSTransit* transit,
                                              const std::function<bool()>& first, const std::function<bool()>& next)
{
    // Not tested for null here, because both LoadModuleCables overloads have done so before
    // calling.
    CJBSSealedModule* sealedModule = module();
    if (!transit)
        return false;
    try {
        for (bool found = first(); found; found = next()) {
            CDatabaseId cableId;
            rows.GetId(QStringLiteral("CableId"), cableId);
            // A row holds only the cable's id; the module must receive the transit's own cable
            // object, so an id unknown to the transit ends the load.
            CJBSProjectCablePipe* cable = transit->FindCableById(cableId);
            if (!cable)
                return false;
            // Cables move one by one as the rows are read, so those moved before a failing row
            // stay in the module when false is returned.
            transit->MoveCables(sealedModule, nullptr, CCablesPipes(cable));
        }
    } catch (const DbException&) {
        // An engine error during the search is reported like an unknown cable, so callers have a
        // single failure result to handle.
        return false;
    }
    return true;
}

bool CJBSSealedModule_Serializator::ReadFromCatalogue(CSealingModules* set, bool ex)
{
    CJBSSealedModule* sealedModule = module();
    return sealedModule && set && readModuleFromCatalogue(*sealedModule, *set, ex);
}

CJBSSealedModule* CJBSSealedModule_Serializator::module() const
{
    // The kind is tested before the cast, and dynamic_cast then checks the real class, so an
    // object that only claims the module kind also gives null.
    return m_object && m_object->GetKind() == CJBSSealedObject::KindModule ? dynamic_cast<CJBSSealedModule*>(m_object)
                                                                          : nullptr;
}
