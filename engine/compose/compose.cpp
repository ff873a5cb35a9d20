#include "engine/compose/compose.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>

#include "base/ascii_case.h"
#include "base/printable_text.h"
#include "engine/compose/date_code.h"
#include "engine/compose/unicode_case.h"
#include "platform/error.h"

namespace brx {
namespace {

// A character exchange stops once its working text would grow beyond this: no file name is
// that long, and a replacement that copies the text ("a:*") would otherwise double it at
// every occurrence until memory runs out.
constexpr std::size_t kMaxWorkingText = 64 * 1024;

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// The enumeration number as text, without a heap allocation.
struct NumberText {
    char text[32];
    std::size_t length = 0;

    NumberText(std::int32_t number, int digits) {
        char decimal[16];
        const auto end = std::to_chars(decimal, decimal + sizeof decimal, number).ptr;
        const auto size = static_cast<std::size_t>(end - decimal);
        const std::size_t wanted = digits > 0 ? static_cast<std::size_t>(digits) : 0;
        const std::size_t zeros = wanted > size ? (wanted - size < 9 ? wanted - size : 9) : 0;
        for (; length < zeros; ++length) text[length] = '0';
        for (std::size_t i = 0; i < size; ++i) text[length++] = decimal[i];
    }
    std::string_view view() const { return {text, length}; }
};

// Appends the expansion of the standard wildcards to out, the source being head followed
// by tail (the working text of an exchange is kept in two pieces). Each '*' and '?' of the
// pattern is handled once; what they insert is never scanned again. Returns false, with out
// incomplete, as soon as out grows beyond limit.
bool AppendWildcards(std::string& out, std::string_view head, std::string_view tail, std::string_view pattern,
                     std::size_t limit) {
    const std::size_t start = out.size();
    const std::size_t sourceSize = head.size() + tail.size();
    for (const char c : pattern) {
        if (c == '*') {
            out += head;
            out += tail;
        } else if (c == '?') {
            // Every '?' before this one is resolved: its position is what stands before it.
            const std::size_t position = out.size() - start;
            if (position < sourceSize) out += position < head.size() ? head[position] : tail[position - head.size()];
        } else {
            out += c;
        }
        if (out.size() > limit) return false;
    }
    return true;
}

// The number of a piece of a character number code: one or more decimal digits, nothing
// else. Numbers too large for any text come out as the largest value.
std::size_t PiecePosition(std::string_view piece) {
    if (piece.empty() || piece.find_first_not_of("0123456789") != std::string_view::npos) {
        throw BrxError("'" + PrintableText(piece) + "' is not a valid integer value");
    }
    std::size_t value = 0;
    for (const char c : piece) {
        const auto digit = static_cast<std::size_t>(c - '0');
        value = value > (kNoLimit - digit) / 10 ? kNoLimit : value * 10 + digit;
    }
    return value;
}

void AppendPicked(std::string& out, std::string_view working, std::string_view code) {
    std::size_t from = 0;
    while (true) {
        const std::size_t colon = code.find(':', from);
        const std::string_view piece = code.substr(from, colon == std::string_view::npos ? code.npos : colon - from);
        const std::size_t position = PiecePosition(piece);
        if (!working.empty() && position <= working.size()) out += working[position == 0 ? 0 : position - 1];
        if (colon == std::string_view::npos) break;
        from = colon + 1;
    }
}

// The text from `open` + 1 up to the next `close`, or to the end when none follows; `next`
// is where the scan goes on.
std::string_view GroupCode(std::string_view text, std::size_t open, char close, std::size_t& next) {
    const std::size_t end = text.find(close, open + 1);
    next = end == std::string_view::npos ? text.size() : end + 1;
    return text.substr(open + 1, end == std::string_view::npos ? text.npos : end - open - 1);
}

// Returns false, with out incomplete, as soon as out grows beyond limit.
bool AppendAdvanced(std::string& out, std::string_view source, std::string_view pattern, std::string_view numberText,
                    std::size_t limit) {
    // "<#>" is replaced before anything else, inside the other codes too.
    std::string replaced;
    if (pattern.find("<#>") != std::string_view::npos) {
        for (std::size_t i = 0; i < pattern.size();) {
            if (pattern.compare(i, 3, "<#>") == 0) {
                replaced += numberText;
                i += 3;
            } else {
                replaced += pattern[i++];
            }
        }
        pattern = replaced;
    }
    // The working text is the source until an exchange changes it.
    std::string exchanged;
    std::string_view working = source;
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '"') {
            exchanged = ExchangeCharacters(working, GroupCode(pattern, i, '"', i));
            working = exchanged;
        } else if (c == '<') {
            AppendPicked(out, working, GroupCode(pattern, i, '>', i));
        } else {
            ++i;
            if (c == '*') {
                out += working;
            } else if (c == '?') {
                // The '?' stands where the result so far ends.
                const std::size_t position = out.size() - start;
                if (position < working.size()) out += working[position];
            } else {
                out += c;
            }
        }
        if (out.size() - start > limit) return false;
    }
    return true;
}

