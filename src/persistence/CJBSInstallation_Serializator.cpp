/*
 * Stores a transit's installation and works out its two sides from the catalogue. Choices (main
 * type, class or sleeve combination, strip, depth) are what a row holds along with the secondary
 * type; the secondary class and sleeve and the mirroring are derived from them. ResolveForTransit
 * first makes the choices fit the transit's frame class, sleeve and filter, then derives;
 * DeriveForTransit derives and leaves the choices alone. Both end in deriveSides, so after a load
 * one of them has to run before the sides are complete. Row access goes through a TransitPartRow.
 */
#include "persistence/CJBSInstallation_Serializator.h"

#include "catalogue/CClasses.h"
#include "catalogue/CInstallClassesCombinations.h"
#include "catalogue/CInstallSleevesCombinations.h"
#include "catalogue/CInstallations.h"
#include "catalogue/CatalogueCaches.h"
#include "catalogue/InstallationChoices.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSTransit.h"
#include "persistence/SaveTransaction.h"
#include "persistence/TransitPartRow_p.h"
#include "platform/ReadOnlyFiles.h"

#include <algorithm>
#include <vector>

namespace {

const QString keyColumn = QStringLiteral("SealedInstallationId");

/// The installation type a secondary side of a special class or sleeve is mounted with.
const CDatabaseId specialSecondaryInstallationTypeId(3);

bool contains(const std::vector<CDatabaseId>& ids, const CDatabaseId& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

CDatabaseId frameClassId(const CJBSTransit& transit)
{
    return transit.GetSealedFrame().GetClassId();
}

/// The catalogue sleeve of the transit's sleeve; the null id without one.
CDatabaseId sleeveId(const CJBSTransit& transit)
{
    return transit.GetSealedSleeve().GetSleeveId();
}

/// Reads an optional id column: a Null leaves `set` uncalled.
template <typename Setter> bool readOptionalId(const CMFCDaoRecordset& rows, const QString& column, Setter set)
{
    if (rows.IsFieldNull(column))
        return true;
    CDatabaseId id;
    // A value that is present but unreadable is a failure, unlike Null, which means that nothing
    // was chosen.
    if (!rows.GetId(column, id))
        return false;
    set(id);
    return true;
}

bool writeOptionalId(CMFCDaoRecordset& rows, const QString& column, const CDatabaseId& id)
{
    // An invalid id is stored as Null, which readOptionalId takes as no value when the row is read
    // back.
    return id.IsValid() ? rows.SetId(column, id) : rows.SetNull(column);
}

/// The shipped picture file `relativePath`; empty for an empty path.
QString pictureFile(const QString& relativePath)
{
    return ReadOnlyFiles::find(relativePath);
}

} // namespace

CJBSInstallation_Serializator::CJBSInstallation_Serializator(CDRNStorage* database,
                                                             CJBSInstallation* installation)
    : m_database(database)
    , m_installation(installation)
{
}

CJBSInstallation_Serializator::~CJBSInstallation_Serializator() = default;

bool CJBSInstallation_Serializator::Load()
{
    // partRow dereferences the database, so the null tests must stand before it in this chain.
    return m_installation && m_database
           && partRow().read(*m_installation, [this](const CMFCDaoRecordset& rows) { return ReadFields(rows); });
}

bool CJBSInstallation_Serializator::Load(ProjectLoadRows& load, const CDatabaseId& projectId,
                                         const CDatabaseId& transitId)
{
    // Takes the row from the rows a project load holds; the fields are read by the same
    // ReadFields, so both ways of loading give the same installation.
    return m_installation && m_database
           && partRow().read(load, projectId, transitId, *m_installation,
                             [this](const CMFCDaoRecordset& rows) { return ReadFields(rows); });
}

// Sets the fields one after another, so a failure part way leaves the earlier ones changed. A Null
// column leaves the installation's present value, which is why the object should be fresh or reset
// before it is loaded.
bool CJBSInstallation_Serializator::ReadFields(const CMFCDaoRecordset& rows)
{
    if (!m_installation)
        return false;
    CJBSInstallation& installation = *m_installation;
    // The main type is the one reference that must be present: a row without it cannot be read at
    // all.
    CDatabaseId mainType;
    if (!rows.GetId(QStringLiteral("MainSideInstallationTypeId"), mainType))
        return false;
    installation.SetMainInstallationTypeId(mainType);
    if (!readOptionalId(rows, QStringLiteral("ClassCombinationId"),
                        [&](const CDatabaseId& id) { installation.SetClassCombinationId(id); }) ||
        !readOptionalId(rows, QStringLiteral("SleeveCombinationId"),
                        [&](const CDatabaseId& id) { installation.SetSleeveCombinationId(id); }) ||
        !readOptionalId(rows, QStringLiteral("SecondaryInstallationTypeId"),
                        [&](const CDatabaseId& id) { installation.SetSecondaryInstallationTypeId(id); }) ||
        !readOptionalId(rows, QStringLiteral("StripId"), [&](const CDatabaseId& id) { installation.SetStripId(id); }))
        return false;
    const QString depthColumn = QStringLiteral("Kor_Depth");
    long depth = 0;
    // Depth is the last field, so a Null here ends the reading successfully.
    if (rows.IsFieldNull(depthColumn))
        return true;
    if (!rows.GetLong(depthColumn, depth))
        return false;
    // A depth never given (0) stays 0, so that a save writes back what was read; the frame is
    // built to the default depth all the same.
    installation.SetDepth(static_cast<int>(depth));
    return true;
}

bool CJBSInstallation_Serializator::WriteFields(CMFCDaoRecordset& rows)
{
    if (!m_installation)
        return false;
    const CJBSInstallation& installation = *m_installation;
    // The chain stops at the first column that fails, and Save then leaves without committing. The
    // main type is written without a test for a valid id, because Save comes here just for an
    // installation that is defined.
    return rows.SetId(QStringLiteral("MainSideInstallationTypeId"), installation.GetMainInstallationTypeId()) &&
           writeOptionalId(rows, QStringLiteral("SecondaryInstallationTypeId"),
                           installation.GetSecondaryInstallationTypeId()) &&
           writeOptionalId(rows, QStringLiteral("StripId"), installation.GetStripId()) &&
           writeOptionalId(rows, QStringLiteral("ClassCombinationId"), installation.GetClassCombinationId()) &&
           writeOptionalId(rows, QStringLiteral("SleeveCombinationId"), installation.GetSleeveCombinationId()) &&
           rows.SetLong(QStringLiteral("Kor_Depth"), installation.GetDepth());
}

// Brings the row in line with the object in one transaction. A defined installation is inserted or
// updated, and one no longer defined loses its row and the transit's pointer. One that is
// undefined and has no id changes nothing in the database and still succeeds.
bool CJBSInstallation_Serializator::Save(const CDatabaseId& transitId)
{
    if (!m_installation || !m_database)
        return false;
    CJBSInstallation& installation = *m_installation;
    const TransitPartRow part = partRow();
    // Each failing return below leaves this scope without a successful commit, so row and pointer
    // are not meant to change separately.
    SaveTransaction transaction(*m_database);
    if (!transaction.begin())
        return false;
    try {
        CMFCDaoRecordset rows(m_database);
        if (!part.open(rows, installation))
            return false;
        // Must come before the defined test: an id whose row is gone would otherwise send the
        // store to a row that does not exist.
        if (installation.HasId() && !part.find(rows, installation)) {
            // The row has disappeared: whatever the transit points to goes, and a defined
            // installation is stored anew below.
            installation.ResetId();
            if (!DeleteForTransit(transitId))
                return false;
        }
        if (installation.IsDefined())
            return part.store(rows, installation, transitId, transaction, [&] { return WriteFields(rows); }) &&
                   transaction.commit();
        // An installation no longer defined: its row goes and the transit no longer points to it.
        if (installation.HasId() && (!part.deleteRow(installation.GetId()) || !DeleteForTransit(transitId)))
            return false;
        if (!transaction.commit())
            return false;
        // The id is dropped after the commit, so if the commit fails the object still knows its
        // row and a later save can try the deletion again.
        installation.ResetId();
        return true;
    } catch (const DbException&) {
        return false;
    }
}

// Goes by what the transit's row points to, not by the id of the installation in memory, so it
// also works after Save has reset that id.
bool CJBSInstallation_Serializator::DeleteForTransit(const CDatabaseId& transitId)
{
    if (!m_database)
        return false;
    try {
        // Only the transit's own row is opened, not every transit of the file.
        QString filter;
        FormatSql(filter, QStringLiteral("TransitId = {*}"), transitId);
        CMFCDaoRecordset transits(m_database);
        if (!transits.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("SELECT * FROM Transit WHERE ") + filter))
            return false;
        // Stays 0 when the transit has no row; then no installation row is deleted, but the
        // pointer is still cleared.
        long installationId = 0;
        if (transits.FindFirst(filter))
            transits.GetLong(keyColumn, installationId);
        // The recordset is closed before the pointer in the same transit row is cleared.
        transits.Close();
        const TransitPartRow part = partRow();
        if (installationId != 0 && !part.deleteRow(CDatabaseId(installationId)))
            return false;
        return part.clearTransitPointer(transitId);
    } catch (const DbException&) {
        return false;
    }
}

