/*
 * Benchmarks the record lines of drawing objects and the sheet filter of object lists. The lines
 * of contours, arcs and filled zones are written once before timing. Each timed pass then reads
 * every line back into its object and writes it again, summing the lengths. The second benchmark
 * fills a list with objects built from i % 50 and keeps those of sheets 0, 7 and 49.
 */
#include "model/arc.h"
#include "model/contour.h"
#include "model/custompf.h"
#include "model/zonedessin.h"

#include <benchmark/benchmark.h>

#include <QStringList>

// Reading and writing the record lines of drawing objects, as a document load
// and save do for every contour, arc and filled zone.
static void BM_LignesContourArcZone(benchmark::State& state)
{
    // The object type cycles with i % 3, so the timed loop must read line i with the same cycle.
    QStringList lignes;
    for (int i = 0; i < state.range(0); ++i) {
        switch (i % 3) {
        case 0:
            lignes << TContour(TPoint(i, -i), TPoint(i + 100, i)).EcrireFichier();
            break;
        case 1:
            lignes << TArc(TPoint(i, i), 250, 0, 90, 20, asExt).EcrireFichier();
            break;
        default: {
            TZoneDessin z;
            z.FormeTaille(TTaille(i, i, i + 300, i + 200));
            lignes << z.EcrireFichier();
        }
        }
    }
    for (auto _ : state) {
        qsizetype total = 0;
        // Line i was written by the type chosen by i % 3, so the same switch picks the reader that
        // matches.
        for (int i = 0; i < lignes.size(); ++i) {
            switch (i % 3) {
            case 0:
                total += TContour(lignes[i]).EcrireFichier().size();
                break;
            case 1:
                total += TArc(lignes[i]).EcrireFichier().size();
                break;
            default:
                total += TZoneDessin(lignes[i]).EcrireFichier().size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LignesContourArcZone)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

namespace {
// Adds no member and inherits the constructors of TCustomPF, so the list can hold plain objects
// built from one number.
class TObjetSurFolio : public TCustomPF
{
public:
    using TCustomPF::TCustomPF;
};
}  // namespace

// Extracting the objects of a few sheets from a document list (previews,
// printing, sheet operations).
static void BM_GarderSelonFolio(benchmark::State& state)
{
    TListObjetAF liste;
    for (int i = 0; i < state.range(0); ++i)
        liste.Add(new TObjetSurFolio(i % 50));
    TSetFolio set;
    for (int f : {0, 7, 49})
        AjouterFolioAuSet(f, set);
    for (auto _ : state) {
        TListObjet extrait;
        liste.GarderSelonFolio(extrait, set);
        benchmark::DoNotOptimize(extrait.Count());
    }
    // The objects made with new are freed through the list only after the timed loop has finished.
    liste.FreeObjetPointe();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GarderSelonFolio)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();
