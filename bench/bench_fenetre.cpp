#include "applicationbench.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// Opening a document in an editor window (reading the file, the window and
// its view, the first paint of the active sheet) beside the bare load of the
// same file, on A4 sheets of 150 symbols: 10,000 symbols are 67 sheets.

namespace {

/// A headless application and settings in a temporary folder, once for the
/// whole run.
struct TEnvironnementFenetre
{
    QTemporaryDir Dossier;

    TEnvironnementFenetre()
    {
        AssurerApplication();
        const QString racine = Dossier.path();
        ServiceResolveurDossierSpecial().Installer([racine](int csidl) {
            return racine + QStringLiteral("/special%1").arg(csidl);
        });
        InitOptions(Options);
        // The preview of a closing window would be a write of its own.
        Options.AfficherApercuMDI = false;
    }
};

TEnvironnementFenetre& Environnement()
{
    static TEnvironnementFenetre e;
    return e;
}

/// A generated document of about nbSymboles symbols, written once.
struct TFichierFeuilles
{
    QTemporaryDir Dossier;
    QString Fichier;

    explicit TFichierFeuilles(int nbSymboles)
    {
        const auto s = GenererSchemaFeuillesA4((nbSymboles + 149) / 150);
        Fichier = Dossier.filePath(QStringLiteral("feuilles.dv5"));
        s->FileName = Fichier;
        s->EcrireFichier();
    }
};

} // namespace

// The bare load of the file into a document.
static void BM_OuvertureChargement(benchmark::State& state)
{
    Environnement();
    const TFichierFeuilles f(int(state.range(0)));
    for (auto _ : state) {
        TSchema s;
        s.FileName = f.Fichier;
        s.LireFichier(false);
        benchmark::DoNotOptimize(s.ListS.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OuvertureChargement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same file opened in an editor window: reading, the window and its
// view fitted to the sheet, then the first paint; the window is closed
// between iterations.
static void BM_OuvertureFenetre(benchmark::State& state)
{
    Environnement();
    const TFichierFeuilles f(int(state.range(0)));
    for (auto _ : state) {
        TChild c(nullptr, 3, f.Fichier, QString(), false);
        c.resize(1600, 900);
        c.show();
        c.Btn_VueEntier();
        c.SB->Invalider();
        c.SB->repaint();
        benchmark::DoNotOptimize(c.SB->Image().constBits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OuvertureFenetre)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
