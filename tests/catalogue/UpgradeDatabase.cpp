/*
 * Sets up a test's own copy of the created catalogue database and provides short SQL helpers to
 * find and add rows in it. The constructor installs the catalogue services on the storage, then
 * opens the copy in the temporary directory. Ids connect the helpers: the one from addFrame goes
 * into addDraft, and both go into addTransit. The built-in catalogue is reached through a shared
 * accessor and not held by the fixture, so its ids are reset on construction and on destruction.
 */
#include "UpgradeDatabase.h"

#include "CreatedDatabase.h"

#include "catalogue/sync/BuiltinCatalogueServices.h"

UpgradeDatabase::UpgradeDatabase()
{
    installCatalogueServices(m_storage);
    // EXPECT, since the ASSERT macros return from the function and do not compile in a
    // constructor; a failed copy is recorded and the test body still runs.
    EXPECT_TRUE(openCreatedCatalogueCopy(m_storage, m_dir.filePath(QStringLiteral("data.mdb"))));
    catalogue().resetIds();
}

UpgradeDatabase::~UpgradeDatabase()
{
    catalogue().resetIds();
}

QString UpgradeDatabase::classLiteral(int classIndex) const
{
    return QLatin1Char('\'') + QString::fromUtf8(catalogue().ClassCatalogue[classIndex].Name)
        + QLatin1Char('\'');
}

long UpgradeDatabase::frameOf(int classIndex, const char* frameType)
{
    return number(QStringLiteral(
        "select FrameId as n from Frames, Classes where Frames.ClassId = Classes.ClassId and "
        "Classes.Name = %1 and FrameType = '%2'")
                      .arg(classLiteral(classIndex), QLatin1String(frameType)));
}

long UpgradeDatabase::linkedDraft(long frameId, const QString& name)
{
    return number(
        QStringLiteral("select DraftsInfo.DraftInfoId as n from DraftsInfo, FramesDraftsInfo where "
                       "DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and FrameId = %1 and "
                       "DraftInfoName = '%2'")
            .arg(frameId)
            .arg(name));
}

long UpgradeDatabase::addFrame(int classIndex, const char* frameType)
{
    // The class id comes from the Classes row of that name, so the class must be in the database:
    // without it the select yields nothing and no frame is inserted.
    run(QStringLiteral(
        "insert into Frames (ClassId, FrameType, ImgJpg, EMCType, ComprUnitType, IsActive, "
        "ExImgJpg, "
        "ExType) select ClassId, '%1', '', 0, 0, 1, '', 0 from Classes where Name = %2")
            .arg(QLatin1String(frameType), classLiteral(classIndex)));
    return number(QStringLiteral("select max(FrameId) as n from Frames"));
}

long UpgradeDatabase::addDraft(const QString& name, long frameId)
{
    run(QStringLiteral(
        "insert into DraftsInfo (DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, ExternalX, "
        "ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, ApertureDiamMin, "
        "ApertureDiamMax, InterSectionX, InterSectionY, PackingSpaceX, PackingSpaceY, ExternalZ, "
        "IsUseFlange) values ('%1', '', 1, 1, 100, 100, 0, 0, 80, 80, 0, 0, 0, 0, 80, 80, 60, 0)")
            .arg(name));
    // The new id is read back as the highest one, which relies on ids growing with each insert.
    const long id = number(QStringLiteral("select max(DraftInfoId) as n from DraftsInfo"));
    if (frameId != 0)
        run(QStringLiteral("insert into FramesDraftsInfo (DraftInfoId, FrameId) values (%1, %2)")
                .arg(id)
                .arg(frameId));
    return id;
}

long UpgradeDatabase::addTransit(const QString& name, long frameId, long draftId, long unitId)
{
    // The project has a fixed id, so it is inserted once per fixture object and later calls in the
    // same test reuse it.
    if (!m_project) {
        run(QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, "
                           "CfgFormatCablesJournal, CfgCablesJournalMinSpace) values (1, 'Проект', "
                           "Now(), Now(), 0, 0)"));
        m_project = true;
    }
    run(QStringLiteral(
        "insert into Transit (TransitName, ProjectId, Type, FrameId, DraftInfoId, OrderNum, "
        "ConfigType, "
        "IsLocalProduct, WallType, InstType) values ('%1', 1, 0, %2, %3, 0, 0, 0, 0, 0)")
            .arg(name)
            .arg(frameId)
            .arg(draftId == 0 ? QStringLiteral("Null") : QString::number(draftId)));
    const long id = number(QStringLiteral("select max(TransitId) as n from Transit"));
    if (unitId != 0)
        run(QStringLiteral("insert into SealedComprUnits (TransitId, ComprUnitId, TopLeftX, "
                           "TopLeftY, SpecialPos) values "
                           "(%1, %2, 0, 0, 0)")
                .arg(id)
                .arg(unitId));
    return id;
}
