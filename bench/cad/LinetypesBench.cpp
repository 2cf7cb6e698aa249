/*
 * Times fitting a dash pattern to a line length and parsing linetype definitions from a text built
 * in memory, so no disk access is measured.
 */
#include "cad/linetypes/RDashPattern.h"
#include "cad/linetypes/RLinetypeFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The exporter centres the pattern on every dashed line it draws.
void BM_BestStartOffset(benchmark::State& state)
{
    // One repeat is 42 long, dashes and gaps together, so a length of 250 holds five repeats and
    // 40 over.
    const RDashPattern border(true, "BORDER", "", { 12, -6, 12, -5.95, 0.1, -5.95 });
    double length = 250;
    for (auto _ : state) {
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(border.BestStartOffset(length));
    }
}
BENCHMARK(BM_BestStartOffset);

void BM_ReadLinetypeText(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "*PATTERN" + std::to_string(i) + ",Pattern\nA,12,-5.95,0.1,-5.95\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLinetypeText(text, true, "bench.lin"));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ReadLinetypeText);

} // namespace
