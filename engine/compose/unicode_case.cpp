/*
 * Changes letter case through ICU for UTF-8 text and falls back to the ASCII rules for other
 * bytes. Text is checked first, because decoding would replace malformed bytes, then converted to
 * UTF-16, changed by the default locale and converted back.
 */
#include "engine/compose/unicode_case.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "base/ascii_case.h"
#include "engine/compose/compose.h"

namespace brx {

namespace {

icu::UnicodeString Letters(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string Bytes(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The title form of one character: its own title letter where it has one (the digraphs),
// else its capital; of a capital of several letters (ß gives SS) the first alone stays big.
icu::UnicodeString TitleOf(UChar32 c, const icu::Locale& locale) {
    if (u_totitle(c) != u_toupper(c)) return icu::UnicodeString(u_totitle(c));
    icu::UnicodeString upper(c);
    upper.toUpper(locale);
    if (upper.countChar32() <= 1) return upper;
    // The index counts UTF-16 units, so a first character made of two units stays whole. For ß the
    // capitals "SS" are split after the first, giving "Ss".
    const std::int32_t second = upper.moveIndex32(0, 1);
    icu::UnicodeString rest(upper, second);
    rest.toLower(locale);
    return icu::UnicodeString(upper, 0, second).append(rest);
}

}  // namespace

bool IsUtf8(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    // With no buffer ICU only measures: well-formed text reports an overflow, empty text succeeds,
    // and malformed text gives another error.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

std::string UpperUnicodeText(std::string_view text) {
    std::string out(text);
    if (!IsUtf8(text)) {
        UpperAsciiLetters(out);
        return out;
    }
    return Bytes(Letters(text).toUpper(icu::Locale::getDefault()));
}

std::string LowerUnicodeText(std::string_view text) {
    std::string out(text);
    if (!IsUtf8(text)) {
        LowerAsciiLetters(out);
        return out;
    }
    return Bytes(Letters(text).toLower(icu::Locale::getDefault()));
}

std::string TitleUnicodeText(std::string_view text, bool everyWord) {
    if (!IsUtf8(text)) {
        return ApplyTitleCase(text, everyWord);
    }
    const icu::Locale& locale = icu::Locale::getDefault();
    icu::UnicodeString lower = Letters(text);
    lower.toLower(locale);
    // Counted after lowering, which can change the number of characters.
    const std::int32_t count = lower.countChar32();
    icu::UnicodeString out;
    UChar32 before = 0;
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < lower.length(); i = lower.moveIndex32(i, 1), ++k) {
        const UChar32 c = lower.char32At(i);
        // Both k and count are in characters, while i steps through UTF-16 units. With everyWord
        // "ab cd" becomes "Ab Cd", but "ab c" becomes "Ab c", since its last character stays
        // small.
        const bool big = k == 0 || (everyWord && k + 1 < count && before < 'A');
        if (big) out.append(TitleOf(c, locale));
        else out.append(c);
        before = c;
    }
    return Bytes(out);
}

}  // namespace brx
