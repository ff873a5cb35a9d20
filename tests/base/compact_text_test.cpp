/*
 * Tests CompactText against std::string as the model, over texts chosen around the length where
 * storage moves from the object to the heap. Texts supplies the samples and ExpectHolds compares
 * every way of reading a text, so construction, assignment and appending are judged by the same
 * checks. The last test compares the ordering with that of std::string, pair by pair and through a
 * sort.
 */
#include "base/compact_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace brx {
namespace {

// Texts around the 15 bytes held in place, and the longest file name; bytes of 0x80 and
// above, an embedded zero and a "#n" suffix.
std::vector<std::string> Texts() {
    // The embedded zero needs the explicit length 3, or the string would end after "a". The pair
    // "a\x7f" and "a\x80" tells unsigned byte order from signed, where 0x80 would sort first.
    return {"",
            "a",
            std::string(14, 'b'),
            std::string(15, 'c'),
            std::string(16, 'c'),
            std::string(17, 'd'),
            std::string(255, 'e'),
            "\xc3\xa9t\xc3\xa9",
            std::string(15, '\xff'),
            std::string(16, '\x80'),
            std::string("a\0b", 3),
            "photo#12",
            "A",
            "Z",
            "a\x7f",
            "a\x80"};
}

void ExpectHolds(const CompactText& text, const std::string& expected) {
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.view(), expected);
    EXPECT_EQ(text.str(), expected);
    EXPECT_EQ(text.empty(), expected.empty());
    // The terminator must be there in both forms, also at 15 bytes, where the text fills the whole
    // space in place.
    EXPECT_EQ(text.c_str()[expected.size()], '\0');
    EXPECT_EQ(text.OnHeap(), expected.size() > CompactText::kInPlace);
}

TEST(CompactText, HoldsEveryTextInPlaceUpToFifteenBytesAndOnTheHeapBeyond) {
    static_assert(sizeof(CompactText) == 16);
    ExpectHolds(CompactText(), "");
    for (const std::string& text : Texts()) {
        SCOPED_TRACE(text.size());
        const CompactText held(text);
        ExpectHolds(held, text);
        const CompactText copy(held);
        ExpectHolds(copy, text);
        EXPECT_TRUE(!held.OnHeap() || copy.data() != held.data());  // a copy of its own
        CompactText source(text);
        // Taken before the move, for the check that a heap text keeps its address. Texts in place
        // are exempt there, since their bytes lie inside each object.
        const char* data = source.data();
        const CompactText moved(std::move(source));
        ExpectHolds(moved, text);
        ExpectHolds(source, "");  // NOLINT(bugprone-use-after-move): a moved-from text is empty
        EXPECT_TRUE(!moved.OnHeap() || moved.data() == data);  // the heap copy changed hands
    }
}

TEST(CompactText, AssignmentGoesBetweenBothFormsAndSurvivesItself) {
    const std::vector<std::string> texts = Texts();
    // Every sample is assigned over every other, so both forms are replaced by both forms, and
    // long texts by shorter ones and the reverse.
    for (const std::string& from : texts)
        for (const std::string& to : texts) {
            SCOPED_TRACE(std::to_string(from.size()) + " <- " + std::to_string(to.size()));
            CompactText copied(from), moved(from), viewed(from);
            const CompactText other(to);
            copied = other;
            ExpectHolds(copied, to);
            ExpectHolds(other, to);
            CompactText source(to);
            moved = std::move(source);
            ExpectHolds(moved, to);
            viewed = std::string_view(to);
            ExpectHolds(viewed, to);
        }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        CompactText held(text);
        CompactText& same = held;  // through a reference: the compilers warn of it written out
        held = std::as_const(same);
        ExpectHolds(held, text);
        held = std::move(same);
        ExpectHolds(held, text);
        held = held.view();
        ExpectHolds(held, text);
        if (text.size() > 1) {
            // The view points into the storage being replaced. With 16 bytes the result has 15, so
            // the text moves from the heap into the object while its source is the old heap copy,
            // which must not be freed too early.
            held = held.view().substr(1);  // a part of itself
            ExpectHolds(held, text.substr(1));
        }
        held.clear();
        ExpectHolds(held, "");
    }
}

TEST(CompactText, AppendCrossesIntoTheHeapAndMayAppendItself) {
    struct Case {
        std::string head, tail;
    };
    // With "#1" added, 13 bytes become 15 and stay in place, while 14 become 16 and go to the
    // heap. Doubling the same heads makes the growing text its own source: 13 become 26, read from
    // the bytes in place that the change of form overwrites.
    const Case cases[] = {{"", ""},
                          {"", "x"},
                          {std::string(13, 'n'), "#1"},
                          {std::string(14, 'n'), "#1"},
                          {std::string(15, 'n'), "#1"},
                          {std::string(200, 'n'), "#12"},
                          {"", std::string(16, 't')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head.size()) + " + " + std::to_string(c.tail.size()));
        CompactText text(c.head);
        text.append(c.tail);
        ExpectHolds(text, c.head + c.tail);
        CompactText doubled(c.head);
        doubled.append(doubled.view());
        ExpectHolds(doubled, c.head + c.head);
    }
    CompactText part("name");
    // Position 1 and count 3 pick "#17" out of "x#17.jpg".
    part.append(std::string("x#17.jpg"), 1, 3);
    ExpectHolds(part, "name#17");
}

TEST(CompactText, ComparesInTheOrderOfStdString) {
    const std::vector<std::string> texts = Texts();
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            SCOPED_TRACE(a + " | " + b);
            const CompactText ca(a), cb(b);
            // Comparing the int with 0 turns it into an ordering, so only the sign counts and not
            // the size of the difference.
            EXPECT_EQ(ca <=> cb, a.compare(b) <=> 0);
            EXPECT_EQ(ca == cb, a == b);
            EXPECT_EQ(ca < cb, a < b);
            EXPECT_EQ(ca == b, a == b);
            EXPECT_EQ(ca < b, a < b);
            EXPECT_EQ(b < ca, b < a);
            EXPECT_EQ(ca == std::string_view(b), a == b);
        }
    EXPECT_EQ(CompactText("abc"), "abc");
    EXPECT_NE(CompactText("abc"), "abd");

    // Sorting also moves elements of both forms about. Fifteen and sixteen "c" differ only in
    // length, so the shorter, in place, must come before the longer on the heap.
    std::vector<std::string> expected = texts;
    std::vector<CompactText> sorted(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], expected[i]) << i;
}

}  // namespace
}  // namespace brx
