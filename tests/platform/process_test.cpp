/*
 * Checks that EnvironmentValue returns a variable's text with its space intact, and an empty
 * string both after Set("") and after Set(nullptr).
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace brx {
namespace {

TEST(EnvironmentValue, GivesTheValueOrEmpty) {
    const test::ScopedEnv set("BRX_TEST_VALUE", "emacs -nw");
    EXPECT_EQ(EnvironmentValue("BRX_TEST_VALUE"), "emacs -nw");
    set.Set("");
    EXPECT_EQ(EnvironmentValue("BRX_TEST_VALUE"), "");
    set.Set(nullptr);
    EXPECT_EQ(EnvironmentValue("BRX_TEST_VALUE"), "");
}

}  // namespace
}  // namespace brx
