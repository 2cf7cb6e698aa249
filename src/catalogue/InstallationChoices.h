#ifndef KVX_CATALOGUE_INSTALLATIONCHOICES_H
#define KVX_CATALOGUE_INSTALLATIONCHOICES_H

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CDRNStorage;
class CInstallations;
class CJBSInstallation;
class CJBSTransit;

/// What the catalogue offers for the installation of a transit's frame or sleeve: the
/// fastenings, the sealing tapes and the opposite sides a person may choose, and the rules
/// that keep the transit's installation consistent with what is offered. The installation
/// page shows these lists; the rules change the installation, never the rest of the transit.
namespace InstallationChoices {

/// One entry of a list: its text and the record id it stands for.
struct Choice {
    QString text;
    CDatabaseId id;
};

/// The sealing tapes offered for an installation.
struct StripOffer {
    /// Empty when the tape cannot be chosen.
    std::vector<Choice> strips;
    /// The installation allows tapes, but the transit is explosion-proof: the tape comes
    /// with the kit and none is chosen.
    bool suppliedWithKit = false;
};

/// The opposite sides offered for an installation.
struct OppositeOffer {
    /// Neither a class nor a sleeve combination is chosen: nothing is offered.
    bool none = true;
    /// At least one entry names an additional frame or sleeve.
    bool enabled = false;
    std::vector<Choice> sides;
    /// The chosen combination.
    CDatabaseId chosen;
};

/// The text that describes the transit's frame: its class (short form, " Ex" for an
/// explosion-proof transit), type, configuration and material, and for a transit with a
/// sleeve also the sleeve's type and material.
QString configurationText(CDRNStorage* storage, const CJBSTransit& transit);

/// One entry per row of `installations`, from the first: the installation type's text and
/// id.
std::vector<Choice> fastenings(CInstallations& installations);

/// The tapes for the transit's frame class, sleeve and the main installation type of
/// `installation`, an installation for `transit`. Sets its strip as the rules ask: none when
/// the class comes with its own sealing strip, when no tape fits or the transit is
/// explosion-proof; the standard strip for the installation types that always take it.
/// `installations` is the open set of the transit's installation types.
StripOffer offerStrips(
    CDRNStorage* storage, CInstallations& installations, const CJBSTransit& transit, CJBSInstallation& installation);

/// Whether the installation's strip is one for flat walls only.
bool isStripForFlatWallsOnly(CDRNStorage* storage, const CJBSInstallation& installation);

/// The opposite sides for `installation`, an installation for `transit`: the additional
/// frame classes when a class combination is chosen, else the additional sleeves when a
/// sleeve combination is. Clears its opposite side when the catalogue offers none.
OppositeOffer offerOppositeSides(CDRNStorage* storage, const CJBSTransit& transit, CJBSInstallation& installation);

} // namespace InstallationChoices

#endif
