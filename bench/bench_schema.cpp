#include "generateurschema.h"

#include "foundation/nombres.h"
#include "foundation/police.h"
#include "foundation/stringlistfile.h"
#include "schematic/broche.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// Whole documents loaded, saved and copied (the undo snapshot), at 1,000,
// 10,000 and 100,000 objects. A document is made of groups of ten objects: two
// two-pin symbols, four wires, a junction, two labels and a text; a sheet holds
// twenty groups.

namespace {

std::unique_ptr<TSchema> Generer(int nbObjets)
{
    return GenererSchema(nbObjets);
}

/// A generated document written once to a temporary file.
struct TFichierGenere
{
    QTemporaryDir Dossier;
    QString Fichier;

    explicit TFichierGenere(int nbObjets)
    {
        const auto s = Generer(nbObjets);
        Fichier = Dossier.filePath(QStringLiteral("genere.dv5"));
        s->FileName = Fichier;
        s->EcrireFichier();
    }
};

} // namespace

// Reading the file into a new document: loading, decoding, the section index,
// every record, and freeing the document.
static void BM_SchemaLecture(benchmark::State& state)
{
    const TFichierGenere f(int(state.range(0)));
    for (auto _ : state) {
        TSchema s;
        s.FileName = f.Fichier;
        s.LireFichier(false);
        benchmark::DoNotOptimize(s.ListS.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SchemaLecture)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Writing the whole document to its file.
static void BM_SchemaEcriture(benchmark::State& state)
{
    QTemporaryDir dossier;
    const auto s = Generer(int(state.range(0)));
    s->FileName = dossier.filePath(QStringLiteral("ecrit.dv5"));
    for (auto _ : state)
        s->EcrireFichier();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SchemaEcriture)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// A whole-document copy, as the undo stack takes one before every change, and
// freeing it.
static void BM_SchemaCopie(benchmark::State& state)
{
    const auto s = Generer(int(state.range(0)));
    for (auto _ : state) {
        TSchema copie;
        s->DupliquerDans(copie);
        benchmark::DoNotOptimize(copie.ListS.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SchemaCopie)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Inserting a sheet before the first one and deleting it again: every object
// of every sheet moves up, then down, by one.
static void BM_SchemaInsererSupprimerFolio(benchmark::State& state)
{
    const auto s = Generer(int(state.range(0)));
    TOptionNouveauFolio o;
    o.Nom.Valeur = QStringLiteral("Nouvelle");
    for (auto _ : state) {
        s->InsererUnFolioAvant(0, o);
        s->SupprimerUnFolio(0);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SchemaInsererSupprimerFolio)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
