#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "editor/modes.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/courbe.h"
#include "model/logodv.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include <memory>

// A sheet of 100 images of a 3000 x 2000 JPEG and 2,000 chained curves, all
// placed by the image and curve tools in a 1600 x 1000 drawing area: a full
// repaint once the picture is decoded, and the curve search one mouse move
// makes over the sheet (nothing under the mouse: every curve is tried).

namespace {

struct TFeuilleCourbesImages
{
    QTemporaryDir Dossier;
    std::unique_ptr<TChild> Child;

    TFeuilleCourbesImages()
    {
        PreparerBanc();
        const QString photo = Dossier.filePath(QStringLiteral("photo.jpg"));
        QImage im(3000, 2000, QImage::Format_RGB32);
        im.fill(QColor(40, 120, 200));
        im.save(photo, "jpg", 80);

        Child = FenetreBanc(GenererSchemaFeuillesA4(1, 0, 0));
        Child->Btn_VueFeu();

        // The image dialog's part: the file chosen and loaded once.
        ServiceDialogueLogo().Installer([&photo](TChild&, TLogoDV& lo, TDlgActionMode) {
            lo.Fichier = photo;
            lo.L = 1500;
            lo.H = 1000;
            lo.ChargerFichier(nullptr);
            return true;
        });
        Child->Btn_Image();
        TEvenementSouris e;
        e.Bouton = Qt::LeftButton;
        e.Boutons = Qt::LeftButton;
        for (int i = 0; i < 100; ++i) {
            e.X = 40 + (i % 10) * 70;
            e.Y = 40 + (i / 10) * 45;
            Child->LogoNewMove(e);
            Child->LogoNewDown(e);
        }
        Child->TerminerMode(true);
        ServiceDialogueLogo().Installer(nullptr);

        Child->BtnSB(913, true, mNewDCourbe);
        for (int i = 0; i <= 2000; ++i) {
            e.X = 800 + (i % 40) * 18;
            e.Y = 40 + (i / 40) * 18 + (i % 2) * 9;
            Child->CourbeNewMove(e);
            Child->CourbeNewDown(e);
        }
        Child->TerminerMode(true);
    }
};

TFeuilleCourbesImages& Feuille()
{
    static TFeuilleCourbesImages f;
    return f;
}

}  // namespace

static void BM_PeintureCourbesImages(benchmark::State& state)
{
    TChild& c = *Feuille().Child;
    state.counters["images"] = c.Sch->ListLo.Count();
    state.counters["courbes"] = c.Sch->ListDcb.Count();
    // The first paint decodes nothing more: the picture was decoded once by
    // the dialog's part and is shared by every copy.
    c.SBPaint();
    for (auto _ : state) {
        c.SBPaint();
        benchmark::DoNotOptimize(c.SB->Image().constBits());
    }
}
BENCHMARK(BM_PeintureCourbesImages)->Unit(benchmark::kMillisecond);

static void BM_ChercherCourbeSouris(benchmark::State& state)
{
    TChild& c = *Feuille().Child;
    TPoint p;
    // Left of every curve, among the images: nothing found.
    c.EcranVersSchema(300, 500, p, 2);
    int trouves = 0;
    for (auto _ : state) {
        TPositionSD pos = pNul;
        trouves += c.ChercherCourbe(p, pos) != nullptr;
        benchmark::DoNotOptimize(trouves);
    }
    state.counters["courbes"] = c.Sch->ListDcb.Count();
    state.counters["trouvees"] = trouves;
}
BENCHMARK(BM_ChercherCourbeSouris)->Unit(benchmark::kMicrosecond);

// One curve across an A0 sheet (legs beyond 46,340 units, so that its walk
// is sampled at the bound of PasMaxSegmentBezier) and one with its points at
// the ends of the integer range: the box, and the hit test of a point inside
// the box of its points but off the curve (every sample tried), as a mouse
// move over it asks.
namespace {

std::unique_ptr<TCourbe> CourbeLongue(bool AExtreme)
{
    if (AExtreme) {
        auto c = std::make_unique<TCourbe>(TPoint(INT32_MIN, INT32_MIN), TPoint(INT32_MAX, INT32_MAX));
        c->Pc1 = TPoint(INT32_MAX, INT32_MIN);
        c->Pc2 = TPoint(INT32_MIN, INT32_MAX);
        return c;
    }
    auto c = std::make_unique<TCourbe>(TPoint(1000, 40000), TPoint(119000, 40000));
    c->Pc1 = TPoint(40000, 0);
    c->Pc2 = TPoint(80000, 80000);
    return c;
}

}  // namespace

static void BM_BoiteLongueCourbe(benchmark::State& state)
{
    const auto c = CourbeLongue(state.range(0) != 0);
    for (auto _ : state) {
        TTaille t;
        c->CalculerTaille(t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_BoiteLongueCourbe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_PointSurLongueCourbe(benchmark::State& state)
{
    const auto c = CourbeLongue(state.range(0) != 0);
    const TPoint p = state.range(0) != 0 ? TPoint(0, INT32_MAX - 1000000) : TPoint(60000, 50000);
    int trouves = 0;
    for (auto _ : state) {
        TPositionSD pos = pNul;
        trouves += c->PointSurBezier(p, pos, 50);
        benchmark::DoNotOptimize(trouves);
    }
    state.counters["trouves"] = trouves;
}
BENCHMARK(BM_PointSurLongueCourbe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
