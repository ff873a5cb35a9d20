/*
 * Pins down the byte stream that carries a parameter list, at both of its ends. Message and Chars
 * build the expected bytes by hand, so EncodeTransfer and TransferDecoder are checked against
 * fixed tables before random lists and random cuts check them against each other. The last tests
 * feed the decoder noise and oversized input. A decoder keeps its state between Feed calls, which
 * lets a stream arrive in pieces, so each case starts with a fresh one.
 */
#include "platform/transfer_stream.h"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace brx {
namespace {

// One message from its two 32-bit halves, little-endian, as the stream carries them.
std::string Message(std::uint32_t wParam, std::uint32_t lParam) {
    // Gives eight bytes in the same order on any host: Message(13, 0) is 0D and seven zeros.
    std::string bytes;
    for (std::uint32_t half : {wParam, lParam})
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((half >> shift) & 0xFF);
    return bytes;
}

// Packs up to four characters, the first in the lowest byte, and stops at a zero: "/R" becomes
// 0x522F, which Message writes as 2F 52 00 00. The cast through unsigned char keeps a byte from
// 0x80 up from setting the higher bits as well.
std::uint32_t Chars(const char* four) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4 && four[i]; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(four[i])) << (8 * i);
    return value;
}

const std::string kEndOfParameter = Message(13, 0);
const std::string kEndOfTransmission = Message(1, 0);

TEST(TransferStream, EncodesParametersAsChunksEndsAndOneFinalEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> parameters;
        std::string stream;
    };
    const std::vector<Case> cases = {
        {"no parameters", {}, kEndOfTransmission},
        {"nine characters take two chunks",
         {"/S:C:\\*.*"},
         Message(Chars("/S:C"), Chars(":\\*.")) + Message(Chars("*"), 0) + kEndOfParameter +
             kEndOfTransmission},
        {"exactly eight characters take one chunk and a separate end",
         {"/L:a.bxl"},
         Message(Chars("/L:a"), Chars(".bxl")) + kEndOfParameter + kEndOfTransmission},
        {"up to four characters leave lParam zero",
         {"/R"},
         Message(Chars("/R"), 0) + kEndOfParameter + kEndOfTransmission},
        {"an empty parameter sends nothing",
         {"", "/R", ""},
         Message(Chars("/R"), 0) + kEndOfParameter + kEndOfTransmission},
        {"parameters in order",
         {"/R", "/O:x"},
         Message(Chars("/R"), 0) + kEndOfParameter + Message(Chars("/O:x"), 0) + kEndOfParameter +
             kEndOfTransmission},
    };
    for (const Case& c : cases) {
        const TransferEncoding encoding = EncodeTransfer(c.parameters);
        EXPECT_EQ(encoding.bytes, c.stream) << c.name;
        // Holds for the empty parameters too: they are left out without being listed as refused.
        EXPECT_TRUE(encoding.refused.empty()) << c.name;
    }
}

TEST(TransferStream, ParametersWithBytesTheStreamCannotCarryAreRefusedNotCut) {
    // The last entry needs its length of 5, as the literal would otherwise end at the zero byte.
    const std::vector<std::string> parameters = {"/L:a", std::string("/L:b\rc"), "/L:d",
                                                 std::string("/L:e\1f"), std::string("/S:\0g", 5)};
    const TransferEncoding encoding = EncodeTransfer(parameters);
    EXPECT_EQ(encoding.refused, (std::vector<std::string>{parameters[1], parameters[3], parameters[4]}));
    TransferDecoder decoder;
    // The refused entries leave no trace: the other two still form a complete stream with its end.
    ASSERT_TRUE(decoder.Feed(encoding.bytes));
    EXPECT_EQ(decoder.Parameters(), (std::vector<std::string>{"/L:a", "/L:d"}));
    EXPECT_FALSE(CanTransfer("/L:\r"));
    EXPECT_TRUE(CanTransfer("/L:\n\t\x7f\xff"));
}

TEST(TransferStream, DecodesWhateverTheMessagesSay) {
    struct Case {
        const char* name;
        std::string stream;
        bool ended;
        // The last string is the one still being collected, so a parameter that has ended is
        // followed by another string, often an empty one.
        std::vector<std::string> strings;  // TransferStrings after the stream
    };
    // End codes also count in the middle of a message: a b CR c d 01 gives "ab", then "cd", which
    // the 01 leaves without an end of its own. In the last case seven of eight bytes have come,
    // and the 01 at their head has no effect yet.
    const std::vector<Case> cases = {
        {"only the end", kEndOfTransmission, true, {""}},
        {"zero bytes anywhere are skipped",
         Message(Chars("a\0b"), Chars("\0\0c")) + kEndOfParameter + kEndOfTransmission,
         true,
         {"a", ""}},
        {"a parameter without its end is collected but not ended",
         Message(Chars("/R"), 0) + kEndOfTransmission,
         true,
         {"/R"}},
        {"end codes inside a chunk take effect where they stand",
         Message(Chars("ab\rc"), Chars("d\1")),
         true,
         {"ab", "cd"}},
        {"no end yet", Message(Chars("abcd"), 0) + kEndOfParameter, false, {"abcd", ""}},
        {"bytes after the end are ignored",
         kEndOfTransmission + Message(Chars("late"), 0) + kEndOfParameter,
         true,
         {""}},
        {"a message not yet whole counts for nothing",
         Message(Chars("abcd"), 0) + kEndOfTransmission.substr(0, 7),
         false,
         {"abcd"}},
    };
    for (const Case& c : cases) {
        TransferDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.stream), c.ended) << c.name;
        EXPECT_EQ(decoder.Ended(), c.ended) << c.name;
        EXPECT_EQ(decoder.TransferStrings(), c.strings) << c.name;
    }
}

