#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/block.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// The whole program on one kind of document, for the table of the user's
// paths at 1,000 / 10,000 / 100,000 objects: opening in an editor window, the
// repaint of the visible area of a crowded sheet and copying a block. The
// documents are crowded sheets of 10,000 objects (1,000 groups of ten in 40
// columns, 10 mm apart): 1,000 objects fill part of one sheet, 100,000 are
// ten sheets. Two documents of 10,000 symbols stand beside them: all on one
// sheet (50,000 objects), and on A4 sheets of 150 symbols (67 sheets), the
// way a drawing office lays them out.
//
// The undo snapshot, the hit test of a mouse move, the save and the SPICE
// export have their benchmarks already (bench_annuler, bench_recherche,
// bench_sauver, bench_exports).

namespace {

/// 0: crowded sheets of nb objects; 1: nb symbols on one sheet; 2: nb
/// symbols on A4 sheets of 150.
std::unique_ptr<TSchema> Document(int genre, int nb)
{
    if (genre == 2)
        return GenererSchemaFeuillesA4((nb + 149) / 150);
    TGenerationSchema g;
    g.GroupesParFeuille = genre == 0 ? 1000 : nb / 2;
    g.GroupesParGrille = g.GroupesParFeuille;
    g.Colonnes = genre == 0 ? 40 : 100;
    g.Origine = TPoint(1000, 1000);
    g.Pas = TPoint(1000, 1000);
    return GenererSchema(genre == 0 ? nb : nb * (ObjetsParGroupe / 2), g);
}

void Compter(benchmark::State& state, const TSchema& s)
{
    state.counters["symboles"] = s.ListS.Count();
    state.counters["feuilles"] = s.ListFo.Count();
}

}  // namespace

// Opening: reading the file in a new editor window, the view fitted to the
// sheet and the first paint; the window is closed between iterations.
static void BM_ProgrammeOuverture(benchmark::State& state)
{
    PreparerBanc();
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("plan.dv5"));
    {
        auto s = Document(int(state.range(0)), int(state.range(1)));
        Compter(state, *s);
        s->FileName = fichier;
        s->EcrireFichier();
    }
    for (auto _ : state) {
        TChild c(nullptr, 3, fichier, QString(), false);
        c.resize(1600, 1000);
        c.show();
        c.Btn_VueEntier();
        c.SB->Invalider();
        c.SB->repaint();
        benchmark::DoNotOptimize(c.SB->Image().constBits());
    }
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_ProgrammeOuverture)
    ->ArgNames({"genre", "nb"})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({1, 10000})
    ->Args({2, 10000})
    ->Unit(benchmark::kMillisecond);

// The repaint of the first sheet's visible area at zoom 1 (about a third of
// a crowded sheet) or fitted (the whole sheet), on the drawing area's picture.
static void BM_ProgrammePeinture(benchmark::State& state)
{
    PreparerBanc();
    auto c = FenetreBanc(Document(int(state.range(0)), int(state.range(1))));
    Compter(state, *c->Sch);
    if (state.range(2) == 0)
        c->ChangerZoom(1, false, false);
    else
        c->Btn_VueEntier();
    state.counters["zoom"] = c->Zoom;
    for (auto _ : state) {
        c->SBPaint();
        benchmark::DoNotOptimize(c->SB->Image().constBits());
    }
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_ProgrammePeinture)
    ->ArgNames({"genre", "nb", "ajuste"})
    ->ArgsProduct({{0}, {1000, 10000, 100000}, {0, 1}})
    ->Args({1, 10000, 0})
    ->Args({1, 10000, 1})
    ->Args({2, 10000, 0})
    ->Args({2, 10000, 1})
    ->Unit(benchmark::kMillisecond);

// Copying a block: the objects of a rectangle over most of the first sheet
// taken into a block (wires leaving it stretched), then copied as the
// clipboard holds them, the former copy freed.
static void BM_ProgrammeCopieBloc(benchmark::State& state)
{
    PreparerBanc();
    const auto s = Document(int(state.range(0)), int(state.range(1)));
    Compter(state, *s);
    // The whole grid of the first sheet but its last column and row.
    const TPoint A(0, 0), B(1000 + 38 * 1000, 1000 + 23 * 1000);
    TBlock b;
    auto presse = std::make_unique<TBlock>();
    for (auto _ : state) {
        b.Creer(*s, A, B, 100, true);
        presse = std::make_unique<TBlock>();
        b.DupliquerDans(*presse);
        benchmark::DoNotOptimize(presse->ListS.Count());
    }
    state.counters["copies"] = double(b.ListS.Count() + b.ListDF.Count() + b.ListJ.Count() + b.ListLa.Count()
                                      + b.ListT.Count());
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_ProgrammeCopieBloc)
    ->ArgNames({"genre", "nb"})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond);
