#include "db/upgrade/UpgradeSteps.h"

#include "db/schema/CDRNDbSchema.h"

std::vector<UpgradeLadder::Rung> upgradeSteps()
{
    // One line per step: {23, &CDRNDbSchema::UpgradeFromBuild23}.
    return {};
}
