#include "platform/growing_bytes.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace brx {
namespace {

// What was appended is what it holds, across the move from the heap to memory of its own and
// every growth after it, in small pieces and in pieces larger than all before.
TEST(GrowingBytes, HoldsWhatWasAppended) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{23}, std::size_t{4096}, std::size_t{3 << 20}}) {
        SCOPED_TRACE(piece);
        GrowingBytes bytes;
        std::string expected;
        for (std::size_t i = 0; expected.size() < (2u << 20); ++i) {  // past the heap's 256 KiB
            const std::string part(piece, static_cast<char>('a' + i % 26));
            bytes.append(part.data(), part.size());
            expected += part;
        }
        EXPECT_EQ(std::string(bytes.data(), bytes.size()), expected);
        GrowingBytes moved(std::move(bytes));
        EXPECT_EQ(bytes.size(), 0u);
        EXPECT_EQ(std::string(moved.data(), moved.size()), expected);
        moved.clear();
        EXPECT_EQ(moved.size(), 0u);
        moved.append("x", 1);
        EXPECT_EQ(std::string(moved.data(), moved.size()), "x");
    }
}

}  // namespace
}  // namespace brx
