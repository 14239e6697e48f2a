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

constexpr int ObjetsParGroupe = 10;
constexpr int GroupesParFeuille = 20;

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
    s->Divers.Designator = QStringLiteral("R");
    s->LBr.Add(new TBroche(QStringLiteral("1"), o, TPoint(o.X + 100, o.Y - 100), TPoint(o.X + 100, o.Y + 100),
                           TGenreBroche::simpl, droite, QStringLiteral("1"), 300, neutre, eNone, tNone, prNone));
    s->LBr.Add(new TBroche(QStringLiteral("2"), TPoint(o.X + 1200, o.Y), TPoint(o.X + 1100, o.Y - 100),
                           TPoint(o.X + 1100, o.Y + 100), TGenreBroche::simpl, gauche, QStringLiteral("2"), 300, neutre,
                           eNone, tNone, prNone));
    s->SetFolio(folio);
    return s.release();
}

std::unique_ptr<TSchema> Generer(int nbObjets)
{
    auto s = std::make_unique<TSchema>();
    const int groupes = nbObjets / ObjetsParGroupe;
    int symbole = 0;
    for (int g = 0; g < groupes; ++g) {
        const int folio = g / GroupesParFeuille;
        if (folio == s->ListFo.Count()) {
            auto f = std::make_unique<TFolio>(QStringLiteral("Feuille %1").arg(folio + 1),
                                              EntierDeuxChiffres(folio + 1), folio, 2);
            f->CalculerCadreRepere();
            s->ListFo.Add(f.release());
        }
        const int k = g % GroupesParFeuille;
        const TPoint o(2000 + (k % 5) * 4000, 2000 + (k / 5) * 6000);
        s->ListS.Add(NouveauSymbole(folio, o, ++symbole));
        s->ListS.Add(NouveauSymbole(folio, TPoint(o.X + 2400, o.Y), ++symbole));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1200, o.Y), TPoint(o.X + 2400, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 1800, o.Y), TPoint(o.X + 1800, o.Y + 2000), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X - 800, o.Y), TPoint(o.X, o.Y), fil, folio));
        s->ListF.Add(new TFilBus(TPoint(o.X + 3600, o.Y), TPoint(o.X + 3800, o.Y), fil, folio));
        auto j = std::make_unique<TJonction>(TPoint(o.X + 1800, o.Y));
        j->SetFolio(folio);
        s->ListJ.Add(j.release());
        for (const TPoint p : {TPoint(o.X - 600, o.Y), TPoint(o.X + 1800, o.Y + 1500)}) {
            auto l = std::make_unique<TLabele>(p, QStringLiteral("N%1").arg(g), la_sim, 300);
            l->SetFolio(folio);
            s->ListLa.Add(l.release());
        }
        s->ListT.Add(new TTexte(folio, TPoint(o.X, o.Y + 3000), QStringLiteral("Étage %1").arg(g), QString(), 0,
                                PoliceDefaut));
    }
    return s;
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