// The text of the date code of one file, made at its first use and then reused: a pattern
// of many '|' formats the date once.
class DateText {
public:
    DateText(const TBrxFile& entry, const OptionsSet& options, const TakenTime* taken)
        : entry_(entry), options_(options), taken_(taken) {}
    const std::string& Get() {
        if (!made_) {
            AppendDateCode(entry_, options_, text_, taken_);
            made_ = true;
        }
        return text_;
    }

private:
    const TBrxFile& entry_;
    const OptionsSet& options_;
    const TakenTime* taken_;
    std::string text_;
    bool made_ = false;
};

// The name of the entry's folder: its last component ("" for the root).
std::string_view FolderName(const TBrxFile& entry) {
    const std::string_view dir = entry.Dir.str();
    const std::size_t slash = dir.rfind('/');
    return slash == std::string_view::npos ? dir : dir.substr(slash + 1);
}

// A text of digits only gets zeros in front up to digits characters (at most nine more).
void AppendTagText(std::string& out, std::string_view text, int digits) {
    const bool number = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (number && digits > 0) {
        const std::size_t wanted = static_cast<std::size_t>(digits);
        for (std::size_t zeros = 0; text.size() + zeros < wanted && zeros < 9; ++zeros) out += '0';
    }
    out += text;
}

// The date codes '|' of a part made from a pattern, each replaced by its date text; with
// restoreBars, the NUL bytes that carried the '|' of the old name become '|' again. False
// as soon as the text grows beyond limit.
bool ReplaceDateCodes(DateText& date, bool restoreBars, std::size_t limit, std::string& text) {
    if (text.find('|') == std::string::npos && !(restoreBars && text.find('\0') != std::string::npos)) return true;
    std::string dated;
    dated.reserve(text.size() + kMaxDateTextLength);
    for (const char c : text) {
        if (c == '|') {
            dated += date.Get();
        } else {
            dated += restoreBars && c == '\0' ? '|' : c;
        }
        if (dated.size() > limit) return false;
    }
    text.swap(dated);
    return true;
}

// The name or the extension made from its pattern. The number is appended in the standard
// method only where appendNumber says so; it holds no wildcard. False when the part would
// grow past kMaxComposedLength.
bool ComposePart(DateText& date, const OptionsSet& options, std::string_view source, std::string_view pattern,
                 std::string_view number, bool appendNumber, std::string& out, const TBrxFile& entry,
                 const ComposeTags* tags) {
    constexpr std::size_t limit = kMaxComposedLength;
    // Tag texts hold no character the pattern language reads: they are put in first.
    std::string tagged;
    if (TagToken token; FindTagToken(pattern, 0, token)) {
        tagged = ExpandTagTokens(pattern, entry, tags);
        pattern = tagged;
    }
    // A '|' of the old name is text, not a date code: while the pattern is expanded it is
    // carried as a NUL byte, which no file name holds (unless the pattern has one itself).
    std::string marked;
    const bool markBars = source.find('|') != std::string_view::npos && pattern.find('\0') == std::string_view::npos;
    if (markBars) {
        marked.assign(source);
        for (char& c : marked) {
            if (c == '|') c = '\0';
        }
        source = marked;
    }
    if (options.Has(rfAdvanced)) {
        if (!AppendAdvanced(out, source, pattern, number, limit)) return false;
    } else {
        if (options.Has(rfWildcards)) {
            if (!AppendWildcards(out, source, {}, pattern, limit)) return false;
        } else {
            out += pattern.substr(0, limit + 1);
        }
        if (appendNumber) out += number;
        if (out.size() > limit) return false;
    }
    return ReplaceDateCodes(date, markBars, limit, out);
}

void TitleCase(std::string& text, bool everyWord) {
    LowerAsciiLetters(text);
    if (!text.empty()) text[0] = AsciiUpper(text[0]);
    if (everyWord) {
        // From the second to the last but one character: the last one is never examined.
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            const auto before = static_cast<unsigned char>(text[i - 1]);
            if (before < 'A') text[i] = AsciiUpper(text[i]);
        }
    }
}

