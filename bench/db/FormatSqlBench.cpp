#include "db/SqlTemplate.h"

#include <benchmark/benchmark.h>

#include <vector>

// A typical mapper statement: several typed parameters, one of them quoted text.
static void BM_FormatSqlMixed(benchmark::State& state)
{
    const QString format = QStringLiteral(
        "update Transit set Name = {*}, Width = {*}, FrameId = {*} where TransitId = {*}");
    const QString name = QStringLiteral("Transit 'A' 12");
    QString out;
    for (auto _ : state) {
        FormatSql(out, format, name, 123.456, CDatabaseId(17), CDatabaseId(4711));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_FormatSqlMixed);

// Deletes of many removed objects at once pass long id lists.
static void BM_FormatSqlIdList(benchmark::State& state)
{
    std::vector<CDatabaseId> ids;
    for (long i = 1; i <= state.range(0); ++i)
        ids.emplace_back(i * 7);
    const QString format = QStringLiteral("delete * from Cable where CableId in ({*})");
    QString out;
    for (auto _ : state) {
        FormatSql(out, format, ids);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_FormatSqlIdList)->Arg(10)->Arg(1000);
