#ifndef KVX_DB_UPGRADE_UPGRADESTEPS_H
#define KVX_DB_UPGRADE_UPGRADESTEPS_H

#include "db/upgrade/UpgradeLadder.h"

#include <vector>

/// The program's upgrade steps, each under the build it starts from
/// (`CDRNDbSchema::UpgradeFromBuild23` under 23...). A file of a build whose step is not
/// listed cannot be upgraded.
std::vector<UpgradeLadder::Rung> upgradeSteps();

#endif
