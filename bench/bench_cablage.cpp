#include "schematic/filbus.h"
#include "schematic/jonction.h"

#include <benchmark/benchmark.h>

#include <QStringList>

// The wiring of one sheet drawn as a ladder: horizontal rails 400 apart, each
// joined to the next by a rung ending on both, so that every rung makes two T
// joints.
namespace {

struct TEchelle
{
    TListFBu F;
    TListJon J;

    explicit TEchelle(int nombreFils, bool jonctions)
    {
        const int rails = std::max(2, nombreFils / 20);
        const int barreaux = std::max(1, nombreFils / rails - 1);
        const int longueur = (barreaux + 1) * 400;
        for (int r = 0; r < rails; ++r)
            F.Add(new TFilBus(TPoint(0, r * 400), TPoint(longueur, r * 400), fil, 0));
        for (int r = 0; r + 1 < rails; ++r)
            for (int b = 1; b <= barreaux; ++b) {
                const int x = b * 400;
                F.Add(new TFilBus(TPoint(x, r * 400), TPoint(x, (r + 1) * 400), fil, 0));
                if (jonctions) {
                    J.AddNew(new TJonction(TPoint(x, r * 400)));
                    J.AddNew(new TJonction(TPoint(x, (r + 1) * 400)));
                }
            }
    }
    ~TEchelle()
    {
        F.FreeObjetPointe();
        J.FreeObjetPointe();
    }
};

} // namespace

// Reading and writing wire record lines, as a document load and save do.
static void BM_LignesFilBus(benchmark::State& state)
{
    QStringList lignes;
    for (int i = 0; i < state.range(0); ++i)
        lignes << TFilBus(TPoint(i, 100), TPoint(i + 800, 100), fil, i % 7).EcrireFichier();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& l : lignes)
            total += TFilBus(l).EcrireFichier().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LignesFilBus)->Arg(1000)->Arg(10000)->Arg(100000);

// One junction question after a deletion: a scan of the sheet's wires.
static void BM_JonctionUtile(benchmark::State& state)
{
    TEchelle e(int(state.range(0)), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.F.JonctionUtile(TPoint(400, 400), 0));
    state.SetItemsProcessed(state.iterations() * e.F.Count());
}
BENCHMARK(BM_JonctionUtile)->Arg(1000)->Arg(10000)->Arg(100000);

// The automatic junctions of a whole sheet: every wire against every wire.
static void BM_PlacerJonctionSiFilEnT(benchmark::State& state)
{
    TEchelle e(int(state.range(0)), false);
    for (auto _ : state) {
        TListObjet nouvelles;
        e.F.PlacerJonctionSiFilEnT(0, e.J, nouvelles);
        state.PauseTiming();
        nouvelles.FreeObjetPointe();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlacerJonctionSiFilEnT)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The net of one wire when the whole ladder is one net.
static void BM_ChercherReseau(benchmark::State& state)
{
    TEchelle e(int(state.range(0)), true);
    for (auto _ : state) {
        TListFBu reseau;
        TListObjet jonctions;
        e.F.ChercherReseau(e.F.FilBus(0), fil, 0, e.J, jonctions, reseau);
        benchmark::DoNotOptimize(reseau.Count());
    }
}
BENCHMARK(BM_ChercherReseau)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
