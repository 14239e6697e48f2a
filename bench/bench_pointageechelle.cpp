#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "editor/modes.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// A mouse move over the drawing area of an editor window showing one sheet of
// the generated RC ladder (twenty-five stages a sheet, so 100,000 parts are
// 2,000 sheets), in the move mode (what the pointer would take) and in the
// information mode (what lies under it): what the window does per move, as
// the document grows with the sheet's content the same.

namespace {

/// An editor window on the ladder of nbParts parts, its middle sheet active,
/// at zoom 1 with the sheet's corner in view.
std::unique_ptr<TChild> FenetreEchelle(int nbParts)
{
    PreparerBanc();
    auto c = FenetreBanc(GenererEchelleRC(nbParts));
    c->Sch->Dive.FActif = c->Sch->ListFo.Count() / 2;
    c->ChangerZoom(1, false, false);
    return c;
}

/// Pixels over the first stages of the sheet (the stage at (2000, 2000), 5
/// pixels a millimetre): on a pin, a wire, a label, a field, a capacitor's
/// body, the ground, and between objects.
constexpr std::array<QPoint, 8> Points{QPoint(100, 100), QPoint(130, 100), QPoint(70, 100),  QPoint(120, 75),
                                       QPoint(190, 160), QPoint(190, 220), QPoint(400, 400), QPoint(300, 300)};

void Pointer(benchmark::State& state, TMode mode, int tag)
{
    const auto c = FenetreEchelle(int(state.range(0)));
    c->BtnSB(tag, true, mode);
    TEvenementSouris e;
    // The first moves measure the texts.
    for (QPoint p : Points) {
        e.X = p.x();
        e.Y = p.y();
        c->SBMouseMove(e);
    }
    size_t i = 0;
    for (auto _ : state) {
        // A pixel aside each time, as a hand moves: the window reacts to
        // every move that changes the model point.
        e.X = Points[i].x() + int(i % 2);
        e.Y = Points[i].y();
        c->SBMouseMove(e);
        i = (i + 1) % Points.size();
    }
    c->BtnSB(tag, false, mode);
    state.counters["objets"] = double(c->Sch->ListS.Count() + c->Sch->ListF.Count() + c->Sch->ListJ.Count()
                                      + c->Sch->ListLa.Count());
    state.SetComplexityN(state.range(0));
}

}  // namespace

static void BM_PointageEchelleDeplacer(benchmark::State& state)
{
    Pointer(state, mDeplacer, 600);
}
BENCHMARK(BM_PointageEchelleDeplacer)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

static void BM_PointageEchelleRenseigner(benchmark::State& state)
{
    Pointer(state, mRenseigner, 1100);
}
BENCHMARK(BM_PointageEchelleRenseigner)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
