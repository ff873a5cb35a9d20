// The case modes over every letter (through ICU) against the rule of A to Z alone.
#include <string>

#include <gtest/gtest.h>

#include "engine/compose/compose.h"
#include "engine/compose/unicode_case.h"

namespace brx {
namespace {

struct CaseRow {
    std::uint8_t mode;
    std::string name, ext;
    std::string asciiName, asciiExt;      // without the choice: A to Z alone
    std::string unicodeName, unicodeExt;  // with it
};

void Compose(const CaseRow& row, bool unicode, std::string& name, std::string& ext) {
    OptionsSet options;
    options.Options = DefaultOptionsRecord();
    options.Options.CaseMode = row.mode;
    options.Set(rfUnicodeCase, unicode);
    TBrxFile entry;
    entry.Dir = "/d";
    entry.BaseName = row.name;
    entry.Extension = row.ext;
    ASSERT_TRUE(ComposeNewName(entry, options, 1, name, ext));
}

TEST(LetterCase, EveryLetterAgainstAToZ) {
    const CaseRow rows[] = {
        {cmUpper, "café", "txt", "CAFé", "TXT", "CAFÉ", "TXT"},
        {cmUpper, "straße", "jpg", "STRAßE", "JPG", "STRASSE", "JPG"},
        {cmUpper, "αβγ δ", "doc", "αβγ δ", "DOC", "ΑΒΓ Δ", "DOC"},
        {cmUpper, "привет", "тхт", "привет", "тхт", "ПРИВЕТ", "ТХТ"},
        {cmLower, "ÉCOLE Ñ", "ÄÖÜ", "École Ñ", "ÄÖÜ", "école ñ", "äöü"},
        {cmLower, "ΣΟΦΙΑ", "TXT", "ΣΟΦΙΑ", "txt", "σοφια", "txt"},
        {cmLower, "ПРИВЕТ", "", "ПРИВЕТ", "", "привет", ""},
        {cmTitle, "élan VITAL", "JPG", "élan vital", "jpg", "Élan vital", "jpg"},
        {cmTitleEveryWord, "élan vital-öl", "TXT", "élan Vital-öl", "txt", "Élan Vital-Öl", "txt"},
        {cmTitleEveryWord, "ßtraße über", "x", "ßtraße über", "x", "Sstraße Über", "x"},
        {cmTitleEveryWord, "мой дом_день", "", "мой дом_день", "", "Мой Дом_день", ""},
        // the last character is never examined, as in the rule of A to Z
        {cmTitleEveryWord, "a é", "", "A é", "", "A é", ""},
        // names that are not UTF-8 keep their bytes: only A to Z change, as without the choice
        {cmUpper, "caf\xe9 ab", "t\xfft", "CAF\xe9 AB", "T\xffT", "CAF\xe9 AB", "T\xffT"},
        {cmTitleEveryWord, "\xe9t\xe9 ab cd", "", "\xe9t\xe9 Ab Cd", "", "\xe9t\xe9 Ab Cd", ""},
        // unchanged case changes nothing, either way
        {cmUnchanged, "Straße", "JPG", "Straße", "JPG", "Straße", "JPG"},
    };
    for (const CaseRow& row : rows) {
        std::string name, ext;
        Compose(row, false, name, ext);
        EXPECT_EQ(name, row.asciiName) << row.name << " mode " << int(row.mode);
        EXPECT_EQ(ext, row.asciiExt) << row.ext << " mode " << int(row.mode);
        Compose(row, true, name, ext);
        EXPECT_EQ(name, row.unicodeName) << row.name << " mode " << int(row.mode) << " with every letter";
        EXPECT_EQ(ext, row.unicodeExt) << row.ext << " mode " << int(row.mode) << " with every letter";
    }
}

TEST(LetterCase, TellsUtf8FromOtherBytes) {
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8("plain"));
    EXPECT_TRUE(IsUtf8("Ωmega ß"));
    EXPECT_FALSE(IsUtf8("caf\xe9"));
    EXPECT_FALSE(IsUtf8("\xc3"));         // cut short
    EXPECT_FALSE(IsUtf8("\xed\xa0\x80"));  // a surrogate
}

}  // namespace
}  // namespace brx
