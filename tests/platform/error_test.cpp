/*
 * Checks that an errno value becomes a failed result joining the operation and its reason.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include "platform/error.h"

TEST(OpResult, ErrnoResultCarriesTheReason) {
    brx::OpResult r = brx::ErrnoResult("rename", ENOENT);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "rename: No such file or directory");
    EXPECT_TRUE(brx::OpResult::Ok());
}
