/*
 * Turns catalogue rows for a transit's frame class, sleeve and main installation type into lists
 * of text and record id, and brings the installation into line with what was found. offerStrips
 * and offerOppositeSides may change the installation they are given; the other functions leave it
 * alone. Both work from its main installation type, so that has to be set before they are called.
 * Opposite sides come from one of two queries, class or sleeve combinations, whose rows then go
 * through the shared listSides.
 */
#include "catalogue/InstallationChoices.h"

#include "catalogue/CClasses.h"
#include "catalogue/CDRNDictionary.h"
#include "catalogue/CInstallClassesCombinations.h"
#include "catalogue/CInstallSleevesCombinations.h"
#include "catalogue/CInstallations.h"
#include "catalogue/CStrips.h"
#include "db/CDRNStorage.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

#include <functional>

namespace InstallationChoices {

namespace {

/// Record ids of the built-in catalogue: the installation types whose tape is always the
/// standard strip, and that strip.
const CDatabaseId standardStripTypes[] = { CDatabaseId(3), CDatabaseId(9) };
// This 3 is the record id of a strip; the equal number in standardStripTypes is the id of an
// installation type.
const CDatabaseId standardStripId(3);

// String-table ids. The first text is filled with four values and the second with six, in the
// order configurationText passes them; the two additional texts take one name each and the last
// takes none.
const int frameTextId = 141;
const int frameWithSleeveTextId = 142;
const int additionalFrameTextId = 144;
const int additionalSleeveTextId = 361;
const int sameAsMainSideTextId = 13025;

/// Lists the rows of the open `combinations` of the main product `main` as opposite sides:
/// the main side repeated, an additional product named by `nameOf`, or nothing for a
/// combination without a second product.
template <class Combinations>
void listSides(Combinations& combinations, CDatabaseId (Combinations::*secondaryOf)() const,
               CDatabaseId (Combinations::*idOf)() const, const CDatabaseId& main, int additionalTextId,
               const std::function<QString(const CDatabaseId&)>& nameOf, OppositeOffer& offer)
{
    // Starts at the current row without moving to the first, so the set has to come here freshly
    // opened.
    for (; !combinations.IsEOF(); combinations.MoveNext()) {
        const CDatabaseId secondary = (combinations.*secondaryOf)();
        QString text;
        // With main product 7, rows whose secondary is null, 7 and 12 give an empty text, the
        // same-as-main text and the additional text with the name of 12.
        if (secondary.IsValid()) {
            text = secondary == main ? StringTable::text(sameAsMainSideTextId)
                                     : StringTable::text(additionalTextId).arg(nameOf(secondary));
            // Set by any valid secondary id, the main product's own included; rows that all lack
            // one leave it false.
            offer.enabled = true;
        }
        // The id is that of the combination, not of the second product, so it can be matched
        // against offer.chosen.
        offer.sides.push_back({ text, (combinations.*idOf)() });
    }
}

/// Whether a tape of installation type `installationTypeId` is always the standard strip.
bool takesStandardStrip(const CDatabaseId& installationTypeId)
{
    for (const CDatabaseId& type : standardStripTypes) {
        if (type == installationTypeId)
            return true;
    }
    return false;
}

void offerOppositeClasses(
    CDRNStorage* storage, const CJBSTransit& transit, const CJBSInstallation& installation, OppositeOffer& offer)
{
    const CDatabaseId classId = transit.GetSealedFrame().GetClassId();
    // Taken before the query, so the chosen combination is reported even when no row is found.
    offer.chosen = installation.GetClassCombinationId();
    CInstallClassesCombinations combinations(storage);
    // A failed open leaves the sides empty, which offerOppositeSides treats like a catalogue
    // without any opposite side.
    if (!combinations.OpenSecondaryClasses(classId, installation.GetMainInstallationTypeId()))
        return;
    CDRNDictionary dictionary(storage);
    // The name of the additional class itself, not that of the main class the rows hold.
    listSides(combinations, &CInstallClassesCombinations::GetSecondaryClassId,
              &CInstallClassesCombinations::GetClassCombinationId, classId, additionalFrameTextId,
              [&](const CDatabaseId& id) { return dictionary.GetClassName(id, false); }, offer);
}

void offerOppositeSleeves(
    CDRNStorage* storage, const CJBSTransit& transit, const CJBSInstallation& installation, OppositeOffer& offer)
{
    const CDatabaseId sleeveId = transit.GetSealedSleeve().GetSleeveId();
    offer.chosen = installation.GetSleeveCombinationId();
    CInstallSleevesCombinations combinations(storage);
    if (!combinations.OpenSecondarySleeves(sleeveId, installation.GetMainInstallationTypeId()))
        return;
    CDRNDictionary dictionary(storage);
    listSides(combinations, &CInstallSleevesCombinations::GetSecondarySleeveId,
              &CInstallSleevesCombinations::GetSleeveCombinationId, sleeveId, additionalSleeveTextId,
              [&](const CDatabaseId& id) { return dictionary.GetSleeveName(id); }, offer);
}

} // namespace

QString configurationText(CDRNStorage* storage, const CJBSTransit& transit)
{
    CDRNDictionary dictionary(storage);
    const CJBSSealedFrame& frame = transit.GetSealedFrame();
    const bool ex = transit.GetUIConfig().GetProductsFilter().IsEx();
    const QString frameText = dictionary.GetFrameClassName(frame.GetFrameId(), true, ex);
    const QString type = dictionary.GetFrameType(frame.GetFrameId());
    const QString configuration = dictionary.GetDraftInfoName(frame.GetDraftInfoId());
    const QString material = dictionary.GetMaterialNameInUiLanguage(frame.GetMaterialId());
    const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    // Each text gets its values in a single arg call. Qt then replaces the placeholders in one
    // pass, so a name that itself holds a sequence like %1 is not filled in again, as it would be
    // with chained calls.
    if (!sleeve.HasSleeve())
        return StringTable::text(frameTextId).arg(frameText, type, configuration, material);
    return StringTable::text(frameWithSleeveTextId)
        .arg(frameText, type, configuration, material, dictionary.GetSleeveTypeName(sleeve.GetTypeId()),
             dictionary.GetMaterialNameInUiLanguage(sleeve.GetMaterialId()));
}

std::vector<Choice> fastenings(CInstallations& installations)
{
    std::vector<Choice> result;
    // Both flags at once mean a set without rows, as in DAO, where moving to the first record of
    // such a set is an error.
    if (!installations.IsOpen() || (installations.IsBOF() && installations.IsEOF()))
        return result;
    // The set belongs to the caller and may stand on any row, hence the move to the first; it is
    // left behind its last row.
    for (installations.MoveFirst(); !installations.IsEOF(); installations.MoveNext())
        result.push_back({ installations.GetInstallationType(CDatabaseId()), installations.GetInstallationTypeId() });
    return result;
}

StripOffer offerStrips(
    CDRNStorage* storage, CInstallations& installations, const CJBSTransit& transit, CJBSInstallation& installation)
{
    StripOffer offer;
    const CDatabaseId mainType = installation.GetMainInstallationTypeId();
    // A class of installation with its own strip is settled first: the installation's strip is
    // cleared and the offer stays empty, with suppliedWithKit false because there is no separate
    // tape to supply.
    if (installations.GetIsSealingStripIncluded(mainType) != 0) {
        installation.SetStripId(CDatabaseId());
        return offer;
    }
    const CDatabaseId sleeveId = transit.GetSealedSleeve().GetSleeveId();
    const CDatabaseId link = CClasses(storage).GetClassesSleevesId(transit.GetSealedFrame().GetClassId(), sleeveId);
    CStrips strips(storage);
    // The order matters: the row test is made only on a set that opened. An open set without rows
    // counts as not found.
    const bool found = strips.OpenForInstallation(mainType, link) && !strips.IsEOF();
    if (!found || transit.GetUIConfig().GetProductsFilter().IsEx()) {
        installation.SetStripId(CDatabaseId());
        // An explosion-proof transit with matching rows gives true, one without gives false; a
        // transit that is not explosion-proof gets here only when nothing was found, so it also
        // gives false.
        offer.suppliedWithKit = found;
        return offer;
    }
    // Replaces whatever strip the installation held. Other types keep theirs, and the list below
    // is filled in both cases.
    if (takesStandardStrip(mainType))
        installation.SetStripId(standardStripId);
    for (; !strips.IsEOF(); strips.MoveNext())
        offer.strips.push_back({ strips.GetName(CDatabaseId()), strips.GetStripId() });
    return offer;
}

bool isStripForFlatWallsOnly(CDRNStorage* storage, const CJBSInstallation& installation)
{
    // An installation without a strip is answered without a query. Otherwise the strips are opened
    // by installation type alone, and a failed open also gives false.
    const CDatabaseId stripId = installation.GetStripId();
    if (!stripId.IsValid())
        return false;
    CStrips strips(storage);
    return strips.OpenForInstallationType(installation.GetMainInstallationTypeId())
        && strips.GetOnlyForEqualWall(stripId) != 0;
}

OppositeOffer offerOppositeSides(CDRNStorage* storage, const CJBSTransit& transit, CJBSInstallation& installation)
{
    OppositeOffer offer;
    // A class combination takes precedence: when both ids are valid, the sleeve combination is not
    // looked at.
    if (installation.GetClassCombinationId().IsValid())
        offerOppositeClasses(storage, transit, installation, offer);
    else if (installation.GetSleeveCombinationId().IsValid())
        offerOppositeSleeves(storage, transit, installation, offer);
    else
        return offer;
    // Cleared even when no side was found, so a caller can tell a chosen combination without
    // offers from no combination at all.
    offer.none = false;
    // This also covers a query that could not be opened, so a failed read clears the opposite side
    // too.
    if (offer.sides.empty())
        installation.ClearSecondary();
    return offer;
}

} // namespace InstallationChoices
