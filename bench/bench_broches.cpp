#include "schematic/broche.h"

#include <benchmark/benchmark.h>

#include <QStringList>

// Reading and writing pin record lines, as loading and saving a document do
// for every pin of every placed symbol.
static void BM_LignesBroche(benchmark::State& state)
{
    QStringList lignes;
    for (int i = 0; i < state.range(0); ++i) {
        TBroche b(QString::number(i + 1), TPoint(i * 254, 0), TPoint(i * 254, 400), TPoint(i * 254 + 50, 150),
                  TGenreBroche::simpl, TSens(i % 4), QStringLiteral("D%1").arg(i), 300, entree, digital, cmos, prNone);
        lignes << b.EcrireFichier();
    }
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& l : lignes)
            total += TBroche(l).EcrireFichier().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LignesBroche)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

namespace {

class TBrochesBench : public TListBro
{
public:
    ~TBrochesBench() override { FreeObjetPointe(); }
};

}  // namespace

// Sorting the pins of a large part by number (range(1): 0 shuffled, 1
// reversed), from the same start order on every pass.
static void BM_TrierBrocheParNumero(benchmark::State& state)
{
    const int n = int(state.range(0));
    TBrochesBench liste;
    for (int i = 0; i < n; ++i) {
        const int num = state.range(1) == 0 ? int((int64_t(i) * 7919) % n) : n - i;
        liste.Add(new TBroche(QString::number(num), TPoint(), TPoint(), TPoint(), TGenreBroche::simpl, haut, QString(),
                              300, entree, eNone, tNone, prNone));
    }
    const std::vector<TAncetre*> depart(liste.Elements());
    for (auto _ : state) {
        state.PauseTiming();
        liste.Clear();
        for (TAncetre* b : depart)
            liste.Add(b);
        state.ResumeTiming();
        liste.TrierBrocheParNumero();
        benchmark::DoNotOptimize(liste.First());
    }
    liste.Clear();
    for (TAncetre* b : depart)
        liste.Add(b);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrierBrocheParNumero)->ArgsProduct({{100, 1000, 10000}, {0, 1}});
