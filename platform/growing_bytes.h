#pragma once
// Bytes appended to one after another, as a big table of names is built: while they are few
// they live on the heap; past a few hundred KiB in memory mapped for them alone, which the
// kernel grows without copying it (mremap). So building the table of a million names leaves no
// abandoned smaller copies behind on the heap, where they would stay resident.
#include <cstddef>

namespace brx {

// Named as the standard containers are, as it stands in for a std::string that is only appended to.
class GrowingBytes {
public:
    GrowingBytes() = default;
    ~GrowingBytes() { Release(); }
    GrowingBytes(GrowingBytes&& other) noexcept;
    GrowingBytes& operator=(GrowingBytes&& other) noexcept;
    GrowingBytes(const GrowingBytes&) = delete;
    GrowingBytes& operator=(const GrowingBytes&) = delete;

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Throws std::bad_alloc when no memory is left.
    void append(const char* bytes, std::size_t count);
    // Gives all memory back.
    void clear() { Release(); }

private:
    void Grow(std::size_t atLeast);
    void Release() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
    bool mapped_ = false;
};

}  // namespace brx
