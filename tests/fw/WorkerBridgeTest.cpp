#include "fw/CDialog.h"
#include "fw/CommandIds.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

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
