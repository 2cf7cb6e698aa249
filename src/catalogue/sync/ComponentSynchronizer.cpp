/*
 * Writes the built-in parts and materials to their tables. SyncParts gets each id from GetPartId,
 * then rewrites or adds the row with that id. The material methods share no state and differ in
 * what they expect: InsertMaterials adds rows without looking for existing ones, while
 * UpdateMaterials and FillMaterialNames change rows found by MaterialId.
 */
#include "catalogue/sync/ComponentSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"

ComponentSynchronizer::ComponentSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

// Tries three sources in turn: the id already held by the catalogue, the PartId of the record, and
// the Parts row with the same name. `id` refers into the catalogue, so whatever is found is
// remembered and later calls return it without a query. If nothing is found it stays null and the
// next call searches again.
CDatabaseId ComponentSynchronizer::GetPartId(int position)
{
    const auto& parts = m_catalogue.PartCatalogue;
    CDatabaseId& id = parts.id(position);
    if (!id.IsValid())
        id = CDatabaseId(parts[position].PartId);
    if (id.IsValid())
        return id;
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Parts")))
        return id;
    QString filter;
    FormatSql(filter, QStringLiteral("PartName = {*}"), parts[position].PartName);
    long value = 0;
    if (rows.FindFirst(filter) && rows.GetLong(QStringLiteral("PartId"), value))
        id = CDatabaseId(value);
    rows.Close();
    return id;
}

bool ComponentSynchronizer::SyncParts()
{
    CatalogueRowSync sync(m_database);
    if (!sync.Open(QStringLiteral("Parts")))
        return false;
    const auto& parts = m_catalogue.PartCatalogue;
    for (int position = 0; position < parts.size(); ++position) {
        const CDatabaseId id = GetPartId(position);
        QString filter;
        FormatSql(filter, QStringLiteral("PartId = {*}"), id);
        // PartId is set explicitly, so an added row carries the id resolved above, and a row found
        // by that id gets the catalogue's name.
        if (!sync.Locate(filter) || !sync.rows().SetId(QStringLiteral("PartId"), id)
            || !sync.rows().SetString(QStringLiteral("PartName"), QString::fromUtf8(parts[position].PartName))
            || !sync.Save())
            return false;
    }
    return true;
}

bool ComponentSynchronizer::InsertMaterials()
{
    CatalogueRowSync sync(m_database);
    if (!sync.Open(QStringLiteral("Materials")))
        return false;
    auto& rows = sync.rows();
    for (const MaterialRecord& material : m_catalogue.MaterialCatalogue) {
        // IsEx is written only above build 83; for older files the `&&` skips the column without
        // counting as a failure.
        if (!sync.Add() || !rows.SetLong(QStringLiteral("MaterialId"), material.MaterialId)
            || !rows.SetLong(QStringLiteral("IsEMC"), material.IsEMC)
            || !sync.SetText(QStringLiteral("RUSName"), material.RUSName)
            || !sync.SetText(QStringLiteral("ENUName"), material.ENUName)
            || (sync.Above(83) && !rows.SetLong(QStringLiteral("IsEx"), material.IsEx)) || !sync.Save())
            return false;
    }
    return true;
}

bool ComponentSynchronizer::UpdateMaterials()
{
    // Opened only to test that Materials can be read, so a file without it fails before any update
    // is sent.
    CMFCDaoRecordset guard(&m_database);
    if (!guard.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Materials")))
        return false;
    guard.Close();
    // The names came with the step from build 93: a file of an earlier build sets the flag alone.
    long build = 0;
    // An unreadable build number counts as an early build, and so does 93 itself: both set IsEx
    // alone.
    const bool withName = m_database.GetBuildNumber(build) && build > 93;
    for (const MaterialRecord& material : m_catalogue.MaterialCatalogue) {
        QString sql;
        if (withName)
            FormatSql(sql, QStringLiteral("UPDATE Materials SET IsEx = {*}, RUSName = {*} WHERE Materials.MaterialId = {*}"),
                material.IsEx, QString::fromUtf8(material.RUSName), material.MaterialId);
        else
            FormatSql(sql, QStringLiteral("UPDATE Materials SET IsEx = {*} WHERE Materials.MaterialId = {*}"), material.IsEx,
                material.MaterialId);
        if (!m_database.Execute(sql))
            return false;
    }
    return true;
}

bool ComponentSynchronizer::FillMaterialNames()
{
    CMFCDaoRecordset rows(&m_database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Materials")))
        return false;
    for (const MaterialRecord& material : m_catalogue.MaterialCatalogue) {
        QString filter;
        FormatSql(filter, QStringLiteral("MaterialId = {*}"), material.MaterialId);
        // Each material must already have a row; the first one missing ends the run with false.
        // Edit has to come before the new values, and DAO drops them if the recordset moves on
        // without Update.
        if (!rows.FindFirst(filter) || !rows.Edit()
            || !rows.SetString(QStringLiteral("RUSName"), QString::fromUtf8(material.RUSName))
            || !rows.SetString(QStringLiteral("ENUName"), QString::fromUtf8(material.ENUName)) || !rows.Update())
            return false;
    }
    return true;
}
