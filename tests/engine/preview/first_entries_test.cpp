#include "engine/preview/first_entries.h"

#include <cstdint>
#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace brx::test {
namespace {

// Many entries whose identities share hashes without being one file, files named up to three
// times far apart, and entries of no known identity: each position's first entry must be the
// one a plain map of identities met in list order gives.
TEST(FirstEntries, FirstOfEachFileIsTheOneAMapInListOrderFinds) {
    TBrxFiles files;
    constexpr std::uint64_t kEntries = 20000;
    for (std::uint64_t i = 0; i < kEntries; ++i) {
        TBrxFile entry;
        // (device d, inode n) and (d + 31, n - 1) hash alike: files come in threes of one
        // hash; every 7th entry repeats an earlier file, every 11th has no known identity.
        const std::uint64_t file = i % 7 == 6 ? (i * 2654435761u) % i : i;
        const std::uint64_t group = file / 3, member = file % 3;
        entry.Identity = i % 11 == 10 ? FileIdentity{} : FileIdentity{5 + 31 * member, 1002 + 3 * group - member};
        files.Add(entry);
    }
    const FirstEntries firsts(files);
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> met;
    std::size_t later = 0;
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const FileIdentity& identity = files.Items(i).Identity;
        if (!identity.Known()) continue;
        const std::size_t expected = met.emplace(std::pair(identity.device, identity.inode), i).first->second;
        EXPECT_EQ(firsts.FirstOf(i), expected) << i;
        later += expected != i;
    }
    EXPECT_GT(later, kEntries / 20);  // the list does repeat files
}

}  // namespace
}  // namespace brx::test
