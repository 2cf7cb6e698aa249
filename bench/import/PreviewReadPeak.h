// The peak of the resident memory that reading a journal file into preview rows takes.
#ifndef KVX_BENCH_IMPORT_PREVIEWREADPEAK_H
#define KVX_BENCH_IMPORT_PREVIEWREADPEAK_H

#include "import/CPreviewString.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>

/// Runs `read` into fresh preview rows once per iteration and returns the largest peak of the
/// resident memory above what was resident before a read; the last read's rows are left in
/// `rows`. `read` returns the reader's refusal, empty when the file was read; a refusal, or a
/// kernel that cannot tell the peak, marks the benchmark skipped with the reason.
qint64 peakOfPreviewReads(
    benchmark::State& state, PreviewRows& rows, const std::function<QString(PreviewRows&)>& read);

#endif
