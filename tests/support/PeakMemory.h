#ifndef KVX_TESTS_SUPPORT_PEAKMEMORY_H
#define KVX_TESTS_SUPPORT_PEAKMEMORY_H

#include <QtGlobal>

#include <functional>

/// The resident memory of this process, in bytes, as the kernel counts it (Linux).
qint64 residentBytes();

/// The peak of the resident memory, in bytes, since the process started or since the last
/// resetPeakResident().
qint64 peakResidentBytes();

/// Returns the memory the allocator holds unused to the system, then starts the peak afresh
/// from the memory resident now; false where the kernel cannot.
bool resetPeakResident();

/// Runs `step` and returns the peak of the resident memory while it ran, above what was
/// resident before; -1 where the kernel cannot tell.
qint64 peakResidentOf(const std::function<void()>& step);

#endif