// Makes the main type fit the transit. With allowed types 1 and 2, no types chosen in the filter
// and main type 3, the installation is reset and gets type 1. If the filter has chosen type 2,
// then 2 alone is permitted and a main type 1 is replaced by 2.
bool CJBSInstallation_Serializator::CheckMainInstallationType(const CJBSTransit& transit)
{
    if (!m_installation || !m_database)
        return false;
    CJBSInstallation& installation = *m_installation;
    // The filter answers for this transit's frame class and sleeve, whether or not it is
    // attached to the transit.
    CJBSProductsFilter filter(transit.GetUIConfig().GetProductsFilter());
    filter.SetClassId(frameClassId(transit));
    filter.SetSleeveId(sleeveId(transit));
    CInstallations installations(m_database);
    const std::vector<CDatabaseId> allowed = installations.GetAllowedInstallationTypeIds(filter);
    const std::vector<CDatabaseId> chosen = filter.GetInstallationTypeIds();
    const CDatabaseId mainType = installation.GetMainInstallationTypeId();
    // Nothing can be mounted with this class and sleeve, so no part of the old installation is
    // kept.
    if (allowed.empty()) {
        installation.Reset();
        return true;
    }
    // Types chosen in the filter take precedence; the allowed ones count when none is chosen.
    const std::vector<CDatabaseId>& permitted = chosen.empty() ? allowed : chosen;
    if (!contains(permitted, mainType)) {
        // The reset comes first because the combination, strip and other values belonged to the
        // former type, and because a later reset would remove the new type again.
        installation.Reset();
        installation.SetMainInstallationTypeId(permitted.front());
        return true;
    }
    // A permitted type must also have a row for this very class and sleeve under the filter;
    // without one the installation is reset.
    if (!installations.OpenForClassSleeve(frameClassId(transit), sleeveId(transit), &filter, mainType) ||
        installations.IsEOF())
        installation.Reset();
    return false;
}

