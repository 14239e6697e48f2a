#include "contextebanc.h"
#include "generateurschema.h"
#include "schematic/broche.h"
#include "schematic/connexion.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/vre.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

// Net tracing and the rule check on generated documents of N wires.
//
// Each cell of the document holds five wires around a two-pin part: a wire
// on each pin, a vertical wire, a T joint with its junction, a wire to a
// ground supply on every other cell, and a label joining every third cell to
// its neighbours; one cell in ten carries a bus with two entries. Cells are
// laid out 40 to a row and 400 to a sheet, so nets run across rows and, by
// their names, across sheets; the GND net gathers thousands of supplies.

namespace {

std::unique_ptr<TSchema> Document(int ANbFils)
{
    auto s = std::make_unique<TSchema>();
    const int nbCellules = ANbFils / 5;
    for (int c = 0; c < nbCellules; ++c) {
        const int fo = c / 400;
        const int x = (c % 40) * 6000;
        const int y = (c % 400) / 40 * 6000;
        auto fil = [&](TPoint a, TPoint b) { s->ListF.Add(new TFilBus(a, b, ::fil, fo)); };
        fil({x - 1000, y}, {x, y});
        fil({x + 1000, y}, {x + 2000, y});
        fil({x + 2000, y}, {x + 2000, y + 2000});
        fil({x + 2000, y + 1000}, {x + 3000, y + 1000});
        fil({x - 1000, y}, {x - 1000, y + 2000});
        auto* j = new TJonction(TPoint(x + 2000, y + 1000));
        j->SetFolio(fo);
        s->ListJ.Add(j);

        auto* r = new TSymbole();
        r->Origine = TPoint(x, y);
        r->Champ[1].Text = QStringLiteral("R%1").arg(c + 1);
        r->Champ[3].Text = QStringLiteral("RES");
        r->LBr.Add(new TBroche(QStringLiteral("1"), TPoint(x, y), TPoint(x, y), TPoint(x, y), TGenreBroche::simpl,
                               droite, QStringLiteral("A"), 300, neutre, analogique, tNone, prNone));
        r->LBr.Add(new TBroche(QStringLiteral("2"), TPoint(x + 1000, y), TPoint(x, y), TPoint(x, y),
                               TGenreBroche::simpl, gauche, QStringLiteral("B"), 300, neutre, analogique, tNone,
                               prNone));
        r->SetFolio(fo);
        s->ListS.Add(r);

        if (c % 2 == 0) {
            auto* g = new TSymbole();
            g->Origine = TPoint(x - 1000, y + 2000);
            g->Champ[1].Text = QStringLiteral("GND");
            g->LBr.Add(new TBroche(QStringLiteral("1"), g->Origine, g->Origine, g->Origine, TGenreBroche::alim, haut,
                                   QStringLiteral("GND"), 300, neutre, analogique, tNone, prNone));
            g->SetFolio(fo);
            s->ListS.Add(g);
        }
        auto* l = new TLabele(TPoint(x + 3000, y + 1000), QStringLiteral("N%1").arg(c / 3), la_sim, 300);
        l->SetFolio(fo);
        s->ListLa.Add(l);
        if (c % 10 == 0) {
            s->ListF.Add(new TFilBus(TPoint(x + 4000, y), TPoint(x + 4000, y + 4000), bus, fo));
            for (int k = 0; k < 2; ++k) {
                auto* e = new TEntreBus(TPoint(x + 3000, y + 1000 + k * 2000), TPoint(x + 4000, y + 2000 + k * 2000),
                                        QStringLiteral("D%1").arg(k), 2);
                e->SetFolio(fo);
                s->ListE.Add(e);
            }
        }
    }
    // The check covers the document's sheets only.
    s->ParamT.FUnique = false;
    for (int fo = 0; fo <= (nbCellules - 1) / 400; ++fo) {
        s->ListFo.Add(new TFolio(QStringLiteral("Feuille %1").arg(fo + 1), QString(), 0, 0));
        AjouterFolioAuSet(fo, s->ParamT.SetF);
    }
    return s;
}

/// Every net with its pins, as the netlist exports walk them.
int Tracer(const TSchema& S)
{
    TListRech rech;
    rech.Init(S.ListS, S.ListF, S.ListJ, S.ListLa, S.ListE, TModeVRE::Transfert);
    TListBro broches;
    int total = 0;
    rech.PourChaqueReseau([&](int, TListRech& net) {
        broches.Clear();
        net.BrocheDuReseau(broches);
        total += broches.Count();
    });
    broches.Clear();
    return total;
}

/// The pairwise fixed-point search over the same items: passes over the
/// whole remaining list until one adds nothing, then the net is taken out.
int ChercherLitteral(TListRech& ARech, const TListJon& LJ)
{
    std::vector<TRech*> reste;
    for (int i = 0; i < ARech.Count(); ++i)
        reste.push_back(ARech.Rech(i));
    int nbNets = 0;
    std::vector<TRech*> res;
    while (!reste.empty()) {
        res.assign(1, reste.front());
        bool ajout = true;
        while (ajout) {
            ajout = false;
            const size_t n = res.size();
            for (size_t k = 0; k < n; ++k)
                for (TRech* y : reste)
                    if (y != res[k] && std::find(res.begin(), res.end(), y) == res.end() && y->RelieA(*res[k], LJ)) {
                        res.push_back(y);
                        ajout = true;
                    }
        }
        ++nbNets;
        std::erase_if(reste, [&res](TRech* r) { return std::find(res.begin(), res.end(), r) != res.end(); });
    }
    return nbNets;
}

}  // namespace

