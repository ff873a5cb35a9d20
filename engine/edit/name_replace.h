#pragma once
// Find and replace in names, as the name editor and brixtol-cli --replace do it: a plain text
// or a regular expression (PCRE2, compiled once, with its JIT where the machine has one),
// the first match or every match, with or without letter case. Names are bytes: the pattern
// reads them as UTF-8, and bytes that are no UTF-8 match nothing and stay as they are. A
// match limit stops a pattern that would backtrack for ever on one name.
//
// In the replacement of a regular expression $1, ${1}, \1 are the text of group 1, ${name}
// that of a named group, $0 the whole match, $$ a dollar sign and \\ one backslash; every
// other byte stands for itself. A plain search replaces by the text as it stands.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace brx {

struct ReplaceRequest {
    std::string Find;
    std::string ReplaceWith;
    bool RegularExpression = false;
    bool MatchCase = true;
    bool EveryMatch = false;  // else the first match only
};

// Why a request cannot be used: the library's message, and for a pattern the byte offset in
// it where the fault was found (npos when the message is about something else).
struct ReplaceError {
    std::string Message;
    std::size_t Offset = std::string::npos;
    std::string Text() const;  // the message with its position, for people
};

class NameReplacer {
public:
    // The compiled request; false with error filled when the pattern does not compile, the
    // text to find is empty, or the replacement names a group the pattern lacks.
    static std::unique_ptr<NameReplacer> Compile(const ReplaceRequest& request, ReplaceError& error);
    ~NameReplacer();
    NameReplacer(const NameReplacer&) = delete;
    NameReplacer& operator=(const NameReplacer&) = delete;

    struct Result {
        std::string Text;   // the name with its matches replaced (the name itself without a match)
        bool Matched = false;
        std::string Error;  // set when matching failed (the match limit): Text is then the name
    };
    Result Apply(std::string_view name) const;

private:
    struct Compiled;
    explicit NameReplacer(std::unique_ptr<Compiled> compiled);
    std::unique_ptr<Compiled> compiled_;
};

// The most steps one name's match may take: far more than any sensible pattern takes on a
// name, and a few milliseconds where a pattern runs away.
inline constexpr unsigned kReplaceMatchLimit = 1'000'000;

}  // namespace brx
