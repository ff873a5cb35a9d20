#pragma once
// CompactText: a text in 16 bytes, for the names a million entries hold at once. Up to 15
// bytes live in place (most file names); a longer text lives on the heap, exactly its size.
// It reads as a std::string_view and compares as std::string does (bytes as unsigned).
//
// In place, the last byte holds 15 minus the size, so that a text of 15 bytes ends in the
// zero it needs; on the heap it holds kOnHeap beside the pointer and the size.
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace brx {

class CompactText {
public:
    static constexpr std::size_t kInPlace = 15;  // the longest text held without the heap

    CompactText() noexcept { SetInPlaceSize(0); }
    CompactText(std::string_view text) { Form(text, {}); }            // NOLINT(google-explicit-constructor)
    CompactText(const std::string& text) : CompactText(std::string_view(text)) {}  // NOLINT
    CompactText(const char* text) : CompactText(std::string_view(text)) {}         // NOLINT
    CompactText(const CompactText& other) { Form(other.view(), {}); }
    CompactText(CompactText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.SetInPlaceSize(0);
    }
    ~CompactText() { FreeHeap(); }

    CompactText& operator=(const CompactText& other) { return *this = other.view(); }
    CompactText& operator=(CompactText&& other) noexcept {
        if (this != &other) {
            FreeHeap();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.SetInPlaceSize(0);
        }
        return *this;
    }
    // Safe when text is a part of this text.
    CompactText& operator=(std::string_view text) {
        CompactText(text).swap(*this);
        return *this;
    }
    CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CompactText& operator=(const char* text) { return *this = std::string_view(text); }
    // Safe when tail is a part of this text.
    CompactText& append(std::string_view tail) {
        CompactText joined;
        joined.Form(view(), tail);
        joined.swap(*this);
        return *this;
    }
    CompactText& append(std::string_view text, std::size_t from, std::size_t count) {
        return append(text.substr(from, count));
    }
    void clear() noexcept { *this = CompactText(); }
    void swap(CompactText& other) noexcept {
        unsigned char held[sizeof bytes_];
        std::memcpy(held, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, held, sizeof bytes_);
    }

    bool OnHeap() const noexcept { return bytes_[kTag] == kOnHeap; }
    std::size_t size() const noexcept { return OnHeap() ? HeapSize() : kInPlace - bytes_[kTag]; }
    bool empty() const noexcept { return size() == 0; }
    const char* data() const noexcept { return OnHeap() ? HeapData() : reinterpret_cast<const char*>(bytes_); }
    const char* c_str() const noexcept { return data(); }  // always ends in a zero
    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }  // NOLINT: reads as the text
    std::string str() const { return std::string(view()); }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return std::string(view().substr(from, count));
    }

    friend bool operator==(const CompactText& a, const CompactText& b) noexcept { return a.view() == b.view(); }
    friend std::strong_ordering operator<=>(const CompactText& a, const CompactText& b) noexcept {
        return a.view().compare(b.view()) <=> 0;
    }
    // Any other text (std::string, std::string_view, a literal) without a conversion to choose.
    template <typename Text>
        requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const CompactText& a, const Text& b) noexcept {
        return a.view() == std::string_view(b);
    }
    template <typename Text>
        requires std::convertible_to<const Text&, std::string_view>
    friend std::strong_ordering operator<=>(const CompactText& a, const Text& b) noexcept {
        return a.view().compare(std::string_view(b)) <=> 0;
    }
    friend std::string operator+(const CompactText& a, std::string_view b) { return std::string(a.view()).append(b); }
    friend std::string operator+(std::string_view a, const CompactText& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const CompactText& text) { return out << text.view(); }

private:
    static constexpr std::size_t kTag = 15;
    static constexpr unsigned char kOnHeap = 0x80;

    void SetInPlaceSize(std::size_t size) noexcept {
        bytes_[size] = 0;
        bytes_[kTag] = static_cast<unsigned char>(kInPlace - size);
    }
    char* HeapData() const noexcept {
        char* data;
        std::memcpy(&data, bytes_, sizeof data);
        return data;
    }
    std::size_t HeapSize() const noexcept {
        std::uint32_t size;
        std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
        return size;
    }
    void FreeHeap() noexcept {
        if (OnHeap()) delete[] HeapData();
    }
    // Forms head + tail in this object, which holds nothing to free.
    void Form(std::string_view head, std::string_view tail);

    alignas(char*) unsigned char bytes_[16];
};

static_assert(sizeof(CompactText) == 16);

}  // namespace brx
