#include "dialogs/dlg113.h"
#include "model/folio.h"
#include "schematic/porte.h"

#include "generateurschema.h"

#include <benchmark/benchmark.h>

namespace {

/// N symbols on sheets of 200: one in two an integrated circuit of four
/// gates, its value shared by three symbols at most (so that most values are
/// distinct and the counters of values grow with the document), the others
/// resistors and capacitors.
std::unique_ptr<TSchema> Document(int N)
{
    auto s = std::make_unique<TSchema>();
    for (int i = 0; i < N; ++i) {
        const int folio = i / 200;
        if (folio == s->ListFo.Count())
            s->ListFo.Add(new TFolio(QStringLiteral("F%1").arg(folio + 1), EntierDeuxChiffres(folio + 1), folio, 0));
        TSymbole* sy = NouveauSymboleGenere(folio, TPoint(1000 + (i % 20) * 2000, 1000), i + 1, false);
        if (i % 2 == 0) {
            sy->Divers.Designator = QStringLiteral("CI");
            sy->Champ[2].Text = QStringLiteral("74HC%1").arg(i / 6);
            for (int p = 0; p < 4; ++p) {
                auto* porte = new TPorte();
                porte->Table[0] = 1 + 2 * p;
                porte->Table[1] = 2 + 2 * p;
                sy->LPo.Add(porte);
            }
        } else if (i % 4 == 1) {
            sy->Divers.Designator = QStringLiteral("C");
        }
        s->ListS.Add(sy);
    }
    return s;
}

// Renumbering every sheet with gate distribution: the designator and value
// counters are found through their indexes, so the cost grows linearly.
void BM_RenumeroterAvecPortes(benchmark::State& state)
{
    const int n = int(state.range(0));
    const auto sch = Document(n);
    TSetFolio tous;
    for (int f = 0; f < sch->ListFo.Count(); ++f)
        AjouterFolioAuSet(f, tous);
    TRenumerotation r;
    for (auto _ : state) {
        r.Executer(*sch, tous, true, true);
        benchmark::DoNotOptimize(sch->ListS.GetSymbole(n - 1)->Champ[1].Text.size());
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_RenumeroterAvecPortes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
