#include "applicationbench.h"

#include "dialogs/autocompleteedit.h"
#include "dialogs/dlg107.h"
#include "dialogs/enrnomenclature.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include "generateurschema.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// The parts list of N symbols of distinct values: each value is found
// through the index of the list, so the cost grows linearly.
void BM_NomenclatureValeursDistinctes(benchmark::State& state)
{
    const int n = int(state.range(0));
    QStringList noms, valeurs;
    for (int i = 0; i < n; ++i) {
        noms << QStringLiteral("R%1").arg(i + 1);
        valeurs << QStringLiteral("%1k").arg(i);
    }
    for (auto _ : state) {
        TListEnrNomenclature l;
        for (int i = 0; i < n; ++i)
            l.AddNewSimple(noms[i], valeurs[i]);
        QStringList csv;
        l.ExportCSV(csv);
        benchmark::DoNotOptimize(csv.size());
    }
    state.SetComplexityN(n);
}

// The object list of every sheet (tree and symbol list text) of a document
// of 150 symbols a sheet.
void BM_ListeObjetsToutesFeuilles(benchmark::State& state)
{
    AssurerApplication();
    const int feuilles = int(state.range(0)) / 150;
    auto sch = GenererSchemaFeuillesA4(feuilles);
    TDlg107 dlg;
    dlg.Sch = sch.get();
    dlg.FName = QStringLiteral("/tmp/banc.dv5");
    TSetFolio tous;
    for (int f = 0; f < feuilles; ++f)
        AjouterFolioAuSet(f, tous);
    for (auto _ : state) {
        dlg.ChoisirFeuilles(tous);
        benchmark::DoNotOptimize(dlg.LignesArbre().size());
        benchmark::DoNotOptimize(dlg.LignesSymboles(true).size());
    }
    state.SetComplexityN(feuilles * 150);
}

// The find dialog's word lists: every label of the document offered, then
// a search that matches most of them.
void BM_ListeMotsLabels(benchmark::State& state)
{
    const int n = int(state.range(0));
    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << QStringLiteral("NET%1").arg(i);
    for (auto _ : state) {
        TListWord l;
        l.AddStrings(labels);
        QStringList trouves;
        l.IsRecognized(QStringLiteral("net1"), trouves);
        benchmark::DoNotOptimize(trouves.size());
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_NomenclatureValeursDistinctes)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ListeObjetsToutesFeuilles)->Arg(1050)->Arg(10050)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ListeMotsLabels)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
