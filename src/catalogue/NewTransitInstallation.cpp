#include "catalogue/NewTransitInstallation.h"

#include "catalogue/CDRNDictionary.h"
#include "catalogue/CInstallClassesCombinations.h"
#include "catalogue/CatalogueCaches.h"
#include "db/CDRNStorage.h"
#include "model/CJBSTransit.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace NewTransitInstallation {

namespace {

/// Record ids of the built-in catalogue.
const CDatabaseId sandwichPanelWall(4);
const CDatabaseId screwing(3);
const CDatabaseId standardStrip(3);
const std::initializer_list<long> combinedInstallationTypes = { 2, 3, 9, 5 };
const std::initializer_list<long> screwedInstallationTypes = { 3, 9 };

bool isOneOf(const CDatabaseId& id, std::initializer_list<long> values)
{
    return std::any_of(values.begin(), values.end(), [&](long value) { return id == CDatabaseId(value); });
}

bool carriesPlastic(const CJBSTransit& transit)
{
    const CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
    for (int i = 0; i < cables.GetCount(); ++i) {
        if (const CJBSProjectCablePipe* cable = cables.GetAt(i); cable && cable->IsPlastic())
            return true;
    }
    return false;
}

/// One step of the choice: the first combination allowed with the frame's class whose
/// secondary class differs from it and passes `accepts` becomes the installation's. False
/// when the catalogue allows no secondary class at all (the installation's combination and
/// secondary type are then cleared).
bool chooseCombination(CDRNStorage* storage, CJBSTransit& transit,
                       const std::function<bool(const CDatabaseId& secondaryClassId)>& accepts)
{
    CJBSInstallation& installation = transit.GetInstallation();
    const CDatabaseId classId = transit.GetSealedFrame().GetClassId();
    CInstallClassesCombinations combinations(storage);
    if (!combinations.OpenSecondaryClasses(classId, installation.GetMainInstallationTypeId()) ||
        combinations.IsEOF()) {
        installation.SetClassCombinationId(CDatabaseId());
        installation.SetSecondaryInstallationTypeId(CDatabaseId());
        return false;
    }
    for (; !combinations.IsEOF(); combinations.MoveNext()) {
        const CDatabaseId secondary = combinations.GetSecondaryClassId();
        if (secondary.IsValid() && secondary != classId && accepts(secondary)) {
            installation.SetClassCombinationId(combinations.GetClassCombinationId());
            break;
        }
    }
    installation.SetSecondaryInstallationTypeId(screwing);
    return true;
}

} // namespace

void ChooseInstallationCombination(CDRNStorage* storage, CJBSTransit& transit)
{
    const CJBSInstallation& installation = transit.GetInstallation();
    if (transit.GetSealedFrame().GetWallTypeId() == sandwichPanelWall &&
        isOneOf(installation.GetMainInstallationTypeId(), combinedInstallationTypes) &&
        !chooseCombination(storage, transit, [](const CDatabaseId&) { return true; }))
        return;
    if (!carriesPlastic(transit))
        return;
    // The secondary class's own name: the rows name their main class.
    CDRNDictionary dictionary(storage);
    const QString plasticPipesClass = CatalogueCaches::specialClassAName();
    chooseCombination(storage, transit, [&](const CDatabaseId& secondary) {
        return dictionary.GetClassName(secondary, false) == plasticPipesClass;
    });
}

void ChooseInstallationStrip(CJBSTransit& transit)
{
    CJBSInstallation& installation = transit.GetInstallation();
    if (isOneOf(installation.GetMainInstallationTypeId(), screwedInstallationTypes))
        installation.SetStripId(standardStrip);
}

} // namespace NewTransitInstallation
