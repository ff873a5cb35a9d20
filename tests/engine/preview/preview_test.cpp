#include "engine/preview/preview.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/path_split.h"
#include "engine/renaming/renaming.h"
#include "engine/preview/set_time_step.h"
#include "platform/error.h"
#include "platform/file_attributes.h"
#include "platform/os_file_system.h"
#include "tests/engine/engine_fixture.h"

namespace brx::test {
namespace {

using PreviewTest = EngineTest;
using Names = std::vector<std::string>;
using Marks = std::vector<bool>;

TEST_F(PreviewTest, EmptyListMakesNothingAndShowsNothing) {
    Preview();
    EXPECT_EQ(prevFiles.Count(), 0u);
    EXPECT_TRUE(ui.progressLabels.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// Each record's extension is its own entry's made anew, though records and entries of one
// extension share a single copy of it (the same address: a million records of ".jpg" hold
// one text, not a million); an extension the entries lack is made once too.
TEST_F(PreviewTest, ExtensionsOfMixedEntriesComeOutRightAndAreShared) {
    for (const char* name : {"a.jpg", "b.jpg", "c.png", "d", "e.jpg", "f.tar.gz"}) Add(name);
    EXPECT_EQ(&files.Items(0).Extension.str(), &files.Items(4).Extension.str());
    options.Options.CaseMode = cmUpper;
    Preview();
    const Names expected{"A.JPG", "B.JPG", "C.PNG", "D", "E.JPG", "F.TAR.GZ"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(prevFiles.Items(i).FileName(), expected[i]);
    EXPECT_EQ(&prevFiles.Items(0).Extension.str(), &prevFiles.Items(4).Extension.str());
    EXPECT_TRUE(prevFiles.Items(3).Extension.empty());

    options.Options.CaseMode = DefaultOptionsRecord().CaseMode;
    prevFiles.FreeAll();
    Preview();
    EXPECT_EQ(prevFiles.Items(2).FileName(), "c.png");
    EXPECT_EQ(&prevFiles.Items(2).Extension.str(), &files.Items(2).Extension.str());
    EXPECT_EQ(&prevFiles.Items(5).Extension.str(), &files.Items(5).Extension.str());
}

// Conflicts and suffixes: files in the list, files only on disk, the naming, the expected
// new names and conflict marks.
struct ConflictCase {
    const char* what;
    Names listed;
    Names onDiskOnly;
    bool recycle;
    std::vector<std::pair<char, char>> exchange;  // empty: every name becomes name
    Names expectedNames;
    Marks expectedConflicts;
    std::string name = "x";  // every new base name, unless letters are exchanged
};

// Names the case in test output (instead of its bytes).
void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.what; }

class PreviewConflicts : public EngineTest, public testing::WithParamInterface<ConflictCase> {};

TEST_P(PreviewConflicts, MarksAndSuffixes) {
    const ConflictCase& c = GetParam();
    for (const std::string& name : c.onDiskOnly) dir.write(name);
    for (const std::string& name : c.listed) Add(name);
    options.Set(rfRecycleOnConflict, c.recycle);
    if (c.exchange.empty())
        NameAll(c.name);
    else
        ExchangeLetters(c.exchange);
    Preview();
    EXPECT_EQ(NewNames(), c.expectedNames);
    EXPECT_EQ(Conflicts(), c.expectedConflicts);
    EXPECT_EQ(ui.progressLabels, Names{"Brixtol is preparing name preview"});
    EXPECT_EQ(ui.progressSteps, c.listed.size());
    EXPECT_EQ(ui.progressEnds, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewConflicts,
    testing::Values(
        ConflictCase{"EqualNames", {"a.txt", "b.txt", "c.txt"}, {}, false, {},
                     {"x.txt", "x#1.txt", "x#2.txt"}, {false, true, true}},
        ConflictCase{"EqualNamesRecycle", {"a.txt", "b.txt"}, {}, true, {}, {"x.txt", "x.txt"}, {false, true}},
        ConflictCase{"SuffixesTakenOnDisk", {"a.jpg"}, {"x.jpg", "x#1.jpg"}, false, {}, {"x#2.jpg"}, {true}},
        ConflictCase{"SwapWithSuffix", {"a.txt", "b.txt"}, {}, false, {{'a', 'b'}, {'b', 'a'}},
                     {"b#1.txt", "a#1.txt"}, {true, true}},
        ConflictCase{"SwapRecycle", {"a.txt", "b.txt"}, {}, true, {{'a', 'b'}, {'b', 'a'}},
                     {"b.txt", "a.txt"}, {true, true}},
        ConflictCase{"DirectoryIsNoConflict", {"a.txt"}, {"x.txt/inner"}, false, {}, {"x.txt"}, {false}},
        ConflictCase{"UnchangedNameIsNoConflict", {"x.txt"}, {}, false, {}, {"x.txt"}, {false}},
        ConflictCase{"CaseOnlyChangeAlone", {"readme.txt"}, {}, false, {{'r', 'R'}}, {"Readme.txt"}, {false}},
        // New names held in the record itself up to 15 bytes, on the heap beyond: a suffix
        // keeps a 13-byte name in place and takes a 14-byte one out; bytes of 0x80 and above.
        ConflictCase{"SuffixKeepsThirteenBytesInPlace", {"a.txt", "b.txt"}, {}, false, {},
                     {"abcdefghijklm.txt", "abcdefghijklm#1.txt"}, {false, true}, "abcdefghijklm"},
        ConflictCase{"SuffixTakesFourteenBytesOut", {"a.txt", "b.txt", "c.txt"}, {"abcdefghijklmn#1.txt"}, false, {},
                     {"abcdefghijklmn.txt", "abcdefghijklmn#2.txt", "abcdefghijklmn#3.txt"}, {false, true, true},
                     "abcdefghijklmn"},
        ConflictCase{"SuffixOfALongName", {"a.txt", "b.txt"}, {std::string(200, 'q') + ".txt"}, false, {},
                     {std::string(200, 'q') + "#1.txt", std::string(200, 'q') + "#2.txt"}, {true, true},
                     std::string(200, 'q')},
        ConflictCase{"SuffixOfHighBytes", {"a.txt", "b.txt"}, {}, false, {},
                     {"\xc3\xa9t\xc3\xa9.txt", "\xc3\xa9t\xc3\xa9#1.txt"}, {false, true}, "\xc3\xa9t\xc3\xa9"}),
    [](const testing::TestParamInfo<ConflictCase>& p) { return std::string(p.param.what); });

// One new path spelled otherwise ("dir/./x.txt", the folder through a symbolic link) is the
// same path: the preview sees the conflict and gives a suffix, and the renaming then
// renames every file instead of refusing the later ones.
TEST_F(PreviewTest, OneNewPathSpelledAnotherWayIsAConflict) {
    const TempDir elsewhere;
    const std::string link = elsewhere.file("link");
    ASSERT_EQ(symlink(dir.path().c_str(), link.c_str()), 0);
    Add("a.txt");
    for (const std::string& path : {dir.path() + "/./b.txt", link + "/c.txt"}) {
        dir.write(FileNameOf(path).data(), std::string(FileNameOf(path)));
        ASSERT_TRUE(AddFile(files, path)) << path;
    }
    ASSERT_EQ(files.Items(1).Dir, dir.path() + "/.");  // the entries keep their spelling
    ASSERT_EQ(files.Items(2).Dir, link);
    NameAll("x");
    Preview();
    EXPECT_EQ(NewNames(), (Names{"x.txt", "x#1.txt", "x#2.txt"}));
    EXPECT_EQ(Conflicts(), (Marks{false, true, true}));

    const RenameSummary r = ExecuteRenaming(files, options, prevFiles, fs, ui);
    EXPECT_TRUE(r.NotDone.empty()) << r.NotDone[0].Reason;
    EXPECT_EQ(r.Renamed, 3u);
    EXPECT_EQ(ReadWholeFile(dir.file("x.txt")), "a.txt");
    EXPECT_EQ(ReadWholeFile(dir.file("x#1.txt")), "b.txt");
    EXPECT_EQ(ReadWholeFile(dir.file("x#2.txt")), "c.txt");
}

// A record refused after it took "#n" (its name grew too long for the folder) keeps that n
// taken: the next record of the same new name gets the next n, also after many other names.
TEST_F(PreviewTest, SuffixTakenByARefusedRecordIsNotGivenAgain) {
    constexpr int kNames = 600;
    const std::string base(250, 'x');  // base + ".eNNN" fits in 255 bytes, with "#n" it does not
    std::vector<std::string> extensions;
    for (int k = 0; k < kNames; ++k) {
        char extension[8];
        std::snprintf(extension, sizeof extension, "e%03d", k);
        extensions.emplace_back(extension);
    }
    // Every name once before any name again, so that the counters outlive many new ones.
    for (const char* name : {"a.", "b.", "c."})
        for (const std::string& extension : extensions) Add(name + extension);
    NameAll(base);
    Preview();
    ASSERT_EQ(prevFiles.Count(), 3u * kNames);
    for (int k = 0; k < kNames; ++k) {
        SCOPED_TRACE(extensions[k]);
        const std::size_t first = static_cast<std::size_t>(k);
        EXPECT_EQ(prevFiles.Items(first).FileName(), base + "." + extensions[k]);
        EXPECT_TRUE(prevFiles.Items(first).Reason.empty());
        for (const std::size_t n : {1u, 2u}) {
            const TBrxPrevFile& refused = prevFiles.Items(first + n * kNames);
            EXPECT_EQ(refused.FileName(), base + "#" + std::to_string(n) + "." + extensions[k]);
            EXPECT_TRUE(refused.Busy);
            EXPECT_NE(refused.Reason.str().find("its directory takes at most 255"),
                      std::string::npos);
        }
    }
}

// Once many new names are looked up in one folder, the real file system answers from one
// listing of it: the records are what a lookup of each name gives (the test file system
// never lists). On disk: taken suffixes, a dangling link (a conflict) and a folder (none).
TEST_F(PreviewTest, AListedFolderGivesTheRecordsOfLookupsOneByOne) {
    for (int i = 0; i < 150; ++i) Add("f" + std::to_string(i) + ".txt");
    for (const char* name : {"x.txt", "x#1.txt", "x#3.txt", "x7.txt", "x#120.txt"}) dir.write(name);
    ASSERT_EQ(symlink("nowhere", dir.file("x#5.txt").c_str()), 0);
    dir.mkdir("x#6.txt");
    dir.mkdir("x9.txt");
    for (const bool enumerate : {false, true}) {
        SCOPED_TRACE(enumerate);
        NameAll("x");
        options.Set(rfEnumerate, enumerate);
        TBrxPrevFiles listed;
        BuildPreview(files, options, listed, OsFileSystem::Instance(), ui);
        prevFiles.FreeAll();
        Preview();
        ASSERT_EQ(listed.Count(), prevFiles.Count());
        std::size_t conflicts = 0;
        for (std::size_t i = 0; i < listed.Count(); ++i) {
            EXPECT_EQ(listed.Items(i).FileName(), prevFiles.Items(i).FileName()) << i;
            EXPECT_EQ(listed.Items(i).Conflict, prevFiles.Items(i).Conflict) << i;
            conflicts += listed.Items(i).Conflict;
        }
        EXPECT_EQ(conflicts, enumerate ? 1u : 150u);  // x7 with numbers; else every one
    }
}

TEST_F(PreviewTest, CaseOnlyChangeGetsTheNormalConflictTest) {
    Add("readme.txt");
    dir.write("Readme.txt");
    ExchangeLetters({{'r', 'R'}});
    Preview();
    EXPECT_EQ(NewNames(), Names{"Readme#1.txt"});
    EXPECT_EQ(Conflicts(), Marks{true});
}

// "a.b" without an extension names the same file as "a" with the extension "b".
TEST_F(PreviewTest, ConflictTestComparesTheFileNamedNotTheSplit) {
    TBrxPrevFile earlier;
    earlier.Dir = dir.path();
    earlier.BaseName = "a";
    earlier.Extension = "b";
    prevFiles.AddCopy(earlier);
    Add("z");
    NameAll("a.b");
    Preview();
    EXPECT_EQ(NewNames(), (Names{"a.b", "a.b#1"}));
    EXPECT_EQ(Conflicts(), (Marks{false, true}));
}

TEST_F(PreviewTest, NumbersFollowStartAndStepForEveryFile) {
    for (const char* name : {"a", "b", "c"}) Add(name);
    options.Set(rfEnumerate, true);
    options.Options.Start = 15;
    options.Options.Step = 3;
    Preview();  // names unchanged: the numbers still advance
    NameAll("n");
    prevFiles.FreeAll();
    Preview();
    EXPECT_EQ(NewNames(), (Names{"n15", "n18", "n21"}));
}

TEST_F(PreviewTest, MovingIntoItsOwnDirectoryKeepsThePath) {
    Add("a.txt");
    options.Options.Transport = tpMove;
    options.Path = dir.path() + "/";
    Preview();
    ASSERT_EQ(prevFiles.Count(), 1u);
    EXPECT_EQ(prevFiles.Items(0).Dir, dir.path());
    EXPECT_FALSE(prevFiles.Items(0).Conflict);
}

TEST_F(PreviewTest, RootTargetStaysRoot) {
    Add("a.txt");
    options.Options.Transport = tpCopy;
    options.Path = "/";
    Preview();
    ASSERT_EQ(prevFiles.Count(), 1u);
    EXPECT_EQ(prevFiles.Items(0).Dir, "/");
    EXPECT_EQ(prevFiles.Items(0).NewPath(), "/a.txt");
}

// New places the renaming must not use: marked busy with a reason, in nobody's way.
struct UnusableCase {
    const char* what;
    std::string name;
    std::string path;  // target directory for "Move files"; empty: rename in place
};

// Names the case in test output (instead of its bytes).
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.what; }

class PreviewUnusable : public EngineTest, public testing::WithParamInterface<UnusableCase> {};

TEST_P(PreviewUnusable, IsMarkedBusyWithAReason) {
    Add("a.txt");
    Add("b.txt");
    NameAll(GetParam().name);
    if (!GetParam().path.empty() || GetParam().name == "keep") {
        options.Options.Transport = tpMove;
        options.Path = GetParam().path;
    }
    Preview();
    ASSERT_EQ(prevFiles.Count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(prevFiles.Items(i).Busy);
        EXPECT_FALSE(prevFiles.Items(i).Reason.empty());
        EXPECT_FALSE(prevFiles.Items(i).Conflict);  // the first is in nobody's way
    }
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewUnusable,
                         testing::Values(UnusableCase{"Slash", "sub/x", ""},
                                         UnusableCase{"ParentSlash", "../x", ""},
                                         UnusableCase{"ZeroByte", std::string("x\0y", 3), ""},
                                         UnusableCase{"EmptyTarget", "keep", ""},
                                         UnusableCase{"RelativeTarget", "keep", "somewhere"}),
                         [](const testing::TestParamInfo<UnusableCase>& p) { return std::string(p.param.what); });

TEST_F(PreviewTest, BusyEntryFreeAgainIsNotBusy) {
    Add("a.txt");
    files.Items(0).Busy = true;
    Preview();
    EXPECT_FALSE(prevFiles.Items(0).Busy);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PreviewTest, BusyEntryStillLockedIsToldAndMarked) {
    Add("a.txt");
    files.Items(0).Busy = true;
    const int fd = open(dir.file("a.txt").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    Preview();
    close(fd);
    EXPECT_TRUE(prevFiles.Items(0).Busy);
    EXPECT_TRUE(prevFiles.Items(0).Reason.empty());
    EXPECT_EQ(ui.messages, Names{"The file:\r\n" + dir.file("a.txt") +
                                 "\r\nis still busy. Please delete it from the list or free it"});
}

// A file test the file system refuses: the conflict test sees no file, the busy test a busy one.
TEST_F(PreviewTest, RefusedFileTestsCountAsMissingAndBusy) {
    Add("a.txt");
    Add("b.txt");
    files.Items(1).Busy = true;
    dir.write("x.txt", "in the way");
    NameAll("x");
    fs.FailCall(FaultyFileSystem::Op::Exists, 1, EIO);
    fs.FailCall(FaultyFileSystem::Op::IsBusy, 1, EIO);
    Preview();
    EXPECT_EQ(NewNames(), (Names{"x.txt", "x#1.txt"}));  // only the first test was refused
    EXPECT_EQ(Conflicts(), (Marks{false, true}));
    EXPECT_TRUE(prevFiles.Items(1).Busy);
    EXPECT_EQ(ui.messages, Names{"The file:\r\n" + dir.file("b.txt") +
                                 "\r\nis still busy. Please delete it from the list or free it"});
}

TEST_F(PreviewTest, AttributesChangeOnlyTheMaskedOnes) {
    Add("a.txt");
    files.Items(0).Attributes = FILE_ATTRIBUTE_ARCHIVE;
    options.Options.AttrMask = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    options.Options.AttrValue = FILE_ATTRIBUTE_READONLY;
    Preview();
    EXPECT_EQ(prevFiles.Items(0).Attributes, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(files.Items(0).Attributes, FILE_ATTRIBUTE_ARCHIVE);
}

// Only the masked attributes of the four that can change take the set values: value bits
// outside the mask, and bits beyond the four, never reach the new attributes.
TEST_F(PreviewTest, ValueBitsOutsideTheMaskNeverReachTheNewAttributes) {
    constexpr std::uint32_t R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, S = FILE_ATTRIBUTE_SYSTEM,
                            A = FILE_ATTRIBUTE_ARCHIVE, D = FILE_ATTRIBUTE_DIRECTORY;
    const struct {
        std::uint32_t current, mask, value, expected;
    } cases[] = {
        {A, R, R | H | S, R | A},          // set: only the masked one of the values
        {A | H, H, R | S | A, A},          // cleared: the others' values go unused
        {0, R | H | S | A | D, 0xFF, R | H | S | A},  // beyond the four: not even when masked
        {R | S, 0, 0xFF, R | S},           // nothing masked: all stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        options.Options.AttrMask = static_cast<std::uint8_t>(c.mask);
        options.Options.AttrValue = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(PlanAttributes(c.current, options.Options), c.expected);
    }
}

FILETIME Local(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st;
    st.Year = year, st.Month = month, st.Day = day, st.Hour = hour, st.Minute = minute, st.Second = second;
    FILETIME ft = 0;
    EXPECT_TRUE(SystemTimeToFileTime(st, ft));
    return ft;
}

FILETIME Step(int years, int months, int days, int hours, int minutes, int seconds) {
    return Local(1980 + years, 1 + months, 1 + days, hours, minutes, seconds);
}

FILETIME Utc(FILETIME local) {
    FILETIME utc = 0;
    EXPECT_TRUE(LocalFileTimeToFileTime(local, utc));
    return utc;
}

TEST_F(PreviewTest, AdvancingCreationTimeGivesEachFileItsDayAndRestoresTheSet) {
    for (const char* name : {"a", "b", "c"}) Add(name);
    const FILETIME start = Local(1998, 3, 1, 12, 0, 0);
    options.Options.DateSet = dbCreated;
    options.Options.DateIncrease = dbCreated;
    options.Options.CreationTime = start;
    options.Options.CreationStep = Step(0, 0, 1, 0, 0, 0);
    Preview();
    ASSERT_EQ(prevFiles.Count(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prevFiles.Items(i).Created, Utc(Local(1998, 3, 1 + i, 12, 0, 0))) << i;
        EXPECT_EQ(prevFiles.Items(i).Accessed, files.Items(i).Accessed);
        EXPECT_EQ(prevFiles.Items(i).Written, files.Items(i).Written);
    }
    EXPECT_EQ(options.Options.CreationTime, start);
}

struct CarryCase {
    FILETIME from, step, expected;
};

// Names the case in test output (instead of its bytes).
void PrintTo(const CarryCase& c, std::ostream* os) { *os << std::hex << c.from << " + " << c.step; }

class SetTimeCarry : public testing::TestWithParam<CarryCase> {};

TEST_P(SetTimeCarry, CarriesIntoTheNextField) {
    FILETIME t = GetParam().from;
    EXPECT_TRUE(AdvanceSetTime(t, GetParam().step));
    EXPECT_EQ(t, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetTimeCarry,
    testing::Values(CarryCase{Local(1999, 1, 31, 8, 0, 0), Step(0, 1, 0, 0, 0, 0), Local(1999, 2, 28, 8, 0, 0)},
                    CarryCase{Local(2000, 1, 31, 8, 0, 0), Step(0, 1, 0, 0, 0, 0), Local(2000, 2, 29, 8, 0, 0)},
                    CarryCase{Local(1999, 12, 15, 0, 0, 0), Step(0, 1, 0, 0, 0, 0), Local(2000, 1, 15, 0, 0, 0)},
                    CarryCase{Local(2000, 2, 29, 0, 0, 0), Step(1, 0, 0, 0, 0, 0), Local(2001, 2, 28, 0, 0, 0)},
                    CarryCase{Local(1999, 1, 31, 0, 0, 0), Step(0, 1, 1, 0, 0, 0), Local(1999, 3, 1, 0, 0, 0)},
                    CarryCase{Local(1999, 5, 5, 10, 0, 50), Step(0, 0, 0, 0, 0, 15), Local(1999, 5, 5, 10, 1, 5)},
                    CarryCase{Local(1999, 12, 31, 23, 59, 50), Step(0, 0, 0, 0, 0, 15), Local(2000, 1, 1, 0, 0, 5)},
                    CarryCase{Local(1999, 5, 5, 20, 30, 0), Step(0, 0, 0, 5, 45, 0), Local(1999, 5, 6, 2, 15, 0)},
                    // A slot the dialog never set adds nothing.
                    CarryCase{Local(1999, 5, 5, 0, 0, 0), 0, Local(1999, 5, 5, 0, 0, 0)}));

TEST(SetTimeStep, RefusesToLeaveTheCalendar) {
    FILETIME t = Local(30827, 12, 31, 23, 59, 59);
    const FILETIME before = t;
    EXPECT_FALSE(AdvanceSetTime(t, Step(0, 0, 0, 0, 0, 1)));
    EXPECT_EQ(t, before);
}

TEST_F(PreviewTest, CompositionErrorKeepsEarlierRecordsAndRestoresTheSet) {
    for (const char* name : {"a", "b", "c"}) Add(name);
    // The second number, -2147483648 with zeros in front, is no whole number in <...>.
    options.Set(rfEnumerate, true);
    options.Options.Start = 2147483647;
    options.Options.Digits = 12;
    NameAll("<<#>>x");
    options.Set(rfAdvanced, true);
    options.Options.DateSet = dbWritten;
    options.Options.DateIncrease = dbWritten;
    options.Options.WriteTime = Local(2001, 1, 1, 0, 0, 0);
    options.Options.WriteStep = Step(0, 0, 1, 0, 0, 0);
    EXPECT_THROW(Preview(), BrxError);
    EXPECT_EQ(prevFiles.Count(), 1u);
    EXPECT_EQ(options.Options.WriteTime, Local(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(ui.progressEnds, 1u);
}

// The loop composes records in blocks ahead of its order-dependent part: lists longer than a
// block must come out as if every record were made after the one before it.
class PreviewAcrossBlocks : public PreviewTest {
protected:
    static constexpr int kFiles = 150;  // more than two blocks
    static std::string NameOf(int i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d", i);
        return name;
    }
    void AddAll() {
        for (int i = 0; i < kFiles; ++i) Add(NameOf(i));
    }
};

TEST_F(PreviewAcrossBlocks, SuffixesAndAdvancingTimesFollowTheListOrder) {
    AddAll();
    NameAll("x");  // every record after the first takes the next "#n", across the blocks
    options.Options.DateSet = dbWritten;
    options.Options.DateIncrease = dbWritten;
    const FILETIME start = Local(2003, 1, 1, 8, 0, 0);
    options.Options.WriteTime = start;
    options.Options.WriteStep = Step(0, 0, 0, 0, 1, 0);
    Preview();
    ASSERT_EQ(prevFiles.Count(), static_cast<std::size_t>(kFiles));
    for (int i = 0; i < kFiles; ++i) {
        const TBrxPrevFile& record = prevFiles.Items(static_cast<std::size_t>(i));
        EXPECT_EQ(record.FileName(), i == 0 ? std::string("x") : "x#" + std::to_string(i)) << i;
        EXPECT_EQ(record.Conflict, i > 0) << i;
        EXPECT_EQ(record.Index, i);
        EXPECT_EQ(record.Written, Utc(start + static_cast<FILETIME>(i) * 60 * 10000000)) << i;
    }
    EXPECT_EQ(ui.progressSteps, static_cast<std::size_t>(kFiles));
    EXPECT_EQ(ui.pendingCalls, static_cast<std::size_t>(kFiles / 10));
}

TEST_F(PreviewAcrossBlocks, LaterEntriesOfOneFileAreToldWhereverTheFirstIs) {
    AddAll();
    // The same path again at the end (the first is in the first block), and a hard link
    // of a file of the second block in the third.
    ASSERT_TRUE(AddFile(files, dir.file(NameOf(3))));
    ASSERT_EQ(::link(dir.file(NameOf(70)).c_str(), dir.file("link").c_str()), 0);
    ASSERT_TRUE(AddFile(files, dir.file("link")));
    NameAll("<#>");
    options.Set(rfAdvanced, true);
    options.Set(rfEnumerate, true);
    Preview();
    ASSERT_EQ(prevFiles.Count(), static_cast<std::size_t>(kFiles + 2));
    for (std::size_t i = 0; i < prevFiles.Count(); ++i) {
        const std::string& reason = prevFiles.Items(i).Reason;
        if (i == kFiles)
            EXPECT_EQ(reason, "It is the same file as \"" + dir.file(NameOf(3)) + "\", which is already in the list");
        else if (i == kFiles + 1)
            EXPECT_EQ(reason, "It is the same file as \"" + dir.file(NameOf(70)) + "\", which is already in the list");
        else
            EXPECT_EQ(reason, "") << i;
    }
}

TEST_F(PreviewAcrossBlocks, CompositionErrorMidBlockComesAtItsRecord) {
    AddAll();
    // Record 109 (inside the second block) gets -2147483648, no whole number in <...>.
    options.Set(rfEnumerate, true);
    options.Options.Start = 2147483647 - 108;
    options.Options.Digits = 12;
    NameAll("<<#>>x");
    options.Set(rfAdvanced, true);
    EXPECT_THROW(Preview(), BrxError);
    ASSERT_EQ(prevFiles.Count(), 109u);
    for (std::size_t i = 0; i < prevFiles.Count(); ++i) EXPECT_EQ(prevFiles.Items(i).Index, static_cast<std::int32_t>(i));
    EXPECT_EQ(ui.progressSteps, 109u);
    // Pending messages ran at the failing record too, before its composition.
    EXPECT_EQ(ui.pendingCalls, 11u);
    EXPECT_EQ(ui.progressEnds, 1u);
}

TEST(PrevFiles, SortIsStableAscendingAndDeleteManyRemovesThePositions) {
    TBrxPrevFiles list;
    const std::vector<std::pair<std::string, int>> rows = {{"b", 0}, {"a", 1}, {"B", 2}, {"a", 3}, {"ab", 4}};
    for (const auto& [name, index] : rows) {
        TBrxPrevFile r;
        r.Dir = "/d";
        r.BaseName = name;
        r.Index = index;
        list.AddCopy(r);
    }
    ScriptedUserInterface ui;
    list.Sort(skBaseName, ui);
    std::vector<int> order;
    for (std::size_t i = 0; i < list.Count(); ++i) order.push_back(list.Items(i).Index);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4, 0}));  // B < a = a < ab < b, ties in order

    list.DeleteMany({3, 0, 3, 99});
    list.Sort(skIndex, ui);
    order.clear();
    for (std::size_t i = 0; i < list.Count(); ++i) order.push_back(list.Items(i).Index);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3}));

    TBrxPrevFile probe;
    probe.Dir = "/d";
    probe.BaseName = "a";
    EXPECT_TRUE(list.Contains(probe));
    probe.BaseName = "A";
    EXPECT_FALSE(list.Contains(probe));
}

// A stop on the progress display while the preview is built: no preview to carry out, the
// options set's times as they were, the progress ended.
TEST_F(PreviewTest, StopWhileBuildingEndsTheBuild) {
    for (int i = 0; i < 30; ++i) Add("f" + std::to_string(i) + ".txt");
    NameAll("x");
    const OptionsSet before = options;
    ui.stopAtPendingCall = 1;
    EXPECT_THROW(Preview(), StoppedByUser);
    EXPECT_EQ(prevFiles.Count(), 9u);  // the records before the stop, never carried out
    EXPECT_EQ(ui.progressEnds, 1u);
    EXPECT_EQ(options.Options.WriteTime, before.Options.WriteTime);
}

}  // namespace
}  // namespace brx::test
