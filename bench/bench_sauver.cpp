#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// The save command of an editor window on generated documents of 1,000,
// 10,000 and 100,000 objects: the document's write and its comparison with
// the newest copy, unchanged (the copies stay) and after a change (the shift
// of five numbered copies and the newest copy); beside it the document's
// write alone, so that what the copies cost shows.

namespace {

/// An editor window on a generated document named in a temporary folder,
/// with the default options (five numbered copies beside the document).
struct TFenetreSauver
{
    QTemporaryDir Dossier;
    std::unique_ptr<TChild> Child;

    explicit TFenetreSauver(int nbObjets)
    {
        PreparerBanc();
        Child = std::make_unique<TChild>(nullptr, 0, QString(), QString(), false);
        Child->Sch = GenererSchema(nbObjets);
        Child->Sch->FileName = Dossier.filePath(QStringLiteral("plan.dv5"));
    }

    qint64 Taille() const { return QFileInfo(Child->Sch->FileName).size(); }
};

}  // namespace

// The whole command on a document unchanged since its last save, as the
// save button runs it (without the wait window): the copies stay.
static void BM_Sauver(benchmark::State& state)
{
    TFenetreSauver f(int(state.range(0)));
    for (auto _ : state) {
        f.Child->FichierSale();
        if (!f.Child->MenuFichierSauver(false))
            state.SkipWithError("not saved");
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.Taille());
    state.counters["octets"] = double(f.Taille());
}
BENCHMARK(BM_Sauver)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The command after a change each time: the comparison with the newest copy
// finds it, and the copies shift.
static void BM_SauverApresChangement(benchmark::State& state)
{
    TFenetreSauver f(int(state.range(0)));
    int x = 0;
    for (auto _ : state) {
        f.Child->Sch->Dive.Origine.X = 400 + (++x % 2);
        f.Child->FichierSale();
        if (!f.Child->MenuFichierSauver(false))
            state.SkipWithError("not saved");
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.Taille());
}
BENCHMARK(BM_SauverApresChangement)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The document's write alone.
static void BM_SauverFichier(benchmark::State& state)
{
    TFenetreSauver f(int(state.range(0)));
    for (auto _ : state) {
        if (!f.Child->SauverFichier(false, false))
            state.SkipWithError("not saved");
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * f.Taille());
}
BENCHMARK(BM_SauverFichier)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
