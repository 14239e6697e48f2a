/*
 * Times the editor's delete mode on generated documents. Each benchmark builds a schema, puts it
 * in a fresh window with delete mode selected, and computes one mouse event at a schema point. The
 * timed loop then calls SupprimerDown. With the timer paused, it checks the counts left, undoes
 * and selects delete mode again, so every pass starts from the same document. Each Clic comes
 * after Installer, so its screen point is taken at the zoom Installer sets.
 */
#include "fenetrebanc.h"

#include "editor/child.h"
#include "foundation/option.h"
#include "model/contour.h"
#include "model/folio.h"
#include "schematic/broche.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <benchmark/benchmark.h>

#include <memory>

// The delete mode on large nets: the right click that takes a whole net, and
// the left click that takes a symbol with the wires of its pins. Each click
// includes its undo snapshot and the repaint; the undo that puts the document
// back is not timed.

namespace {

std::unique_ptr<TChild> FenetreSupprimer()
{
    PreparerBanc();
    // Set after PreparerBanc, which reinitialises the options, so that a click deletes without
    // asking for confirmation.
    Options.ConfirmerDelete = false;
    auto c = std::make_unique<TChild>(nullptr, 1, QStringLiteral("supprimer.dv5"), QString(), false);
    c->resize(823, 623);
    c->show();
    QApplication::processEvents();
    return c;
}

// Converts the schema point to window pixels with SchemaVersEcran. The button is given both as the
// event's button and as its held-button state. The event is built once and reused each pass, since
// undo puts back the same geometry.
TEvenementSouris Clic(TChild& C, TPoint P, Qt::MouseButton B)
{
    TPoint e;
    C.SchemaVersEcran(P, e);
    TEvenementSouris r;
    r.Bouton = B;
    r.Boutons = B;
    r.X = e.X;
    r.Y = e.Y;
    return r;
}

void Installer(TChild& C, std::unique_ptr<TSchema> S)
{
    C.Sch = std::move(S);
    C.ChangerZoom(1, false, false);
    C.Rafraichir(false);
    // Selects the delete mode; the loops repeat this call after each undo. processEvents lets the
    // window settle before timing starts.
    C.BtnSB(601, true, mSupprimer);
    QApplication::processEvents();
}

}  // namespace

// A ladder of N wires, every T joint with its junction: one net.
static void BM_SupprimerReseau(benchmark::State& state)
{
    auto c = FenetreSupprimer();
    const int n = int(state.range(0));
    // For n = 1000: rails = 50 and barreaux = 1000 / 50 - 1 = 19, giving 50 rails plus 49 × 19
    // rungs = 981 wires. For n = 10000: 500 + 499 × 19 = 9981 wires, so the wire count stays close
    // to n.
    const int rails = std::max(2, n / 20);
    const int barreaux = std::max(1, n / rails - 1);
    const int o = 4000;
    auto s = std::make_unique<TSchema>();
    s->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 2));
    for (int r = 0; r < rails; ++r)
        s->ListF.Add(new TFilBus(TPoint(o, o + r * 400), TPoint(o + (barreaux + 1) * 400, o + r * 400), fil, 0));
    for (int r = 0; r + 1 < rails; ++r)
        for (int b = 1; b <= barreaux; ++b) {
            s->ListF.Add(new TFilBus(TPoint(o + b * 400, o + r * 400), TPoint(o + b * 400, o + (r + 1) * 400), fil, 0));
            // A junction at both ends of every rung joins the rungs and rails into a single net.
            s->ListJ.Add(new TJonction(TPoint(o + b * 400, o + r * 400)));
            s->ListJ.Add(new TJonction(TPoint(o + b * 400, o + (r + 1) * 400)));
        }
    Installer(*c, std::move(s));
    // A right click at x = o + 200 lands between the rail's start and the first rung, on rail 0.
    const TEvenementSouris e = Clic(*c, TPoint(o + 200, o), Qt::RightButton);
    for (auto _ : state) {
        c->SupprimerDown(e);
        state.PauseTiming();
        // The check runs with the timer paused: no wire may remain if the whole net was taken.
        if (c->Sch->ListF.Count() != 0)
            state.SkipWithError("the net was not deleted whole");
        // Undo restores the document so that the next pass deletes the same net.
        c->MenuEditionAnnuler(true);
        c->BtnSB(601, true, mSupprimer);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SupprimerReseau)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same ladder with a label on every rung, and as many labels on another
