// The fields of journal lines: escaped wherever the byte to escape stands, and read back.
#include "engine/journal/journal_record.h"

#include <gtest/gtest.h>

#include <string>

namespace brx {
namespace {

TEST(JournalRecordLine, EscapesEachByteWhereverItStandsAndReadsItBack) {
    for (const char special : {'\\', '\t', '\n'}) {
        const std::string escaped = special == '\\' ? "\\\\" : special == '\t' ? "\\t" : "\\n";
        // Before, inside and after each run of eight bytes, and twice in one path.
        for (std::size_t length = 1; length <= 20; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string path(length, 'p');
                const std::string expected = std::string(at, 'p') + escaped + std::string(length - at - 1, 'p');
                path[at] = special;
                std::string twice = path + "/" + path;
                JournalRecord record;
                record.Kind = RecordKind::Planned;
                record.Position = 7;
                record.From = path;
                record.To = twice;
                std::string line;
                AppendRecordLine(line, record);
                ASSERT_EQ(line, "P\t7\t" + expected + "\t" + expected + "/" + expected + "\t0\n")
                    << length << " " << at;
                const std::optional<JournalRecord> read = ParseRecordLine(line.substr(0, line.size() - 1));
                ASSERT_TRUE(read.has_value()) << line;
                EXPECT_EQ(read->From, path);
                EXPECT_EQ(read->To, twice);
            }
        }
    }
    // Other control bytes stay as they are.
    std::string plain;
    AppendEscaped(plain, "a\rb\x01" "cdefghijklmnop");
    EXPECT_EQ(plain, "a\rb\x01" "cdefghijklmnop");
}

}  // namespace
}  // namespace brx
