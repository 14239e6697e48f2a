#include "contextebanc.h"
#include "generateurschema.h"
#include "statutprocessus.h"

#include "foundation/fichieratomique.h"
#include "foundation/nombres.h"
#include "foundation/police.h"
#include "foundation/stringlistfile.h"
#include "schematic/broche.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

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

}  // namespace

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

// ---- documents of 1,000, 10,000 and 100,000 symbols beside their floor ------
//
// Each figure comes with the cost of the least any program must do with the
// same file, measured in the same process: counting the lines of the file
// (reading it in blocks, as a line counter does) for the readers, writing the
// same bytes the way every save does (EcrireFichierAtomique) for the writer.
// The counters give the floor ("plancher_ms"), the time per iteration
// against it ("x_plancher"), the file's size and lines, and the peak memory
// the operation added to the process ("pic_Mo", from VmHWM, and "pic_x_fichier",
// that peak against the file's size).

namespace {

using THorloge = std::chrono::steady_clock;

double Secondes(THorloge::duration d)
{
    return std::chrono::duration<double>(d).count();
}

/// Peak memory of what runs between its construction and Pic(): the freed
/// heap is handed back to the system first and the process's high-water mark
/// reset, so that the peak counts the pages the operation touched.
class TPicMemoire
{
public:
    TPicMemoire()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        FDepart = StatutKo("VmRSS");
    }
    long long Depart() const { return FDepart; }
    /// In bytes.
    double Pic() const { return double(std::max(0LL, StatutKo("VmHWM") - FDepart)) * 1024.0; }

private:
    long long FDepart = 0;
};

/// The lines of the file, counted as a line counter does.
long long CompterLignes(const QString& fichier)
{
    const int fd = ::open(QFile::encodeName(fichier).constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    static char tampon[1 << 16];
    long long n = 0;
    ssize_t lu;
    while ((lu = ::read(fd, tampon, sizeof tampon)) > 0)
        n += std::count(tampon, tampon + lu, '\n');
    ::close(fd);
    return n;
}

/// The best of a few runs of f, in seconds.
template <class F>
double Meilleur(F f, int essais = 5)
{
    double m = 1e30;
    for (int i = 0; i < essais; ++i) {
        const auto t0 = THorloge::now();
        f();
        m = std::min(m, Secondes(THorloge::now() - t0));
    }
    return m;
}

/// A document of that many symbols written once for the whole run (kept
/// between benchmarks: the largest takes a while to make).
struct TDocumentSymboles
{
    QTemporaryDir Dossier;
    QString Fichier;
    qint64 Octets = 0;
    long long Lignes = 0;

    explicit TDocumentSymboles(int nbSymboles)
    {
        Fichier = Dossier.filePath(QStringLiteral("symboles.dv5"));
        {
            const auto s = GenererSchemaSymboles(nbSymboles);
            s->FileName = Fichier;
            s->EcrireFichier();
        }
        Octets = QFileInfo(Fichier).size();
        Lignes = CompterLignes(Fichier);
    }

    static const TDocumentSymboles& De(int nbSymboles)
    {
        static std::map<int, std::unique_ptr<TDocumentSymboles>> documents;
        auto& d = documents[nbSymboles];
        if (!d)
            d = std::make_unique<TDocumentSymboles>(nbSymboles);
        return *d;
    }
};

/// Runs the operation once per iteration; its time, floor and peak memory
/// become counters.
template <class F>
void MesurerContrePlancher(benchmark::State& state, const TDocumentSymboles& d, double plancher, F operation)
{
    const TPicMemoire pic;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = THorloge::now();
        operation();
        total += Secondes(THorloge::now() - t0);
    }
    const double parIteration = total / double(state.iterations());
    state.counters["pic_Mo"] = pic.Pic() / 1e6;
    state.counters["pic_x_fichier"] = pic.Pic() / double(d.Octets);
    state.counters["plancher_ms"] = plancher * 1e3;
    state.counters["x_plancher"] = parIteration / plancher;
    state.counters["fichier_Mo"] = double(d.Octets) / 1e6;
    state.counters["lignes"] = double(d.Lignes);
    state.SetBytesProcessed(int64_t(state.iterations()) * d.Octets);
    state.SetComplexityN(state.range(0));
}

double PlancherLecture(const TDocumentSymboles& d)
{
    return Meilleur([&] { benchmark::DoNotOptimize(CompterLignes(d.Fichier)); });
}

}  // namespace

// Loading a document of that many symbols into a new document, and freeing
// it.
static void BM_DocumentLecture(benchmark::State& state)
{
    const TDocumentSymboles& d = TDocumentSymboles::De(int(state.range(0)));
    double document = 0;
    {
        // What the loaded document itself holds, for comparison with the
        // peak.
        const TPicMemoire avant;
        TSchema s;
        s.FileName = d.Fichier;
        s.LireFichier(false);
        malloc_trim(0);
        document = double(StatutKo("VmRSS") - avant.Depart()) * 1024.0;
    }
    MesurerContrePlancher(state, d, PlancherLecture(d), [&] {
        TSchema s;
        s.FileName = d.Fichier;
        s.LireFichier(false);
        benchmark::DoNotOptimize(s.ListS.Count());
    });
    state.counters["document_Mo"] = document / 1e6;
}
BENCHMARK(BM_DocumentLecture)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Saving the loaded document, against writing the same bytes as every save
// does (plancher) and without the sync (ecriture).
static void BM_DocumentEcriture(benchmark::State& state)
{
    const TDocumentSymboles& d = TDocumentSymboles::De(int(state.range(0)));
    QTemporaryDir dossier;
    TSchema s;
    s.FileName = d.Fichier;
    s.LireFichier(false);
    s.FileName = dossier.filePath(QStringLiteral("ecrit.dv5"));
    double plancher = 0;
    double ecriture = 0;
    {
        QFile f(d.Fichier);
        f.open(QIODevice::ReadOnly);
        const QByteArray octets = f.readAll();
        const QString copie = dossier.filePath(QStringLiteral("octets.dv5"));
        plancher = Meilleur([&] { EcrireFichierAtomique(copie, octets); });
        // The same bytes without the sync to the disk, whose time varies
        // with what else the machine writes.
        ecriture = Meilleur([&] {
            QFile g(copie);
            g.open(QIODevice::WriteOnly | QIODevice::Truncate);
            g.write(octets);
        });
    }
    double total = 0;
    MesurerContrePlancher(state, d, plancher, [&] {
        const auto t0 = THorloge::now();
        s.EcrireFichier();
        total += Secondes(THorloge::now() - t0);
    });
    state.counters["ecriture_ms"] = ecriture * 1e3;
    state.counters["x_ecriture"] = total / double(state.iterations()) / ecriture;
}
BENCHMARK(BM_DocumentEcriture)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Loading, tracing the nets and writing the SPICE netlist of every sheet, as
// a batch netlister would.
static void BM_DocumentLectureSpice(benchmark::State& state)
{
    const TDocumentSymboles& d = TDocumentSymboles::De(int(state.range(0)));
    QTemporaryDir dossier;
    const QString cir = dossier.filePath(QStringLiteral("genere.cir"));
    TContexteBanc banc;
    MesurerContrePlancher(state, d, PlancherLecture(d), [&] {
        banc.Page.EffacerTout();
        TSchema s;
        s.FileName = d.Fichier;
        s.LireFichier(false);
        benchmark::DoNotOptimize(CreerFichierCIR(s, cir, false, banc.Contexte()));
    });
}
BENCHMARK(BM_DocumentLectureSpice)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
