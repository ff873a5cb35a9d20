/*
 * Builds the bytes of a CompactText from two pieces, choosing the in-place or the heap layout by
 * their joined size.
 */
#include "base/compact_text.h"

#include <limits>
#include <stdexcept>

namespace brx {

void CompactText::Form(std::string_view head, std::string_view tail) {
    const std::size_t size = head.size() + tail.size();
    if (size <= kInPlace) {
        // memcpy wants valid pointers even for zero bytes; an empty view may have none.
        if (!head.empty()) std::memcpy(bytes_, head.data(), head.size());
        if (!tail.empty()) std::memcpy(bytes_ + head.size(), tail.data(), tail.size());
        // A size of 3 stores the tag 12; at 15 the ending zero and the tag are the same byte.
        SetInPlaceSize(size);
        return;
    }
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("CompactText: text too long");
    char* data = new char[size + 1];
    std::memcpy(data, head.data(), head.size());
    if (!tail.empty()) std::memcpy(data + head.size(), tail.data(), tail.size());
    data[size] = 0;
    const auto size32 = static_cast<std::uint32_t>(size);
    // bytes_ changes only after the allocation has succeeded, so a throw leaves the object as it
    // was.
    std::memcpy(bytes_, &data, sizeof data);
    std::memcpy(bytes_ + sizeof data, &size32, sizeof size32);
    bytes_[kTag] = kOnHeap;
}

}  // namespace brx
