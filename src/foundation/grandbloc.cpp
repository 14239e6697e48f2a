#include "foundation/grandbloc.h"

#include <sys/mman.h>
#include <unistd.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

constexpr std::size_t KSeuil = std::size_t(4) << 20;
constexpr std::size_t KGrandePage = std::size_t(2) << 20;

std::size_t Arrondi(std::size_t taille)
{
    return (taille + KGrandePage - 1) & ~(KGrandePage - 1);
}

}  // namespace

namespace GrandBloc {

void* Allouer(std::size_t taille)
{
    if (taille < KSeuil) {
        void* p = std::malloc(taille == 0 ? 1 : taille);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    const std::size_t utile = Arrondi(taille);
    if (utile < taille)
        throw std::bad_alloc();
    // One large page more than needed, so that the block can start on a
    // large page's boundary; the parts before and after are given back.
    const std::size_t total = utile + KGrandePage;
    void* brut = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (brut == MAP_FAILED)
        throw std::bad_alloc();
    const auto debut = reinterpret_cast<std::uintptr_t>(brut);
    const std::uintptr_t aligne = (debut + KGrandePage - 1) & ~std::uintptr_t(KGrandePage - 1);
    if (aligne > debut)
        ::munmap(brut, aligne - debut);
    const std::uintptr_t fin = debut + total;
    if (fin > aligne + utile)
        ::munmap(reinterpret_cast<void*>(aligne + utile), fin - (aligne + utile));
#ifdef MADV_HUGEPAGE
    // Only advice: refused or ignored, the block is still whole.
    ::madvise(reinterpret_cast<void*>(aligne), utile, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligne);
}

void Liberer(void* bloc, std::size_t taille) noexcept
{
    if (!bloc)
        return;
    if (taille < KSeuil)
        std::free(bloc);
    else
        ::munmap(bloc, Arrondi(taille));
}

void SuivreTas() noexcept
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // The end of the heap as last seen.
    static std::atomic<std::uintptr_t> finVue{0};
    static std::once_flag reglage;
    std::call_once(reglage, [] {
        // The heap grows by 32 MiB at a time, so that the steps hold whole
        // large pages; the limits between heap and mappings are those the
        // C library reaches by itself after a few large blocks.
        ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
        ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
        ::mallopt(M_TOP_PAD, 32 << 20);
    });
    // sbrk(0) gives the end of the data segment as the C library last set
    // it, without a system call.
    const auto fin = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    // Nearly every call: the heap has not grown, and nothing is written.
    if (fin == finVue.load(std::memory_order_relaxed))
        return;
    const std::uintptr_t avant = finVue.exchange(fin, std::memory_order_relaxed);
    if (avant == 0 || fin <= avant)
        return;
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t debut = (avant + page - 1) & ~(page - 1);
    if (fin > debut)
        ::madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
#endif
}

}  // namespace GrandBloc
