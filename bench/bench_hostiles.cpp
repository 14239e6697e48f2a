#include "applicationbench.h"
#include "donneesessai.h"

#include "foundation/messages.h"
#include "foundation/option.h"
#include "model/canvaspainter.h"
#include "model/graphique.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "support/documentshostiles.h"

#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

// The hostile documents of the tests (tests/data/hostiles): each is opened,
// previewed (its first and last sheets, each of its symbols) and closed. The
// time is the benchmark's; "pic_Mo" is the peak of the process's resident
// memory during one pass above what it held before, "images_Mo" the memory
// of decoded pictures the open document held.

namespace {

const essai::TDocumentsHostiles& Documents()
{
    static const essai::TDocumentsHostiles documents(QStringLiteral(DRAVOLIN_TEST_DATA));
    return documents;
}

/// A line of /proc/self/status, in megabytes.
double StatutMo(const char* cle)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(cle))
            return ligne.mid(qsizetype(qstrlen(cle))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

/// Starts the peak of resident memory again from the current memory.
void RemettrePic()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void OuvrirApercevoirFermer(const QString& chemin, double& imagesMo)
{
    TSchema s;
    s.FileName = chemin;
    s.LireFichier(false);
    imagesMo = double(MemoireImages()) / (1024 * 1024);
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    QImage image(420, 600, QImage::Format_RGB32);
    for (int folio : {0, s.ListFo.Count() - 1})
        if (folio >= 0)
            DessinerApercuFolio(s, r, option, folio, image);
    QImage petite(120, 80, QImage::Format_RGB32);
    for (int i = 0; i < s.ListS.Count(); ++i) {
        TCanvasPainter c(&petite);
        DessinerSymboleApercu(c, *s.ListS.GetSymbole(i), TPoint(), TPoint(120, 80), TPoint(), true);
    }
    benchmark::DoNotOptimize(image.constBits());
}

}  // namespace

static void BM_DocumentHostile(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    // The box telling that pictures go beyond their memory is answered.
    const TGardeService sink(ServiceSinkMessage(),
                             [](const TDemandeMessage& d) { return ResultatParDefaut(d.Buttons); });
    const QString nom = essai::TDocumentsHostiles::Noms().value(int(state.range(0)));
    const QString chemin = Documents().Chemin(nom);
    state.SetLabel(nom.toStdString());
    double pic = 0;
    double images = 0;
    for (auto _ : state) {
        const double avant = StatutMo("VmRSS:");
        RemettrePic();
        OuvrirApercevoirFermer(chemin, images);
        pic = std::max(pic, StatutMo("VmHWM:") - avant);
    }
    state.counters["pic_Mo"] = pic;
    state.counters["images_Mo"] = images;
}
BENCHMARK(BM_DocumentHostile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
