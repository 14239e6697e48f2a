#pragma once

#include <cstddef>
#include <new>

/// Memory for a buffer that is large and lives as long as a read: a file's
/// bytes, the table of its lines. From 4 MiB on, a block is mapped on its own
/// and offered to the system for large pages, so that it is faulted in 2 MiB
/// at a time instead of 4 KiB at a time (on a virtual machine each fault costs
/// a trip through the hypervisor); where large pages are not offered the block
/// is an ordinary mapping. Smaller blocks come from the heap.
namespace GrandBloc {

/// A block of at least `taille` bytes, aligned for any type; std::bad_alloc
/// when the system has no memory for it.
void* Allouer(std::size_t taille);
/// Gives back a block of Allouer with the same `taille`.
void Liberer(void* bloc, std::size_t taille) noexcept;

/// For a loop that makes many small objects (a document being read): when
/// the heap has grown since the last call, asks the system at once for the
/// pages it grew by, instead of their being faulted in one at a time as the
/// objects are first written. Cheap when it has not grown (no system call);
/// nothing where the heap does not grow that way (another allocator, a
/// thread's own arena, an older system).
void SuivreTas() noexcept;

}  // namespace GrandBloc

/// A standard allocator over GrandBloc, for the containers of such buffers.
template <class T>
struct TAllocateurGrandBloc
{
    using value_type = T;

    TAllocateurGrandBloc() = default;
    template <class U>
    TAllocateurGrandBloc(const TAllocateurGrandBloc<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(GrandBloc::Allouer(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { GrandBloc::Liberer(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const TAllocateurGrandBloc<U>&) const noexcept
    {
        return true;
    }
};