// Fills gaps and replaces no valid choice: a missing main type gets the first type offered, a
// missing combination the first one offered for that type. The main type has to be settled first,
// because the combinations are opened by it.
void CJBSInstallation_Serializator::ApplyDefaults(const CJBSTransit& transit)
{
    if (!m_installation || !m_database)
        return;
    CJBSInstallation& installation = *m_installation;
    const CDatabaseId classId = frameClassId(transit);
    const CDatabaseId mainSleeveId = sleeveId(transit);
    if (!installation.GetMainInstallationTypeId().IsValid()) {
        CInstallations installations(m_database);
        const bool offered =
            installations.OpenForClassSleeve(classId, mainSleeveId, &transit.GetUIConfig().GetProductsFilter(),
                                             CDatabaseId()) &&
            !installations.IsEOF();
        // When nothing is offered the type stays invalid, and the combinations below are then
        // looked up with that null id.
        installation.SetMainInstallationTypeId(offered ? installations.GetInstallationTypeId() : CDatabaseId());
    }
    if (installation.HasCombination())
        return;
    const CDatabaseId mainType = installation.GetMainInstallationTypeId();
    // The main sleeve decides which kind of combination applies, so the defaults set a class
    // combination or a sleeve combination, not both.
    if (!mainSleeveId.IsValid()) {
        CInstallClassesCombinations combinations(m_database);
        const bool offered = combinations.OpenSecondaryClasses(classId, mainType) && !combinations.IsEOF();
        installation.SetClassCombinationId(offered ? combinations.GetClassCombinationId() : CDatabaseId());
    } else {
        CInstallSleevesCombinations combinations(m_database);
        const bool offered = combinations.OpenSecondarySleeves(mainSleeveId, mainType) && !combinations.IsEOF();
        installation.SetSleeveCombinationId(offered ? combinations.GetSleeveCombinationId() : CDatabaseId());
    }
}