// net: finding the labels of the net must not cost wires x labels.
static void BM_SupprimerReseauLabels(benchmark::State& state)
{
    auto c = FenetreSupprimer();
    const int n = int(state.range(0));
    const int rails = std::max(2, n / 20);
    const int barreaux = std::max(1, n / rails - 1);
    const int o = 4000;
    auto s = std::make_unique<TSchema>();
    s->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 2));
    for (int r = 0; r < rails; ++r)
        s->ListF.Add(new TFilBus(TPoint(o, o + r * 400), TPoint(o + (barreaux + 1) * 400, o + r * 400), fil, 0));
    // The second net lies 4000 units below the last rail, with no wire joining it to the ladder.
    const int autre = o + rails * 400 + 4000;
    s->ListF.Add(new TFilBus(TPoint(o, autre), TPoint(o + (barreaux + 1) * 400, autre), fil, 0));
    int labels = 0;
    for (int r = 0; r + 1 < rails; ++r)
        for (int b = 1; b <= barreaux; ++b) {
            s->ListF.Add(new TFilBus(TPoint(o + b * 400, o + r * 400), TPoint(o + b * 400, o + (r + 1) * 400), fil, 0));
            s->ListJ.Add(new TJonction(TPoint(o + b * 400, o + r * 400)));
            s->ListJ.Add(new TJonction(TPoint(o + b * 400, o + (r + 1) * 400)));
            s->ListLa.Add(new TLabele(TPoint(o + b * 400, o + r * 400 + 200), QStringLiteral("N1"), la_sim, 300));
            s->ListLa.Add(new TLabele(TPoint(o + b * 400, autre), QStringLiteral("N2"), la_sim, 300));
            labels += 2;
        }
    Installer(*c, std::move(s));
    const TEvenementSouris e = Clic(*c, TPoint(o + 200, o), Qt::RightButton);
    for (auto _ : state) {
        c->SupprimerDown(e);
        state.PauseTiming();
        // Only the wire of the other net and its N2 labels, half of all labels, may remain.
        if (c->Sch->ListF.Count() != 1 || c->Sch->ListLa.Count() != labels / 2)
            state.SkipWithError("the net and its labels were not deleted whole");
        c->MenuEditionAnnuler(true);
        c->BtnSB(601, true, mSupprimer);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SupprimerReseauLabels)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// A symbol of 200 pins, each with its wire, among N other wires.
static void BM_SupprimerSymboleEtFils(benchmark::State& state)
{
    auto c = FenetreSupprimer();
    const int o = 4000;
    auto s = std::make_unique<TSchema>();
    s->ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 2));
    auto sy = std::make_unique<TSymbole>();
    sy->Origine = TPoint(o, o);
    for (int i = 0; i < 200; ++i) {
        const TPoint p(o, o + i * 100);
        sy->LBr.Add(new TBroche(QString::number(i + 1), p, p, p, TGenreBroche::simpl, gauche, QString(), 300, entree,
                                eNone, tNone, prNone));
        // Each wire ends exactly on its pin's position, so it belongs to that pin.
        s->ListF.Add(new TFilBus(TPoint(o - 2000, o + i * 100), p, fil, 0));
    }
    sy->LCo.Add(new TContour(TPoint(o + 300, o), TPoint(o + 300, o + 20000), clBlue));
    sy->SetFolio(0);
    s->ListS.Add(sy.release());
    // The N extra wires lie between x = o + 4000 and o + 8000, clear of the symbol and its pin
    // wires.
    for (int i = 0; i < state.range(0); ++i)
        s->ListF.Add(new TFilBus(TPoint(o + 4000, o + i * 10), TPoint(o + 8000, o + i * 10), fil, 0));
    const int fils = s->ListF.Count();
    Installer(*c, std::move(s));
    // On the outline of the symbol, away from the wires' ends.
    const TEvenementSouris e = Clic(*c, TPoint(o + 300, o + 500), Qt::LeftButton);
    for (auto _ : state) {
        c->SupprimerDown(e);
        state.PauseTiming();
        // Exactly the 200 pin wires must go with the symbol; the N extra wires stay.
        if (c->Sch->ListS.Count() != 0 || c->Sch->ListF.Count() != fils - 200)
            state.SkipWithError("the symbol and its wires were not deleted");
        c->MenuEditionAnnuler(true);
        c->BtnSB(601, true, mSupprimer);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SupprimerSymboleEtFils)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