TEST(TransferStream, AnyParametersSurviveAnySplittingOfTheStream) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 500; ++round) {
        std::vector<std::string> parameters(random() % 6);
        for (std::string& parameter : parameters) {
            // At least one character, since an empty parameter would not come back. The bytes run
            // from 2 to 255 and a carriage return becomes x, which avoids the three codes that
            // EncodeTransfer refuses.
            parameter.resize(1 + random() % 40);
            for (char& c : parameter) c = static_cast<char>(2 + random() % 254);
            for (char& c : parameter)
                if (c == '\r') c = 'x';
        }
        const std::string stream = EncodeTransfer(parameters).bytes;
        ASSERT_EQ(stream.size() % kTransferMessageSize, 0u);
        TransferDecoder decoder;
        std::size_t at = 0;
        while (at < stream.size()) {
            // 0 to 19 bytes, so a piece may be empty, stop inside a message or cover more than
            // one.
            const std::size_t piece = std::min<std::size_t>(stream.size() - at, random() % 20);
            const bool ended = decoder.Feed(std::string_view(stream).substr(at, piece));
            at += piece;
            ASSERT_EQ(ended, at == stream.size()) << "round " << round << " at " << at;
        }
        EXPECT_EQ(decoder.Parameters(), parameters) << "round " << round;
    }
}

TEST(TransferStream, RandomBytesNeverBreakTheDecoder) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 200, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 16 == 0 ? 13 : random() % 256);
        TransferDecoder decoder;
        decoder.Feed(bytes);
        const std::vector<std::string>& strings = decoder.TransferStrings();
        ASSERT_FALSE(strings.empty());
        // Each kept character and each end of parameter uses up a byte of input, so their sum
        // cannot exceed its length: a b CR c d and three zeros give 2 + 2 + 1 = 5 of 8.
        std::size_t characters = strings.size() - 1;  // one end of parameter for each extra string
        for (const std::string& s : strings) {
            characters += s.size();
            EXPECT_EQ(s.find_first_of(std::string("\0\1\r", 3)), std::string::npos);
        }
        EXPECT_LE(characters, bytes.size());
        // Parameters leaves out the last string, which had no end of its own.
        if (decoder.Ended()) {
            EXPECT_EQ(decoder.Parameters().size(), strings.size() - 1);
        }
    }
}

// One hand-over brings at most a parameter of 64 KiB, 1,000,000 parameters and 256 MiB: at
// the limit everything arrives, one past it the whole transmission is given up, what it had
// brought is dropped and nothing it sends later counts, not even its end.
TEST(TransferStream, ATransmissionBeyondTheLimitsIsGivenUpWhole) {
    const std::string longest(kMostTransferParameterBytes, 'p');
    const std::string zeros(std::size_t{1} << 20, '\0');  // messages that carry nothing
    struct Case {
        const char* name;
        std::vector<std::string> parameters;
        std::size_t emptyMiB;  // that many MiB of empty messages before them
        bool taken;
    };
    // A parameter of one letter takes 16 bytes, so a million of them make about 16 MB and reach
    // the limit on their number long before that of the stream. For the stream, 255 MiB of zeros
    // leave room for the 24 bytes of "/L:a"; 256 MiB fill the limit exactly, and what follows goes
    // past it.
    const Case cases[] = {
        {"the longest parameter", {longest, "/L:a"}, 0, true},
        {"one character longer", {longest + "q", "/L:a"}, 0, false},
        {"the most parameters", std::vector<std::string>(kMostTransferParameters, "a"), 0, true},
        {"one parameter more", std::vector<std::string>(kMostTransferParameters + 1, "a"), 0, false},
        {"the longest stream", {"/L:a"}, (kMostTransferStreamBytes >> 20) - 1, true},
        {"a longer stream", {"/L:a"}, kMostTransferStreamBytes >> 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferDecoder decoder;
        for (std::size_t i = 0; i < c.emptyMiB; ++i) ASSERT_FALSE(decoder.Feed(zeros));
        const std::string stream = EncodeTransfer(c.parameters).bytes;
        EXPECT_EQ(decoder.Feed(stream), c.taken);
        EXPECT_EQ(decoder.TooLarge(), !c.taken);
        if (c.taken) {
            EXPECT_EQ(decoder.Parameters(), c.parameters);
        } else {
            EXPECT_EQ(decoder.TransferStrings(), std::vector<std::string>{""});
            // A new stream with its own end is not taken as a fresh start: the decoder stays given
            // up.
            EXPECT_FALSE(decoder.Feed(EncodeTransfer({"/L:b"}).bytes));
            EXPECT_EQ(decoder.TransferStrings(), std::vector<std::string>{""});
        }
    }
}

}  // namespace
}  // namespace brx
