/*
 * Keeps text_ null exactly when the text is empty. Assignments that bring in new text end in the
 * overload taking a std::string, which upholds this rule, and empty() relies on it by testing the
 * pointer alone. Reads go through str(), which stands in a shared empty string for the null
 * pointer.
 */
#pragma once
// RareText: a text that almost every object leaves empty, at the cost of one pointer; the
// text is kept on the heap only while it is not empty.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace brx {

class RareText {
public:
    RareText() noexcept = default;
    RareText(std::string text) { *this = std::move(text); }  // NOLINT(google-explicit-constructor)
    RareText(const char* text) : RareText(std::string(text)) {}  // NOLINT
    RareText(const RareText& other) : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
    // Moving takes the pointer, so the source is left null and reads as empty.
    RareText(RareText&&) noexcept = default;
    RareText& operator=(const RareText& other) {
        if (this != &other) *this = other.str();
        return *this;
    }
    RareText& operator=(RareText&&) noexcept = default;
    // Taking text by value makes a copy before anything changes, so assigning from this object's
    // own str() works. A string already on the heap is reused for the new text.
    RareText& operator=(std::string text) {
        if (text.empty())
            text_.reset();
        else if (text_)
            *text_ = std::move(text);
        else
            text_ = std::make_unique<std::string>(std::move(text));
        return *this;
    }
    RareText& operator=(const char* text) { return *this = std::string(text); }

    // The reference to a held text ends when this object is cleared, set to empty, moved from or
    // destroyed.
    const std::string& str() const noexcept { return text_ ? *text_ : Empty(); }
    operator const std::string&() const noexcept { return str(); }  // NOLINT: reads as the text
    operator std::string_view() const noexcept { return str(); }     // NOLINT
    bool empty() const noexcept { return !text_; }
    std::size_t size() const noexcept { return str().size(); }
    std::size_t find(std::string_view part, std::size_t from = 0) const noexcept { return str().find(part, from); }
    void clear() noexcept { text_.reset(); }

    friend bool operator==(const RareText& a, const RareText& b) noexcept { return a.str() == b.str(); }
    friend bool operator==(const RareText& a, std::string_view b) noexcept { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const RareText& text) { return out << text.str(); }

private:
    // Made on first use, so str() also works while other static objects are still being
    // initialised.
    static const std::string& Empty() noexcept {
        static const std::string kEmpty;
        return kEmpty;
    }

    std::unique_ptr<std::string> text_;
};

}  // namespace brx
