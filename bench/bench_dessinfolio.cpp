#include "applicationbench.h"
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
#include <benchmark/benchmark.h>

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

} // namespace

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
