#include "applicationbench.h"
#include "generateurschema.h"

#include "dialogs/dlg114.h"
#include "foundation/option.h"
#include "model/canvaspainter.h"
#include "model/paramcanvas.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

// The print loop: the objects of every sheet sorted out, then each sheet
// painted in the print order, here on a canvas over a small picture (a
// millimetre a pixel) so that the cost measured is the loop's, not a
// printer's. Documents of n objects spread over a number of sheets.

namespace {

std::unique_ptr<TSchema> Generer(int nbObjets, int nbFeuilles)
{
    TGenerationSchema g;
    g.GroupesParFeuille = std::max(1, nbObjets / ObjetsParGroupe / nbFeuilles);
    g.GroupesParGrille = 400;
    g.Colonnes = 20;
    g.Origine = TPoint(1600, 1600);
    g.Pas = TPoint(1000, 1400);
    return GenererSchema(nbObjets, g);
}

TSetFolio Toutes(const TSchema& s)
{
    TSetFolio set;
    for (int i = 0; i < s.ListFo.Count(); ++i)
        AjouterFolioAuSet(i, set);
    return set;
}

void Peindre(QImage& image, const TSchema& s, int folio, const TRecordListSch& r)
{
    TCanvasPainter c(&image);
    DebuterPasseDessin(
        ParamCanvasImpression(1, -4, -4, ngColor, Options.Impression, Options.Couleur[1], Options.Jonction.Impression));
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], true};
    DessinerFolioImpression(c, *s.ListFo.Folio(folio), r, TSelectionImpression{});
}

}  // namespace

// The loop as the print dialog runs it: one grouping of the document, then
// every sheet. Linear in the objects whatever the number of sheets.
static void BM_BoucleImpression(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const auto s = Generer(int(state.range(0)), int(state.range(1)));
    const TSetFolio set = Toutes(*s);
    QImage image(297, 210, QImage::Format_RGB32);
    for (auto _ : state) {
        TFeuillesGroupees groupes;
        groupes.Grouper(*s, set);
        for (int i = 0; i < s->ListFo.Count(); ++i)
            Peindre(image, *s, i, groupes.Feuille(i));
    }
    state.counters["feuilles"] = double(s->ListFo.Count());
}
BENCHMARK(BM_BoucleImpression)
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Args({100000, 100})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMillisecond);

// The same loop extracting each sheet from the whole document, for
// comparison: sheets x document.
static void BM_BoucleImpressionParFeuille(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const auto s = Generer(int(state.range(0)), int(state.range(1)));
    QImage image(297, 210, QImage::Format_RGB32);
    TRecordListSch r;
    for (auto _ : state)
        for (int i = 0; i < s->ListFo.Count(); ++i) {
            s->GarderSelonFolio(r, i);
            Peindre(image, *s, i, r);
        }
}
BENCHMARK(BM_BoucleImpressionParFeuille)
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Args({100000, 100})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMillisecond);
