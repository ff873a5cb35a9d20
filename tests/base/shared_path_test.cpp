#include "base/shared_path.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace brx {
namespace {

TEST(SharedPath, EqualFoldersShareOneCopyAndDifferentOnesDoNot) {
    const std::size_t before = SharedPath::CopiesHeld();
    {
        const std::string text = "/srv/photos/2024";
        const SharedPath a(text), b(std::string("/srv/photos/") + "2024"), other("/srv/photos/2025");
        EXPECT_EQ(SharedPath::CopiesHeld(), before + 2);
        EXPECT_EQ(&a.str(), &b.str());
        EXPECT_EQ(a, b);
        EXPECT_NE(&a.str(), &other.str());
        EXPECT_FALSE(a == other);
        EXPECT_EQ(a, text);
        EXPECT_EQ(a.str(), text);
        SharedPath copy = a;
        SharedPath moved = std::move(copy);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(&moved.str(), &a.str());
        EXPECT_EQ(SharedPath::CopiesHeld(), before + 2);
    }
    // The copies go with their last handles; the empty text never needs one.
    EXPECT_EQ(SharedPath::CopiesHeld(), before);
    const SharedPath empty(""), none;
    EXPECT_EQ(SharedPath::CopiesHeld(), before);
    EXPECT_EQ(empty, none);
    EXPECT_TRUE(empty.str().empty());
}

TEST(SharedPath, ReassignedItNamesTheNewFolderAndLeavesTheOthersAlone) {
    SharedPath a("/a"), b("/a");
    a = SharedPath("/target");
    EXPECT_EQ(a.str(), "/target");
    EXPECT_EQ(b.str(), "/a");
    a = b;
    EXPECT_EQ(&a.str(), &b.str());
}

// Ordered as std::string orders the texts: unsigned bytes, a prefix first.
TEST(SharedPath, OrdersAsTheTexts) {
    const std::vector<std::string> texts = {"", "/", "/a", "/a/b", "/ab", "/B", "/\xE4", "/a\x01"};
    for (const std::string& x : texts)
        for (const std::string& y : texts) {
            SCOPED_TRACE(x + " | " + y);
            EXPECT_EQ(SharedPath(x) < SharedPath(y), x < y);
            EXPECT_EQ(SharedPath(x) == SharedPath(y), x == y);
        }
}

// Made, copied and dropped on several threads at once, the copies are counted right (a
// sanitizer build also sees any copy used after it went).
TEST(SharedPath, HandlesOnSeveralThreadsShareAndFreeTheirCopies) {
    const std::size_t before = SharedPath::CopiesHeld();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 2000; ++i) {
                const SharedPath made("/shared/" + std::to_string(i % 7));
                std::vector<SharedPath> copies(3, made);
                const SharedPath own("/own/" + std::to_string(t));
                EXPECT_EQ(copies.back(), made);
                EXPECT_EQ(own.str(), "/own/" + std::to_string(t));
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(SharedPath::CopiesHeld(), before);
}

}  // namespace
}  // namespace brx
