#include "model/listobjet.h"
#include "model/listpoint.h"

#include <benchmark/benchmark.h>

// The list spine under a whole-document copy: every object duplicated into a
// new owner list, then freed.
static void BM_DupliquerEtLiberer(benchmark::State& state)
{
    TListPoint source;
    for (int i = 0; i < state.range(0); ++i)
        source.AddPoint(i, -i);
    for (auto _ : state) {
        TListObjet copie;
        source.Dupliquer(copie);
        copie.FreeObjetPointe();
    }
    source.FreeObjetPointe();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DupliquerEtLiberer)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// Removing a selection of a tenth of the objects from a document list.
static void BM_EnleverSelection(benchmark::State& state)
{
    TListPoint points;
    for (int i = 0; i < state.range(0); ++i)
        points.AddPoint(i, i);
    TListObjet selection;
    for (int i = 0; i < points.Count(); i += 10)
        selection.Add(points[i]);
    for (auto _ : state) {
        TListObjet l;
        l.Ajouter(points);
        l.Enlever(selection);
        l.AjouterSiNouveau(selection);
        benchmark::DoNotOptimize(l.Count());
    }
    points.FreeObjetPointe();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EnleverSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();
