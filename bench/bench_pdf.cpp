#include "applicationbench.h"
#include "generateurschema.h"

#include "dialogs/dlg114.h"
#include "dialogs/pdfprinter.h"
#include "foundation/option.h"
#include "model/canvaspainter.h"
#include "model/paramcanvas.h"
#include "schematic/dessinsymbole.h"
#include "schematic/schema.h"

#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

// PDF files as the print dialog writes them: every sheet an A4 page at 254
// dpi, drawn in the print order, the document finished by the libqpdf pass
// and written to disk. Cost should grow linearly with the sheets and with the
// objects of a sheet.

namespace {

std::unique_ptr<TSchema> Generer(int nbObjets, int nbFeuilles)
{
    TGenerationSchema g;
    g.GroupesParFeuille = std::max(1, nbObjets / ObjetsParGroupe / nbFeuilles);
    g.GroupesParGrille = 400;
    g.Colonnes = 20;
    g.Origine = TPoint(1600, 1600);
    g.Pas = TPoint(1000, 1400);
    return GenererSchema(nbObjets, g);
}

/// Every sheet of the document as a page of one file.
void EcrirePdf(const TSchema& s, const QString& fichier)
{
    TSetFolio set;
    for (int i = 0; i < s.ListFo.Count(); ++i)
        AjouterFolioAuSet(i, set);
    TFeuillesGroupees groupes;
    groupes.Grouper(s, set);
    TWPPDFPrinter pdf;
    pdf.FileName = fichier;
    pdf.Info.Author = QStringLiteral("Banc");
    pdf.BeginDoc();
    for (int i = 0; i < s.ListFo.Count(); ++i) {
        DebuterPasseDessin(
            ParamCanvasPDF(10, -40, -40, ngColor, Options.Impression, Options.Couleur[1], Options.Jonction.Impression));
        ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], true};
        pdf.StartPage(2970, 2100, 254);
        TCanvasPainter c(pdf.Canvas());
        DessinerFolioImpression(c, *s.ListFo.Folio(i), groupes.Feuille(i), TSelectionImpression{});
        pdf.EndPage();
    }
    pdf.EndDoc();
}

void Mesurer(benchmark::State& state, int nbObjets, int nbFeuilles)
{
    AssurerApplication();
    InitOptions(Options);
    const auto s = Generer(nbObjets, nbFeuilles);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("banc.pdf"));
    for (auto _ : state)
        EcrirePdf(*s, fichier);
    state.counters["feuilles"] = double(s->ListFo.Count());
    state.counters["octets"] = double(QFileInfo(fichier).size());
}

}  // namespace

// Sheets of 100 objects each: 10 and 100 sheets.
static void BM_PdfFeuilles(benchmark::State& state)
{
    Mesurer(state, int(state.range(0)) * 100, int(state.range(0)));
}
BENCHMARK(BM_PdfFeuilles)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// One sheet of 1,000 and of 10,000 objects.
static void BM_PdfUneFeuille(benchmark::State& state)
{
    Mesurer(state, int(state.range(0)), 1);
}
BENCHMARK(BM_PdfUneFeuille)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
