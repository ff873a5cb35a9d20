/*
 * An append-only byte buffer that starts on the heap and moves once, for good, into an anonymous
 * mapping of its own. append calls Grow when room runs out, and mapped_ records which allocator
 * owns data_, so that Grow and Release use the matching calls. Growth can move the bytes, so
 * pointers from data() do not outlast an append.
 */
#include "platform/growing_bytes.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/large_tables.h"

namespace brx {

namespace {

constexpr std::size_t kMappedFrom = 256 * 1024;  // smaller sizes stay on the heap
constexpr std::size_t kPage = 4096;

}  // namespace

GrowingBytes::GrowingBytes(GrowingBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

GrowingBytes& GrowingBytes::operator=(GrowingBytes&& other) noexcept {
    // Without this test a self-move would release the very bytes it is to keep.
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

// bytes must not point into this buffer, as Grow may move it before the copy.
void GrowingBytes::append(const char* bytes, std::size_t count) {
    if (capacity_ - size_ < count) Grow(size_ + count);
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
}

void GrowingBytes::Grow(std::size_t atLeast) {
    // At least doubles: a full 128 KiB buffer asks for 256 KiB and so becomes mapped. From then on
    // wanted is 512 KiB or more, so realloc never meets a mapped block.
    const std::size_t wanted = std::max({atLeast, capacity_ * 2, std::size_t{256}});
    if (wanted < kMappedFrom) {
        void* grown = std::realloc(data_, wanted);
        if (!grown) throw std::bad_alloc();
        data_ = static_cast<char*>(grown);
        capacity_ = wanted;
        return;
    }
    const std::size_t pages = (wanted + kPage - 1) / kPage * kPage;
    void* grown = mapped_ ? mremap(data_, capacity_, pages, MREMAP_MAYMOVE)
                          : mmap(nullptr, pages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Thrown before any member changes, so the old bytes remain valid and owned.
    if (grown == MAP_FAILED) throw std::bad_alloc();
    if (!mapped_) {
        OfferHugePages(grown, pages);  // big tables of names are looked up at random
        if (size_ > 0) std::memcpy(grown, data_, size_);
        std::free(data_);
        mapped_ = true;
    }
    data_ = static_cast<char*>(grown);
    capacity_ = pages;
}

void GrowingBytes::Release() noexcept {
    if (mapped_)
        munmap(data_, capacity_);
    else
        std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
}

}  // namespace brx
