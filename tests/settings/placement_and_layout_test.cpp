/*
 * Checks the byte form of two settings kept as binary values: a window's placement, as a 44-byte
 * record, and the column layout, as nine 32-bit words. Values are written through the settings
 * functions, examined as raw bytes with WordAt, then read back. Stored bytes of a wrong size or
 * type give no placement, and an unusable layout gives the default built from the caller's widths.
 */
#include <gtest/gtest.h>

#include "settings/stored_settings.h"

namespace brx {
namespace {

// Goes from the highest byte down, so the bytes 01 01 78 00 give 0x00780101. The cast keeps a byte
// such as 0xFF from being sign-extended over the bits gathered so far. The caller must make sure
// that four bytes exist at the offset.
std::uint32_t WordAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return n;
}

TEST(WindowPlacement, StoredAsTheFortyFourByteRecord) {
    Registry reg;
    WINDOWPLACEMENT wp;
    wp.length = 0;  // always stored as 44
    wp.flags = 2;
    wp.showCmd = SW_SHOWMAXIMIZED;
    wp.ptMinPosition = {-1, -2};
    wp.ptMaxPosition = {3, 4};
    wp.rcNormalPosition = {100, 200, 900, 700};
    WritePlacement(reg, kValAddWinPos, wp);

    std::string bytes = *reg.ReadBinary(kSettingsKey, kValAddWinPos);
    ASSERT_EQ(bytes.size(), 44u);
    // Eleven words of four bytes make up the 44. The negative minimised position appears in two's
    // complement: -1 as 0xFFFFFFFF and -2 as 0xFFFFFFFE.
    const std::vector<std::uint32_t> words = {44, 2, 3, 0xFFFFFFFF, 0xFFFFFFFE, 3, 4, 100, 200, 900, 700};
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(WordAt(bytes, 4 * i), words[i]) << i;

    // The record was stored with 44 in place of the 0 given above, so the expected value needs it
    // too before the two are compared.
    wp.length = 44;
    EXPECT_EQ(ReadPlacement(reg, kValAddWinPos), wp);
}

TEST(WindowPlacement, WrongSizeOrTypeReadsAsNone) {
    Registry reg;
    EXPECT_FALSE(ReadPlacement(reg, kValEditWinPos));
    reg.WriteBinary(kSettingsKey, kValEditWinPos, std::string(43, '\0'));
    EXPECT_FALSE(ReadPlacement(reg, kValEditWinPos));
    reg.WriteBinary(kSettingsKey, kValEditWinPos, std::string(45, '\0'));
    EXPECT_FALSE(ReadPlacement(reg, kValEditWinPos));
    // The size is right here, so only the type can make the reading fail.
    reg.WriteString(kSettingsKey, kValEditWinPos, std::string(44, 'x'));
    EXPECT_FALSE(ReadPlacement(reg, kValEditWinPos));
    // A stored length other than 44 (the size of the placement record, which it names in its
    // first field) is mended on reading.
    reg.WriteBinary(kSettingsKey, kValEditWinPos, std::string(44, '\0'));
    EXPECT_EQ(ReadPlacement(reg, kValEditWinPos)->length, 44u);
}

const ColumnWidths kWidths = {18, 120, 80, 40, 65, 50, 80, 80, 80};

TEST(ColumnLayout, DefaultIsEveryKindShownInOrder) {
    ColumnLayoutWords layout = DefaultColumnLayout(kWidths);
    for (std::uint8_t i = 0; i < kColumnCount; ++i) {
        EXPECT_EQ(ColumnId(layout[i]), i);
        EXPECT_TRUE(ColumnShown(layout[i]));
        EXPECT_EQ(ColumnWidth(layout[i]), kWidths[i]);
    }
    EXPECT_EQ(ShownColumnCount(layout), 9u);
    EXPECT_EQ(ReadColumnLayout(Registry(), kWidths), layout);
}

TEST(ColumnLayout, WordsAreKindShownWidth) {
    EXPECT_EQ(ColumnWord(4, false, 0), 4u);
    // The kind is in the lowest byte, the shown flag in the next and the width in the upper half:
    // 2, 1 and 80 (0x50) give 0x00500102.
    EXPECT_EQ(ColumnWord(2, true, 80), 0x00500102u);
    EXPECT_EQ(ColumnWidth(0xFFFF0108u), 0xFFFFu);
    EXPECT_EQ(ColumnId(0xFFFF0108u), 8u);
    EXPECT_TRUE(ColumnShown(0x00000208u));  // any non-zero shown byte
}

TEST(ColumnLayout, StoredAsNineLittleEndianWords) {
    // Size hidden and last, as after hiding it.
    ColumnLayoutWords layout = {ColumnWord(0, true, 18), ColumnWord(1, true, 120), ColumnWord(2, true, 80),
                            ColumnWord(3, true, 40), ColumnWord(5, true, 50),  ColumnWord(6, true, 80),
                            ColumnWord(7, true, 80), ColumnWord(8, true, 64),  ColumnWord(4, false, 64)};
    Registry reg;
    WriteColumnLayout(reg, layout);
    std::string bytes = *reg.ReadBinary(kSettingsKey, kValColLayout);
    ASSERT_EQ(bytes.size(), 36u);
    // The ninth word starts at byte 32: kind 4, not shown, width 64 (0x40). The length is passed
    // because the literal contains zero bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(32), std::string("\x04\x00\x40\x00", 4));
    EXPECT_EQ(WordAt(bytes, 4), 0x00780101u);
    EXPECT_EQ(ReadColumnLayout(reg, kWidths), layout);
    EXPECT_EQ(ShownColumnCount(layout), 8u);
}

TEST(ColumnLayout, InvalidStoredLayoutFallsBackToTheDefault) {
    ColumnLayoutWords valid = DefaultColumnLayout(kWidths);
    // Changes one word of a valid layout and encodes the result, so that a case built with it
    // fails for that word alone.
    auto with = [&](std::size_t pos, std::uint32_t word) {
        ColumnLayoutWords l = valid;
        l[pos] = word;
        return EncodeColumnLayout(l);
    };
    ColumnLayoutWords noneShown;
    for (std::uint8_t i = 0; i < kColumnCount; ++i) noneShown[i] = ColumnWord(i, false, 64);
    // Kinds run from 0 to 8, so 9 is out of range. In "shown after hidden" the word at position 4
    // is hidden while those after it are still shown, though hidden columns must come last.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"kind twice", with(3, ColumnWord(2, true, 40))},
        {"kind 9", with(8, ColumnWord(9, true, 80))},
        {"shown after hidden", with(4, ColumnWord(4, false, 65))},
        {"none shown", EncodeColumnLayout(noneShown)},
        {"35 bytes", EncodeColumnLayout(valid).substr(1)},
        {"37 bytes", EncodeColumnLayout(valid) + '\0'},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(DecodeColumnLayout(bytes));
        Registry reg;
        reg.WriteBinary(kSettingsKey, kValColLayout, bytes);
        EXPECT_EQ(ReadColumnLayout(reg, kWidths), valid);
    }
    Registry reg;
    reg.WriteString(kSettingsKey, kValColLayout, EncodeColumnLayout(valid));
    // These empty widths differ from kWidths, so if the string were decoded in spite of its type,
    // the layout read would not match the default expected here.
    EXPECT_EQ(ReadColumnLayout(reg, {}), DefaultColumnLayout({}));  // wrong type
}

}  // namespace
}  // namespace brx
