#include "fenetrebanc.h"
#include "generateurschema.h"

#include "editor/child.h"
#include "schematic/schema.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

// Undo: the whole-document copy taken before every change, and the undo that
// puts it back in an editor window, on generated documents of 1,000 / 10,000 /
// 100,000 objects and on A4 sheets of 150 symbols (10,000 symbols are 67
// sheets). The memory of one copy is the heap it holds.

namespace {

std::unique_ptr<TSchema> Document(int genre, int taille)
{
    return genre == 0 ? GenererSchema(taille) : GenererSchemaFeuillesA4((taille + 149) / 150);
}

/// The heap one copy of the document holds, in bytes.
double OctetsUneCopie(const TSchema& s)
{
    const size_t avant = mallinfo2().uordblks;
    auto copie = std::make_unique<TSchema>();
    s.DupliquerDans(*copie);
    const size_t apres = mallinfo2().uordblks;
    return double(apres) - double(avant);
}

}  // namespace

// The copy alone (the copies are freed outside the measure).
static void BM_AnnulerCopie(benchmark::State& state)
{
    PreparerBanc();
    const auto s = Document(int(state.range(0)), int(state.range(1)));
    state.counters["symboles"] = s->ListS.Count();
    state.counters["octets_copie"] = OctetsUneCopie(*s);
    for (auto _ : state) {
        auto copie = std::make_unique<TSchema>();
        s->DupliquerDans(*copie);
        state.PauseTiming();
        copie.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_AnnulerCopie)
    ->ArgNames({"a4", "objets"})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond);

// What a change costs before it starts once the stack is full: the copy, its
// push and the oldest copy freed.
static void BM_AnnulerSauver(benchmark::State& state)
{
    PreparerBanc();
    TChild c(nullptr, 0, QString(), QString(), false);
    c.Sch = Document(int(state.range(0)), int(state.range(1)));
    for (int i = 0; i < 6; ++i)
        c.Sauver(QStringLiteral("Modifier"));
    for (auto _ : state)
        c.Sauver(QStringLiteral("Modifier"));
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_AnnulerSauver)
    ->ArgNames({"a4", "objets"})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond);

// The undo of an editor window: the copy becomes the document, the old one is
// freed and the window is set to repaint. The copy it undoes is taken outside
// the measure.
static void BM_AnnulerFenetre(benchmark::State& state)
{
    PreparerBanc();
    TChild c(nullptr, 0, QString(), QString(), false);
    c.Sch = Document(int(state.range(0)), int(state.range(1)));
    c.Sch->Dive.FActif = 0;
    c.resize(1600, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        c.Sauver(QStringLiteral("Modifier"));
        state.ResumeTiming();
        c.MenuEditionAnnuler(true);
    }
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_AnnulerFenetre)
    ->ArgNames({"a4", "objets"})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond);
