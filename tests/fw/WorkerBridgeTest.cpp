#include "fw/CDialog.h"
#include "fw/CDocument.h"
#include "fw/CView.h"
#include "fw/CommandIds.h"
#include "platform/StringTable.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "support/ScriptedPrompts.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

TEST(WorkerBridge, AWorkerFeedsAModalDialogWhoseCancelStopsIt)
{
    const int steps = 1000000;
    fw::CDialog dialog;
    auto* bar = new QProgressBar(&dialog);
    bar->setRange(0, steps);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    WorkerThread worker;
    QObject::connect(cancel, &QPushButton::clicked, [&] {
        worker.requestCancel();
        worker.waitProcessingEvents();
        dialog.EndDialog(fw::IdCancel);
    });
    // The UI thread keeps serving timers while the worker reports.
    int ticks = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        ++ticks;
        if (bar->value() >= 10 && !worker.isCancelRequested())
            cancel->click();
    });
    watcher.start(0);

    worker.start([bar, steps](WorkerThread& self) {
        for (int step = 1; step <= steps && !self.isCancelRequested(); ++step)
            UiThread::invokeBlocking([bar, step] { bar->setValue(step); });
    });
    EXPECT_EQ(dialog.DoModal(), fw::IdCancel);

    EXPECT_FALSE(worker.isRunning());
    EXPECT_GE(bar->value(), 10);
    EXPECT_LT(bar->value(), steps);
    EXPECT_GT(ticks, 0);
}

// A job whose call into the UI thread throws there is released with the failure; when the
// job lets it go, the job ends all the same, its dialog can close, and the failure is
// reported as a failed command's is. The program goes on.
TEST(WorkerBridge, AFailureOnTheUiThreadEndsTheJobThatLetsItGoAndIsReported)
{
    ScriptedPrompts prompts;
    prompts.answerMessage(MessageService::Answer::Ok);
    WorkerThread worker;
    bool finished = false;
    QObject::connect(&worker, &WorkerThread::finished, [&] { finished = true; });
    bool wentOn = false;
    ASSERT_TRUE(worker.start([&](WorkerThread&) {
        UiThread::invokeBlocking([] { throw std::runtime_error("3000: database or disk is full"); });
        wentOn = true;
    }));
    worker.waitProcessingEvents();

    EXPECT_TRUE(finished);
    EXPECT_FALSE(worker.isRunning());
    EXPECT_FALSE(wentOn);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text,
        StringTable::text(61700).arg(QStringLiteral("3000: database or disk is full")));
    // The next job runs as any other.
    ASSERT_TRUE(worker.start([&](WorkerThread&) { UiThread::invokeBlocking([&] { wentOn = true; }); }));
    worker.waitProcessingEvents();
    EXPECT_TRUE(wentOn);
}

// A worker that reaches the views of a document, which only the UI thread may touch, is
// told as such; the UI thread reaches them quietly.
TEST(WorkerBridge, AWorkerReachingTheViewsOfADocumentIsTold)
{
    fw::CDocument document;
    document.SetAutoDelete(false);
    QWidget widget;
    fw::CView view(&widget);
    document.AddView(&view);
    std::vector<std::string> told;
    const UiThread::OffThreadHandler before
        = UiThread::setOffThreadHandler([&told](const char* what) { told.emplace_back(what); });
    EXPECT_EQ(document.GetViews().size(), 1);
    std::thread([&] { (void)document.GetViews(); }).join();
    UiThread::setOffThreadHandler(before);
    document.RemoveView(&view);

    EXPECT_EQ(told, std::vector<std::string> { "fw::CDocument::GetViews" });
}
