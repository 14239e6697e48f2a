#include "contextebanc.h"
#include "model/folio.h"
#include "model/setfolio.h"
#include "schematic/broche.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/netlistcalay.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/transfert.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// The transfer file, the Calay netlist and the SPICE netlist of generated
// documents of 1,000, 10,000 and 100,000 objects; each export keeps the
// objects of its sheets, traces the nets and writes its file(s).
//
// A document is made of groups of ten objects: two resistors in series, four
// wires (one between them, one from that net down to a ground supply through
// a T joint with its junction, one at each outer pin), the junction, two
// labels and the ground supply. The outer wires carry the labels N<g> and
// N<g+1>, so that each group's output net is the next group's input net; the
// ground supplies make one net of thousands of items joined by name. A sheet
// holds twenty groups; every sheet is transferred.

namespace {

constexpr int ObjetsParGroupe = 10;
constexpr int GroupesParFeuille = 20;

TSymbole* Resistance(int AFolio, TPoint AO, int ANumero)
{
    auto s = std::make_unique<TSymbole>();
    s->Origine = AO;
    s->Champ[1].Text = QStringLiteral("R%1").arg(ANumero);
    s->Champ[2].Text = QStringLiteral("10k");
    s->Champ[3].Text = QStringLiteral("R0805");
    s->Champ[4].Text = QStringLiteral("R0805_CMS");
    s->Divers.Designator = QStringLiteral("R");
    s->ChaineOstrune = QStringLiteral("<valeur>");
    s->LBr.Add(new TBroche(QStringLiteral("1"), AO, AO, AO, TGenreBroche::simpl, droite, QStringLiteral("1"), 300,
                           neutre, analogique, tNone, prNone));
    const TPoint b(AO.X + 1200, AO.Y);
    s->LBr.Add(new TBroche(QStringLiteral("2"), b, b, b, TGenreBroche::simpl, gauche, QStringLiteral("2"), 300, neutre,
                           analogique, tNone, prNone));
    s->SetFolio(AFolio);
    return s.release();
}

TSymbole* Masse(int AFolio, TPoint AP)
{
    auto s = std::make_unique<TSymbole>();
    s->Origine = AP;
    s->Champ[1].Text = QStringLiteral("GND");
    s->LBr.Add(new TBroche(QStringLiteral("1"), AP, AP, AP, TGenreBroche::alim, haut, QStringLiteral("GND"), 300,
                           neutre, analogique, tNone, prNone));
    s->SetFolio(AFolio);
    return s.release();
}

std::unique_ptr<TSchema> Generer(int ANbObjets, const QString& AFileName)
{
    auto s = std::make_unique<TSchema>();
    s->FileName = AFileName;
    const int groupes = ANbObjets / ObjetsParGroupe;
    auto label = [&](TPoint p, int n, int folio) {
        auto* l = new TLabele(p, QStringLiteral("N%1").arg(n), la_sim, 300);
        l->SetFolio(folio);
        s->ListLa.Add(l);
    };
    for (int g = 0; g < groupes; ++g) {
        const int folio = g / GroupesParFeuille;
        const int k = g % GroupesParFeuille;
        const TPoint o(2000 + (k % 5) * 6000, 2000 + (k / 5) * 6000);
        s->ListS.Add(Resistance(folio, o, 2 * g + 1));
        s->ListS.Add(Resistance(folio, TPoint(o.X + 2400, o.Y), 2 * g + 2));
        s->ListS.Add(Masse(folio, TPoint(o.X + 1800, o.Y + 2000)));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1200, o.Y), TPoint(o.X + 2400, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1800, o.Y), TPoint(o.X + 1800, o.Y + 2000), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X - 800, o.Y), TPoint(o.X, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 3600, o.Y), TPoint(o.X + 4400, o.Y), fil, folio));
        auto* j = new TJonction(TPoint(o.X + 1800, o.Y));
        j->SetFolio(folio);
        s->ListJ.Add(j);
        label(TPoint(o.X - 600, o.Y), g, folio);
        label(TPoint(o.X + 4000, o.Y), g + 1, folio);
    }
    // The exports cover the document's sheets only.
    s->ParamT.FUnique = false;
    ViderSetFolio(s->ParamT.SetF);
    for (int f = 0; f <= (groupes - 1) / GroupesParFeuille; ++f) {
        s->ListFo.Add(new TFolio(QStringLiteral("Feuille %1").arg(f + 1), QString(), 0, 0));
        AjouterFolioAuSet(f, s->ParamT.SetF);
    }
    return s;
}

/// One export per iteration on a document generated once; the bench's journal
/// page is emptied between iterations, outside the timing.
template <class F>
void Exporter(benchmark::State& state, const QString& AExtension, F AExport)
{
    TContexteBanc banc;
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("genere") + AExtension);
    const auto s = Generer(int(state.range(0)), dossier.filePath(QStringLiteral("genere.dv5")));
    for (auto _ : state) {
        state.PauseTiming();
        banc.Page.EffacerTout();
        state.ResumeTiming();
        benchmark::DoNotOptimize(AExport(*s, fichier, banc.Contexte()));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

static void BM_ExportTRA(benchmark::State& state)
{
    Exporter(state, QStringLiteral(".tra"),
             [](TSchema& s, const QString& f, const TContexteReseau& c) { return CreerFichierTRA(s, f, c); });
}
BENCHMARK(BM_ExportTRA)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_ExportCalay(benchmark::State& state)
{
    Exporter(state, QStringLiteral(".net"),
             [](TSchema& s, const QString& f, const TContexteReseau& c) { return CreerFichierCallay(s, f, c); });
}
BENCHMARK(BM_ExportCalay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_ExportCIR(benchmark::State& state)
{
    Exporter(state, QStringLiteral(".cir"),
             [](TSchema& s, const QString& f, const TContexteReseau& c) { return CreerFichierCIR(s, f, false, c); });
}
BENCHMARK(BM_ExportCIR)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
