#include "applicationbench.h"
#include "generateurschema.h"

#include "editor/recherche.h"
#include "foundation/option.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// The searches of one information-mode mouse move (pin, symbol with its
// texts, junction, label, drawing with text, wire, bus, bus entry, drawing)
// on a sheet holding every object of the document: symbols with outlines,
// negated pins and two visible fields, wires, buses, junctions, labels and
// texts. Most points hit nothing, so that every search runs to its end.

namespace {

std::unique_ptr<TSchema> SchemaUneFeuille(int nbObjets)
{
    TGenerationSchema g;
    g.GroupesParFeuille = nbObjets;  // one sheet
    g.GroupesParGrille = nbObjets;
    g.Colonnes = 40;
    g.Varie = true;
    return GenererSchema(nbObjets, g);
}

/// One mouse move of the information mode at the window pixel Pe.
int Renseigner(TRecherche& R, const TSchema& Sch, const TVueRecherche& Vue, TPoint Pe)
{
    const TPoint p = Vue.Modele(Pe, 50);
    int trouves = 0;
    int indSym = 0, indBro = 0, numChamp = 0, genre = 0;
    TPositionSD pos;
    trouves += R.ChercherBroche(Sch, Vue, p, indSym, true, indBro) != nullptr;
    trouves += R.ChercherSymbole(Sch, Vue, p, Pe, indSym, indBro, numChamp, true) != nullptr;
    trouves += R.ChercherJonction(Sch, p) != nullptr;
    trouves += R.ChercherLabel(Sch, p) != nullptr;
    trouves += R.ChercherDat(Sch, Vue, p, Pe, pos, genre) != nullptr;
    trouves += R.ChercherFil(Sch, Vue, p, pos) != nullptr;
    trouves += R.ChercherBus(Sch, Vue, p, pos) != nullptr;
    trouves += R.ChercherEntreBus(Sch, p, pos) != nullptr;
    trouves += R.ChercherDst(Sch, Vue, p, Pe, pos, genre) != nullptr;
    trouves += R.ChercherCourbe(Sch, Vue, p, pos) != nullptr;
    return trouves;
}

}  // namespace

static void BM_PointageMouvementInformation(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    // Second argument 0: symbols are found by their box too (the option
    // "detect_symbole" off), which measures every symbol.
    Options.Sym.DetectContour = state.range(1) != 0;
    const auto sch = SchemaUneFeuille(int(state.range(0)));
    TRecherche r;
    TVueRecherche vue;
    vue.Zoom = 1;
    vue.PasReal = 5;
    vue.Accro = 200;
    // Points over the sheet's groups (4000 x 6000 apart from (2000, 2000),
    // i.e. 200 x 300 pixels from (100, 100)): between objects, on a field,
    // on a wire.
    const std::array<TPoint, 8> points{TPoint(140, 170), TPoint(1350, 1980), TPoint(230, 140),  TPoint(4000, 2500),
                                       TPoint(125, 175), TPoint(760, 3000),  TPoint(3050, 410), TPoint(5100, 790)};
    // The first move measures the texts; the mouse then keeps moving.
    for (TPoint pe : points)
        Renseigner(r, *sch, vue, pe);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Renseigner(r, *sch, vue, points[i]));
        i = (i + 1) % points.size();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointageMouvementInformation)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The first move after a zoom: every text of the sheet measured again.
static void BM_PointagePremierMouvementApresZoom(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const auto sch = SchemaUneFeuille(int(state.range(0)));
    TRecherche r;
    TVueRecherche vue;
    vue.Accro = 200;
    double zoom = 1;
    for (auto _ : state) {
        // Heights not met before: 3 mm at 1.1, 1.2, ...
        zoom += 0.1;
        vue.Zoom = zoom;
        vue.PasReal = 5 * zoom;
        benchmark::DoNotOptimize(Renseigner(r, *sch, vue, TPoint(140, 170)));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointagePremierMouvementApresZoom)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20)
    ->Complexity(benchmark::oN);

// The same move on one A4 sheet of a document of many: the searches pass over
// the other sheets' objects. 150 symbols a sheet, so 10,000 symbols are 67
// sheets.
static void BM_PointageDocumentFeuillesA4(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const int feuilles = int((state.range(0) + 149) / 150);
    const auto sch = GenererSchemaFeuillesA4(feuilles);
    sch->Dive.FActif = feuilles / 2;
    TRecherche r;
    TVueRecherche vue;
    vue.Accro = 200;
    const std::array<TPoint, 4> points{TPoint(140, 170), TPoint(1350, 1980), TPoint(230, 140), TPoint(760, 3000)};
    for (TPoint pe : points)
        Renseigner(r, *sch, vue, pe);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Renseigner(r, *sch, vue, points[i]));
        i = (i + 1) % points.size();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointageDocumentFeuillesA4)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
