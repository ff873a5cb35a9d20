// --format=csv and --format=json: the fields of the preview, --show-list and --history, and
// the CSV files --mapping reads.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "cli/cli_error.h"
#include "cli/mapping.h"
#include "cli/record_format.h"
#include "options/options_record.h"
#include "tests/cli/cli_runner.h"

namespace brx::test {
namespace {

using cli::ParseCsv;

// Checks the CSV and JSON output on two levels: first the functions that write and read single
// fields and records, then whole runs of the program whose output is parsed again with the same
// ParseCsv. The awkward inputs are the point here: separators, quotes and line breaks inside
// names, and bytes that are not UTF-8. The reader is also tested through ReadMapping, which
// accepts only records of an old and a new name.
TEST(CsvFields, AreQuotedOnlyWhereTheyMustBe) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain.txt", "plain.txt"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rlf", "\"cr\rlf\""},
        {" spaced ", " spaced "},
    };
    for (const auto& [text, field] : cases) {
        std::string out;
        cli::AppendCsvField(out, text);
        EXPECT_EQ(out, field);
        // What is written reads back as it was.
        const auto records = ParseCsv(out + "," + out + "\r\n");
        ASSERT_EQ(records.size(), 1u) << field;
        EXPECT_EQ(records[0], (std::vector<std::string>{text, text}));
    }
}

TEST(JsonStrings, EscapeQuotesControlsAndBytesThatAreNoUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "\"plain\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"t\tn\nr\r", "\"t\\tn\\nr\\r\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        {"latin1 \xe9!", "\"latin1 \\udce9!\""},
        {"cut \xe2\x82", "\"cut \\udce2\\udc82\""},
        {"overlong \xc0\xaf", "\"overlong \\udcc0\\udcaf\""},
        {"surrogate \xed\xa0\x80", "\"surrogate \\udced\\udca0\\udc80\""},
        {"del \x7f", "\"del \x7f\""},
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        cli::AppendJsonString(out, text);
        EXPECT_EQ(out, json);
    }
}