// Runs in a fixed order: check the main type, fill in defaults, derive the sides. Each step reads
// what the one before left in the installation. False means that there is no frame class or that
// the chosen combination is not in the catalogue for this transit.
bool CJBSInstallation_Serializator::ResolveForTransit(const CJBSTransit& transit)
{
    if (!m_installation || !m_database)
        return false;
    CJBSInstallation& installation = *m_installation;
    if (!frameClassId(transit).IsValid()) {
        installation.Reset();
        return false;
    }
    // The result is not needed: whatever the check has reset shows in IsDefined below.
    CheckMainInstallationType(transit);
    // With IsEx and a strip the defaults run even for a defined installation; they still change
    // nothing that is already chosen.
    const bool ex = transit.GetUIConfig().GetProductsFilter().IsEx();
    if ((ex && installation.GetStripId().IsValid()) || !installation.IsDefined())
        ApplyDefaults(transit);
    return deriveSides(transit, /*clearChoices=*/true);
}

// Adds the strip offer to ResolveForTransit. The resolving must go first, since the strips are
// offered for the installation it leaves behind, and its result is returned whatever the offer
// does.
bool CJBSInstallation_Serializator::ResolveAsShown(const CJBSTransit& transit)
{
    const bool consistent = ResolveForTransit(transit);
    CInstallations installations(m_database);
    if (m_installation && frameClassId(transit).IsValid()
        && installations.OpenForClassSleeve(frameClassId(transit), sleeveId(transit),
                                            &transit.GetUIConfig().GetProductsFilter(), CDatabaseId())
        && !installations.IsEOF())
        InstallationChoices::offerStrips(m_database, installations, transit, *m_installation);
    return consistent;
}

// Recomputes the derived values and keeps the choices, even when the result is false. Without a
// combination deriveSides would set no secondary class or sleeve, so values from an earlier
// derivation are cleared beforehand.
bool CJBSInstallation_Serializator::DeriveForTransit(const CJBSTransit& transit)
{
    if (!m_installation || !m_database || !frameClassId(transit).IsValid())
        return false;
    // Only what the choices give is cleared: the strip and the depth are choices too.
    if (!m_installation->HasCombination())
        m_installation->ClearSecondaryDerived();
    return deriveSides(transit, /*clearChoices=*/false);
}

// Relies on its callers having tested the installation and the database. It sets the main side's
// mirroring, then the secondary class and sleeve from the combination, and last the secondary
// type, which depends on all of these.
bool CJBSInstallation_Serializator::deriveSides(const CJBSTransit& transit, bool clearChoices)
{
    CJBSInstallation& installation = *m_installation;
    // ResolveForTransit also drops choices that no longer fit, while DeriveForTransit must leave
    // them for the next save.
    const auto clearSecondary = [&installation, clearChoices] {
        if (clearChoices)
            installation.ClearSecondary();
        else
            installation.ClearSecondaryDerived();
    };
    const CDatabaseId classId = frameClassId(transit);
    CInstallations installations(m_database);
    const CDatabaseId mainType = installation.GetMainInstallationTypeId();
    // No filter and no type are passed, so the main type's mirroring is found even if the
    // transit's filter would not offer that type.
    installation.SetFirstMirrored(
        installations.OpenForClassSleeve(classId, sleeveId(transit), nullptr, CDatabaseId()) &&
        installations.GetIsMirror(mainType));

    // Having no secondary side is a valid outcome for such a class, hence true, even if a
    // combination was stored.
    if (CatalogueCaches::IsNoSecondaryClass(classId)) {
        clearSecondary();
        return true;
    }
    // A class combination goes before a sleeve combination; the latter is looked at just when the
    // former is not set. An id missing from the combinations of this class and main type counts as
    // inconsistent.
    if (installation.GetClassCombinationId().IsValid()) {
        CInstallClassesCombinations combinations(m_database);
        if (!combinations.OpenSecondaryClasses(classId, mainType) ||
            !combinations.FindByClassCombinationId(installation.GetClassCombinationId())) {
            clearSecondary();
            return false;
        }
        // A class combination names a class alone, so a sleeve left from an earlier combination
        // has to go.
        installation.SetSecondaryClassId(combinations.GetSecondaryClassId());
        installation.SetSecondarySleeveId(CDatabaseId());
    } else if (installation.GetSleeveCombinationId().IsValid() && !ResolveSleeveCombination(transit)) {
        clearSecondary();
        return false;
    }
    // Class and sleeve must be set by now, because resolveSecondaryType tests the installation for
    // its special classes.
    if (installation.HasSecondarySide())
        resolveSecondaryType();
    return true;
}

