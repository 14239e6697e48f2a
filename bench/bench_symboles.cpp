#include "foundation/stringlistfile.h"
#include "model/arc.h"
#include "model/contour.h"
#include "schematic/symbole.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <malloc.h>
#include <memory>
#include <vector>

namespace {

/// A package of fourteen pins drawn with a rectangle, a notch and a text: a
/// typical integrated circuit of a document.
std::unique_ptr<TSymbole> SymboleType(int i)
{
    auto s = std::make_unique<TSymbole>();
    s->Champ[1].Text = QStringLiteral("CI%1").arg(i);
    s->Champ[2].Text = QStringLiteral("74HC00");
    const TPoint coins[5] = {TPoint(0, 0), TPoint(0, 2800), TPoint(1600, 2800), TPoint(1600, 0), TPoint(0, 0)};
    for (int k = 0; k < 4; ++k)
        s->LCo.Add(new TContour(coins[k], coins[k + 1]));
    s->LAr.Add(new TArc(TPoint(800, 0), 200, 180, 360, 20, asExt));
    for (int b = 0; b < 14; ++b) {
        const bool gauche = b < 7;
        const TPoint pos(gauche ? -300 : 1900, 400 * (b % 7) + 200);
        s->LBr.Add(new TBroche(QString::number(b + 1), pos, pos, pos, TGenreBroche::simpl,
                               gauche ? TSens::gauche : TSens::droite, QStringLiteral("B%1").arg(b), 300, entree,
                               digital, cmos, prNone));
    }
    s->LTe.Add(new TTexte(0, TPoint(600, 1200), QStringLiteral("&"), QString(), 0, PoliceDefaut));
    s->Deplacer(TPoint(i * 100, i * 50));
    return s;
}

/// The record of a placed two-pin resistor as a document stores it: two
/// fields shown, the six others empty, the other parts as a new symbol has
/// them.
TStringListFile RecordResistance()
{
    TSymbole s;
    s.Champ[1].Text = QStringLiteral("R1");
    s.Champ[2].Text = QStringLiteral("1k");
    s.Divers.Designator = QStringLiteral("R");
    s.ChaineOstrune = QStringLiteral("<valeur>");
    for (int b = 0; b < 2; ++b) {
        const TPoint pos(2000 + 1200 * b, 2000);
        s.LBr.Add(new TBroche(QString::number(b + 1), pos, pos, pos, TGenreBroche::simpl, b == 0 ? gauche : droite,
                              QString::number(b + 1), 300, entree, eNone, tNone, prNone));
    }
    TStringListFile record;
    s.Ecrire(record);
    return record;
}

}  // namespace

// What a placed symbol read from a document costs: the heap held per symbol
// after the read (the symbol, its pins and texts), beside the size of the
// symbol object alone, of a pin and of each of the symbol's twelve lists.
static void BM_MemoireSymbolesLus(benchmark::State& state)
{
    const TStringListFile record = RecordResistance();
    const int n = int(state.range(0));
    double octets = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TSymbole>> symboles;
        symboles.reserve(size_t(n));
        const size_t avant = mallinfo2().uordblks;
        for (int i = 0; i < n; ++i) {
            symboles.push_back(std::make_unique<TSymbole>());
            symboles.back()->LireNouveau(record, 0, record.Count());
        }
        octets = double(mallinfo2().uordblks - avant) / n;
        benchmark::DoNotOptimize(symboles.data());
    }
    state.counters["octets_par_symbole"] = octets;
    state.counters["sizeof_symbole"] = double(sizeof(TSymbole));
    state.counters["sizeof_broche"] = double(sizeof(TBroche));
    state.counters["sizeof_liste"] = double(sizeof(TListObjet));
}
BENCHMARK(BM_MemoireSymbolesLus)->Arg(10000)->Unit(benchmark::kMillisecond);

// Writing and reading back the records of the placed symbols, as a document
// save and load do.
static void BM_RecordsSymboles(benchmark::State& state)
{
    std::vector<std::unique_ptr<TSymbole>> symboles;
    for (int i = 0; i < state.range(0); ++i)
        symboles.push_back(SymboleType(i));
    for (auto _ : state) {
        qsizetype total = 0;
        for (const auto& s : symboles) {
            TStringListFile record;
            s->Ecrire(record);
            TSymbole lu;
            lu.Lire(record);
            total += lu.LBr.Count();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordsSymboles)->Arg(1000)->Arg(10000)->Complexity();

// Deep copies of the placed symbols, as an undo snapshot and a placement make.
static void BM_DupliquerSymboles(benchmark::State& state)
{
    std::vector<std::unique_ptr<TSymbole>> symboles;
    for (int i = 0; i < state.range(0); ++i)
        symboles.push_back(SymboleType(i));
    for (auto _ : state) {
        for (const auto& s : symboles) {
            std::unique_ptr<TSymbole> copie(s->Dupliquer());
            benchmark::DoNotOptimize(copie.get());
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DupliquerSymboles)->Arg(1000)->Arg(10000)->Complexity();
