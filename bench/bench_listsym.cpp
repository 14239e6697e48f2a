#include "fenetrebanc.h"
#include "generateurschema.h"

#include "foundation/journal.h"
#include "foundation/option.h"
#include "model/setfolio.h"
#include "schematic/listsym.h"
#include "schematic/symbole.h"
#include "shell/toolsym.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// N placed symbols named as a document names them (R1, C2, CI3, ...), in a
/// scrambled order, one name in ten repeated as gates of one package are.
struct Symboles
{
    std::vector<std::unique_ptr<TSymbole>> Proprietaires;

    explicit Symboles(int N)
    {
        static const QString prefixes[] = {QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("CI"),
                                           QStringLiteral("D")};
        for (int i = 0; i < N; ++i) {
            auto s = std::make_unique<TSymbole>();
            const int k = (i * 7919) % N;
            const int numero = (k % 10 == 0) ? k / 10 : k;
            s->Champ[1].Text = prefixes[k % 4] + QString::number(numero);
            Proprietaires.push_back(std::move(s));
        }
    }

    void Remplir(TListSym& ls) const
    {
        ls.Clear();
        for (const auto& s : Proprietaires)
            ls.Add(s.get());
    }
};

}  // namespace

// The name order of the lists and parts exports, numbered names by number.
static void BM_TrierSymbolesParNom(benchmark::State& state)
{
    const Symboles symboles(int(state.range(0)));
    TListSym ls;
    for (auto _ : state) {
        state.PauseTiming();
        symboles.Remplir(ls);
        state.ResumeTiming();
        ls.TrierSelonOrdre(1, taAlphaN);
        benchmark::DoNotOptimize(ls.First());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrierSymbolesParNom)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// The merge of gates before the transfer and Calay netlists.
static void BM_SupprimerNomDuplique(benchmark::State& state)
{
    const Symboles symboles(int(state.range(0)));
    TListSym ls;
    for (auto _ : state) {
        state.PauseTiming();
        symboles.Remplir(ls);
        Journal.HTML.clear();
        state.ResumeTiming();
        ls.SupprimerNomDuplique();
        benchmark::DoNotOptimize(ls.Count());
    }
    Journal.HTML.clear();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SupprimerNomDuplique)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// The symbol tool window's list refilled for every sheet of a document of A4
// sheets of 150 symbols (1,000 sheets: 150,000 symbols), sorted by name, each
// item prefixed with its sheet, as after a change in a window showing all
// sheets.
static void BM_RemplirListeSymbolesOutil(benchmark::State& state)
{
    PreparerBanc();
    Options.ToolComVisible = false;
    const int feuilles = int(state.range(0));
    const auto s = GenererSchemaFeuillesA4(feuilles);
    TToolSym t(nullptr);
    t.Sch = s.get();
    ViderSetFolio(t.SetFolio);
    for (int f = 0; f < feuilles; ++f)
        AjouterFolioAuSet(f, t.SetFolio);
    for (auto _ : state) {
        t.RemplirListe();
        benchmark::DoNotOptimize(t.LBToolSym->count());
    }
    t.Sch = nullptr;
    state.counters["symboles"] = s->ListS.Count();
    state.SetComplexityN(s->ListS.Count());
}
BENCHMARK(BM_RemplirListeSymbolesOutil)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same refill with the window shown: the list laid out again and its
// visible rows painted, the lines written for those rows only.
static void BM_RemplirListeSymbolesOutilAffichee(benchmark::State& state)
{
    PreparerBanc();
    Options.ToolComVisible = false;
    const int feuilles = int(state.range(0));
    const auto s = GenererSchemaFeuillesA4(feuilles);
    TToolSym t(nullptr);
    t.Sch = s.get();
    ViderSetFolio(t.SetFolio);
    for (int f = 0; f < feuilles; ++f)
        AjouterFolioAuSet(f, t.SetFolio);
    t.resize(172, 248);
    t.show();
    for (auto _ : state) {
        t.RemplirListe();
        t.LBToolSym->viewport()->repaint();
        benchmark::DoNotOptimize(t.LBToolSym->count());
    }
    t.hide();
    t.Sch = nullptr;
    state.counters["symboles"] = s->ListS.Count();
    state.SetComplexityN(s->ListS.Count());
}
BENCHMARK(BM_RemplirListeSymbolesOutilAffichee)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The refill as a window showing the active sheet only makes it (the
// window's default), on the generated RC ladder of 1,000 to 100,000 parts
// (1,500 to 150,000 symbols, 75 a sheet): the list keeps the same few rows
// as the document grows.
static void BM_RemplirListeSymbolesOutilFeuilleActive(benchmark::State& state)
{
    PreparerBanc();
    Options.ToolComVisible = false;
    const auto s = GenererEchelleRC(int(state.range(0)));
    s->Dive.FActif = s->ListFo.Count() / 2;
    TToolSym t(nullptr);
    t.Sch = s.get();
    InitSetFolio(s->Dive.FActif, t.SetFolio);
    for (auto _ : state) {
        t.RemplirListe();
        benchmark::DoNotOptimize(t.LBToolSym->count());
    }
    t.Sch = nullptr;
    state.counters["symboles"] = s->ListS.Count();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemplirListeSymbolesOutilFeuilleActive)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
