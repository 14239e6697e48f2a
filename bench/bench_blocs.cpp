// The block modes' costs on a crowded sheet: a block added to a document,
// a drop's overlap check, and the clipboard picture of a part.

#include "applicationbench.h"
#include "editor/child.h"
#include "foundation/option.h"
#include "generateurschema.h"
#include "schematic/block.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

namespace {

/// N objects on one sheet, in a grid of 40 columns.
std::unique_ptr<TSchema> Feuille(int N)
{
    TGenerationSchema g;
    g.GroupesParFeuille = N;
    g.GroupesParGrille = N;
    g.Colonnes = 40;
    return GenererSchema(N, g);
}

/// A block of copies of the whole sheet.
void Copies(TSchema& sch, TBlock& b)
{
    b.Creer(sch, TPoint(-100000, -100000), TPoint(1000000, 1000000), 100, true);
    b.Dupliquer();
}

void BM_BlockAjouter(benchmark::State& state)
{
    const int N = int(state.range(0));
    auto source = Feuille(N);
    TBlock b;
    Copies(*source, b);
    for (auto _ : state) {
        state.PauseTiming();
        auto cible = std::make_unique<TSchema>();
        state.ResumeTiming();
        b.Ajouter(*cible, true);
        benchmark::DoNotOptimize(cible->ListS.Count());
        state.PauseTiming();
        cible.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BlockAjouter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The whole sheet copied and dropped 200 further: no pin on a pin, so every
/// pin is looked up.
void BM_BlockJuxtaposition(benchmark::State& state)
{
    const int N = int(state.range(0));
    auto sch = Feuille(N);
    TBlock b;
    Copies(*sch, b);
    b.Deplacer(TPoint(200, 200));
    for (auto _ : state)
        benchmark::DoNotOptimize(JuxtaBlocIndexe(sch->ListS, b.ListS));
    state.counters["symboles"] = double(sch->ListS.Count());
}
BENCHMARK(BM_BlockJuxtaposition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The clipboard picture of an A3 sheet (420 x 297 mm: 4200 x 2970 pixels)
/// crowded with N objects, bitmap and SVG.
void BM_PressePapierA3(benchmark::State& state)
{
    AssurerApplication();
    const int N = int(state.range(0));
    auto sch = Feuille(N);
    TBlock b;
    Copies(*sch, b);
    // As the program starts: bitmap and SVG (second argument 1), or the
    // bitmap alone.
    InitOptions(Options);
    Options.Export_FormatWMF = state.range(1) != 0;
    TListObjetAF fils;
    for (TAncetre* o : b.ListDF)
        fils.Add(static_cast<TDeleteF*>(o)->F);
    TListObjetAF entrees;
    for (auto _ : state)
        ExporterPressePapier(b, fils, entrees, QString(), TPoint(42000, 29700));
    state.counters["objets"] = double(b.ListS.Count() + b.ListDF.Count() + b.ListJ.Count() + b.ListLa.Count());
}
BENCHMARK(BM_PressePapierA3)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
