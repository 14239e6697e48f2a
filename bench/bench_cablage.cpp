#include "fenetrebanc.h"

#include "editor/child.h"
#include "foundation/option.h"
#include "model/folio.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <memory>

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
            }
        // One junction at each end of every rung, each place once.
        if (jonctions)
            for (int r = 0; r < rails; ++r)
                for (int b = 1; b <= barreaux; ++b)
                    J.Add(new TJonction(TPoint(b * 400, r * 400)));
    }
    ~TEchelle()
    {
        F.FreeObjetPointe();
        J.FreeObjetPointe();
    }
};

}  // namespace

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
BENCHMARK(BM_PlacerJonctionSiFilEnT)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ChercherReseau)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- The wiring tools of an editor window on a ladder sheet ----

namespace {

/// An editor window whose document is one sheet holding the ladder, moved
/// into the page, every T joint with its junction: the whole ladder is one
/// net. The window draws at zoom 1 on its own picture.
struct TFenetreEchelle
{
    static constexpr int Decalage = 4000;
    std::unique_ptr<TChild> C;

    explicit TFenetreEchelle(int nombreFils)
    {
        PreparerBanc();
        C = std::make_unique<TChild>(nullptr, 1, QStringLiteral("echelle.dv5"), QString(), false);
        C->resize(823, 623);
        C->show();
        QApplication::processEvents();
        TEchelle e(nombreFils, true);
        auto s = std::make_unique<TSchema>();
        s->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 2));
        for (int i = 0; i < e.F.Count(); ++i) {
            TFilBus* f = e.F.FilBus(i)->Dupliquer();
            f->Deplacer(TPoint(Decalage, Decalage));
            s->ListF.Add(f);
        }
        for (int i = 0; i < e.J.Count(); ++i) {
            TJonction* j = e.J.Jonction(i)->Dupliquer();
            j->SetPos(TPoint(j->Pos().X + Decalage, j->Pos().Y + Decalage));
            s->ListJ.Add(j);
        }
        C->Sch = std::move(s);
        C->ChangerZoom(1, false, false);
        C->Rafraichir(false);
        QApplication::processEvents();
    }

    /// A left click of the drawing area at a model point of the ladder.
    TEvenementSouris Clic(TPoint APoint, Qt::MouseButton ABouton = Qt::LeftButton) const
    {
        TPoint p;
        C->SchemaVersEcran(TPoint(APoint.X + Decalage, APoint.Y + Decalage), p);
        TEvenementSouris e;
        e.Bouton = ABouton;
        e.Boutons = ABouton;
        e.X = p.X;
        e.Y = p.Y;
        return e;
    }
};

}  // namespace

// A wire drawn from above the ladder down onto the middle of its top rail:
// the click that commits its leg, with the search of what lies under the
// click and the junction of the new T joint. The start (and its undo
// snapshot) and the undo that puts the ladder back are not timed.
static void BM_ValiderBrancheFil(benchmark::State& state)
{
    TFenetreEchelle f(int(state.range(0)));
    TChild& c = *f.C;
    c.BtnSB(400, true, mFilNew);
    const int jonctions = c.Sch->ListJ.Count();
    for (auto _ : state) {
        state.PauseTiming();
        c.FilNewDown(f.Clic(TPoint(200, -800)));
        state.ResumeTiming();
        c.FilNewDown(f.Clic(TPoint(200, 0)));
        state.PauseTiming();
        if (c.Sch->ListJ.Count() != jonctions + 1)
            state.SkipWithError("the T joint got no junction");
        c.MenuEditionAnnuler(true);
        c.BtnSB(400, true, mFilNew);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ValiderBrancheFil)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// "X" on the ladder: the whole document is one net, highlighted and drawn.
static void BM_MettreEnBrillanceReseau(benchmark::State& state)
{
    TFenetreEchelle f(int(state.range(0)));
    TChild& c = *f.C;
    const TPoint p(200 + TFenetreEchelle::Decalage, TFenetreEchelle::Decalage);
    for (auto _ : state) {
        c.MettreEnBrillanceReseau(p);
        state.PauseTiming();
        if (c.LFilBrille.Count() != c.Sch->ListF.Count())
            state.SkipWithError("the net is not the whole ladder");
        c.ViderSurbrillance();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MettreEnBrillanceReseau)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
