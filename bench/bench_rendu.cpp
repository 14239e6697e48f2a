/*
 * Benchmarks the drawing routines on a generated drawing of n objects. TDessinBanc builds
 * contours, arcs, zones and curves once, and Dessiner hands each list to its drawer on any
 * TCanvas. Each benchmark starts a drawing pass before its timed loop, then measures painting onto
 * a QImage, drawing into a TCanvasEnregistreur that records the calls, or computing the curves'
 * boxes.
 */
#include "model/arc.h"
#include "model/canvasenregistreur.h"
#include "model/canvaspainter.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/rendu.h"
#include "model/zonedessin.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

/// A drawing of n objects spread over an A3 sheet: contours in every pattern,
/// arcs, zones and curves with arrows, a quarter of each.
struct TDessinBanc
{
    std::vector<std::unique_ptr<TContour>> Contours;
    std::vector<std::unique_ptr<TArc>> Arcs;
    std::vector<std::unique_ptr<TZoneDessin>> Zones;
    std::vector<std::unique_ptr<TDessinCourbe>> Courbes;

    explicit TDessinBanc(int n)
    {
        for (int i = 0; i < n; ++i) {
            // The multipliers scatter objects over x 500..40499 and y 500..28499 without a random
            // generator, so runs are repeatable; e.g. i = 3 gives x = 500 + 1191 = 1691, y = 500 +
            // 633 = 1133.
            const int x = 500 + (i * 397) % 40000, y = 500 + (i * 211) % 28000;
            switch (i % 4) {
            case 0: {
                // The height (i % 7) * 100 ranges from 0 to 600, so some contours are flat, e.g. i
                // = 0 and i = 28.
                auto c = std::make_unique<TContour>(TPoint(x, y), TPoint(x + 800, y + (i % 7) * 100));
                c->Style = TStyloStyle(i % 8);
                Contours.push_back(std::move(c));
                break;
            }
            case 1:
                // Radius 300 at the scattered point; the two angles follow i, e.g. i = 5 gives 150
                // and 350.
                Arcs.push_back(
                    std::make_unique<TArc>(TPoint(x, y), 300, (i * 30) % 360, (i * 70) % 360, 20, TArcStyle(i % 9)));
                break;
            case 2: {
                auto z = std::make_unique<TZoneDessin>();
                z->Style = TBrushStyle(i % 8);
                // Three points make a triangle 600 wide and 500 high.
                z->LPt.AddPoint(x, y);
                z->LPt.AddPoint(x + 600, y);
                z->LPt.AddPoint(x + 300, y + 500);
                Zones.push_back(std::move(z));
                break;
            }
            default: {
                auto c = std::make_unique<TDessinCourbe>(0, TPoint(x, y), TPoint(x + 1200, y + 300));
                c->PlacerPointControle();
                c->Extrem2 = TCourbeExtremite{beFleche02, 150};
                Courbes.push_back(std::move(c));
                break;
            }
            }
        }
    }

    // Contours are drawn first and curves last, so on a picture the later kinds paint over the
    // earlier ones.
    void Dessiner(TCanvas& c) const
    {
        for (const auto& o : Contours)
            DessinerContour(c, *o);
        for (const auto& o : Arcs)
            DessinerArc(c, *o);
        for (const auto& o : Zones)
            DessinerZoneDessin(c, *o);
        for (const auto& o : Courbes)
            DessinerCourbe(c, *o);
    }
};

}  // namespace

// Painting a sheet preview: the whole drawing on a picture at 2 pixels per mm.
static void BM_DessinerSurImage(benchmark::State& state)
{
    const TDessinBanc dessin(int(state.range(0)));
    QImage image(860, 600, QImage::Format_RGB32);
    // The pass is started once, outside the timed loop.
    DebuterPasseDessin(ParamCanvasPasse(scApercu, 2, 0, 0));
    for (auto _ : state) {
        // Filling each iteration gives every paint the same blank picture.
        image.fill(Qt::white);
        TCanvasPainter c(&image);
        dessin.Dessiner(c);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DessinerSurImage)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

// The drawers alone, without a rasteriser: the cost of the rendering rules.
static void BM_DessinerEnregistre(benchmark::State& state)
{
    const TDessinBanc dessin(int(state.range(0)));
    DebuterPasseDessin(ParamCanvasPasse(scImpression, 23.6, 0, 0));
    for (auto _ : state) {
        // A new recorder each iteration keeps recorded calls from piling up; the size read below
        // keeps the work from being optimised away.
        TCanvasEnregistreur c;
        dessin.Dessiner(c);
        benchmark::DoNotOptimize(c.Appels().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DessinerEnregistre)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

// Boxes of Bezier curves, as a selection or a zoom to fit measures them.
static void BM_TailleCourbes(benchmark::State& state)
{
    // Four times the argument, so Courbes holds that many curves: Arg(1000) builds 4000 objects,
    // 1000 of them curves.
    const TDessinBanc dessin(int(state.range(0)) * 4);
    for (auto _ : state) {
        // A new box each iteration, so earlier iterations don't carry over into it.
        TTaille t;
        for (const auto& c : dessin.Courbes)
            c->CalculerTaille(t);
        benchmark::DoNotOptimize(t);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TailleCourbes)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();
