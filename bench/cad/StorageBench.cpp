#include "cad/storage/RDashPattern.h"
#include "cad/storage/RLinetypeFile.h"
#include "cad/storage/RNumberFormat.h"
#include "cad/storage/RVariant.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The measurement text of every dimension label, laid out on each change of a drawing.
void BM_FormatLengthTextDecimal(benchmark::State& state)
{
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatLengthText(value, 4, 2, 2, false, true, false, false));
    }
}
BENCHMARK(BM_FormatLengthTextDecimal);

void BM_FormatAngleTextDegreesMinutesSeconds(benchmark::State& state)
{
    double angle = 0.5325;
    for (auto _ : state) {
        benchmark::DoNotOptimize(angle);
        benchmark::DoNotOptimize(FormatAngleText(angle, 1, 4, true, true));
    }
}
BENCHMARK(BM_FormatAngleTextDegreesMinutesSeconds);

// Dimension settings are read from document variables as numbers, often stored as texts.
void BM_VariantTextAsDouble(benchmark::State& state)
{
    const RVariant text("2.50");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.AsDouble());
}
BENCHMARK(BM_VariantTextAsDouble);

void BM_VariantMixedEquals(benchmark::State& state)
{
    const RVariant number(5);
    const RVariant text("5");
    for (auto _ : state)
        benchmark::DoNotOptimize(number == text);
}
BENCHMARK(BM_VariantMixedEquals);

// The exporter centres the pattern on every dashed line it draws.
void BM_BestStartOffset(benchmark::State& state)
{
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
