#include "model/texte.h"
#include "model/zonetexte.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <vector>

// Reading and writing the record lines of texts and text zones, as a document
// load and save do for every one of them.
static void BM_LignesTexteZone(benchmark::State& state)
{
    QStringList lignes;
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 2 == 0) {
            TTexte t(i % 7, TPoint(i, -i), QStringLiteral("R%1").arg(i), QString(), 0, PoliceDefaut);
            t.IndexChamp = i % 40 == 0 ? 7 : -1;
            lignes << t.EcrireFichier();
        } else {
            TZoneTexte z(i % 7);
            z.Pos = TPoint(i, i);
            z.Line = {QStringLiteral("Première ligne %1").arg(i), QStringLiteral("seconde"), QString()};
            lignes << z.EcrireFichier();
        }
    }
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < lignes.size(); ++i)
            total += i % 2 == 0 ? TTexte(lignes[i]).EcrireFichier().size()
                                : TZoneTexte(lignes[i]).EcrireFichier().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LignesTexteZone)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// Sorting the texts of a document as numbered names (object lists, numbering).
static void BM_TrierTextesNumerotes(benchmark::State& state)
{
    TListTexte liste;
    for (int i = 0; i < state.range(0); ++i)
        liste.Add(new TTexte(0, TPoint(), QStringLiteral("R%1").arg((i * 7919) % state.range(0)), QString(), 0,
                             PoliceDefaut));
    const std::vector<TAncetre*> depart(liste.Elements());
    for (auto _ : state) {
        state.PauseTiming();
        liste.Clear();  // the same start order for every pass
        for (TAncetre* t : depart)
            liste.Add(t);
        state.ResumeTiming();
        liste.TrierSelonOrdre(4, taIgnore);
        benchmark::DoNotOptimize(liste.First());
    }
    liste.FreeObjetPointe();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrierTextesNumerotes)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oNLogN);
