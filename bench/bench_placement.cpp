#include "fenetrebanc.h"
#include "generateurschema.h"

#include "dialogs/dlg135.h"
#include "editor/child.h"
#include "editor/modes.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

// Symbol placement: one left click of the placing mode in a document of
// 10,000 symbols (reference search, undo snapshot, wire search, drawing), and
// the library browser's grid view of a 500-symbol folder (first paint, then
// one scroll step).

namespace {

void Environnement()
{
    PreparerBanc();
    Options.Sym.Juxtaposition = true;
}

}  // namespace

static void BM_PlacementClic(benchmark::State& state)
{
    Environnement();
    const auto fenetre = FenetreBanc(GenererSchemaFeuillesA4((int(state.range(0)) + 149) / 150), 1200, 800);
    TChild& c = *fenetre;
    std::unique_ptr<TSymbole> r(NouveauSymboleGenere(0, TPoint(0, 0), 0, false));
    c.PlacerNewSymbole(*r, 2);
    TEvenementSouris e;
    e.Bouton = Qt::LeftButton;
    e.Boutons = Qt::LeftButton;
    e.X = 5;
    e.Y = 5;
    c.SymboleNewMove(e.X, e.Y);
    for (auto _ : state) {
        c.SymboleNewDown(e);
        state.PauseTiming();
        // The same place each time: the copy goes so that no pin overlaps.
        c.Sch->ListS.FreeDelete(c.Sch->ListS.Count() - 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlacementClic)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

namespace {

/// A library of n symbol files in one sub-folder, the browser on it.
struct TBibliotheque
{
    QTemporaryDir Dossier;
    std::unique_ptr<TDlg135> D;

    explicit TBibliotheque(int n)
    {
        Environnement();
        const QString lib = Dossier.path() + QStringLiteral("/D1/");
        QDir().mkpath(lib + QStringLiteral("sub"));
        std::unique_ptr<TSymbole> s(NouveauSymboleGenere(0, TPoint(0, 0), 0, true));
        for (int i = 0; i < n; ++i)
            s->EcrireFichierDepuisSymbole(lib + QStringLiteral("sub/S%1.xsy").arg(i, 4, 10, QChar(u'0')));
        OptionDossier.DV_RepSym1 = lib;
        D = std::make_unique<TDlg135>(nullptr);
        D->resize(1200, 800);
        D->show();
    }
};

}  // namespace

static void BM_BibliothequePremierAffichage(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TBibliotheque b(500);
        state.ResumeTiming();
        b.D->DessinerApercu();
        state.PauseTiming();
        b.D.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BibliothequePremierAffichage)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_BibliothequeDefilement(benchmark::State& state)
{
    TBibliotheque b(500);
    b.D->DessinerApercu();
    auto* sbp = b.D->findChild<TScrollBoxPaint*>(QStringLiteral("SBP"));
    QScrollBar* v = sbp->verticalScrollBar();
    int pas = 0;
    for (auto _ : state) {
        // One wheel notch down, then back up at the end of the range.
        pas = v->value() + 120 > v->maximum() ? -v->value() : 120;
        v->setValue(v->value() + pas);
        b.D->DessinerApercu();
    }
}
BENCHMARK(BM_BibliothequeDefilement)->Unit(benchmark::kMillisecond);
