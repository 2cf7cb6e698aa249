/*
 * Supplies the table an UpgradeLadder is built from, pairing each starting build with the
 * CDRNDbSchema function that takes a file on from there. The ladder wraps each function in a
 * std::function and applies it to the schema being upgraded. Rungs are found by number, so the
 * number has to match the function beside it.
 */
#include "db/upgrade/UpgradeSteps.h"

#include "db/schema/CDRNDbSchema.h"

// The last entry, 131, brings a file to build 132. A higher program build needs a further entry
// here, or a place among the ladder's builds without a step; otherwise canUpgrade refuses the
// older files. Build 128 has such a place, so 127 is followed by 129.
std::vector<UpgradeLadder::Rung> upgradeSteps()
{
    return {
        {94, &CDRNDbSchema::UpgradeFromBuild94},
        {95, &CDRNDbSchema::UpgradeFromBuild95},
        {96, &CDRNDbSchema::UpgradeFromBuild96},
        {97, &CDRNDbSchema::UpgradeFromBuild97},
        {98, &CDRNDbSchema::UpgradeFromBuild98},
        {99, &CDRNDbSchema::UpgradeFromBuild99},
        {100, &CDRNDbSchema::UpgradeFromBuild100},
        {101, &CDRNDbSchema::UpgradeFromBuild101},
        {102, &CDRNDbSchema::UpgradeFromBuild102},
        {103, &CDRNDbSchema::UpgradeFromBuild103},
        {104, &CDRNDbSchema::UpgradeFromBuild104},
        {105, &CDRNDbSchema::UpgradeFromBuild105},
        {106, &CDRNDbSchema::UpgradeFromBuild106},
        {107, &CDRNDbSchema::UpgradeFromBuild107},
        {108, &CDRNDbSchema::UpgradeFromBuild108},
        {109, &CDRNDbSchema::UpgradeFromBuild109},
        {110, &CDRNDbSchema::UpgradeFromBuild110},
        {111, &CDRNDbSchema::UpgradeFromBuild111},
        {112, &CDRNDbSchema::UpgradeFromBuild112},
        {113, &CDRNDbSchema::UpgradeFromBuild113},
        {114, &CDRNDbSchema::UpgradeFromBuild114},
        {115, &CDRNDbSchema::UpgradeFromBuild115},
        {116, &CDRNDbSchema::UpgradeFromBuild116},
        {117, &CDRNDbSchema::UpgradeFromBuild117},
        {118, &CDRNDbSchema::UpgradeFromBuild118},
        {119, &CDRNDbSchema::UpgradeFromBuild119},
        {120, &CDRNDbSchema::UpgradeFromBuild120},
        {121, &CDRNDbSchema::UpgradeFromBuild121, UpgradeLadder::StopOnFailure},
        {122, &CDRNDbSchema::UpgradeFromBuild122},
        {123, &CDRNDbSchema::UpgradeFromBuild123},
        {124, &CDRNDbSchema::UpgradeFromBuild124},
        {125, &CDRNDbSchema::UpgradeFromBuild125},
        {126, &CDRNDbSchema::UpgradeFromBuild126},
        {127, &CDRNDbSchema::UpgradeFromBuild127},
        {129, &CDRNDbSchema::UpgradeFromBuild129},
        {130, &CDRNDbSchema::UpgradeFromBuild130},
        {131, &CDRNDbSchema::UpgradeFromBuild131},
    };
}
