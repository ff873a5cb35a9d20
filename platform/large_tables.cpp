#include "platform/large_tables.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace brx {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kMappedFrom = 2 * kHugePage;  // below, the heap serves as well

std::size_t MappedSize(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateLargeTable(std::size_t bytes) {
    if (bytes < kMappedFrom) {
        if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
        throw std::bad_alloc();
    }
    // Mapped a huge page larger than needed, then trimmed to a start on a huge page's
    // boundary: only whole aligned huge pages can back it.
    const std::size_t size = MappedSize(bytes);
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    OfferHugePages(reinterpret_cast<void*>(aligned), size);
    return reinterpret_cast<void*>(aligned);
}

void FreeLargeTable(void* memory, std::size_t bytes) noexcept {
    if (!memory) return;
    if (bytes < kMappedFrom)
        std::free(memory);
    else
        munmap(memory, MappedSize(bytes));
}

void OfferHugePages(void* memory, std::size_t bytes) noexcept { madvise(memory, bytes, MADV_HUGEPAGE); }

}  // namespace brx
