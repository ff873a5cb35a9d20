/*
 * Fills a PathBatch with whole paths and folder/name pairs, then reads the entries back by index,
 * as one list and as runs. A folder is the text up to and including the last '/', the name is what
 * follows. Neighbours with the same folder share a run, and a folder that comes back later opens a
 * new one.
 */
#include "filelist/path_batch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(PathBatch, HoldsPathsInOrderAsRunsOfOneFolder) {
    PathBatch batch;
    const std::vector<std::string> paths = {"/a/x.jpg", "/a/y", "/b/z.txt", "/a/w", "/c", "/d/e/", "//f", "/a//g"};
    for (const std::string& p : paths) EXPECT_TRUE(batch.AddPath(p)) << p;
    // A refused path must leave no entry behind: the size expected below is the 8 accepted paths
    // plus the 2 added pairs.
    EXPECT_FALSE(batch.AddPath("no-slash"));
    batch.Add("/b/", "v");
    batch.Add("/b/", "u");

    ASSERT_EQ(batch.size(), paths.size() + 2);
    std::vector<std::string> all = paths;
    all.insert(all.end(), {"/b/v", "/b/u"});
    EXPECT_EQ(batch.FullPaths(), all);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(batch.FullPath(i), all[i]) << i;

    // The end is exclusive. "/a/" has two runs because "/b/" came between, and the last run, 8 to
    // 10, holds the two pairs.
    const struct {
        std::string_view folder;
        std::size_t begin, end;
    } kRuns[] = {{"/a/", 0, 2}, {"/b/", 2, 3}, {"/a/", 3, 4}, {"/", 4, 5},
                 {"/d/e/", 5, 6}, {"//", 6, 7}, {"/a//", 7, 8}, {"/b/", 8, 10}};
    ASSERT_EQ(batch.Runs(), std::size(kRuns));
    for (std::size_t r = 0; r < batch.Runs(); ++r) {
        const PathBatch::Run run = batch.RunAt(r);
        EXPECT_EQ(run.folder, kRuns[r].folder) << r;
        EXPECT_EQ(run.begin, kRuns[r].begin) << r;
        EXPECT_EQ(run.end, kRuns[r].end) << r;
        for (std::size_t i = run.begin; i < run.end; ++i) EXPECT_EQ(batch.RunOf(i), r) << i;
    }
    EXPECT_EQ(batch.Name(0), "x.jpg");
    EXPECT_EQ(batch.Name(5), "");  // a path that ends in '/' has no name
    EXPECT_EQ(batch.Name(9), "u");

    batch.clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(batch.Runs(), 0u);
    batch.Add("/z/", "1");
    EXPECT_EQ(batch.FullPaths(), std::vector<std::string>{"/z/1"});
}

}  // namespace
}  // namespace brx
