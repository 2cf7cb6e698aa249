/*
 * Stands in for the progress dialog without a window or a thread: the run's reports are kept in
 * public fields, and its questions are answered from values a test sets beforehand.
 */
#ifndef KVX_TESTS_DESIGN_AUTO_RECORDINGPROGRESS_H
#define KVX_TESTS_DESIGN_AUTO_RECORDINGPROGRESS_H

#include "design/auto/AutoDesignProgress.h"

#include <QString>

#include <vector>

/// Progress reports taken on the calling thread; `cancelAtPos` plays a user who cancels
/// once the bar reaches that position.
class RecordingProgress : public AutoDesignProgress {
public:
    // Counts its own calls: with windowMissingTests at 2 the third call is the first to answer
    // yes.
    bool IsWindowCreated() override { return ++windowTests > windowMissingTests; }
    bool IsCancelled() override { return cancelled; }
    void SetCancelled() override { cancelled = true; }
    void SetWorkerFinished() override { workerFinished = true; }
    void SetText(const QString& value) override { text = value; }
    void SetPos(int position) override
    {
        positions.push_back(position);
        if (position == cancelAtPos)
            cancelled = true;
    }
    void Close() override { ++closes; }

    int windowMissingTests = 0;
    int windowTests = 0;
    int cancelAtPos = -1;
    bool cancelled = false;
    bool workerFinished = false;
    QString text;
    std::vector<int> positions;
    int closes = 0;
};

#endif
