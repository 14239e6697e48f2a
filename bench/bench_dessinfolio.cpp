#include "foundation/nombres.h"
#include "foundation/option.h"
#include "foundation/police.h"
#include "model/canvaspainter.h"
#include "model/contour.h"
#include "model/paramcanvas.h"
#include "schematic/broche.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>

// Sheets drawn for previews and printing. A document is made of groups of ten
// objects: two two-pin symbols, four wires, a junction, two labels and a
// text. The preview of one sheet walks the whole document to extract it; the
// drawing of one crowded sheet costs by its objects.

namespace {

constexpr int ObjetsParGroupe = 10;

/// Texts need the fonts of a GUI application; one is made offscreen for the
/// whole run when none exists yet.
void AssurerApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "dravolin_bench";
    static char* argv[] = {nom, nullptr};
    static QGuiApplication application(argc, argv);
}

TSymbole* NouveauSymbole(int folio, TPoint o, int numero)
{
    auto s = std::make_unique<TSymbole>();
    s->Origine = o;
    s->Champ[1].Text = QStringLiteral("R%1").arg(numero);
    s->Champ[1].Visible = true;
    s->Champ[1].Pos = TPoint(o.X + 400, o.Y - 500);
    s->Champ[2].Text = QStringLiteral("10k");
    s->Champ[2].Visible = true;
    s->Champ[2].Pos = TPoint(o.X + 400, o.Y + 500);
    s->LCo.Add(new TContour(TPoint(o.X + 400, o.Y - 200), TPoint(o.X + 800, o.Y - 200)));
    s->LCo.Add(new TContour(TPoint(o.X + 400, o.Y + 200), TPoint(o.X + 800, o.Y + 200)));
    s->LBr.Add(new TBroche(QStringLiteral("1"), o, TPoint(o.X + 100, o.Y - 100), TPoint(o.X + 100, o.Y + 100),
                           TGenreBroche::simpl, gauche, QStringLiteral("1"), 400, neutre, eNone, tNone, prNone));
    s->LBr.Add(new TBroche(QStringLiteral("2"), TPoint(o.X + 1200, o.Y), TPoint(o.X + 1100, o.Y - 100),
                           TPoint(o.X + 1100, o.Y + 100), TGenreBroche::negat, droite, QStringLiteral("2"), 400,
                           neutre, eNone, tNone, prNone));
    s->SetFolio(folio);
    return s.release();
}

/// A document of nbObjets objects, groupesParFeuille groups of ten per sheet.
std::unique_ptr<TSchema> Generer(int nbObjets, int groupesParFeuille)
{
    auto s = std::make_unique<TSchema>();
    const int groupes = nbObjets / ObjetsParGroupe;
    int symbole = 0;
    for (int g = 0; g < groupes; ++g) {
        const int folio = g / groupesParFeuille;
        if (folio == s->ListFo.Count()) {
            auto f = std::make_unique<TFolio>(QStringLiteral("Feuille %1").arg(folio + 1),
                                              EntierDeuxChiffres(folio + 1), folio, 2);
            f->CalculerCadreRepere();
            s->ListFo.Add(f.release());
        }
        const int k = g % 400;
        const TPoint o(1600 + (k % 20) * 1000, 1600 + (k / 20) * 1400);
        s->ListS.Add(NouveauSymbole(folio, o, ++symbole));
        s->ListS.Add(NouveauSymbole(folio, TPoint(o.X + 2400, o.Y), ++symbole));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1200, o.Y), TPoint(o.X + 2400, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1800, o.Y), TPoint(o.X + 1800, o.Y + 2000), bus, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X - 800, o.Y), TPoint(o.X, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 3600, o.Y), TPoint(o.X + 3800, o.Y), fil, folio));
        auto j = std::make_unique<TJonction>(TPoint(o.X + 1800, o.Y));
        j->SetFolio(folio);
        s->ListJ.Add(j.release());
        for (const TPoint p : {TPoint(o.X - 600, o.Y), TPoint(o.X + 1800, o.Y + 1500)}) {
            auto l = std::make_unique<TLabele>(p, QStringLiteral("N%1").arg(g), g % 2 ? la_siD : la_E_D, 300);
            l->SetFolio(folio);
            s->ListLa.Add(l.release());
        }
        s->ListT.Add(new TTexte(folio, TPoint(o.X, o.Y + 3000), QStringLiteral("Étage %1").arg(g), QString(), 0,
                                PoliceDefaut));
    }
    return s;
}

} // namespace

// The preview of the first sheet (200 objects) of a document of n objects, as
// the sheet tool window's hint draws it: extraction from the whole document,
// then the sheet on a small picture.
static void BM_ApercuFolio(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const auto s = Generer(int(state.range(0)), 20);
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    QImage image(210, 297, QImage::Format_RGB32);
    for (auto _ : state) {
        TCanvasPainter c(&image);
        DessinerApercuSchema(*s, r, option, 0, TPoint(210, 297), c);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApercuFolio)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

// One sheet holding all n objects drawn on a picture of the A4 page at 4
// pixels per mm.
static void BM_DessinerFolioCharge(benchmark::State& state)
{
    AssurerApplication();
    InitOptions(Options);
    const auto s = Generer(int(state.range(0)), 1 << 30);
    TRecordListSch r;
    TOptionApercuFolio option;
    InitOptionApercuFolio(option);
    QImage image(840, 1188, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        TCanvasPainter c(&image);
        DebuterPasseDessin(ParamCanvasApercuFolio(4, clWhite, Options.Couleur[1], Options.Jonction.Impression));
        ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], false};
        DessinerFolio(*s, r, option, 0, c);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DessinerFolioCharge)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
