/*
 * Takes a database file through the builds in ascending order, one step at a time. run asks
 * canUpgrade about the whole range first, and only then changes the file. Both get the step's
 * number from stepBuild, so the check and the loop agree, and run can use findRung's result
 * without testing it for null. A failure ends in noteFailedStep with the build, a text and an
 * error number; a lack of memory leaves as an exception instead.
 */
#include "db/upgrade/UpgradeLadder.h"

#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/schema/CDRNDbSchema.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

// stepBuild looks here first and answers 0, so a rung listed under one of these numbers would not
// be run for it.
constexpr std::int32_t buildsWithoutStep[] = {42, 75, 76, 77, 128};

// A file of `build` needs the rung of `stepOf`, not one of its own: build 36 looks up rung 32. A
// failure is still noted under 36.
struct RepeatedStep {
    std::int32_t build;
    std::int32_t stepOf;
};

constexpr RepeatedStep repeatedSteps[] = {{36, 32}, {44, 41}};

// Why the upgrade stopped, in the user's words.
constexpr int noStepsText = 180;
constexpr int stepIncompleteText = 181;
constexpr int buildNotRecordedText = 182;

} // namespace

UpgradeLadder::UpgradeLadder(std::vector<Rung> steps)
    : m_steps(std::move(steps))
{
}

std::int32_t UpgradeLadder::stepBuild(std::int32_t build)
{
    if (std::find(std::begin(buildsWithoutStep), std::end(buildsWithoutStep), build) != std::end(buildsWithoutStep))
        return 0;
    for (const RepeatedStep& repeated : repeatedSteps) {
        if (repeated.build == build)
            return repeated.stepOf;
    }
    return build;
}

const UpgradeLadder::Rung* UpgradeLadder::findRung(std::int32_t build) const
{
    const auto found =
        std::find_if(m_steps.begin(), m_steps.end(), [build](const Rung& rung) { return rung.build == build; });
    // The pointer leads into m_steps and lives as long as the ladder's vector. Were a build listed
    // twice, the first rung would win.
    return found == m_steps.end() ? nullptr : &*found;
}

bool UpgradeLadder::canUpgrade(std::int32_t oldBuild, std::int32_t programBuild) const
{
    if (oldBuild < FirstBuild || oldBuild >= programBuild)
        return false;
    // From 74 to 78 only rung 74 is looked up, since 75, 76 and 77 need none.
    for (std::int32_t build = oldBuild; build < programBuild; ++build) {
        const std::int32_t served = stepBuild(build);
        if (served != 0 && !findRung(served))
            return false;
    }
    return true;
}

bool UpgradeLadder::run(CDRNDbSchema& schema, std::int32_t oldBuild) const
{
    CDRNStorage& storage = schema.storage();
    const std::int32_t programBuild = storage.programBuild();
    // A build with no step written yet fails before anything is changed.
    if (!canUpgrade(oldBuild, programBuild)) {
        storage.noteFailedStep(oldBuild, StringTable::text(noStepsText));
        return false;
    }
    for (std::int32_t build = oldBuild; build < programBuild; ++build) {
        if (const std::int32_t served = stepBuild(build); served != 0 && !runStep(*findRung(served), build, schema))
            return false;
        if (!storage.SetBuildNumber(build + 1)) {
            // The write can fail with no engine error behind it; the number is then 0 and
            // OtherError takes its place.
            const int error = storage.lastEngineErrorNumber();
            storage.noteFailedStep(build, StringTable::text(buildNotRecordedText).arg(storage.lastEngineError()),
                                   error != 0 ? error : DbException::OtherError);
            return false;
        }
    }
    return true;
}

bool UpgradeLadder::runStep(const Rung& rung, std::int32_t build, CDRNDbSchema& schema)
{
    CDRNStorage& storage = schema.storage();
    // Without this, an error left by earlier work would be read below as the reason this step
    // failed.
    storage.ForgetLastEngineError();
    try {
        if (rung.step(schema))
            return true;
        const QString error = storage.lastEngineError();
        storage.noteFailedStep(build, error.isEmpty() ? StringTable::text(stepIncompleteText) : error,
                               storage.lastEngineErrorNumber());
    } catch (const DbException& error) {
        // Classed by its number as a step's own failure is: the open moves the file aside only
        // when the error shows it damaged, and keeps it otherwise.
        storage.noteFailedStep(build, error.text(), error.number());
    } catch (const std::bad_alloc&) {
        // Must be caught ahead of std::exception, its base class, or it would be noted as a failed
        // step.
        throw;
    } catch (const std::exception& error) {
        // Nothing says the file is to blame: the open keeps it.
        storage.noteFailedStep(build, QString::fromLocal8Bit(error.what()), DbException::OtherError);
    }
    return false;
}
