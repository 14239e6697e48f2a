// Sorting and deleting the sheets of a large document: every object is
// renumbered in one walk of the lists, whatever the number of sheets moved.

#include "editor/child.h"
#include "model/folio.h"
#include "schematic/schema.h"

#include "generateurschema.h"

#include <benchmark/benchmark.h>

namespace {

/// Sheets in reverse order: 1,000 sheets of 150 symbols by default.
void BM_InverserFeuilles(benchmark::State& state)
{
    const int nb = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto s = GenererSchemaFeuillesA4(nb);
        TListObjet futur;
        for (int i = nb - 1; i >= 0; --i)
            futur.Add(s->ListFo.Folio(i));
        state.ResumeTiming();
        ClasserFeuilles(*s, futur);
        benchmark::DoNotOptimize(s->ListFo.Folio(0));
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(nb);
}
BENCHMARK(BM_InverserFeuilles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

/// Every other sheet deleted.
void BM_SupprimerUneFeuilleSurDeux(benchmark::State& state)
{
    const int nb = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto s = GenererSchemaFeuillesA4(nb);
        TSetFolio set;
        for (int i = 0; i < nb; i += 2)
            AjouterFolioAuSet(i, set);
        state.ResumeTiming();
        SupprimerFeuilles(*s, set);
        benchmark::DoNotOptimize(s->ListFo.Count());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(nb);
}
BENCHMARK(BM_SupprimerUneFeuilleSurDeux)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
