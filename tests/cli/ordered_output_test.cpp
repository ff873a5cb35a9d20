// WriteInOrder: blocks formatted side by side on the worker pool come out in the items' order.
#include "cli/ordered_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brx::cli {
namespace {

// Items of different lengths, so that a block put in another's place changes the text.
void AppendItem(std::string& out, std::size_t i) {
    out += std::to_string(i);
    out.append(i % 37, static_cast<char>('a' + i % 26));
    out += '\n';
}

// Records the size of each piece written.
class PieceCounter : public std::stringbuf {
public:
    std::size_t pieces = 0, largest = 0;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        ++pieces;
        largest = std::max(largest, static_cast<std::size_t>(n));
        return std::stringbuf::xsputn(s, n);
    }
};

TEST(WriteInOrder, WritesEveryItemOnceInOrderWhateverTheBlocks) {
    for (const std::size_t perBlock : {1u, 3u, 512u}) {
        // Within one block, across blocks, and across many rounds of blocks.
        for (const std::size_t count : std::vector<std::size_t>{0, 1, perBlock, perBlock + 1, 100 * perBlock + 7}) {
            std::string expected;
            for (std::size_t i = 0; i < count; ++i) AppendItem(expected, i);
            PieceCounter written;
            std::ostream out(&written);
            WriteInOrder(
                out, count,
                [](std::size_t begin, std::size_t end, std::string& text) {
                    for (std::size_t i = begin; i < end; ++i) AppendItem(text, i);
                },
                perBlock);
            ASSERT_EQ(written.str(), expected) << count << " items, " << perBlock << " per block";
            // In pieces of one block each, never all at once.
            if (count > perBlock) {
                EXPECT_EQ(written.pieces, (count + perBlock - 1) / perBlock);
            }
            EXPECT_LE(written.largest, perBlock * 64);
        }
    }
}

TEST(WriteInOrder, PassesOnAFailureOfTheFormat) {
    std::ostringstream out;
    EXPECT_THROW(WriteInOrder(
                     out, 100'000,
                     [](std::size_t begin, std::size_t end, std::string& text) {
                         for (std::size_t i = begin; i < end; ++i) {
                             if (i == 77'777) throw std::runtime_error("format");
                             AppendItem(text, i);
                         }
                     },
                     64),
                 std::runtime_error);
    // What went out is whole items from the first on.
    const std::string written = out.str();
    std::string expected;
    for (std::size_t i = 0; expected.size() < written.size(); ++i) AppendItem(expected, i);
    EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace brx::cli
