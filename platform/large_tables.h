#pragma once
// Memory for the big tables a list of a million files is looked up in by hash: each lookup
// lands on a random page, and with pages of 4 KiB nearly every one also misses the address
// cache (worse inside a virtual machine). Tables of a few MiB and more are therefore mapped
// on their own and offered to the kernel for huge pages; smaller ones come from the heap.
#include <cstddef>
#include <new>

namespace brx {

// Memory for bytes bytes, aligned for any type; throws std::bad_alloc.
void* AllocateLargeTable(std::size_t bytes);
// Gives back what AllocateLargeTable(bytes) gave, with the same bytes.
void FreeLargeTable(void* memory, std::size_t bytes) noexcept;
// Offers memory mapped for a table of its own to the kernel for huge pages. Only advice: where
// the kernel has no huge page to give, small pages serve as before; the mapping keeps the
// advice as it grows.
void OfferHugePages(void* memory, std::size_t bytes) noexcept;

// For standard containers of such tables: std::vector<Slot, LargeTableAllocator<Slot>>.
template <typename T>
struct LargeTableAllocator {
    using value_type = T;
    LargeTableAllocator() = default;
    template <typename U>
    LargeTableAllocator(const LargeTableAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateLargeTable(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { FreeLargeTable(memory, count * sizeof(T)); }

    template <typename U>
    friend bool operator==(const LargeTableAllocator&, const LargeTableAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace brx
