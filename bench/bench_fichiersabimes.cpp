#include "donneesessai.h"
#include "foundation/ansi.h"
#include "foundation/champs.h"
#include "foundation/erreurs.h"
#include "foundation/stringlistfile.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <sys/resource.h>

// Damaged and hostile documents: the reader must stay linear in the size of
// the file whatever the file holds. Each case reports the peak memory of the
// process (resident set, MB) beside its time.

namespace {

const QString Reference = QStringLiteral(DRAVOLIN_BENCH_DATA "/schema/deux_feuilles.dv5");

QStringList LignesReference()
{
    QFile f(Reference);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    TStringListFile l;
    l.SetText(DecoderFichierTexte(f.readAll()));
    return l.Lignes();
}

TStringListFile Liste(const QStringList& lignes)
{
    TStringListFile l;
    for (qsizetype i = 0; i < lignes.size(); ++i)
        l.Add(lignes[i], int(i + 1));
    l.SetNomFichier(QStringLiteral("abime.dv5"));
    return l;
}

void LireOuErreur(const TStringListFile& l)
{
    TSchema s;
    try {
        s.LireLignes(l);
    } catch (const EErreurFichier&) {
    }
    benchmark::DoNotOptimize(s.ListS.Count());
}

void MemoireMax(benchmark::State& state)
{
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    state.counters["rss_max_MB"] = double(r.ru_maxrss) / 1024;
}

}  // namespace

// Thousands of symbol block headers and a single end marker.
static void BM_BlocsSansFin(benchmark::State& state)
{
    QStringList l{QStringLiteral("x"), QStringLiteral("¤#NombreSymbole¤"), QString::number(state.range(0)) + u'·'};
    for (int i = 0; i < state.range(0); ++i)
        l << QStringLiteral("¤#Symbole·%1¤").arg(i);
    l << QStringLiteral("¤#FIN¤");
    const TStringListFile liste = Liste(l);
    for (auto _ : state)
        LireOuErreur(liste);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BlocsSansFin)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity();

// The reference document with n field separators after one of its record
// lines (the extra fields are read as absent): arg 0 the document line, 1 a
// wire, 2 a symbol's first line, 3 the sheet set, 4 a sheet's first line.
static void BM_LigneLongue(benchmark::State& state)
{
    QStringList l = LignesReference();
    const QString separateurs(qsizetype(state.range(1)), CarSeparateurChamp);
    const char* apres[] = {"¤#Schema¤", "¤#FilBus¤", "¤#Symbole·0¤", "¤#Parametre¤", "¤#Folio·0¤"};
    qsizetype i = l.indexOf(QString::fromUtf8(apres[state.range(0)])) + 1;
    if (state.range(0) == 2 || state.range(0) == 4)
        ++i;  // the line after "#Autre"
    if (state.range(0) == 3)
        ++i;
    l[i] += separateurs;
    const TStringListFile liste = Liste(l);
    for (auto _ : state)
        LireOuErreur(liste);
    MemoireMax(state);
}
BENCHMARK(BM_LigneLongue)->ArgsProduct({{0, 1, 2, 3, 4}, {1000000, 10000000}})->Unit(benchmark::kMillisecond);

// The field splitter alone on a line of n empty fields.
static void BM_ChampsLigneLongue(benchmark::State& state)
{
    const QString longue(qsizetype(state.range(0)), CarSeparateurChamp);
    for (auto _ : state) {
        DecouperChamps(longue);
        benchmark::DoNotOptimize(ListeChamps.Count());
    }
    ListeChamps.Clear();
    MemoireMax(state);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChampsLigneLongue)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Complexity();
