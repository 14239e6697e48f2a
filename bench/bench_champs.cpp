/*
 * Times DecouperChamps on one line of N numbers, each followed by a middle dot; its fields land in
 * the global ListeChamps.
 */
#include "foundation/champs.h"

#include <benchmark/benchmark.h>

static void BM_DecouperChamps(benchmark::State& state)
{
    QString ligne;
    for (int i = 0; i < state.range(0); ++i)
        ligne += QString::number(i) + QChar(0x00B7);
    for (auto _ : state) {
        DecouperChamps(ligne);
        benchmark::DoNotOptimize(ListeChamps.Count());
    }
}
BENCHMARK(BM_DecouperChamps)->Arg(10)->Arg(100)->Arg(1000);
