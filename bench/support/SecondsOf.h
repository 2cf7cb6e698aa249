#ifndef KVX_BENCH_SECONDSOF_H
#define KVX_BENCH_SECONDSOF_H

#include <chrono>

/// The wall-clock seconds `work` takes, for benchmarks that time a program step and its plain
/// counterpart turn about in one iteration.
template <typename Work> double secondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

#endif
