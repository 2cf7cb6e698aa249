#ifndef KVX_DB_UPGRADE_UPGRADELADDER_H
#define KVX_DB_UPGRADE_UPGRADELADDER_H

#include <cstdint>
#include <functional>
#include <vector>

class CDRNDbSchema;

/// Brings a database file of an older build up to the program build one build at a time:
/// for each build from the stored one up to the build before the program's it runs that
/// build's step and then records the next build in "BUILD#". Builds 42, 75, 76, 77 and 128
/// have no step (only "BUILD#" advances); build 36 runs the step of build 32 again and build
/// 44 the step of build 41. The first step that fails, or throws anything but a lack of
/// memory, ends the upgrade as failed; the storage is told which step and why, with the
/// engine's error number when the engine failed or threw, and DbException::OtherError for any
/// other exception (CMFCDaoDatabase::noteFailedStep).
/// The caller runs the ladder in a transaction and rolls it back then, so that no file
/// carries a build whose step did not complete.
class UpgradeLadder {
public:
    /// A step: brings a file of one build to the next; true when it did all its work.
    using Step = std::function<bool(CDRNDbSchema&)>;

    /// The step written for `build`, the build it starts from.
    struct Rung {
        std::int32_t build;
        Step step;
    };

    /// The oldest build that can be upgraded.
    static constexpr std::int32_t FirstBuild = 23;

    /// `steps`: the steps written, by the build they start from.
    explicit UpgradeLadder(std::vector<Rung> steps);

    /// Whether every build from `oldBuild` to the build before `programBuild` has its step or
    /// needs none.
    bool canUpgrade(std::int32_t oldBuild, std::int32_t programBuild) const;

    /// Upgrades the file open exclusively on `schema`'s storage from `oldBuild`. True when
    /// "BUILD#" now holds the program build. False, with nothing changed, for a build below
    /// FirstBuild or not below the program build, or when a step it needs is not written;
    /// false at once when a step fails or throws, or "BUILD#" cannot be written. A lack of
    /// memory is passed on.
    bool run(CDRNDbSchema& schema, std::int32_t oldBuild) const;

private:
    /// The build whose step serves `build`; 0 for a build without a step.
    static std::int32_t stepBuild(std::int32_t build);
    const Rung* findRung(std::int32_t build) const;
    /// Runs the step of `build`; false, with the storage told why, when it fails.
    static bool runStep(const Rung& rung, std::int32_t build, CDRNDbSchema& schema);

    std::vector<Rung> m_steps;
};

#endif
