// FormatInOrder: blocks formatted side by side on the worker pool come out in the items' order.
#include "engine/preview/ordered_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace brx {
namespace {

// Items of different lengths, so that a block put in another's place changes the text.
void AppendItem(std::string& out, std::size_t i) {
    out += std::to_string(i);
    out.append(i % 37, static_cast<char>('a' + i % 26));
    out += '\n';
}

void FormatItemsOf(std::size_t begin, std::size_t end, std::string& out) {
    for (std::size_t i = begin; i < end; ++i) AppendItem(out, i);
}

TEST(FormatInOrder, HandsOnEveryItemOnceInOrderWhateverTheBlocks) {
    for (const std::size_t perBlock : {1u, 3u, 512u}) {
        // Within one block, across blocks, and across many rounds of blocks.
        for (const std::size_t count : std::vector<std::size_t>{0, 1, perBlock, perBlock + 1, 100 * perBlock + 7}) {
            std::string expected;
            for (std::size_t i = 0; i < count; ++i) AppendItem(expected, i);
            std::string taken;
            std::size_t pieces = 0, largest = 0;
            FormatInOrder(count, FormatItemsOf, [&](std::string_view text) {
                ++pieces;
                largest = std::max(largest, text.size());
                taken += text;
            }, perBlock);
            ASSERT_EQ(taken, expected) << count << " items, " << perBlock << " per block";
            // In pieces of one block each, never all at once.
            EXPECT_EQ(pieces, std::max<std::size_t>(1, (count + perBlock - 1) / perBlock));
            EXPECT_LE(largest, perBlock * 64);
        }
    }
}

TEST(FormatInOrder, PassesOnAFailureOfTheFormat) {
    std::string taken;
    EXPECT_THROW(FormatInOrder(
                     100'000,
                     [](std::size_t begin, std::size_t end, std::string& text) {
                         if (begin <= 77'777 && 77'777 < end) throw std::runtime_error("format");
                         FormatItemsOf(begin, end, text);
                     },
                     [&](std::string_view text) { taken += text; }, 64),
                 std::runtime_error);
    // What was handed on is whole items from the first on, and not the failed block's.
    std::string expected;
    for (std::size_t i = 0; expected.size() < taken.size(); ++i) AppendItem(expected, i);
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(taken.find("\n77777"), std::string::npos);
}

}  // namespace
}  // namespace brx
