#include "applicationbench.h"
#include "editor/dessinecran.h"
#include "editor/ecran.h"
#include "generateurschema.h"

#include "foundation/nombres.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "model/canvaspainter.h"
#include "model/contour.h"
#include "model/paramcanvas.h"
#include "schematic/broche.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

// Sheets drawn for previews and printing. A document is made of groups of ten
// objects: two two-pin symbols, four wires, a junction, two labels and a
// text. The preview of one sheet walks the whole document to extract it; the
// drawing of one crowded sheet costs by its objects.

namespace {

/// A document of nbObjets objects, groupesParFeuille groups of ten per sheet,
/// laid densely so that a crowded sheet stays on the page.
std::unique_ptr<TSchema> Generer(int nbObjets, int groupesParFeuille)
{
    TGenerationSchema g;
    g.GroupesParFeuille = groupesParFeuille;
    g.GroupesParGrille = 400;
    g.Colonnes = 20;
    g.Origine = TPoint(1600, 1600);
    g.Pas = TPoint(1000, 1400);
    g.Varie = true;
    return GenererSchema(nbObjets, g);
}

}  // namespace

// The preview of the first sheet (200 objects) of a document of n objects, as
// the sheet tool window's hint draws it: extraction from the whole document,
// then the sheet on a small picture.
static void BM_ApercuFolio(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const auto s = Generer(int(state.range(0)), 20);
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    QImage image(210, 297, QImage::Format_RGB32);
    for (auto _ : state) {
        TCanvasPainter c(&image);
        DessinerApercuSchema(*s, r, option, 0, TPoint(210, 297), c);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApercuFolio)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

// One sheet holding all n objects drawn on a picture of the A4 page at 4
// pixels per mm.
static void BM_DessinerFolioCharge(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const auto s = Generer(int(state.range(0)), 1 << 30);
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    QImage image(840, 1188, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        TCanvasPainter c(&image);
        DebuterPasseDessin(ParamCanvasApercuFolio(4, clWhite, Options.Couleur[1], Options.Jonction.Impression));
        ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], false};
        DessinerFolio(*s, r, option, 0, c);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DessinerFolioCharge)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

// ---- the editor window's own drawers ----
//
// The crowded sheet of 10,000 objects (symbols with pins and fields, wires,
// buses, junctions, labels, texts) drawn on a 1600 x 1000 drawing-area
// picture at zoom 1 (the top-left part seen) and fitted (everything seen):
// by the print path at the window's scale, as the window drew before it had
// drawers of its own (arg "ecran" 0), and by the window's drawers (1).

namespace {

/// The document of the window benchmarks: nbObjets / 10 groups on one
/// sheet, one centimetre apart in 40 columns.
std::unique_ptr<TSchema> FolioCharge(int nbObjets)
{
    TGenerationSchema g;
    g.GroupesParFeuille = 1000;
    g.GroupesParGrille = 1000;
    g.Colonnes = 40;
    g.Origine = TPoint(1000, 1000);
    g.Pas = TPoint(1000, 1000);
    g.Varie = true;
    return GenererSchema(nbObjets, g);
}

}  // namespace

static void BM_DessinEcranFolio(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const int n = int(state.range(2));
    const auto s = FolioCharge(n);
    const bool ecran = state.range(0) != 0;
    // Fitted: the groups' extent (40 columns, one row of 10 mm per 400
    // objects, plus the symbols' width) within the picture.
    const int lignes = (n / 10 + 39) / 40;
    const double zoom = state.range(1) == 0
                            ? 1.0
                            : std::min(1600.0 * 100 / (5 * 42000), 1000.0 * 100 / (5 * (lignes * 1000.0 + 2000)));
    QImage image(1600, 1000, QImage::Format_RGB32);
    TRecordListSch r;
    TOptionApercuFolio option;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        TCanvasEcran E(p);
        if (ecran) {
            TEchelleEcran echelle{zoom};
            TDessinEcran d(E, echelle, *s);
            d.DessinerListes(ListesDocument(*s), 2, false);
        } else {
            TParamCanvas etat = ParamCanvasPasse(scEcran, 5 * zoom, 0, 0);
            etat.CouleurFond = Options.Couleur[0];
            etat.CouleurDefaut = Options.Couleur[1];
            etat.Jonction = Options.Jonction.Affichage;
            DebuterPasseDessin(etat);
            ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], Options.CarreBr};
            TCanvasPainter canvas(p);
            DessinerFolio(*s, r, option, 0, canvas);
        }
    }
    state.counters["zoom"] = zoom;
    state.SetComplexityN(n);
}
BENCHMARK(BM_DessinEcranFolio)
    ->ArgNames({"ecran", "ajuste", "objets"})
    ->Args({0, 0, 10000})
    ->Args({1, 0, 10000})
    ->Args({0, 1, 10000})
    ->Args({1, 1, 10000})
    ->Unit(benchmark::kMillisecond);
// The window's drawers, everything seen, as the sheet fills up.
BENCHMARK(BM_DessinEcranFolio)
    ->Name("BM_DessinEcranFolioRempli")
    ->ArgNames({"ecran", "ajuste", "objets"})
    ->Args({1, 1, 1000})
    ->Args({1, 1, 3000})
    ->Args({1, 1, 10000})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
