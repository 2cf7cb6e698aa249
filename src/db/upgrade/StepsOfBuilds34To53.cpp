// The upgrade steps of builds 46 to 53: the cable diameter of placed modules from their
// module's minimum, the cover plates of the frames of four classes withdrawn, the installation
// picture of one class, the transits' drawing settings with the frame of one class written
// again, the diameters of the sleeve drafts and sizes with the list of sleeves, the order of
// transits with the text setting of their drawings, and the sizes of the frame drafts by name.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/schema/CatalogueServices.h"

namespace {

constexpr long cascadeUpdateAndDelete = 4352;

// Build 47 takes the cover plates off the frames of these class records.
constexpr int build47Classes[] = {6, 7, 8};

// Build 48 gives the installations of this class record their picture.
constexpr int build48Class = 27;

// Build 49 writes this frame record of this class record again.
constexpr int build49Class = 22;
constexpr int build49Frame = 122;

// Build 53 writes the sizes of the frame drafts of these names, whatever their frame.
constexpr const char* build53DraftSizes[] = {
    "update DraftsInfo set ApertureY = 128 where DraftInfoName = '1x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 221 where DraftInfoName = '2x1'",
    "update DraftsInfo set ApertureY = 188 where DraftInfoName = '3x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 280 where DraftInfoName = '4x1'",
    "update DraftsInfo set ExternalY = 340, ApertureY = 245 where DraftInfoName = '5x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 338 where DraftInfoName = '6x1'",
    "update DraftsInfo set ExternalY = 400, ApertureY = 305 where DraftInfoName = '7x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 398 where DraftInfoName = '8x1'",
};

// The list of sleeves with their sizes and drafts, as builds 33 and 50 make it.
const QString sleeveList = QStringLiteral(
    "select DISTINCT Sleeves.Name, Sleeves.SpecificationType, Sleeves.SpecificationKitName, Sleeves.SleeveId, "
    "SleevesTypes.TypeId, DraftsInfo.DraftInfoId, DraftsInfo.ExternalZ, SleevesTypes.InternalDiam, "
    "DraftsInfo.DraftInfoName, Sleeves.ImgJpg, SleevesTypes.TypeId, DraftsInfo.DxfPath , DraftsInfo.ExternalDiamMin, "
    "DraftsInfo.ExternalDiamMax, DraftsInfo.ApertureDiamMin, DraftsInfo.ApertureDiamMax  from Sleeves, SleevesTypes, "
    "DraftsInfo where Sleeves.SleeveId = SleevesTypes.SleeveId and SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId");

} // namespace

bool CDRNDbSchema::UpgradeFromBuild46()
{
    // One row a module: an update gives every placement of it without a diameter the minimum.
    CMFCDaoRecordset modules(m_storage);
    if (!modules.Open(CMFCDaoRecordset::dbOpenDynaset,
                      QStringLiteral("select DISTINCT SealingModules.SealingModuleId, SealingModules.MinValue from "
                                     "SealingModules, SealedModules WHERE SealedModules.SealingModuleId = "
                                     "SealingModules.SealingModuleId AND SealedModules.CablesDiameter = 0")))
        return false;
    for (; !modules.IsEOF(); modules.MoveNext()) {
        double minimum = 0;
        CDatabaseId module;
        if (!modules.GetDouble(QStringLiteral("MinValue"), minimum)
            || !modules.GetId(QStringLiteral("SealingModuleId"), module))
            continue;
        execute(QStringLiteral("UPDATE SealedModules SET SealedModules.CablesDiameter = {*} WHERE "
                               "SealedModules.CablesDiameter = 0 AND SealedModules.SealingModuleId = {*}"),
                {minimum, module});
    }
    return true;
}

bool CDRNDbSchema::UpgradeFromBuild47()
{
    return execute(QStringLiteral("UPDATE Frames SET Frames.CoverPlateId = NULL WHERE Frames.ClassId IN (SELECT "
                                  "Classes.ClassId FROM CLASSES WHERE Classes.Name = {*} OR Classes.Name = {*} OR "
                                  "Classes.Name = {*})"),
                   {m_catalogue->className(build47Classes[0]), m_catalogue->className(build47Classes[1]),
                    m_catalogue->className(build47Classes[2])});
}

bool CDRNDbSchema::UpgradeFromBuild48()
{
    const QString name = m_catalogue->className(build48Class);
    return execute(QStringLiteral("UPDATE ClassesSleeves_Installation SET JpegPath = {*} WHERE "
                                  "ClassesSleeves_Installation.ClassesSleevesId IN (SELECT ClassesSleeves.ClassesSleevesId "
                                  "FROM ClassesSleeves, Classes WHERE ClassesSleeves.ClassId = Classes.ClassId AND "
                                  "Classes.Name = {*})"),
                   {QStringLiteral("vs_jpg/vs_%1.jpg").arg(name.toLower()), name});
}

bool CDRNDbSchema::UpgradeFromBuild49()
{
    // Only the table decides: the frame, the relation and the renamed frame type are kept
    // whatever they gave.
    return inTransaction([&] {
        m_catalogue->SyncFrames(build49Class, /*withClass=*/false, build49Frame, build49Frame);
        if (!execute(QStringLiteral("create table TransitConfig(TransitId Long not null, UseCableIds Long not null, "
                                    "ShowSpecTable Long not null, DrawNotesInModules Long not null, ShowTransitName Long "
                                    "not null, ShowProjectName Long not null, Font text(50) not null, FrameBorder "
                                    "text(50) not null)")))
            return false;
        m_storage->CreateRelation(QStringLiteral("FK_TransitConfig_Transit"), QStringLiteral("Transit"),
                                  QStringLiteral("TransitConfig"), cascadeUpdateAndDelete, QStringLiteral("TransitId"),
                                  QStringLiteral("TransitId"));
        execute(QStringLiteral("UPDATE Frames SET FrameType = {*} WHERE FrameType = {*}"),
                {QStringLiteral("16 Open"), QStringLiteral("16 O")});
        return true;
    });
}

bool CDRNDbSchema::UpgradeFromBuild50()
{
    m_catalogue->CorrectDraftDiameters();
    const bool diameters = m_catalogue->FixSleeveTypeDiameters();
    return m_storage->CreateQuery(QStringLiteral("Sleeves_Configs"), sleeveList) && diameters;
}

bool CDRNDbSchema::UpgradeFromBuild51()
{
    return runItems({
        [&] { return addColumn("Transit", "OrderNum int not null"); },
        [&] { return addColumn("TransitConfig", "IsUnicodeUsedInDrawingTexts Long not null", "1"); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild52()
{
    // 28 is the class's id in the files of that build.
    return runItems({[&] { return execute(QStringLiteral("update Frames set CoverPlateId = NULL where ClassId = 28")); }});
}

bool CDRNDbSchema::UpgradeFromBuild53()
{
    return inTransaction([&] {
        for (const char* statement : build53DraftSizes) {
            if (!execute(QString::fromLatin1(statement)))
                return false;
        }
        return true;
    });
}
