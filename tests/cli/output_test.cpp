// --show-list, --show-options, and the options set and list files written by --save-*.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "options/options_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/temp_dir.h"

namespace brx::test {
namespace {

using CliOutput = CliTest;

// Gives path these last-access and last-write times (seconds since 1970, UTC).
void SetTimes(const std::string& path, time_t accessed, time_t written) {
    // The array order is fixed by utimensat: last access first, last write second. The zero
    // nanoseconds put both times on a full second, so the printed text can be predicted exactly.
    const timespec times[2] = {{accessed, 0}, {written, 0}};
    // A failed ASSERT leaves only this helper. The calling test records the failure but goes on
    // with the wrong times.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Covers the escaping and the time columns with two files, one ordinary and one whose name holds a
// tab, a line feed, a carriage return and a backslash.
TEST_F(CliOutput, ShowListPrintsOneEscapedLinePerEntry) {
    const std::string plain = tmp.write("d/plain.txt", "12345");
    const std::string odd = tmp.write("d/t\tn\nr\rb\\.txt", "x");
    SetTimes(plain, 978307200 /* 2001-01-01T00:00:00Z */, 981173106 /* 2001-02-03T04:05:06Z */);
    // Zero must come out as the date 1970-01-01T00:00:00Z and not as an empty field; 86399 is the
    // last second of that same day.
    SetTimes(odd, 0, 86399);
    // Taking away the write permission is what puts the R into the attrib column, RA__ against
    // _A__ for the plain file. chmod leaves the access and write times alone, so it may follow
    // SetTimes.
    ASSERT_EQ(chmod(odd.c_str(), 0444), 0);
    // A list file cannot name a file with a line break, so the search adds both, in any order.
    const CliResult r = Run({"/S:" + tmp.file("d") + "/*.txt", "--show-list"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // The header and two entries. A line feed printed raw from the odd name would make a fourth
    // line.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0], "index\tpath\tbusy\tsize\tattrib\tcreated\taccessed\twritten");
    // utimensat cannot set the creation time, so only the shape of that column is checked.
    const std::string created = "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ";
    // The index is matched as [01] because either file may be found first; the two last checks tie
    // the index to the row.
    const std::regex plainLine("[01]\t" + tmp.file("d") + "/plain\\.txt\t0\t5\t_A__\t" + created +
                               "\t2001-01-01T00:00:00Z\t2001-02-03T04:05:06Z");
    // Each backslash is doubled once for the C++ literal and again for the regex. Four before a t
    // match the two characters \t in the output, and the ten before .txt match two backslashes,
    // the escaped form of the single one in the name, and then a literal dot.
    const std::regex oddLine("[01]\t" + tmp.file("d") + "/t\\\\tn\\\\nr\\\\rb\\\\\\\\\\.txt\t0\t1\tRA__\t" +
                             created + "\t1970-01-01T00:00:00Z\t1970-01-01T23:59:59Z");
    const bool plainFirst = lines[1].find("plain") != std::string::npos;
    EXPECT_TRUE(std::regex_match(lines[plainFirst ? 1 : 2], plainLine)) << r.out;
    EXPECT_TRUE(std::regex_match(lines[plainFirst ? 2 : 1], oddLine)) << r.out;
    EXPECT_EQ(lines[1][0], '0');
    EXPECT_EQ(lines[2][0], '1');
}

// seconds since 1970 as the outputs write UTC times.
std::string UtcText(time_t seconds) {
    // gmtime_r keeps the text independent of the time zone of the machine that runs the test.
    tm fields{};
    gmtime_r(&seconds, &fields);
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &fields);
    return text;
}

// The tests' own escaping, so that the expected text does not come from the code under test. It
// goes over the input once, character by character, so a backslash it has just written is not
// escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return out;
}

// More files than one block of lines, with escaped names on both sides of each block's end
// and times that change from line to line (and within a second): every line of the TSV
// outputs is the one written line by line.
TEST_F(CliOutput, LongOutputsAreTheLinesOfEveryFileInOrder) {
    // 1100 is two runs of 512 and a rest of 76. The odd names sit on both sides of 512 and 1024,
    // and at the very first and last file.
    constexpr std::size_t kFiles = 1100;
    const std::set<std::size_t> odd = {0, 510, 511, 512, 513, 1022, 1023, 1024, 1025, 1099};
    // The folder name needs escapes too, so every path does, also where the file name is plain.
    const std::string dir = tmp.mkdir("a\tb\\c");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kFiles; ++i) {
        char number[8];
        // Padding to four digits makes the order of the names that of the numbers, f0999 before
        // f1000, which the comparison of entry i with names[i] relies on.
        std::snprintf(number, sizeof number, "f%04zu", i);
        // Every fourth file has no extension. Among the odd ones these are 0, 512 and 1024, where
        // the escaped characters end the name; in the others they stand before .txt.
        names.push_back(std::string(number) + (odd.count(i) ? "\t\\\n\r" : "") + (i % 4 ? ".txt" : ""));
        const std::string path = tmp.write("a\tb\\c/" + names.back(), std::string(i % 5, 'x'));
        // Three files in a row share an access second but differ in its fraction: 3, 4 and 5 all
        // get 1'000'000'001. The remainder keeps the nanoseconds below one billion, the limit
        // utimensat accepts; without it file 1004 would pass it. The write time moves on 7919
        // seconds with each file.
        const timespec times[2] = {
            {static_cast<time_t>(1'000'000'000 + i / 3), static_cast<long>(i * 997'000 % 1'000'000'000)},
            {static_cast<time_t>(1'500'000'000 + i * 7919), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // Must use the same formulas as the loop above. The fractions are left out because the outputs
    // show whole seconds.
    const auto timeColumns = [](std::size_t i) {
        return UtcText(static_cast<time_t>(1'000'000'000 + i / 3)) + "\t" +
               UtcText(static_cast<time_t>(1'500'000'000 + i * 7919));
    };
    const std::string search = "/S:" + dir + "/f*";

    const CliResult list = Run({search, "--show-list"});
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::string> listLines = Lines(list.out);
    ASSERT_EQ(listLines.size(), kFiles + 1);
    const std::regex created("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
    for (std::size_t i = 0; i < kFiles; ++i) {
        std::vector<std::string> fields = Fields(listLines[i + 1]);
        // A tab left raw in a path would add a ninth field.
        ASSERT_EQ(fields.size(), 8u) << listLines[i + 1];
        EXPECT_TRUE(std::regex_match(fields[5], created)) << listLines[i + 1];
        // The creation time is that of the test run, so it is checked for its shape and then
        // removed; the seven remaining fields are compared exactly.
        fields.erase(fields.begin() + 5);
        EXPECT_EQ(fields, Fields(std::to_string(i) + "\t" + Escaped(dir + "/" + names[i]) + "\t0\t" +
                                 std::to_string(i % 5) + "\t_A__\t" + timeColumns(i)));
    }

    // The new names keep the old ones ahead of "_n", so both paths have their escapes.
    const CliResult preview = Run({search, "--change-name=yes", "--wildcards=yes", "--name=*_n",
                                   "--set-created=2020-01-02T03:04:05", "--dry-run", "--format=tsv"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    // Here --set-created fixes the creation time as well, so the whole output can be compared as
    // one string, line ends included.
    std::string expected = "index\told\tnew\tconflict\tbusy\tattrib\tcreated\taccessed\twritten\n";
    for (std::size_t i = 0; i < kFiles; ++i) {
        const std::string& name = names[i];
        // The suffix goes before the last dot, or at the end if there is none: f0001.txt becomes
        // f0001_n.txt, f0004 becomes f0004_n.
        const std::size_t dot = name.rfind('.');
        const std::string newName =
            dot == std::string::npos ? name + "_n" : name.substr(0, dot) + "_n" + name.substr(dot);
        expected += std::to_string(i) + "\t" + Escaped(dir + "/" + name) + "\t" + Escaped(dir + "/" + newName) +
                    "\t0\t0\t_A__\t2020-01-02T03:04:05Z\t" + timeColumns(i) + "\n";
    }
    EXPECT_EQ(preview.out, expected);
}

// Each case is a run of its own and checks only the fields it names. Later options act on what
// earlier ones left: --keep-attr=Sh after --attr=+rsh takes S and H out of AttrMask, while
// AttrValue still shows R_SH. In the same way an all-zero step takes its date out of DateIncrease.
TEST_F(CliOutput, OptionsEditTheFieldsShownByShowOptions) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> fields;
    } cases[] = {
        {{"--name=a\tb"}, {{"Name", "a\\tb"}}},
        // A backslash cannot come from --name (the pattern check refuses it), only from a set.
        {{"/O:" + OptionsSetFile(0, "a\\c")}, {{"Name", "a\\\\c"}}},
        {{"--ext", "jpg"}, {{"Ext", "jpg"}}},
        {{"--enumerate"}, {{"Flags", "rfEnumerate"}}},
        {{"--enumerate", "--enumerate=no"}, {{"Flags", ""}}},
        {{"--method=advanced", "--wildcards=yes"}, {{"Flags", "rfWildcards rfAdvanced"}}},
        {{"--on-conflict=recycle", "--change-name"}, {{"Flags", "rfRecycleOnConflict rfChangeName"}}},
        {{"--change-ext", "--disregard-ext", "--date-source=clock"},
         {{"Flags", "rfChangeExt rfDisregardExt rfClockDate"}}},
        {{"--start=15", "--step=3", "--digits=4"}, {{"Start", "15"}, {"Step", "3"}, {"Digits", "4"}}},
        {{"--case=words", "--transport=copy"}, {{"CaseMode", "words"}, {"Transport", "copy"}}},
        {{"--path=/srv/target", "--date-format=yyyymmdd"},
         {{"Path", "/srv/target"}, {"DateString", "yyyymmdd"}}},
        {{"--set-written=2020-01-02T03:04:05"},
         {{"DateSet", "written"}, {"WriteTime", "2020-01-02T03:04:05"}}},
        {{"--set-created=2020-01-02T03:04:05", "--set-accessed=1999-12-31 23:59:59", "--keep-created"},
         {{"DateSet", "accessed"}, {"AccessTime", "1999-12-31T23:59:59"}}},
        {{"--step-accessed=0,1,2,3,4,5"}, {{"DateIncrease", "accessed"}, {"AccessStep", "0,1,2,3,4,5"}}},
        {{"--step-accessed=0,1,2,3,4,5", "--step-accessed=0,0,0,0,0,0"},
         {{"DateIncrease", ""}, {"AccessStep", "0,0,0,0,0,0"}}},
        {{"--attr=+R-H"}, {{"AttrMask", "R__H"}, {"AttrValue", "R___"}}},
        {{"--attr=+rsh", "--keep-attr=Sh"}, {{"AttrMask", "R___"}, {"AttrValue", "R_SH"}}},
        {{"--name=x", "--digits=5", "--reset=names"}, {{"Name", ""}, {"Digits", "1"}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Parameters act in the order given, so this has to come last to show the edited set.
        args.push_back("--show-options");
        const CliResult r = Run(args);
        ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
        for (const auto& [name, value] : c.fields) EXPECT_EQ(OptionValue(r.out, name), value) << args[0];
    }
}

// The comparison includes the order, so a field added, dropped or moved in the output needs the
// same change here.
TEST_F(CliOutput, ShowOptionsListsEveryField) {
    const CliResult r = Run({"--show-options"});
    std::vector<std::string> names;
    // Cut at the first colon, since values such as times hold colons themselves.
    for (const std::string& line : Lines(r.out)) names.push_back(line.substr(0, line.find(':')));
    const std::vector<std::string> expected = {
        "Flags", "CaseMode", "Digits", "Step", "Start", "Transport", "DateSet", "DateIncrease",
        "Padding", "CreationTime", "AccessTime", "WriteTime", "CreationStep", "AccessStep",
        "WriteStep", "AttrMask", "AttrValue", "EditChoice", "Columns", "Name", "Ext", "Path",
        "AddFiles", "DateString", "Filters"};
    EXPECT_EQ(names, expected);
}

// The first run prints the set it saves, the second the set it loads, and the two texts must
// agree.
TEST_F(CliOutput, SavedOptionsSetLoadsBackTheSame) {
    const std::string file = tmp.file("saved.bxs");
    const CliResult saved = Run({"--name=pic<#>", "--ext=JPG", "--method=advanced", "--digits=3",
                                 "--set-written=2001-02-03T04:05:06", "--step-written=0,0,1,0,0,0",
                                 "--attr=+A-R", "/S:" + tmp.path() + "/*.none", "--save-options=" + file,
                                 "--show-options"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const CliResult loaded = Run({"/O:" + file, "--show-options"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, saved.out);
    // Decoding the file directly also pins a few values, which two equal printouts alone would not
    // do.
    const OptionsSet set = DecodeOptionsSet(ReadWholeFile(file));
    EXPECT_EQ(set.Name, "pic<#>");
    EXPECT_EQ(set.Options.Digits, 3);
    // The search finds no file, yet its pattern is put into the set, and it stands before
    // --save-options, so it is saved.
    EXPECT_EQ(set.Filters, std::vector<std::string>{"*.none"});
}

TEST_F(CliOutput, SavedListLoadsBackTheSame) {
    tmp.write("d/a.txt");
    tmp.write("d/b.txt");
    const std::string file = tmp.file("saved.bxl");
    const CliResult saved = Run({"/S:" + tmp.file("d") + "/*.txt", "--save-list=" + file, "--show-list"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const CliResult loaded = Run({"/L:" + file, "--show-list"});
    EXPECT_EQ(loaded.out, saved.out);
    // Two equally empty lists would pass the comparison above; this asks for the header and both
    // files.
    EXPECT_EQ(Lines(loaded.out).size(), 3u);
}

// A list file cannot carry such a name, so one of them among the files is enough to refuse the
// whole list, although a.txt could be written.
TEST_F(CliOutput, SaveListRefusesNamesWithLineBreaks) {
    tmp.write("d/a.txt");
    tmp.write("d/two\nlines.txt");
    const std::string file = tmp.file("saved.bxl");
    const CliResult r = Run({"/S:" + tmp.file("d") + "/*.txt", "--save-list=" + file});
    EXPECT_EQ(r.status, 2);
    // The message names the file with its line break escaped, so it stays on one line.
    EXPECT_NE(r.err.find(tmp.file("d") + "/two\\nlines.txt"), std::string::npos) << r.err;
    EXPECT_NE(access(file.c_str(), F_OK), 0);  // no list that names other files
}

// The folder of the target does not exist, so the file cannot be created. The empty output shows
// that the run ended before --show-list, and the error takes a single line.
TEST_F(CliOutput, SaveFailuresStopWithExitStatus2) {
    for (const std::string option : {"--save-options=", "--save-list="}) {
        const CliResult r = Run({option + tmp.file("missing/dir/file"), "--show-list"});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
}

}  // namespace
}  // namespace brx::test
