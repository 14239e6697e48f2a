#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/folio.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// Opening a document in an editor window (reading the file, the window and
// its view, the first paint of the active sheet) beside the bare load of the
// same file, on A4 sheets of 150 symbols: 10,000 symbols are 67 sheets.

namespace {

/// A generated document of about nbSymboles symbols, written once.
struct TFichierFeuilles
{
    QTemporaryDir Dossier;
    QString Fichier;

    explicit TFichierFeuilles(int nbSymboles)
    {
        const auto s = GenererSchemaFeuillesA4((nbSymboles + 149) / 150);
        Fichier = Dossier.filePath(QStringLiteral("feuilles.dv5"));
        s->FileName = Fichier;
        s->EcrireFichier();
    }
};

}  // namespace

// The bare load of the file into a document.
static void BM_OuvertureChargement(benchmark::State& state)
{
    PreparerBanc();
    const TFichierFeuilles f(int(state.range(0)));
    for (auto _ : state) {
        TSchema s;
        s.FileName = f.Fichier;
        s.LireFichier(false);
        benchmark::DoNotOptimize(s.ListS.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OuvertureChargement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same file opened in an editor window: reading, the window and its
// view fitted to the sheet, then the first paint; the window is closed
// between iterations.
static void BM_OuvertureFenetre(benchmark::State& state)
{
    PreparerBanc();
    const TFichierFeuilles f(int(state.range(0)));
    for (auto _ : state) {
        TChild c(nullptr, 3, f.Fichier, QString(), false);
        c.resize(1600, 900);
        c.show();
        c.Btn_VueEntier();
        c.SB->Invalider();
        c.SB->repaint();
        benchmark::DoNotOptimize(c.SB->Image().constBits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OuvertureFenetre)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// ---- painting the active sheet ----
//
// A full repaint of a 1600 x 1000 drawing area showing a crowded sheet:
// 10,000 objects on the active sheet, the document holding 10,000 (one
// sheet) or 100,000 (ten sheets), so that what other sheets cost shows.

namespace {

/// An editor window on a generated document of nbFeuilles crowded sheets,
/// its drawing area 1600 x 1000 pixels.
struct TFenetrePeinture
{
    std::unique_ptr<TChild> Child;

    explicit TFenetrePeinture(int nbFeuilles)
    {
        PreparerBanc();
        TGenerationSchema g;
        g.GroupesParFeuille = 1000;
        g.GroupesParGrille = 1000;
        g.Colonnes = 40;
        g.Origine = TPoint(1000, 1000);
        g.Pas = TPoint(1000, 1000);
        Child = FenetreBanc(GenererSchema(nbFeuilles * 10000, g));
    }

    /// The paint itself, on the drawing area's picture (copying the picture
    /// to the screen is the platform's).
    void Peindre()
    {
        Child->SBPaint();
        benchmark::DoNotOptimize(Child->SB->Image().constBits());
    }
};

}  // namespace

static void BM_PeintureFolio(benchmark::State& state)
{
    TFenetrePeinture f(int(state.range(0)));
    if (state.range(1) == 0)
        f.Child->ChangerZoom(1, false, false);
    else
        f.Child->Btn_VueEntier();
    state.counters["zoom"] = f.Child->Zoom;
    state.counters["largeur"] = f.Child->SB->Image().width();
    state.counters["hauteur"] = f.Child->SB->Image().height();
    for (auto _ : state)
        f.Peindre();
}
BENCHMARK(BM_PeintureFolio)
    ->ArgNames({"feuilles", "ajuste"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);

// The grid alone at the smallest zoom over the whole area: a page of 4 x 2.5 m
// leaves about 500,000 points to draw.
static void BM_PeintureGrille(benchmark::State& state)
{
    PreparerBanc();
    TFenetrePeinture f(0);
    auto s = GenererSchemaFeuillesA4(1, 0, 0);
    s->ListFo.Folio(0)->DimPage = TPoint(400000, 250000);
    f.Child->Sch = std::move(s);
    f.Child->ChangerZoom(0.1, false, false);
    f.Child->CalculerPageEcran();
    for (auto _ : state) {
        TScrollBoxPaint::TCanvas c = f.Child->SB->Canvas();
        f.Child->DessinerGrilleEtRegles(true, false);
    }
}
BENCHMARK(BM_PeintureGrille)->Unit(benchmark::kMillisecond);
