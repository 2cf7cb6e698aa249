// The upgrade steps of builds 68 to 71: the cable-indicator flag of strips, the cable indicator
// of transits, the special compression unit of frames with the unit it names, and the narrow
// flag of strips with the list of frames and their compression units and two sleeve sizes.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"

namespace {

// Build 70 adds the compression unit of this record and makes it the special unit of the
// frames of this class record.
constexpr int build70Unit = 7;
constexpr int build70Class = 6;

// Build 71 adds the drafts of these records (both included), the 175 sizes of two sleeve
// kinds, and those sizes.
constexpr int build71FirstDraft = 1104;
constexpr int build71LastDraft = 1105;

// The frames with their compression units and the special unit's packing plan, as build 71
// makes the list.
const QString build71FrameUnits = QStringLiteral(
    "select FrameId, Frames.ComprUnitId, PackPlnImg as ComprUnitPackPlnImg , CompressionUnits.ExternalX as "
    "ComprUnitExternalX , CompressionUnits.ExternalY as ComprUnitExternalY , Frames.SpecialComprUnitId , (Select "
    "PackPlnImg FROM CompressionUnits WHERE ComprUnitId = Frames.SpecialComprUnitId) as SpComprUnitPackPlnImg from "
    "Frames left outer join CompressionUnits on Frames.ComprUnitId = CompressionUnits.ComprUnitId");

} // namespace

bool CDRNDbSchema::UpgradeFromBuild68()
{
    return runItems({[&] { return execute(QStringLiteral("ALTER TABLE Strips add column UseCableIndicator YesNo not null")); }});
}

bool CDRNDbSchema::UpgradeFromBuild69()
{
    // The column came with build 66 already on most files: this part failing does not stop
    // the next.
    const bool depth = runItems(
        {[&] { return execute(QStringLiteral("ALTER TABLE SealedInstallation add column Kor_Depth Long null")); }});
    const bool indicator = runItems({
        [&] { return execute(QStringLiteral("ALTER TABLE TransitConfig add column UseCableIndicator Long not null")); },
        [&] { return execute(QStringLiteral("UPDATE TransitConfig SET UseCableIndicator = 0")); },
    });
    return depth && indicator;
}

bool CDRNDbSchema::UpgradeFromBuild70()
{
    return runItems({
        [&] { return execute(QStringLiteral("ALTER TABLE Frames add column SpecialComprUnitId Long")); },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_Frames_SpecialComprUnits"),
                                             QStringLiteral("CompressionUnits"), QStringLiteral("Frames"), 0,
                                             QStringLiteral("ComprUnitId"), QStringLiteral("SpecialComprUnitId"));
        },
        [&] { return execute(QStringLiteral("ALTER TABLE SealedComprUnits add column SpecialPos Long")); },
        [&] { return execute(QStringLiteral("update SealedComprUnits set SpecialPos = 0")); },
        [&] { return execute(QStringLiteral("ALTER TABLE SealedComprUnits alter column SpecialPos Long not null")); },
        [&] { return m_catalogue->AddCompressionUnit(build70Unit); },
        [&] {
            // The unit just added, by the id written back into its record.
            const CDatabaseId unit = m_catalogue->compressionUnitId(build70Unit);
            return unit.IsValid()
                && execute(QStringLiteral(" update Frames set SpecialComprUnitId = {*} where ClassId in (select "
                                          "ClassId from Classes where Name={*})"),
                           {unit, m_catalogue->className(build70Class)});
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild71()
{
    return runItems({
        // The strips' flag is replaced where it is; a file without it goes on.
        [&] {
            execute(QStringLiteral("ALTER TABLE Strips drop column UseCableIndicator"));
            execute(QStringLiteral("ALTER TABLE Strips add column IsNarrow YesNo not null"));
            return true;
        },
        [&] { return execute(QStringLiteral("DROP TABLE Frames_ComprUnits")); },
        [&] { return m_storage->CreateQuery(QStringLiteral("Frames_ComprUnits"), build71FrameUnits); },
        // The sizes are given the ids of the drafts added, whatever the file's counter hands out.
        [&] { return m_catalogue->AddDraftsInfoRange(build71FirstDraft, build71LastDraft); },
        [&] { return m_catalogue->AddSleeveTypesOfDrafts(build71FirstDraft, build71LastDraft); },
    });
}
