// The clock goes back an hour as summer time ends, while a project is saved. The dates the save
// stores read, as project rows keep them, later than those of the save before it and not
// earlier than the moment a save making a new row began: a state file written before the save
// is taken for the older file it is, and one written as the save began finds the row it made.
#include "FakeTransitMapper.h"
#include "PersistenceFixture.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "persistence/ProjectSaveObserver.h"
#include "persistence/ProjectSaveSequence.h"
#include "persistence/StateFileStanding.h"
#include "support/SystemClock.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

/// A moment of 2026-10-25, the last Sunday of October: at 01:00 UTC the clocks of
/// Europe/Berlin go back from 03:00 summer time to 02:00 winter time.
QDateTime clockChangeDay(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 10, 25), QTime(hour, minute, second), Qt::UTC);
}

/// The document's side of a save: where a save begins, the clock reads `then`.
class ClockAtSaveStart : public ProjectSaveObserver {
public:
    explicit ClockAtSaveStart(SystemClock& clock)
        : m_clock(clock)
    {
    }

    void SaveStarted(const QDateTime& begun) override
    {
        newRowBegun = begun;
        if (then.isValid())
            m_clock.set(then);
    }
    void ProjectSaved(const QString&) override { }
    void SaveFinished() override { }

    QDateTime then;
    QDateTime newRowBegun;

private:
    SystemClock& m_clock;
};

struct ClockChangeCase {
    const char* name;
    /// Whether the project was stored before, a second before this save began.
    bool storedBefore;
    /// Whether this save stores it as a new project («Сохранить как...»).
    bool asNewProject;
};

class SaveAcrossTheClockChange : public PersistenceFixture, public testing::WithParamInterface<ClockChangeCase> {
};

} // namespace

TEST_P(SaveAcrossTheClockChange, AStateFileWrittenBeforeTheSaveIsTakenForTheOlderOne)
{
    const ClockChangeCase& test = GetParam();
    SystemClock clock(clockChangeDay(0, 59, 57), "Europe/Berlin");
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 2 * 3600) << "summer time";
    CDRNDocProcessingHistory journal;
    FakeTransitMapper transits(&m_db);
    ClockAtSaveStart observer(clock);
    CJBSProject& saved = project();
    saved.SetObserver(&journal);
    saved.NewTransit()->SetName(QStringLiteral("Ввод 1 (котельная)"));
    const QString name = QStringLiteral("Котельная №3");
    if (test.storedBefore) {
        ASSERT_TRUE(ProjectSaveSequence(&m_db, &saved, journal, transits, &observer).Run(name));
    }
    // What a state file written now keeps of the stored project.
    CJBSProject before { CJBSTransitUIConfig() };
    before.SetId(saved.GetId());
    before.SetCreatedDate(saved.GetCreatedDate());
    before.SetSavedDate(saved.GetSavedDate());

    // The save begins a few seconds before the clock goes back and goes on after it.
    observer.then = clockChangeDay(1, 0, 1);
    ProjectSaveSequence save(&m_db, &saved, journal, transits, &observer);
    const QString savedAs = test.asNewProject ? QStringLiteral("Котельная №3, вариант Б") : name;
    ASSERT_TRUE(test.asNewProject ? save.RunAsNewProject(savedAs) : save.Run(savedAs));
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 3600) << "winter time";

    const bool newRow = !test.storedBefore || test.asNewProject;
    ASSERT_EQ(observer.newRowBegun.isValid(), newRow);
    if (newRow) {
        EXPECT_EQ(RowOfFirstSave(&m_db, saved, observer.newRowBegun), saved.GetId());
    } else {
        EXPECT_EQ(StandingOf(&m_db, before), StateFileStanding::SavedSince);
    }
}

INSTANTIATE_TEST_SUITE_P(SummerTimeEnds, SaveAcrossTheClockChange,
    testing::Values(ClockChangeCase { "TheFirstSave", false, false },
        ClockChangeCase { "ASaveOfTheStoredProject", true, false },
        ClockChangeCase { "ASaveAsANewProject", true, true }),
    [](const testing::TestParamInfo<ClockChangeCase>& info) { return std::string(info.param.name); });
