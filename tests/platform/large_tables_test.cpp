#include "platform/large_tables.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brx {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The VmFlags line of the mapping that holds address, empty when none does.
std::string VmFlagsAt(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        if (std::istringstream range(line); range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

bool Mapped(const void* address) {
    unsigned char resident = 0;
    void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t{4095});
    return mincore(page, 1, &resident) == 0;
}

// Small tables come from the heap; big ones start on a huge page's boundary, are advised for
// huge pages and are unmapped when given back. Every size holds what is written to it.
TEST(LargeTables, BigTablesAreHugePageAlignedAndGivenBack) {
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{100}, kHugePage, 2 * kHugePage, 5 * kHugePage + 17}) {
        SCOPED_TRACE(bytes);
        auto* memory = static_cast<unsigned char*>(AllocateLargeTable(bytes));
        ASSERT_NE(memory, nullptr);
        for (std::size_t i = 0; i < bytes; ++i) memory[i] = static_cast<unsigned char>(i * 7);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < bytes; ++i) wrong += memory[i] != static_cast<unsigned char>(i * 7);
        EXPECT_EQ(wrong, 0u);
        const bool big = bytes >= 2 * kHugePage;
        if (big) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % kHugePage, 0u);
            EXPECT_NE(VmFlagsAt(memory).find(" hg"), std::string::npos) << VmFlagsAt(memory);
        } else {
            EXPECT_EQ(VmFlagsAt(memory).find(" hg"), std::string::npos) << VmFlagsAt(memory);
        }
        FreeLargeTable(memory, bytes);
        if (big) {
            EXPECT_FALSE(Mapped(memory));
            EXPECT_FALSE(Mapped(memory + bytes - 1));
        }
    }
}

// A vector grows from the heap into a mapping of its own and back down without losing a value.
TEST(LargeTables, VectorKeepsItsValuesAcrossTheThreshold) {
    std::vector<std::uint64_t, LargeTableAllocator<std::uint64_t>> values;
    for (std::uint64_t i = 0; i < 3 * kHugePage / sizeof(std::uint64_t); ++i) values.push_back(i * 3);
    std::vector<std::uint64_t> expected(values.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i * 3;
    EXPECT_TRUE(std::equal(values.begin(), values.end(), expected.begin()));
    values.resize(1000);
    values.shrink_to_fit();
    EXPECT_EQ(values.size(), 1000u);
    EXPECT_EQ(values.back(), 999u * 3);
    EXPECT_THROW(values.reserve(values.max_size()), std::bad_alloc);
}

}  // namespace
}  // namespace brx
