#include "applicationbench.h"
#include "generateurschema.h"

#include "foundation/ui/wait.h"
#include "model/courbe.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

// A document read as the program reads it: behind its wait window showing a
// text, with the reader's section texts and curve steps handed to the window
// (each section lets the event loop turn; the curves step the bar, turning
// the loop at most every 50 ms). Beside the same read without a window
// (BM_SchemaLecture reads the first kind of file bare), the cost of what the
// window is told. Two kinds of files: the generated documents of the other
// load benchmarks (ten objects a group, no curve), and documents of that
// many curves, one step each; the smallest size shows what a read costs the
// window whatever its size. The counters give the turns of the event loop
// per read and the time spent in them, the whole of the window's part away
// from the noise of the read.

namespace {

struct TFichierLu
{
    QTemporaryDir Dossier;
    QString Fichier;

    TFichierLu(int nbObjets, bool courbes)
    {
        std::unique_ptr<TSchema> s;
        if (courbes) {
            s = GenererSchema(ObjetsParGroupe);
            for (int i = 0; i < nbObjets; ++i)
                s->ListDcb.Add(new TDessinCourbe(0, TPoint(3000 + i % 1000, 9000), TPoint(5000, 11000 + i % 500)));
        } else {
            s = GenererSchema(nbObjets);
        }
        Fichier = Dossier.filePath(QStringLiteral("lu.dv5"));
        s->FileName = Fichier;
        s->EcrireFichier();
    }
};

/// Reads the file range(0) objects large (curves when range(1) is 1), behind
/// the wait window when range(2) is 1, bare otherwise.
void Lire(benchmark::State& state)
{
    AssurerApplication();
    const bool courbes = state.range(1) != 0;
    const bool attente = state.range(2) != 0;
    const TFichierLu f(int(state.range(0)), courbes);
    TWait fenetre;
    TWait* avant = Wait;
    if (attente)
        Wait = &fenetre;
    TGardeService action(ServiceActionLecture());
    TGardeService progression(ServiceProgressionLecture());
    ServiceActionLecture().Installer(ActionLectureAttente);
    ServiceProgressionLecture().Installer(ProgressionLectureAttente);
    // The turns of the event loop the window takes, and their time.
    qint64 tours = 0;
    qint64 dansLesTours = 0;
    TGardeService tour(ServiceTourAttente(), [&](QEventLoop::ProcessEventsFlags drapeaux) {
        QElapsedTimer t;
        t.start();
        QCoreApplication::processEvents(drapeaux);
        dansLesTours += t.nsecsElapsed();
        ++tours;
    });
    for (auto _ : state) {
        if (attente)
            fenetre.ShowWithText(QStringLiteral("Lecture du fichier, un instant..."), false, false);
        TSchema s;
        s.FileName = f.Fichier;
        s.LireFichier(false);
        if (attente)
            fenetre.hide();
        benchmark::DoNotOptimize(s.ListDcb.Count());
    }
    Wait = avant;
    state.counters["tours"] = benchmark::Counter(double(tours), benchmark::Counter::kAvgIterations);
    state.counters["tours_ms"] = benchmark::Counter(double(dansLesTours) / 1e6, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}

}  // namespace

static void BM_LectureAttente(benchmark::State& state)
{
    Lire(state);
}
BENCHMARK(BM_LectureAttente)
    ->ArgNames({"objets", "courbes", "attente"})
    ->ArgsProduct({{10, 10000, 100000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
