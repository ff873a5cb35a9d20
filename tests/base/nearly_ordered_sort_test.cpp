#include "base/nearly_ordered_sort.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brx {
namespace {

// Every shape a listing comes in ends as std::sort leaves it: in order, backwards, a few runs
// either way (up to the most that are merged and just past it), shuffled, with equal items.
TEST(SortNearlyOrdered, SortsEveryShape) {
    constexpr int kItems = 1000;
    std::vector<int> ascending(kItems);
    std::iota(ascending.begin(), ascending.end(), 0);
    const auto reversed = [](std::vector<int> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    // Ascending runs of the given lengths, each run's values below the previous run's.
    const auto runs = [](int count, int length) {
        std::vector<int> v;
        for (int r = count - 1; r >= 0; --r)
            for (int i = 0; i < length; ++i) v.push_back(r * length + i);
        return v;
    };
    std::vector<int> lastOutOfPlace = ascending;
    std::rotate(lastOutOfPlace.begin(), lastOutOfPlace.begin() + 1, lastOutOfPlace.end());  // 0 comes last
    std::vector<int> shuffled = ascending;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::vector<int> equalItems(kItems);
    for (int i = 0; i < kItems; ++i) equalItems[i] = (i * 37) % 5;
    struct Case {
        std::string shape;
        std::vector<int> items;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one", {5}},
        {"in order", ascending},
        {"backwards", reversed(ascending)},
        {"one out of place", lastOutOfPlace},
        {"backwards, one out of place", reversed(lastOutOfPlace)},
        {"2 runs", runs(2, 500)},
        {"3 runs", runs(3, 300)},
        {"64 runs", runs(64, 15)},
        {"65 runs", runs(65, 15)},
        {"64 runs backwards", reversed(runs(64, 15))},
        {"runs of one", runs(kItems, 1)},
        {"shuffled", shuffled},
        {"equal items", equalItems},
    };
    for (const Case& c : cases) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(c.shape + (descending ? ", sorted descending" : ""));
            std::vector<int> items = c.items, expected = c.items;
            if (descending) {
                std::sort(expected.begin(), expected.end(), std::greater<int>());
                SortNearlyOrdered(items, std::greater<int>());
            } else {
                std::sort(expected.begin(), expected.end());
                SortNearlyOrdered(items, std::less<int>());
            }
            EXPECT_EQ(items, expected);
        }
    }
}

}  // namespace
}  // namespace brx
