#include "fenetrebanc.h"

#include "editor/child.h"
#include "editor/modes.h"
#include "foundation/option.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

// The text search of the information mode's hover: every free text of the
// active sheet tried at a point none of them covers (the whole list is
// walked), a quarter of them turned by 45 degrees and framed by polygon.

static void BM_ChercherTexte(benchmark::State& state)
{
    PreparerBanc();
    TChild c(nullptr, 1, QStringLiteral("bench"), QString(), false);
    c.resize(1200, 800);
    c.ChangerZoom(1, false, false);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        TPolice p = PoliceDefaut;
        p.Angle = i % 4 == 0 ? 45 : i % 4 == 1 ? 90 : 0;
        auto* t = new TTexte(c.Sch->Dive.FActif, TPoint(2000 + (i % 100) * 1000, 2000 + (i / 100) * 600),
                             QStringLiteral("Texte %1").arg(i % 50), QString(), (i % 3) * 2, p);
        c.Sch->ListT.Add(t);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(c.ChercherTexte(TPoint(-500, -500)));
    state.SetComplexityN(n);
}
BENCHMARK(BM_ChercherTexte)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The move mode's hover over a sheet of n texts and n / 10 text zones at a
// point none covers: the zone and text searches lead the picking order, and
// every other search then runs on empty lists.
static void BM_SurvolDeplacerTextes(benchmark::State& state)
{
    PreparerBanc();
    TChild c(nullptr, 1, QStringLiteral("bench"), QString(), false);
    c.resize(1200, 800);
    c.ChangerZoom(1, false, false);
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        TPolice p = PoliceDefaut;
        p.Angle = i % 4 == 0 ? 45 : i % 4 == 1 ? 90 : 0;
        c.Sch->ListT.Add(new TTexte(c.Sch->Dive.FActif, TPoint(2000 + (i % 100) * 1000, 2000 + (i / 100) * 600),
                                    QStringLiteral("Texte %1").arg(i % 50), QString(), (i % 3) * 2, p));
        if (i % 10 == 0) {
            auto* z = new TZoneTexte(c.Sch->Dive.FActif);
            z->Pos = TPoint(2500 + (i % 100) * 1000, 2300 + (i / 100) * 600);
            z->Line = QStringList{QStringLiteral("ligne %1").arg(i % 7), QStringLiteral("suite")};
            c.Sch->ListZt.Add(z);
        }
    }
    c.BtnSB(600, true, mDeplacer);
    TEvenementSouris e;
    e.X = 5;
    e.Y = 5;
    for (auto _ : state) {
        c.DeplacerMove(e);
        if (c.GetIndiceDep() != 0)
            state.SkipWithError("something was picked");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SurvolDeplacerTextes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
