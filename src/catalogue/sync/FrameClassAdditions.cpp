/*
 * Brings a fixed set of frame classes into a stored database by running the other synchronizers in
 * a set order. SyncFrames comes first in both methods, because the steps after it work on the
 * classes, frames and drafts it stores. The steps are joined with &&, so a failure skips all that
 * follow, while nothing here takes back what earlier steps wrote.
 */
#include "catalogue/sync/FrameClassAdditions.h"

#include "catalogue/sync/ClassFixups.h"
#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/DraftArticleSynchronizer.h"
#include "catalogue/sync/FrameMaintenance.h"
#include "catalogue/sync/FrameSynchronizer.h"
#include "catalogue/sync/SleeveSynchronizer.h"
#include "catalogue/sync/SleeveTypeSynchronizer.h"

namespace {

/// The class a later build added, with its frame records (both included).
constexpr int kAddedClass = 27;
constexpr int kAddedClassFirstFrame = 151;
constexpr int kAddedClassLastFrame = 154;
/// The two classes a later build added, with their frame records and the drafts whose
/// articles it wrote (the last one excluded).
constexpr int kFirstOfTwo = 34;
// Both ends are included, so the two ranges hold 5 and 16 frame records and meet without a gap
// between 192 and 193.
constexpr int kFirstOfTwoFirstFrame = 188;
constexpr int kFirstOfTwoLastFrame = 192;
constexpr int kSecondOfTwo = 35;
constexpr int kSecondOfTwoFirstFrame = 193;
constexpr int kSecondOfTwoLastFrame = 208;
constexpr int kTwoClassesFirstDraft = 1168;
constexpr int kTwoClassesEndDraft = 1198;

} // namespace

FrameClassAdditions::FrameClassAdditions(
    CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool FrameClassAdditions::AddClassWithFrames()
{
    ClassFixups classes(m_database, m_catalogue);
    SleeveSynchronizer sleeves(m_database, m_catalogue);
    // The end of the sleeve combinations is asked for only when its step is reached, after the
    // class combinations are stored. The sleeve links come last and cover all the classes, not
    // just the new one.
    return FrameSynchronizer(m_database, m_catalogue)
               .SyncFrames(
                   kAddedClass, /*withClass=*/true, kAddedClassFirstFrame, kAddedClassLastFrame)
        && FrameMaintenance(m_database, m_catalogue).UpdateDraftFlanges()
        && classes.UpdateSealingStripFlags()
        && ClassSynchronizer(m_database, m_catalogue).SyncClassCombinations()
        && sleeves.AddSleeveCombinations(0, sleeves.storedCombinationsEnd())
        && SleeveTypeSynchronizer(m_database, m_catalogue).SetSleeveDraftFlangeFlags()
        && classes.AddAllClassSleeves();
}

bool FrameClassAdditions::AddTwoClassesWithFrames()
{
    FrameSynchronizer frames(m_database, m_catalogue);
    ClassFixups classes(m_database, m_catalogue);
    // Both classes are stored before the shared steps, which therefore run once for the two.
    // Sleeve links are added for these two classes only, unlike in AddClassWithFrames. The
    // articles are matched to drafts by name, so they wait until the drafts exist; 1168 up to but
    // not including 1198 makes 30 records.
    return frames.SyncFrames(
               kFirstOfTwo, /*withClass=*/true, kFirstOfTwoFirstFrame, kFirstOfTwoLastFrame)
        && frames.SyncFrames(
            kSecondOfTwo, /*withClass=*/true, kSecondOfTwoFirstFrame, kSecondOfTwoLastFrame)
        && FrameMaintenance(m_database, m_catalogue).UpdateDraftFlanges()
        && classes.UpdateSealingStripFlags()
        && ClassSynchronizer(m_database, m_catalogue).SyncClassCombinations()
        && SleeveTypeSynchronizer(m_database, m_catalogue).SetSleeveDraftFlangeFlags()
        && classes.AddSleevesOfNewClass(kFirstOfTwo) && classes.AddSleevesOfNewClass(kSecondOfTwo)
        && DraftArticleSynchronizer(m_database, m_catalogue)
               .SyncDraftArticlesByName(kTwoClassesFirstDraft, kTwoClassesEndDraft);
}
