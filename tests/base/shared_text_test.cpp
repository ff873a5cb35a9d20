#include "base/shared_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace brx {
namespace {

TEST(SharedText, EqualTextsShareOneCopyAndDifferentOnesDoNot) {
    const std::size_t before = SharedText::CopiesHeld();
    {
        const std::string text = "/srv/photos/2024";
        const SharedText a(text), b(std::string("/srv/photos/") + "2024"), other("/srv/photos/2025");
        EXPECT_EQ(SharedText::CopiesHeld(), before + 2);
        EXPECT_EQ(&a.str(), &b.str());
        EXPECT_EQ(a, b);
        EXPECT_NE(&a.str(), &other.str());
        EXPECT_FALSE(a == other);
        EXPECT_EQ(a, text);
        EXPECT_EQ(a.str(), text);
        SharedText copy = a;
        SharedText moved = std::move(copy);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(&moved.str(), &a.str());
        EXPECT_EQ(SharedText::CopiesHeld(), before + 2);
    }
    // The copies go with their last handles; the empty text never needs one.
    EXPECT_EQ(SharedText::CopiesHeld(), before);
    const SharedText empty(""), none;
    EXPECT_EQ(SharedText::CopiesHeld(), before);
    EXPECT_EQ(empty, none);
    EXPECT_TRUE(empty.str().empty());
}

TEST(SharedText, ReassignedItNamesTheNewTextAndLeavesTheOthersAlone) {
    SharedText a("/a"), b("/a");
    a = SharedText("/target");
    EXPECT_EQ(a.str(), "/target");
    EXPECT_EQ(b.str(), "/a");
    a = b;
    EXPECT_EQ(&a.str(), &b.str());
}

// Ordered as std::string orders the texts: unsigned bytes, a prefix first.
TEST(SharedText, OrdersAsTheTexts) {
    const std::vector<std::string> texts = {"", "/", "/a", "/a/b", "/ab", "/B", "/\xE4", "/a\x01"};
    for (const std::string& x : texts)
        for (const std::string& y : texts) {
            SCOPED_TRACE(x + " | " + y);
            EXPECT_EQ(SharedText(x) < SharedText(y), x < y);
            EXPECT_EQ(SharedText(x) == SharedText(y), x == y);
        }
}

// Made, copied and dropped on several threads at once, the copies are counted right (a
// sanitizer build also sees any copy used after it went).
TEST(SharedText, HandlesOnSeveralThreadsShareAndFreeTheirCopies) {
    const std::size_t before = SharedText::CopiesHeld();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 2000; ++i) {
                const SharedText made("/shared/" + std::to_string(i % 7));
                std::vector<SharedText> copies(3, made);
                const SharedText own("/own/" + std::to_string(t));
                EXPECT_EQ(copies.back(), made);
                EXPECT_EQ(own.str(), "/own/" + std::to_string(t));
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(SharedText::CopiesHeld(), before);
}

}  // namespace
}  // namespace brx