bool CJBSInstallation_Serializator::ResolveSleeveCombination(const CJBSTransit& transit)
{
    if (!m_installation || !m_database)
        return false;
    CJBSInstallation& installation = *m_installation;
    CInstallSleevesCombinations combinations(m_database);
    // The combination must exist for this main sleeve and main type together; if not, the
    // installation is left unchanged and the caller clears the side.
    if (!combinations.OpenSecondarySleeves(sleeveId(transit), installation.GetMainInstallationTypeId()) ||
        !combinations.FindBySleeveCombinationId(installation.GetSleeveCombinationId()))
        return false;
    const CDatabaseId secondarySleeve = combinations.GetSecondarySleeveId();
    // Set before the next test, since UsesSpecialSleeve is given the installation and not the
    // sleeve id.
    installation.SetSecondarySleeveId(secondarySleeve);
    const bool ownClass = secondarySleeve.IsValid() && !CatalogueCaches::UsesSpecialSleeve(installation);
    // With frame class 5, an ordinary secondary sleeve gets class 5 as well; a special sleeve, or
    // none, gets the null id.
    installation.SetSecondaryClassId(ownClass ? frameClassId(transit) : CDatabaseId());
    return true;
}

// Finds each picture by the installation type together with the link of its class and sleeve. The
// main one comes from the caller's recordset, so that must be open for the transit's class and
// sleeve. The sides must have been derived before, or the secondary picture is missing or belongs
// to an older choice.
void CJBSInstallation_Serializator::GetInstallationPictures(const CJBSTransit& transit, CInstallations& installations,
                                                            QString& mainPicture, QString& secondaryPicture)
{
    // Cleared first, so that each early return leaves an empty path and not the picture of another
    // installation.
    mainPicture.clear();
    secondaryPicture.clear();
    if (!m_installation || !m_database)
        return;
    const CJBSInstallation& installation = *m_installation;
    CClasses links(m_database);
    const CDatabaseId mainLink = links.GetClassesSleevesId(frameClassId(transit), sleeveId(transit));
    mainPicture = pictureFile(installations.GetJpegPath(installation.GetMainInstallationTypeId(), mainLink));
    if (!installation.HasSecondarySide())
        return;
    const CDatabaseId secondaryClass = installation.GetSecondaryClassId();
    const CDatabaseId secondarySleeve = installation.GetSecondarySleeveId();
    // The secondary side has its own class and sleeve and so needs its own recordset; the caller's
    // one stays on the main side.
    CInstallations secondary(m_database);
    if (!secondary.OpenForClassSleeve(secondaryClass, secondarySleeve, nullptr, CDatabaseId()))
        return;
    const CDatabaseId secondaryLink = links.GetClassesSleevesId(secondaryClass, secondarySleeve);
    secondaryPicture =
        pictureFile(secondary.GetJpegPath(installation.GetSecondaryInstallationTypeId(), secondaryLink));
}

// Dereferences the database, so the methods calling this test it for null beforehand.
TransitPartRow CJBSInstallation_Serializator::partRow() const
{
    return TransitPartRow(*m_database, QStringLiteral("SealedInstallation"), keyColumn);
}

void CJBSInstallation_Serializator::resolveSecondaryType()
{
    CJBSInstallation& installation = *m_installation;
    // Both special classes take a fixed type and are mirrored whatever the main side is.
    if (CatalogueCaches::UsesSpecialClassA(installation) || CatalogueCaches::UsesSpecialClassB(installation)) {
        installation.SetSecondaryInstallationTypeId(specialSecondaryInstallationTypeId);
        installation.SetSecondMirrored(true);
        return;
    }
    // Otherwise the secondary side repeats the main type with the opposite mirroring: a mirrored
    // main side gives an unmirrored secondary one. The main side's flag must therefore be set
    // before, as deriveSides does.
    installation.SetSecondaryInstallationTypeId(installation.GetMainInstallationTypeId());
    installation.SetSecondMirrored(!installation.IsFirstMirrored());
}
