/*
 * Keeps a small catalogue in memory and adds the matching database rows step by step. addDraft
 * fills records and ids side by side, catalogue() lays tables over these arrays, and addFrame and
 * link write the class, frame and link rows the copy looks up. Ids the copy writes back stay in
 * the arrays from one catalogue() call to the next.
 */
#include "DraftDatabase.h"

DraftDatabase::DraftDatabase()
{
    m_classes[0].Name = "FX-R";
    m_classes[1].Name = "FX-S";
    m_sleeves[0].Name = "FS-100";
    // Up to sixteen drafts can be added without moving the records.
    m_drafts.reserve(16);
    for (int id = 1; id <= 3; ++id)
        run(QStringLiteral("insert into Materials values (%1, 0, 0, 'M%1', 'M%1')").arg(id));
}

int DraftDatabase::addDraft(const char* name, int classIndex, int sleeveIndex)
{
    DraftRecord record {};
    record.DraftInfoName = name;
    record.DxfPath = "draw/x.dxf";
    record.ApertureNumX = 1;
    record.ApertureNumY = 1;
    record.ExternalX = 100;
    record.ExternalY = 120;
    record.ApertureX = 60;
    record.ApertureY = 80;
    record.PackingSpaceX = 60;
    record.PackingSpaceY = 80;
    record.ExternalZ = 40;
    record.IsUseFlange = 1;
    record.ClassIndex = classIndex;
    record.SleeveIndex = sleeveIndex;
    m_drafts.push_back(record);
    // Grows with m_drafts so that one position serves for both the record and its ids.
    m_draftIds.emplace_back();
    return static_cast<int>(m_drafts.size()) - 1;
}

BuiltinCatalogue& DraftDatabase::catalogue()
{
    m_catalogue.ClassCatalogue = BuiltinTable<ClassRecord>(m_classes, m_classIds);
    m_catalogue.SleeveCatalogue = BuiltinTable<SleeveRecord>(m_sleeves, m_sleeveIds);
    m_catalogue.DraftCatalogue = BuiltinTable<DraftRecord, DraftIds>(m_drafts, m_draftIds);
    return m_catalogue;
}

long DraftDatabase::addFrame(int classIndex, const char* frameType)
{
    const QString name = QString::fromUtf8(m_classes[static_cast<std::size_t>(classIndex)].Name);
    // A class may get several frames but needs one row, so it is inserted only for the first.
    if (number(QStringLiteral("select count(*) as n from Classes where Name = '%1'").arg(name)) == 0)
        run(QStringLiteral("insert into Classes(Name, ClassType, SealingModulesType, ImgJpg, Title, Description, "
                           "SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, "
                           "IsFireResistance) values ('%1', 0, 0, '', '', '', 1, 0, 0, 1, 0, 0)")
                .arg(name));
    run(QStringLiteral("insert into Frames(ClassId, FrameType, ImgJpg, EMCType, ComprUnitType, IsActive, ExImgJpg, "
                       "ExType) select ClassId, '%1', '', 0, 0, 1, '', 0 from Classes where Name = '%2'")
            .arg(QString::fromUtf8(frameType), name));
    // Frame ids rise with each insert, so the highest is that of the frame just added.
    return number(QStringLiteral("select max(FrameId) as n from Frames"));
}

void DraftDatabase::link(long frameId, const CDatabaseId& draftId)
{
    run(QStringLiteral("insert into FramesDraftsInfo (FrameId, DraftInfoId) values (%1, %2)")
            .arg(frameId)
            .arg(draftId.GetValue()));
}
