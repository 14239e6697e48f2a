#include "foundation/champs.h"
#include "foundation/nombres.h"
#include "foundation/stringlistfile.h"
#include "model/dessin.h"
#include "model/folio.h"

#include <benchmark/benchmark.h>

#include <QStringList>

// Reading and writing the record lines of drawings without and with text, as a
// document load and save do for each of them.
static void BM_LignesDessins(benchmark::State& state)
{
    QStringList lignes;
    TTraitStyle s;
    s.Width = 20;
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 2 == 0) {
            lignes << TDessinDsT(i % 7, TDessinSansTexte(i % 7), TPoint(i, -i), TPoint(i + 500, i + 300), s)
                          .EcrireFichier();
        } else {
            TDessinDaT d(i % 5);
            d.Tipe = TDessinAvecTexte(i % 6);
            d.A2 = TPoint(i, 2 * i);
            d.Text = QStringLiteral("Fonction %1").arg(i);
            d.Police = PoliceDefaut;
            lignes << d.EcrireFichier();
        }
    }
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < lignes.size(); ++i)
            total += i % 2 == 0 ? TDessinDsT(lignes[i]).EcrireFichier().size()
                                : TDessinDaT(lignes[i]).EcrireFichier().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LignesDessins)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// Writing and reading back the blocks of many A4 sheets with their frames
// rebuilt, as a document of that many sheets is saved and loaded.
static void BM_BlocsFeuilles(benchmark::State& state)
{
    TStringListFile blocs;
    for (int i = 0; i < state.range(0); ++i) {
        TFolio f(QStringLiteral("Feuille %1").arg(i), EntierDeuxChiffres(i + 1), i, 2);
        f.CalculerCadreRepere();
        f.LCartoucheDst.Add(new TDessinDsT(i, dst_rect, TPoint(10000, 25000), TPoint(20900, 29600), TTraitStyle{}));
        f.Ecrire(blocs, true);
    }
    for (auto _ : state) {
        // One sheet's block ends at its "#FIN" line; the reader is given it.
        qsizetype n = 0;
        TStringListFile bloc;
        for (qsizetype i = 0; i < blocs.Count(); ++i) {
            bloc.Add(blocs[i]);
            if (blocs[i] == EntreSymbolesSection(QStringLiteral("#FIN"))) {
                TFolio f;
                f.Lire(bloc);
                TStringListFile sortie;
                f.Ecrire(sortie, true);
                n += sortie.Count();
                bloc.Clear();
            }
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BlocsFeuilles)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
