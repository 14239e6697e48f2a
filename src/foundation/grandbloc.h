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

/// For the places where objects are made by the thousand (every object
/// added to a list of the model): when the heap has grown since the last
/// call, the memory it grew by is offered to the system for large pages, so
/// that the objects first written there are faulted in 2 MiB at a time. The
/// first call makes the heap grow by steps of 32 MiB, so that a step holds
/// whole large pages. Cheap when the heap has not grown (no system call);
/// nothing where the heap does not grow that way (another allocator, a
/// thread's own arena).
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