// Building the items and enumerating every net with its pins.
static void BM_TracerReseaux(benchmark::State& state)
{
    const auto s = Document(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Tracer(*s));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TracerReseaux)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The indexed search alone (the items built outside the timing).
static void BM_RechercheIndexee(benchmark::State& state)
{
    const auto s = Document(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TListRech rech;
        rech.Init(s->ListS, s->ListF, s->ListJ, s->ListLa, s->ListE, TModeVRE::Transfert);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rech.PourChaqueReseau([](int, TListRech&) {}));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RechercheIndexee)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The pairwise search on the same items, for comparison (smaller sizes only).
static void BM_RechercheLitterale(benchmark::State& state)
{
    const auto s = Document(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TListRech rech;
        rech.Init(s->ListS, s->ListF, s->ListJ, s->ListLa, s->ListE, TModeVRE::Transfert);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ChercherLitteral(rech, s->ListJ));
        state.PauseTiming();
        rech.FreeObjetPointe();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RechercheLitterale)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RechercheLitterale)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole rule check, journal included.
static void BM_VerificationRegles(benchmark::State& state)
{
    const auto s = Document(int(state.range(0)));
    TContexteBanc banc;
    for (auto _ : state) {
        state.PauseTiming();
        banc.Page.EffacerTout();
        state.ResumeTiming();
        TListObjet messages;
        LancerVRE(*s, messages, banc.Contexte());
        benchmark::DoNotOptimize(messages.Count());
        state.PauseTiming();
        messages.FreeObjetPointe();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VerificationRegles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Building the items alone.
static void BM_InitRech(benchmark::State& state)
{
    const auto s = Document(int(state.range(0)));
    for (auto _ : state) {
        TListRech rech;
        rech.Init(s->ListS, s->ListF, s->ListJ, s->ListLa, s->ListE, TModeVRE::Transfert);
        state.PauseTiming();
        rech.FreeObjetPointe();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InitRech)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The floor: reading one field of every symbol, pin, wire and label once. On
// a machine whose caches hold the small documents but not the large ones,
// this alone grows faster than the number of objects; the figures above are
// to be read against it.
static void BM_ParcoursDocument(benchmark::State& state)
{
    const auto s = Document(int(state.range(0)));
    for (auto _ : state) {
        long t = 0;
        for (int i = 0; i < s->ListS.Count(); ++i) {
            const TSymbole* y = s->ListS.GetSymbole(i);
            t += y->Divers.Special + y->LBr.Count() + y->Champ[1].Text.size();
            for (int k = 0; k < y->LBr.Count(); ++k)
                t += y->LBr.Broche(k)->Pos.X;
        }
        for (int i = 0; i < s->ListF.Count(); ++i)
            t += s->ListF.FilBus(i)->A1.X;
        for (int i = 0; i < s->ListLa.Count(); ++i)
            t += s->ListLa.Label(i)->Text.size();
        benchmark::DoNotOptimize(t);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParcoursDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The RC ladder of the fresh-process measurements (dravolin_lot), one phase
// at a time: 0 the rule check with its journal, 1 the tracing of every net
// with its pins, 2 the SPICE netlist. Each phase should grow in proportion to
// the document (at most 11x from 10,000 to 100,000 parts).
static void BM_EchelleRC(benchmark::State& state)
{
    const auto s = GenererEchelleRC(int(state.range(0)));
    TContexteBanc banc;
    for (auto _ : state) {
        state.PauseTiming();
        banc.Page.EffacerTout();
        TListObjet messages;
        QBuffer sortie;
        sortie.open(QIODevice::WriteOnly);
        state.ResumeTiming();
        switch (state.range(1)) {
        case 0:
            LancerVRE(*s, messages, banc.Contexte());
            break;
        case 1: {
            TListRech rech;
            rech.Init(s->ListS, s->ListF, s->ListJ, s->ListLa, s->ListE, TModeVRE::Transfert);
            TListBro broches;
            rech.PourChaqueReseau([&broches](int, TListRech& net) {
                broches.Clear();
                net.BrocheDuReseau(broches);
            });
            broches.Clear();
            break;
        }
        default:
            benchmark::DoNotOptimize(
                CreerFichierCIR(*s, QStringLiteral("echelle.cir"), sortie, false, banc.Contexte()));
            break;
        }
        state.PauseTiming();
        messages.FreeObjetPointe();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EchelleRC)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"parts", "phase"})
    ->Unit(benchmark::kMillisecond);
