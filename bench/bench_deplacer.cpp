#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "foundation/option.h"
#include "model/contour.h"
#include "model/folio.h"
#include "schematic/broche.h"
#include "schematic/filbus.h"
#include "schematic/schema.h"
#include "schematic/suiveurs.h"
#include "schematic/symbole.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_set>
#include <vector>

// The move mode of an editor window: the pointer passing over a sheet (the
// whole picking run, which finds nothing, and the hint), one step of a
// symbol carried with its wires, and a symbol picked up and put down on a
// large sheet; and the follower and link rules of that pick and put-down
// on the document alone.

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

// A symbol of a sheet of n parts (all on one sheet) picked up, carried 4 mm
// along its wires and put down, as the move tool's two clicks do: the undo
// snapshot, the wires and what lies on them found at the pick, the links
// around them checked at the put-down. The symbol goes back and forth.
static void BM_PrendrePoserSymbole(benchmark::State& state)
{
    const int parts = int(state.range(0));
    TGenerationSchema g;
    const int groupes = parts / 2;  // two symbols a group
    g.GroupesParFeuille = groupes;
    g.GroupesParGrille = groupes;
    g.Colonnes = 100;
    auto s = GenererSchema(groupes * ObjetsParGroupe, g);
    // The first symbol of the first group of the middle row, with a body to
    // press on (further along the row, a pin of the group before would lie
    // where it goes): its wire to the group's second symbol holds a T, so it
    // is carried along that wire, which stays straight.
    const int k = groupes / g.Colonnes / 2 * g.Colonnes;
    const TPoint o(g.Origine.X + (k % g.Colonnes) * g.Pas.X, g.Origine.Y + (k / g.Colonnes) * g.Pas.Y);
    TSymbole* sym = s->ListS.GetSymbole(2 * k);
    if (!sym || sym->Origine != o) {
        state.SkipWithError("no symbol where expected");
        return;
    }
    sym->LCo.Add(new TContour(TPoint(o.X + 300, o.Y - 200), TPoint(o.X + 900, o.Y + 200)));
    TFenetreDeplacer f(std::move(s));
    TChild& c = *f.C;
    int n = 0;
    for (auto _ : state) {
        const int dx = n % 2 ? 400 : -400;
        const TPoint corps(o.X + 600 + (n % 2 ? -400 : 0), o.Y);
        c.DeplacerDown(f.Evenement(corps, Qt::LeftButton));
        c.DeplacerMove(f.Evenement(TPoint(corps.X + dx, corps.Y), Qt::NoButton));
        c.DeplacerDown(f.Evenement(TPoint(corps.X + dx, corps.Y), Qt::LeftButton));
        if (c.GetValide() || c.Sch->ListS.GetSymbole(2 * k)->Origine.X != o.X + (n % 2 ? 0 : -400)) {
            state.SkipWithError("the symbol was not carried and put down");
            break;
        }
        ++n;
    }
    state.SetComplexityN(parts);
}
BENCHMARK(BM_PrendrePoserSymbole)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The rules alone for the same pick and put-down, without a window: the
// followers of the symbol's wires and the links around them noted at the
// pick, the symbol and its wire ends moved and the followers put back, then
// the links compared at the put-down.
static void BM_LiaisonsPriseEtPose(benchmark::State& state)
{
    const int parts = int(state.range(0));
    TGenerationSchema g;
    const int groupes = parts / 2;
    g.GroupesParFeuille = groupes;
    g.GroupesParGrille = groupes;
    g.Colonnes = 100;
    auto s = GenererSchema(groupes * ObjetsParGroupe, g);
    TSymbole* sym = s->ListS.GetSymbole(groupes / g.Colonnes / 2 * g.Colonnes * 2);
    // The wires on its pins, turned so that the pin end is A2, as a carry
    // takes them.
    std::vector<TFilBus*> fils;
    for (int i = 0; i < s->ListF.Count(); ++i)
        if (TFilBus* f = s->ListF.FilBus(i); f->GetFolio() == sym->GetFolio())
            for (int k = 0; k < sym->LBr.Count(); ++k)
                if (f->A1 == sym->LBr.Broche(k)->Pos || f->A2 == sym->LBr.Broche(k)->Pos) {
                    if (f->A1 == sym->LBr.Broche(k)->Pos)
                        f->Permuter();
                    fils.push_back(f);
                }
    const std::vector<const TFilBus*> pris(fils.begin(), fils.end());
    const std::unordered_set<const TAncetre*> bougent{sym};
    int n = 0;
    for (auto _ : state) {
        const std::vector<TSuiveurFil> suiveurs = ChercherSuiveurs(*s, pris, bougent);
        const TLiaisonsFeuille prise = ReleverLiaisons(*s, sym->GetFolio(), pris, suiveurs, bougent);
        // Along the row, back and forth: the wires stretch and stay straight.
        const TPoint d(n++ % 2 ? 400 : -400, 0);
        sym->Deplacer(d);
        for (TFilBus* f : fils)
            f->A2 = TPoint(f->A2.X + d.X, f->A2.Y);
        PlacerSuiveurs(*s, suiveurs);
        if (LiaisonCoupee(*s, prise)) {
            state.SkipWithError("the put-down would cut a link");
            break;
        }
    }
    state.SetComplexityN(parts);
}
BENCHMARK(BM_LiaisonsPriseEtPose)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
