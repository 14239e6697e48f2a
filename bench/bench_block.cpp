/*
 * Times the block operations on one generated sheet: taking a block from a rectangle, copying it,
 * writing it to a file and reading it back. Each benchmark builds its own sheet with Feuille; the
 * last three take every object with a rectangle far wider than the grid, so only BM_BlockCreer
 * measures a partial selection.
 */
#include "foundation/stringlistfile.h"
#include "generateurschema.h"
#include "schematic/block.h"

#include <QTemporaryDir>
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

/// The rectangle of the whole grid but its last column and row: the wires
/// leaving it are stretched.
void Rectangle(int N, TPoint& A, TPoint& B)
{
    // Groups are rounded up to whole rows of 40 columns; the corner then sits 39 steps of 4000
    // across and lignes - 1 steps of 6000 down, both offset by 2000.
    const int lignes = (N / ObjetsParGroupe + 39) / 40;
    A = TPoint(0, 0);
    B = TPoint(2000 + 39 * 4000, 2000 + (lignes - 1) * 6000);
}

void BM_BlockCreer(benchmark::State& state)
{
    const int N = int(state.range(0));
    auto sch = Feuille(N);
    TPoint A, B;
    Rectangle(N, A, B);
    TBlock b;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Creer(*sch, A, B, 100, true));
    // Counted after the loop, from the block the last Creer left.
    state.counters["objets"] = double(b.ListS.Count() + b.ListDF.Count() + b.ListJ.Count() + b.ListLa.Count()
                                      + b.ListT.Count());
}
BENCHMARK(BM_BlockCreer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BlockDupliquerDans(benchmark::State& state)
{
    const int N = int(state.range(0));
    auto sch = Feuille(N);
    TBlock b;
    b.Creer(*sch, TPoint(-100000, -100000), TPoint(1000000, 1000000), 100, true);
    for (auto _ : state) {
        // A fresh block each pass, so every copy starts empty and is freed inside the timing.
        TBlock copie;
        b.DupliquerDans(copie);
        benchmark::DoNotOptimize(copie.ListS.Count());
    }
}
BENCHMARK(BM_BlockDupliquerDans)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BlockEcrireFichier(benchmark::State& state)
{
    const int N = int(state.range(0));
    auto sch = Feuille(N);
    TBlock b;
    b.Creer(*sch, TPoint(-100000, -100000), TPoint(1000000, 1000000), 100, true);
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("b.dvb"));
    for (auto _ : state)
        b.EcrireFichier(f);
}
BENCHMARK(BM_BlockEcrireFichier)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BlockLireFichier(benchmark::State& state)
{
    const int N = int(state.range(0));
    auto sch = Feuille(N);
    TBlock b;
    b.Creer(*sch, TPoint(-100000, -100000), TPoint(1000000, 1000000), 100, true);
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("b.dvb"));
    // Written once before the loop, so each pass only reads.
    b.EcrireFichier(f);
    for (auto _ : state) {
        TBlock lu;
        lu.LireFichier(f);
        benchmark::DoNotOptimize(lu.ListS.Count());
    }
}
BENCHMARK(BM_BlockLireFichier)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
