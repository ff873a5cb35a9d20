#pragma once
// SharedText: a text that many objects hold alike as one shared, immutable copy. A list holds
// many entries of few folders and few extensions; each entry's folder and extension is a
// pointer-sized handle to the one copy of its text, which lives while a handle names it.
// Equal texts always share one copy (they are interned), so two handles are equal exactly
// when they point at the same copy. A text that only one object holds costs that copy and
// its place in the table of copies beside the handle (some 90 bytes in all).
//
// Handles may be copied, compared and read on any thread; making one from a text takes a
// lock, so lists make them where entries are appended, one thread at a time per list, and
// reuse a handle they have whenever the text is the same.
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace brx {

class SharedText {
public:
    SharedText() noexcept = default;  // the empty text, held without a copy
    SharedText(std::string_view text);  // NOLINT(google-explicit-constructor): reads as the text
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT
    SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT
    SharedText(const SharedText& other) noexcept : copy_(other.copy_) { Retain(); }
    SharedText(SharedText&& other) noexcept : copy_(std::exchange(other.copy_, nullptr)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText(other).swap(*this);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedText() { Release(); }
    // likely itself when it holds text (no lookup, no lock), else the handle made from text.
    static SharedText Of(std::string_view text, const SharedText& likely) {
        return likely == text ? likely : SharedText(text);
    }
    void swap(SharedText& other) noexcept { std::swap(copy_, other.copy_); }

    const std::string& str() const noexcept;
    operator const std::string&() const noexcept { return str(); }  // NOLINT: reads as the text
    operator std::string_view() const noexcept { return str(); }     // NOLINT

    // The read-only part of std::string that the system uses on folders and extensions.
    bool empty() const noexcept { return copy_ == nullptr; }
    std::size_t size() const noexcept { return str().size(); }
    const char* c_str() const noexcept { return str().c_str(); }
    const char* data() const noexcept { return str().data(); }
    char front() const noexcept { return str().front(); }
    char back() const noexcept { return str().back(); }
    std::size_t find(char c, std::size_t from = 0) const noexcept { return str().find(c, from); }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return str().substr(from, count);
    }

    // Interned: the same copy is the same text.
    friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.copy_ == b.copy_; }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.str() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) noexcept { return a.str() == b; }
    // By the texts, byte by byte as unsigned bytes, a prefix first (as std::string compares).
    friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) noexcept {
        if (a.copy_ == b.copy_) return std::strong_ordering::equal;
        return a.str().compare(b.str()) <=> 0;
    }
    friend std::string operator+(const SharedText& a, std::string_view b) { return std::string(a.str()).append(b); }
    friend std::string operator+(const SharedText& a, char b) { return std::string(a.str()) + b; }
    friend std::string operator+(std::string_view a, const SharedText& b) { return std::string(a).append(b.str()); }

    // How many texts are held now (for tests).
    static std::size_t CopiesHeld();

    struct Copy;  // the shared text and the number of handles to it

private:
    void Retain() const noexcept;
    void Release() noexcept;
    void ReleaseLast() noexcept;

    Copy* copy_ = nullptr;
};

struct SharedText::Copy {
    std::atomic<std::size_t> handles{1};
    std::string text;
};

inline const std::string kEmptySharedText;

inline const std::string& SharedText::str() const noexcept { return copy_ ? copy_->text : kEmptySharedText; }

inline void SharedText::Retain() const noexcept {
    if (copy_) copy_->handles.fetch_add(1, std::memory_order_relaxed);
}

inline void SharedText::Release() noexcept {
    if (!copy_) return;
    // Only the last handle takes the lock: another one cannot be made from the text meanwhile.
    std::size_t handles = copy_->handles.load(std::memory_order_relaxed);
    while (handles > 1)
        if (copy_->handles.compare_exchange_weak(handles, handles - 1, std::memory_order_release,
                                                 std::memory_order_relaxed))
            return;
    ReleaseLast();
}

}  // namespace brx