TEST(CsvReading, TakesQuotesCommasLineBreaksCrLfAndAByteOrderMark) {
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> records;
    };
    // A CR, an LF or both end a record, and blank lines yield none, whereas two quoted empty
    // fields do make a record. A quote counts as special only at the start of a field, so in"side
    // keeps its own. The byte order mark is a separate literal because the a after it would
    // otherwise be read as another hex digit.
    const std::vector<Case> cases = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBF" "a,b\r\n", {{"a", "b"}}},
        {"\"x,y\",\"say \"\"hi\"\"\"\r\n", {{"x,y", "say \"hi\""}}},
        {"\"two\r\nlines\",z\r\n", {{"two\r\nlines", "z"}}},
        {"a,\r\n,b\r\n", {{"a", ""}, {"", "b"}}},
        {"\"\",\"\"\r\n", {{"", ""}}},
        {"a,b\r\n\r\n\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"lone\rcr,x", {{"lone"}, {"cr", "x"}}},
        {"in\"side,x", {{"in\"side", "x"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCsv(c.text), c.records) << c.text;
    // One text has a quote that is never closed, the other has characters after the closing quote.
    // Both must be reported with the record concerned.
    for (const std::string bad : {"\"never ends,x\r\n", "a,b\r\n\"q\"x,y\r\n"}) {
        try {
            (void)ParseCsv(bad);
            ADD_FAILURE() << bad;
        } catch (const cli::CliError& e) {
            EXPECT_NE(std::string(e.what()).find("record"), std::string::npos) << e.what();
        }
    }
}

TEST(CsvMapping, SkipsAHeaderAndRefusesRecordsOfAnotherSize) {
    const auto mapping = cli::ReadMapping("Old,New\r\na.txt,b.txt\r\n\"c,1.txt\",d.txt\r\n");
    ASSERT_EQ(mapping.size(), 2u);
    EXPECT_EQ(mapping[1].Old, "c,1.txt");
    EXPECT_EQ(mapping[1].New, "d.txt");
    // In turn: one field, three fields, an empty new name, and a record of three fields after a
    // good one. The last shows that the size is checked beyond the first record.
    for (const std::string bad : {"a.txt\r\n", "a,b,c\r\n", "a.txt,\r\n", "x,y\r\nold,new,z\r\n"})
        EXPECT_THROW((void)cli::ReadMapping(bad), cli::CliError) << bad;
}

using CliRecords = CliTest;

// Sets both times to whole seconds, so the printed times can be compared exactly. It returns void
// because ASSERT_EQ leaves the function with a plain return.
void SetTimes(const std::string& path, time_t accessed, time_t written) {
    const timespec times[2] = {{accessed, 0}, {written, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(CliRecords, ListAndPreviewAsCsvAndJson) {
    // The name holds a comma, quotes and a line break, so both formats must escape it. It also
    // means that the CSV has to be split by ParseCsv, since splitting at line ends would cut the
    // path in two.
    const std::string odd = tmp.write("d/a,\"b\"\nc.txt", "xyz");
    // The times are set after the file is written, as writing would change them again.
    SetTimes(odd, 978307200 /* 2001-01-01T00:00:00Z */, 981173106 /* 2001-02-03T04:05:06Z */);
    const std::string search = "/S:" + tmp.file("d") + "/*.txt";

    const CliResult csv = Run({search, "--show-list", "--format=csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto records = ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 2u) << csv.out;
    EXPECT_EQ(records[0], (std::vector<std::string>{"index", "path", "busy", "size", "attrib", "created",
                                                    "accessed", "written"}));
    EXPECT_EQ(records[1][1], odd);
    EXPECT_EQ(records[1][3], "3");
    EXPECT_EQ(records[1][6], "2001-01-01T00:00:00Z");
    EXPECT_EQ(records[1][7], "2001-02-03T04:05:06Z");
    EXPECT_NE(csv.out.find("\r\n"), std::string::npos);  // RFC 4180 line ends

    const CliResult json = Run({search, "--show-list", "--format=json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string dir = tmp.file("d");
    EXPECT_EQ(json.out.substr(0, 2), "[\n");
    EXPECT_NE(json.out.find("\"path\":\"" + dir + "/a,\\\"b\\\"\\nc.txt\",\"busy\":false,\"size\":3,"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"accessed\":\"2001-01-01T00:00:00Z\",\"written\":\"2001-02-03T04:05:06Z\"}"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.substr(json.out.size() - 3), "\n]\n");

    const CliResult preview = Run({search, "--name=n", "-n", "--format=csv"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    const auto rows = ParseCsv(preview.out);
    ASSERT_EQ(rows.size(), 2u) << preview.out;
    EXPECT_EQ(rows[0].back(), "reason");
    EXPECT_EQ(rows[1][1], odd);
    EXPECT_EQ(rows[1][2], dir + "/n.txt");
    // Column 3 is the conflict mark, and n.txt is still free in the folder.
    EXPECT_EQ(rows[1][3], "0");

    // No file: the header alone, or an empty array.
    EXPECT_EQ(Run({"--show-list", "--format=json"}).out, "[\n]\n");
    EXPECT_EQ(ParseCsv(Run({"-n", "--format=csv"}).out).size(), 1u);
}

TEST_F(CliRecords, HistoryAsCsvAndJson) {
    const std::string a = tmp.write("h/a.txt");
    const std::string set = OptionsSetFile(rfChangeName, "b");
    const CliResult run = Run({"/O:" + set, a, "/R", "--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    const CliResult csv = Run({"--history", "--format=csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto records = ParseCsv(csv.out);
    ASSERT_GE(records.size(), 2u) << csv.out;
    EXPECT_EQ(records[0], (std::vector<std::string>{"number", "time", "kind", "files", "folder", "state", "undone"}));
    EXPECT_EQ(records[1][0], "1");
    EXPECT_EQ(records[1][2], "run");
    EXPECT_EQ(records[1][3], "1");
    EXPECT_EQ(records[1][4], tmp.file("h"));
    EXPECT_EQ(records[1][5], "done");
    EXPECT_EQ(records[1][6], "0");
    const CliResult json = Run({"--history", "--format=json"});
    // The time of the run cannot be known beforehand, so it is taken from the CSV record and
    // expected unchanged in the JSON. There the numbers and the undone state stand without quotes,
    // false where the CSV has 0.
    EXPECT_NE(json.out.find("{\"number\":1,\"time\":\"" + records[1][1] + "\",\"kind\":\"run\",\"files\":1,\"folder\":\"" +
                            tmp.file("h") + "\",\"state\":\"done\",\"undone\":false}"),
              std::string::npos)
        << json.out;
}

}  // namespace
}  // namespace brx::test