// With every letter: through ICU, for names that are UTF-8.
void ApplyUnicodeCaseMode(std::uint8_t mode, std::string& name, std::string& extension) {
    switch (mode) {
        case cmUpper: name = UpperUnicodeText(name); extension = UpperUnicodeText(extension); break;
        case cmLower: name = LowerUnicodeText(name); extension = LowerUnicodeText(extension); break;
        case cmTitle:
        case cmTitleEveryWord:
            name = TitleUnicodeText(name, mode == cmTitleEveryWord);
            extension = LowerUnicodeText(extension);
            break;
        default: break;
    }
}

void ApplyCaseMode(std::uint8_t mode, std::string& name, std::string& extension) {
    switch (mode) {
        case cmUpper: UpperAsciiLetters(name); UpperAsciiLetters(extension); break;
        case cmLower: LowerAsciiLetters(name); LowerAsciiLetters(extension); break;
        case cmTitle:
        case cmTitleEveryWord:
            TitleCase(name, mode == cmTitleEveryWord);
            LowerAsciiLetters(extension);
            break;
        default: break;
    }
}

}  // namespace

std::string ExpandTagTokens(std::string_view pattern, const TBrxFile& entry, const ComposeTags* tags) {
    std::string out;
    TagToken token;
    std::size_t from = 0;
    for (; FindTagToken(pattern, from, token); from = token.end) {
        out.append(pattern.substr(from, token.begin - from));
        if (!token.tag) {  // no tag: the token stays as it is written
            out.append(pattern.substr(token.begin, token.end - token.begin));
        } else if (*token.tag == TagId::Folder) {
            AppendTagText(out, NameSafeTagText(FolderName(entry)), token.digits);
        } else if (tags) {
            AppendTagText(out, tags->values[static_cast<std::size_t>(*token.tag)], token.digits);
        }
    }
    out.append(pattern.substr(from));
    return out;
}

std::string FormatNumberText(std::int32_t number, int digits) {
    return std::string(NumberText(number, digits).view());
}

std::string ExpandWildcards(std::string_view source, std::string_view pattern) {
    std::string out;
    AppendWildcards(out, source, {}, pattern, kNoLimit);
    return out;
}

std::string ExpandAdvanced(std::string_view source, std::string_view pattern, std::string_view numberText) {
    std::string out;
    AppendAdvanced(out, source, pattern, numberText, kNoLimit);
    return out;
}

std::string PickCharacters(std::string_view working, std::string_view code) {
    std::string out;
    AppendPicked(out, working, code);
    return out;
}

namespace {

// The working text of an exchange, as done + rest: done holds everything before the last
// occurrence's end (replacements included), rest the part of the original text not yet
// taken over.
class ExchangeText {
public:
    explicit ExchangeText(std::string_view working) : rest_(working) {}

    std::size_t Size() const { return done_.size() + rest_.size(); }
    char At(std::size_t i) const { return i < done_.size() ? done_[i] : rest_[i - done_.size()]; }

    // The occurrence of length characters that ends before end becomes the replacement, with
    // its wildcards expanded against the text; end moves past it. False, changing nothing
    // more, when the text would outgrow the working limit.
    bool Replace(std::size_t& end, std::size_t length, std::string_view replacement) {
        const std::size_t taken = end - done_.size();
        done_.append(rest_.substr(0, taken));
        rest_.remove_prefix(taken);
        expansion_.clear();
        if (!AppendWildcards(expansion_, done_, rest_, replacement, kMaxWorkingText + Size())) return false;
        const std::size_t newSize = Size() - length + expansion_.size();
        if (newSize > Size() && newSize > kMaxWorkingText) return false;
        done_.resize(done_.size() - length);
        done_ += expansion_;
        end = done_.size();
        return true;
    }

    std::string Finish() && {
        done_.append(rest_);
        return std::move(done_);
    }

private:
    std::string done_;
    std::string_view rest_;
    std::string expansion_;
};

// The search for the next occurrence of a search text with wildcards: '*' any run, '?' one
// character (leading '?' take as many characters before the match), '|' the end of the old
// name. It walks the text once from a position; a character that fails is not compared again.
class Occurrence {
public:
    explicit Occurrence(std::string_view search) : search_(search) {}

