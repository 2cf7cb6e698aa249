/*
 * Runs the progress dialog together with a real worker thread, which reports text and position
 * while the dialog's modal loop holds the UI thread. A test first arms whenRunning with a step to
 * take once the dialog is visible, then calls run, which blocks until the dialog has ended. The
 * cancel flag joins the two sides: the job polls it to know when to stop, and once it is set the
 * dialog drops further reports.
 */
#include "ui/dialogs/CCoolProgressDlg.h"

#include "fw/CommandIds.h"
#include "platform/StringTable.h"
#include "platform/WorkerThread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const int captionId = 61443;

class CCoolProgressDlgTest : public testing::Test {
protected:
    CCoolProgressDlgTest() { dialog.SetWorker(&worker); }

    QProgressBar* bar() const { return dialog.findChild<QProgressBar*>(QStringLiteral("14085")); }
    QLabel* text() const { return dialog.findChild<QLabel*>(QStringLiteral("40049")); }

    /// The start of a long operation: cleared flag, range 0..100, caption, worker, modal run.
    int run(WorkerThread::Job job)
    {
        // Cleared before the worker starts: with the flag left over from a former run, a job that
        // polls it would end at once.
        dialog.SetCancelled(false);
        dialog.SetMax(100);
        dialog.SetMessageId(captionId);
        // The worker starts before the modal loop, so it may report, or even finish, before the
        // dialog is on screen.
        worker.start(std::move(job));
        return dialog.DoModal();
    }

    /// Calls `step` on the UI thread, every few milliseconds while the dialog runs, until it
    /// returns true.
    void whenRunning(std::function<bool()> step)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, step = std::move(step)] {
            if (!dialog.isVisible())
                return;
            // Stopped first: a step that closes the dialog waits inside this slot.
            poll.stop();
            if (!step())
                poll.start(1);
        });
        poll.start(1);
    }

    /// A job that reports until it is cancelled, counting its reports after the cancel.
    WorkerThread::Job reportUntilCancelled()
    {
        return [this](WorkerThread&) {
            for (int step = 0; !dialog.IsCancelled(); ++step) {
                dialog.SetText(QStringLiteral("step %1").arg(step));
                // The position runs through 0 to 100 and starts over: step 100 gives 100, step 101
                // gives 0.
                dialog.SetPos(step % 101);
            }
            // These two reports must not be seen. The cancelling test waits for at least 10 on the
            // bar, so a 3 that got through could not be mistaken for the value kept.
            dialog.SetPos(3);
            dialog.SetText(QStringLiteral("after the cancel"));
        };
    }

    WorkerThread worker;
    // Members are destroyed in reverse order: the timer first, so that no step runs on a dying
    // dialog, then the dialog, then the worker it points to.
    CCoolProgressDlg dialog;
    QTimer poll;
};

TEST_F(CCoolProgressDlgTest, TheUsersCancelStopsAReportingWorkerAndDropsItsLaterReports)
{
    int valueAtCancel = -1;
    QString textAtCancel;
    whenRunning([&] {
        if (bar()->value() < 10)
            return false;
        valueAtCancel = bar()->value();
        textAtCancel = text()->text();
        dialog.findChild<QPushButton*>(QStringLiteral("2"))->click();
        return true;
    });

    EXPECT_EQ(run(reportUntilCancelled()), fw::IdCancel);

    EXPECT_FALSE(worker.isRunning());
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_EQ(bar()->value(), valueAtCancel);
    EXPECT_EQ(text()->text(), textAtCancel);
    // After the cancel a report returns 0, although the bar still stands at 10 or more.
    EXPECT_EQ(dialog.SetPos(50), 0);
}

TEST_F(CCoolProgressDlgTest, EveryWayOfClosingWaitsForTheWorkerToReturn)
{
    const std::vector<std::pair<const char*, std::function<void(CCoolProgressDlg&)>>> ways{
        {"Return", [](CCoolProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"Enter", [](CCoolProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Enter); }},
        {"Escape", [](CCoolProgressDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](CCoolProgressDlg& d) { d.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // A lambda cannot capture a structured binding in C++17, so the function is copied into a
        // variable of its own.
        whenRunning([&, close = close] {
            if (bar()->value() < 5)
                return false;
            close(dialog);
            return true;
        });
        EXPECT_EQ(run(reportUntilCancelled()), fw::IdCancel);
        EXPECT_FALSE(worker.isRunning());
        EXPECT_TRUE(dialog.IsCancelled());
        EXPECT_NE(text()->text(), QStringLiteral("after the cancel"));
        // Each whenRunning adds another connection to the same timer. Without this the steps of
        // the earlier rounds would run again in the next one.
        QObject::disconnect(&poll, nullptr, nullptr, nullptr);
    }
}

TEST_F(CCoolProgressDlgTest, AWorkerThatEndsClosesTheDialogWithItsLastReportShown)
{
    // The worker's end as the long operations write it: close, set the flag; and a worker
    // that forgets to close. Each run starts afresh on the same dialog.
    for (const bool closes : {true, false, true}) {
        SCOPED_TRACE(closes ? "closes" : "returns");
        EXPECT_EQ(run([this, closes](WorkerThread&) {
            for (int position = 0; position <= 80; position += 20) {
                dialog.SetText(QStringLiteral("at %1").arg(position));
                dialog.SetPos(position);
            }
            if (closes) {
                dialog.Close();
                dialog.SetCancelled(true);
            }
        }),
                  fw::IdCancel);
        EXPECT_FALSE(worker.isRunning());
        EXPECT_EQ(dialog.windowTitle(), StringTable::text(captionId));
        EXPECT_EQ(text()->text(), QStringLiteral("at 80"));
        EXPECT_EQ(bar()->value(), 80);
        EXPECT_EQ(bar()->maximum(), 100);
        EXPECT_EQ(bar()->text(), QStringLiteral("80%"));
    }
}

TEST_F(CCoolProgressDlgTest, PositionsAreHeldWithinTheRange)
{
    struct Case {
        int position;
        int shown;
    };
    // Each call returns the position shown before it, as held within the range: after 150 the next
    // call returns 100, not 150. The smallest int is written as a subtraction because 2147483648
    // does not fit an int.
    const Case cases[] = {{40, 40}, {150, 100}, {100, 100}, {-5, 0}, {0, 0}, {2147483647, 100}, {-2147483647 - 1, 0}};
    dialog.SetMax(100);
    // Called by hand, since the dialog is never run here and DoModal would otherwise prepare it.
    dialog.OnInitDialog();
    int previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(dialog.SetPos(c.position), previous);
        EXPECT_EQ(bar()->value(), c.shown);
        previous = c.shown;
    }
}

TEST_F(CCoolProgressDlgTest, ACancelWithoutAWorkerEndsAtOnce)
{
    dialog.SetWorker(nullptr);
    // The zero timer fires only once events are served, that is inside DoModal; a direct click
    // would come before the dialog runs.
    QTimer::singleShot(0, &dialog, [this] { dialog.findChild<QPushButton*>(QStringLiteral("2"))->click(); });
    EXPECT_EQ(dialog.DoModal(), fw::IdCancel);
    EXPECT_TRUE(dialog.IsCancelled());
}

} // namespace
