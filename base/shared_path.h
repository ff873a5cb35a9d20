#pragma once
// SharedPath: a folder's path as one shared, immutable copy. A list holds many entries of
// few folders; each entry's folder is a pointer-sized handle to the one copy of its text,
// which lives while a handle names it. Equal texts always share one copy (they are
// interned), so two handles are equal exactly when they point at the same copy.
//
// Handles may be copied, compared and read on any thread; making one from a text takes a
// lock, so lists make them where entries are appended, one thread at a time per list.
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace brx {

class SharedPath {
public:
    SharedPath() noexcept = default;  // the empty text, held without a copy
    SharedPath(std::string_view text);  // NOLINT(google-explicit-constructor): a path is a path
    SharedPath(const std::string& text) : SharedPath(std::string_view(text)) {}  // NOLINT
    SharedPath(const char* text) : SharedPath(std::string_view(text)) {}         // NOLINT
    SharedPath(const SharedPath& other) noexcept : copy_(other.copy_) { Retain(); }
    SharedPath(SharedPath&& other) noexcept : copy_(std::exchange(other.copy_, nullptr)) {}
    SharedPath& operator=(const SharedPath& other) noexcept {
        SharedPath(other).swap(*this);
        return *this;
    }
    SharedPath& operator=(SharedPath&& other) noexcept {
        SharedPath(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedPath() { Release(); }
    void swap(SharedPath& other) noexcept { std::swap(copy_, other.copy_); }

    const std::string& str() const noexcept;
    operator const std::string&() const noexcept { return str(); }  // NOLINT: reads as the text
    operator std::string_view() const noexcept { return str(); }     // NOLINT

    // The read-only part of std::string that the system uses on folders.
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
    friend bool operator==(const SharedPath& a, const SharedPath& b) noexcept { return a.copy_ == b.copy_; }
    friend bool operator==(const SharedPath& a, std::string_view b) noexcept { return a.str() == b; }
    friend bool operator==(const SharedPath& a, const std::string& b) noexcept { return a.str() == b; }
    friend bool operator==(const SharedPath& a, const char* b) noexcept { return a.str() == b; }
    // By the texts, byte by byte as unsigned bytes, a prefix first (as std::string compares).
    friend std::strong_ordering operator<=>(const SharedPath& a, const SharedPath& b) noexcept {
        if (a.copy_ == b.copy_) return std::strong_ordering::equal;
        return a.str().compare(b.str()) <=> 0;
    }
    friend std::string operator+(const SharedPath& a, std::string_view b) { return std::string(a.str()).append(b); }
    friend std::string operator+(const SharedPath& a, char b) { return std::string(a.str()) + b; }
    friend std::string operator+(std::string_view a, const SharedPath& b) { return std::string(a).append(b.str()); }

    // How many folder texts are held now (for tests).
    static std::size_t CopiesHeld();

    struct Copy;  // the shared text and the number of handles to it

private:
    void Retain() const noexcept;
    void Release() noexcept;
    void ReleaseLast() noexcept;

    Copy* copy_ = nullptr;
};

struct SharedPath::Copy {
    std::atomic<std::size_t> handles{1};
    std::string text;
};

inline const std::string kEmptySharedPath;

inline const std::string& SharedPath::str() const noexcept { return copy_ ? copy_->text : kEmptySharedPath; }

inline void SharedPath::Retain() const noexcept {
    if (copy_) copy_->handles.fetch_add(1, std::memory_order_relaxed);
}

inline void SharedPath::Release() noexcept {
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