    // From p on: true when the search text occurs, with p just past it.
    bool Seek(const ExchangeText& text, std::size_t& p) {
        while (q_ < search_.size() && p < text.Size()) {
            const char c = search_[q_];
            if (c == '*')
                Star(text, p);
            else if (c == '?')
                Question(text, p);
            else if (c == text.At(p) || (c == '|' && text.At(p) == '\0'))  // a '|' of the old name
                Same(p);
            else
                Different(p);
        }
        while (q_ < search_.size() && (search_[q_] == '?' || search_[q_] == '*')) ++q_;
        return q_ == search_.size();
    }
    // How many characters before p the occurrence covers.
    std::size_t Length() const { return n_; }

private:
    bool Plain() const { return !star_ && !leading_ && !matching_; }

    void Star(const ExchangeText& text, std::size_t& p) {
        r_ = ++q_;
        star_ = true;
        leading_ = matching_ = false;
        if (q_ == search_.size()) {  // a final '*' takes the rest of the text
            n_ += text.Size() - p;
            p = text.Size();
        }
    }

    void Question(const ExchangeText& text, std::size_t& p) {
        if (Plain()) {
            leading_ = true;
            k_ = 1;
        } else if (leading_ && !star_ && !matching_) {
            ++k_;
        } else if (matching_) {
            ++p;
            ++n_;
        }
        if (++q_ < search_.size()) return;
        if (star_ && !leading_ && !matching_) {
            ++p;
        } else {
            // The leading '?' take as many characters after the match as there are.
            const std::size_t moved = std::min(k_, text.Size() - p);
            p += moved;
            n_ += moved;
        }
    }

    void Same(std::size_t& p) {
        if (Plain()) n_ = 0;
        if ((star_ || leading_) && !matching_) r_ = q_;
        if (leading_ && !star_ && !matching_) n_ = std::min(p, k_);
        ++q_;
        matching_ = true;
        ++n_;
        ++p;
    }

    void Different(std::size_t& p) {
        if (star_) {
            ++n_;
            if (matching_) q_ = r_;
        } else if (matching_) {
            q_ = r_;
            n_ = 0;
        }
        matching_ = false;
        ++p;  // the failed character is not compared again
    }

    std::string_view search_;
    std::size_t q_ = 0;  // the position in the search text
    std::size_t r_ = 0;  // where the search text starts again after a failed match
    std::size_t n_ = 0;  // the characters the occurrence covers so far
    std::size_t k_ = 0;  // how many leading '?'
    bool star_ = false, leading_ = false, matching_ = false;
};

}  // namespace

std::string ExchangeCharacters(std::string_view working, std::string_view code) {
    const std::size_t colon = code.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::string(working);
    const std::string_view search = code.substr(0, colon);
    const std::string_view replacement = code.substr(colon + 1);
    ExchangeText text(working);
    for (std::size_t p = 0; p < text.Size();) {
        Occurrence occurrence(search);
        if (!occurrence.Seek(text, p) || !text.Replace(p, occurrence.Length(), replacement)) break;
    }
    return std::move(text).Finish();
}

std::string ApplyTitleCase(std::string_view text, bool everyWord) {
    std::string out(text);
    TitleCase(out, everyWord);
    return out;
}

bool ComposeNewName(const TBrxFile& entry, const OptionsSet& options, std::int32_t number, std::string& newBaseName,
                    std::string& newExtension, const ComposeTags* tags) {
    const bool disregardExt = options.Has(rfDisregardExt);
    const std::string wholeName = disregardExt ? entry.FileName() : std::string();
    const std::string_view source = disregardExt ? std::string_view(wholeName) : std::string_view(entry.BaseName);
    const NumberText numberText(number, options.Options.Digits);
    const std::string_view enumeration = options.Has(rfEnumerate) ? numberText.view() : std::string_view();

    // Date codes are written in patterns: a part kept unchanged keeps a '|' of its own.
    DateText date(entry, options, tags ? tags->taken : nullptr);
    newBaseName.clear();
    newExtension.clear();
    if (options.Has(rfChangeName)) {
        if (!ComposePart(date, options, source, options.Name, enumeration, true, newBaseName, entry, tags)) return false;
    } else {
        newBaseName.assign(source);
    }
    if (!disregardExt && options.Has(rfChangeExt)) {
        if (!ComposePart(date, options, entry.Extension, options.Ext, enumeration, false, newExtension, entry,
                         tags)) return false;
    } else if (!disregardExt) {
        newExtension = entry.Extension;
    }

    if (newBaseName.empty() || newBaseName[0] == '.') newBaseName.insert(newBaseName.begin(), '_');
    if (options.Has(rfUnicodeCase))
        ApplyUnicodeCaseMode(options.Options.CaseMode, newBaseName, newExtension);
    else
        ApplyCaseMode(options.Options.CaseMode, newBaseName, newExtension);
    return true;
}

}  // namespace brx
