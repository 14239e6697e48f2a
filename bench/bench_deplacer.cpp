#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "foundation/option.h"
#include "model/contour.h"
#include "model/folio.h"
#include "schematic/broche.h"
#include "schematic/filbus.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <benchmark/benchmark.h>

#include <memory>

// The move mode of an editor window: the pointer passing over a sheet (the
// whole picking run, which finds nothing, and the hint), and one step of a
// symbol carried with its wires.

namespace {

/// An editor window at zoom 1 on a document, in the move mode.
struct TFenetreDeplacer
{
    std::unique_ptr<TChild> C;

    explicit TFenetreDeplacer(std::unique_ptr<TSchema> s)
    {
        PreparerBanc();
        C = std::make_unique<TChild>(nullptr, 1, QStringLiteral("deplacer.dv5"), QString(), false);
        C->resize(823, 623);
        C->show();
        QApplication::processEvents();
        C->Sch = std::move(s);
        C->ChangerZoom(1, false, false);
        C->Rafraichir(false);
        QApplication::processEvents();
        C->BtnSB(600, true, mDeplacer);
    }

    TEvenementSouris Evenement(TPoint APoint, Qt::MouseButton ABouton) const
    {
        TPoint p;
        C->SchemaVersEcran(APoint, p);
        TEvenementSouris e;
        e.Bouton = ABouton;
        e.Boutons = ABouton;
        e.X = p.X;
        e.Y = p.Y;
        return e;
    }
};

}  // namespace

// The pointer over an empty place of one sheet holding n objects: every
// search of the picking order runs to its end.
static void BM_SurvolDeplacer(benchmark::State& state)
{
    TGenerationSchema g;
    const int groupes = int(state.range(0)) / ObjetsParGroupe;
    g.GroupesParFeuille = groupes;
    g.GroupesParGrille = groupes;
    g.Colonnes = 40;
    TFenetreDeplacer f(GenererSchema(int(state.range(0)), g));
    TChild& c = *f.C;
    // Left of the first column: nothing there.
    const TEvenementSouris e = f.Evenement(TPoint(600, 8000), Qt::NoButton);
    for (auto _ : state) {
        c.DeplacerMove(e);
        if (c.GetIndiceDep() != 0)
            state.SkipWithError("something was picked");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SurvolDeplacer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

// One step of a carried symbol with n wires on its pins, each ending in a
// corner with the next wire: the model change and the ghosts taken off and
// drawn again.
static void BM_PorterSymbole(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto s = std::make_unique<TSchema>();
    s->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 2));
    const TPoint o(8000, 4000);
    auto sym = std::make_unique<TSymbole>();
    sym->Origine = o;
    sym->SetFolio(0);
    // The body is found on its outline: a diagonal through the pick point.
    sym->LCo.Add(new TContour(TPoint(o.X, o.Y), TPoint(o.X + 2000, o.Y + n * 100)));
    for (int i = 0; i < n; ++i) {
        const TPoint p(o.X, o.Y + i * 100);
        sym->LBr.Add(new TBroche(QString::number(i + 1), p, p, p, TGenreBroche::simpl, gauche, QString(), 300, neutre,
                                 eNone, tNone, prNone));
        s->ListF.Add(new TFilBus(TPoint(p.X - 2000 - 50 * (i % 20), p.Y), p, fil, 0));
        s->ListF.Add(new TFilBus(TPoint(p.X - 2000 - 50 * (i % 20), p.Y),
                                 TPoint(p.X - 2000 - 50 * (i % 20), p.Y + 20000), fil, 0));
    }
    s->ListS.Add(sym.release());
    TFenetreDeplacer f(std::move(s));
    TChild& c = *f.C;
    const TEvenementSouris e0 = f.Evenement(TPoint(o.X + 1000, o.Y + n * 50), Qt::LeftButton);
    c.DeplacerDown(e0);
    if (!c.GetValide() || int(c.GetLiaisons().size()) != n)
        state.SkipWithError(("the symbol was not picked with its wires: code " + std::to_string(c.GetIndiceDep()) + ", "
                             + std::to_string(c.GetLiaisons().size()))
                                .c_str());
    int k = 0;
    for (auto _ : state) {
        ++k;
        c.DeplacerMove(f.Evenement(TPoint(o.X + 1000 + (k % 2) * 400, o.Y + n * 50 + (k % 2) * 200), Qt::NoButton));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PorterSymbole)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Complexity();
