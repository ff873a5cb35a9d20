#include "base/shared_text.h"

#include <mutex>
#include <unordered_set>

namespace brx {

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    std::size_t operator()(const SharedText::Copy* copy) const noexcept { return (*this)(copy->text); }
};

struct TextEqual {
    using is_transparent = void;
    static std::string_view Text(std::string_view text) { return text; }
    static std::string_view Text(const SharedText::Copy* copy) { return copy->text; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const noexcept {
        return Text(a) == Text(b);
    }
};

// Every text held by some handle, once.
struct Copies {
    std::mutex lock;
    std::unordered_set<SharedText::Copy*, TextHash, TextEqual> held;
};

// Never destroyed: handles in objects with static storage may outlive any other order.
Copies& TheCopies() {
    static Copies* copies = new Copies;
    return *copies;
}

}  // namespace

SharedText::SharedText(std::string_view text) {
    if (text.empty()) return;
    Copies& copies = TheCopies();
    const std::lock_guard<std::mutex> hold(copies.lock);
    if (const auto known = copies.held.find(text); known != copies.held.end()) {
        copy_ = *known;
        copy_->handles.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    copy_ = new Copy{{1}, std::string(text)};
    copies.held.insert(copy_);
}

void SharedText::ReleaseLast() noexcept {
    Copies& copies = TheCopies();
    const std::lock_guard<std::mutex> hold(copies.lock);
    // A handle may have been made from the text since the count was read.
    if (copy_->handles.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        copies.held.erase(copy_);
        delete copy_;
    }
    copy_ = nullptr;
}

std::size_t SharedText::CopiesHeld() {
    Copies& copies = TheCopies();
    const std::lock_guard<std::mutex> hold(copies.lock);
    return copies.held.size();
}

}  // namespace brx
