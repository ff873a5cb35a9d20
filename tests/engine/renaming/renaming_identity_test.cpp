// One file reached two ways (a folder through a symbolic link, "dir/./a.txt", the same path
// twice, hard links): the preview and the renaming compare files by identity, so a file is
// never in its own way and nothing the run renames or names goes to the recycle bin.
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/renaming_fixture.h"

namespace brx::test {
namespace {

enum class Layout {
    Plain,         // dir/a.txt
    ViaSymlink,    // dir/a.txt, and "via" a symbolic link to dir
    HardLink,      // dir/a.txt and dir/b.txt, one file
};

enum class Mode { AddSuffix, AnswerOk, Recycle };

struct IdentityCase {
    const char* what;
    Layout layout;
    Names listed;          // relative to the test folder
    const char* newName;   // every new base name (extension kept); empty: names unchanged
    const char* moveInto;  // "Move files" into this folder (relative), or nullptr
    Mode mode;
    // Expected: the preview's busy marks, the files on disk afterwards (relative, sorted),
    // the entries afterwards, how many records are not done.
    std::vector<bool> busy;
    Names onDisk;
    Names entries;
    std::size_t notDone;
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.what; }

class RenamingIdentity : public RenamingTest, public testing::WithParamInterface<IdentityCase> {
protected:
    void Prepare(Layout layout) {
        dir.write("dir/a.txt", "a.txt");
        if (layout == Layout::ViaSymlink) {
            ASSERT_EQ(symlink(dir.file("dir").c_str(), dir.file("via").c_str()), 0);
        } else if (layout == Layout::HardLink) {
            ASSERT_EQ(link(dir.file("dir/a.txt").c_str(), dir.file("dir/b.txt").c_str()), 0);
        }
    }
    Names OnDisk() const {
        Names names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (!e.is_directory() && !e.is_symlink()) names.push_back(e.path().string().substr(dir.path().size() + 1));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(RenamingIdentity, NothingOfTheRunGoesToTheTrash) {
    const IdentityCase& c = GetParam();
    Prepare(c.layout);
    for (const std::string& name : c.listed) ASSERT_TRUE(AddFile(files, dir.file(name))) << name;
    if (*c.newName) NameAll(c.newName);
    if (c.moveInto) {
        options.Options.Transport = tpMove;
        options.Path = dir.file(c.moveInto) + "/";
    }
    options.Set(rfRecycleOnConflict, c.mode == Mode::Recycle);
    ui.fallback = c.mode == Mode::AnswerOk ? Answer::Ok : Answer::Cancel;
    Preview();
    std::vector<bool> busy;
    for (std::size_t i = 0; i < prevFiles.Count(); ++i) busy.push_back(prevFiles.Items(i).Busy);
    EXPECT_EQ(busy, c.busy);
    for (std::size_t i = 0; i < prevFiles.Count(); ++i) {
        if (prevFiles.Items(i).Busy) {
            EXPECT_NE(prevFiles.Items(i).Reason.find("same file"), std::string::npos);
        }
    }

    const RenameSummary s = Run();
    EXPECT_EQ(InTrash(), Names{});
    EXPECT_EQ(s.Recycled, 0u);
    EXPECT_EQ(OnDisk(), c.onDisk);
    Names entries;
    for (std::size_t i = 0; i < files.Count(); ++i)
        entries.push_back(files.Items(i).FullPath().substr(dir.path().size() + 1));
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(s.NotDone.size(), c.notDone);
    EXPECT_TRUE(ui.questions.empty());
    for (const std::string& name : c.onDisk) EXPECT_EQ(Content(name), "a.txt") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenamingIdentity,
    testing::Values(
        IdentityCase{"FolderThroughSymlinkOk", Layout::ViaSymlink, {"dir/a.txt", "via/a.txt"}, "x", nullptr,
                     Mode::AnswerOk, {false, true}, {"dir/x.txt"}, {"dir/x.txt", "via/a.txt"}, 1},
        IdentityCase{"FolderThroughSymlinkRecycle", Layout::ViaSymlink, {"dir/a.txt", "via/a.txt"}, "x", nullptr,
                     Mode::Recycle, {false, true}, {"dir/x.txt"}, {"dir/x.txt", "via/a.txt"}, 1},
        IdentityCase{"DotInPathRecycle", Layout::Plain, {"dir/a.txt", "dir/./a.txt"}, "x", nullptr, Mode::Recycle,
                     {false, true}, {"dir/x.txt"}, {"dir/x.txt", "dir/./a.txt"}, 1},
        IdentityCase{"SameFileTwiceOk", Layout::Plain, {"dir/a.txt", "dir/a.txt"}, "x", nullptr, Mode::AnswerOk,
                     {false, true}, {"dir/x.txt"}, {"dir/x.txt", "dir/a.txt"}, 1},
        IdentityCase{"HardLinksRecycle", Layout::HardLink, {"dir/a.txt", "dir/b.txt"}, "x", nullptr, Mode::Recycle,
                     {false, true}, {"dir/b.txt", "dir/x.txt"}, {"dir/x.txt", "dir/b.txt"}, 1},
        // Moved into the folder it is in, named another way: the file is not in its own way.
        IdentityCase{"MoveIntoOwnFolderSpelledOtherwise", Layout::Plain, {"dir/./a.txt"}, "", "dir", Mode::Recycle,
                     {false}, {"dir/a.txt"}, {"dir/a.txt"}, 0},
        IdentityCase{"MoveIntoOwnFolderThroughSymlink", Layout::ViaSymlink, {"via/a.txt"}, "", "dir",
                     Mode::AddSuffix, {false}, {"dir/a.txt"}, {"dir/a.txt"}, 0},
        // Renamed onto its own hard link: that name is the file itself, never sent away.
        IdentityCase{"OntoItsOwnHardLinkRecycle", Layout::HardLink, {"dir/a.txt"}, "b", nullptr, Mode::Recycle,
                     {false}, {"dir/a.txt", "dir/b.txt"}, {"dir/a.txt"}, 1},
        IdentityCase{"OntoItsOwnHardLinkOk", Layout::HardLink, {"dir/a.txt"}, "b", nullptr, Mode::AnswerOk,
                     {false}, {"dir/a.txt", "dir/b.txt"}, {"dir/a.txt"}, 1}),
    [](const testing::TestParamInfo<IdentityCase>& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace brx::test
