#include "cad/variant/RNumberFormat.h"
#include "cad/variant/RVariant.h"

#include <benchmark/benchmark.h>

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

} // namespace
