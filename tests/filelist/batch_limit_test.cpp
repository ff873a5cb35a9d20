/*
 * Feeds batch sizes and durations to the limit and checks how the next limit follows from them. A
 * full, fast batch doubles it; a batch over the budget, full or not, cuts it to what its pace
 * allows in that time, between a least and a most.
 */
#include "filelist/batch_limit.h"

#include <vector>

#include <gtest/gtest.h>

namespace brx {
namespace {

using std::chrono::milliseconds;

// The cuts follow from a budget of 25 ms: 512 files in 50 ms give 512 * 25 / 50 = 256, and 300 in
// 50 ms give 150.
TEST(BatchLimit, GrowsWhileFullBatchesAreFastAndDropsToWhatFitsTheBudget) {
    struct Step {
        std::size_t size;  // 0: a full batch, of the limit before the step
        milliseconds took;
        std::size_t limitAfter;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } kCases[] = {
        {"fast full batches double", {{0, milliseconds(1), 1024}, {0, milliseconds(5), 2048}}},
        {"a short fast batch says nothing", {{100, milliseconds(1), 512}, {256, milliseconds(0), 512}}},
        {"within the budget: kept", {{0, milliseconds(13), 512}, {0, milliseconds(25), 512}}},
        {"too slow: what fits", {{0, milliseconds(50), 256}, {0, milliseconds(100), 64}}},
        {"a short slow batch: its pace counts", {{100, milliseconds(10), 512}, {100, milliseconds(20), 512},
                                                 {300, milliseconds(50), 150}}},
        {"never below the least", {{0, milliseconds(10000), BatchLimit::kLeast}, {1, milliseconds(30), BatchLimit::kLeast}}},
        {"regrows after a slow one", {{0, milliseconds(100), 128}, {0, milliseconds(2), 256}}},
    };
    for (const auto& c : kCases) {
        BatchLimit limit;
        ASSERT_EQ(limit.Limit(), BatchLimit::kFirst);
        for (const Step& s : c.steps) {
            // Size 0 is replaced before the call, as the limit changes from step to step.
            limit.Took(s.size ? s.size : limit.Limit(), s.took);
            EXPECT_EQ(limit.Limit(), s.limitAfter) << c.name;
        }
    }
}

TEST(BatchLimit, NeverGrowsPastTheMost) {
    BatchLimit limit;
    for (int i = 0; i < 40; ++i) limit.Took(limit.Limit(), milliseconds(0));
    EXPECT_EQ(limit.Limit(), BatchLimit::kMost);
}

}  // namespace
}  // namespace brx
