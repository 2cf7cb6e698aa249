/*
 * Takes the largest peak over the benchmark's iterations, reporting failures through the benchmark
 * state, not the return value.
 */
#include "PreviewReadPeak.h"

#include "support/PeakMemory.h"

#include <algorithm>

qint64 peakOfPreviewReads(
    benchmark::State& state, PreviewRows& rows, const std::function<QString(PreviewRows&)>& read)
{
    qint64 peak = 0;
    for (auto _ : state) {
        rows.clear();
        QString refusal;
        const qint64 stepPeak = peakResidentOf([&] { refusal = read(rows); });
        if (!refusal.isEmpty())
            state.SkipWithError(refusal.toUtf8().constData());
        if (stepPeak < 0)
            state.SkipWithError("the peak of the resident memory cannot be reset here");
        // SkipWithError does not leave the loop body, so a negative stepPeak still arrives here;
        // the starting 0 keeps it out of the result.
        peak = std::max(peak, stepPeak);
    }
    return peak;
}
