// Reading the tags of photos, songs and videos made at test time, and files that are damaged,
// hostile or no files at all.
#include <sys/stat.h>

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "metadata/file_tags.h"
#include "tests/support/tag_fixtures.h"

namespace brx::test {
namespace {

// The complement of an empty mask sets every bit, so a value turning up under a tag the test did
// not expect is caught too. The taken time is asked for by its own flag, not by a bit of the mask.
TagRequest Everything() {
    TagRequest request;
    request.tags = ~TagMask{0};
    request.taken = true;
    return request;
}

// Takes what follows the last dot of the whole path, without the dot: "/tmp/a/song.flac" gives
// "flac". With no dot at all, rfind gives npos, npos + 1 wraps to 0 and the entire path comes
// back, so the names used here need a dot.
std::string Extension(const std::string& path) { return path.substr(path.rfind('.') + 1); }

// Passes the extension separately, as ReadFileTags takes it as an argument next to the path. The
// tests below go through here unless they ask for only some of the tags.
FileTags Read(const std::string& path) { return ReadFileTags(path, Extension(path), Everything()); }

// One row of the table below: make creates the file called name in the given folder and returns
// its path, or an empty string when it could not be made.
struct TaggedFile {
    const char* name;
    std::function<std::string(const TempDir&, const std::string&)> make;
    std::map<TagId, std::string> tags;  // every other tag must be empty
    TakenTime taken;
};

// Shared by the four song files, so that MP3, FLAC and M4A must yield the same text for the same
// song. The colon in the title is expected as it stands: ReadFileTags gives the raw text, and
// replacing such characters is left to NameSafeTagText.
const std::map<TagId, std::string> kSongTags = {
    {TagId::Artist, "Nina Holm"}, {TagId::AlbumArtist, "Various"}, {TagId::Album, "Blue Hours"},
    {TagId::Title, "Harbour: Lights"}, {TagId::Track, "3"}, {TagId::Disc, "1"}, {TagId::Genre, "Jazz"},
    {TagId::Year, "2021"}, {TagId::Duration, "2"}};

// One table drives all the formats. The photo's SubSec "042" must also arrive as 42 milliseconds
// in its taken time, and the songs, dated only to the day, must give midnight.
TEST(ReadFileTags, EveryTagAndTheTakenTimeOfEachFamily) {
    const TempDir dir;
    const std::vector<TaggedFile> files = {
        {"photo.jpg", MakeTaggedJpeg,
         {{TagId::Make, "Canon"}, {TagId::Model, "EOS R6"}, {TagId::Lens, "RF50mm F1.8 STM"}, {TagId::Iso, "400"},
          {TagId::FNumber, "5.6"}, {TagId::Exposure, "1/250"}, {TagId::FocalLength, "50"}, {TagId::Width, "64"},
          {TagId::Height, "48"}, {TagId::Orientation, "6"}, {TagId::Artist, "Nina Holm"}, {TagId::Title, "Harbour"},
          {TagId::Year, "2024"}, {TagId::SubSec, "042"}},
         {2024, 6, 1, 14, 30, 5, 42}},
        {"raw.nef", MakeRawLikeTiff,
         {{TagId::Make, "NIKON CORPORATION"}, {TagId::Model, "NIKON Z 6"}, {TagId::Width, "64"},
          {TagId::Height, "48"}, {TagId::Year, "2023"}},
         {2023, 2, 3, 4, 5, 6, 0}},
        {"song3.mp3", [](const TempDir& d, const std::string& n) { return MakeSong(d, n, 3); }, kSongTags,
         {2021, 5, 3, 0, 0, 0, 0}},
        {"song4.mp3", [](const TempDir& d, const std::string& n) { return MakeSong(d, n, 4); }, kSongTags,
         {2021, 5, 3, 0, 0, 0, 0}},
        {"song.flac", [](const TempDir& d, const std::string& n) { return MakeSong(d, n); }, kSongTags,
         {2021, 5, 3, 0, 0, 0, 0}},
        {"song.m4a", [](const TempDir& d, const std::string& n) { return MakeSong(d, n); }, kSongTags,
         {2021, 5, 3, 0, 0, 0, 0}},
        {"clip.mp4", MakeVideo,
         {{TagId::Width, "160"}, {TagId::Height, "120"}, {TagId::Duration, "3"}, {TagId::Year, "2023"}},
         {2023, 5, 1, 10, 20, 30, 0}},
    };
    // The rows do not depend on each other, and the trace puts the file's name into each failure
    // message, since the checks below are the same lines for every row.
    for (const TaggedFile& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = file.make(dir, file.name);
        // A file that could not be made fails the test but does not end it, so the other formats
        // are still checked.
        if (path.empty()) {
            ADD_FAILURE() << "the tools scripts/deps installs could not make " << file.name;
            continue;
        }
        const FileTags tags = Read(path);
        EXPECT_EQ(tags.failure, "");
        // Walks every tag rather than only the expected ones: a tag missing from the row must be
        // empty. For clip.mp4, which lists four, a stray Title would fail here. The index serves
        // as TagId and as position in both values and kTags.
        for (std::size_t t = 0; t < kTagCount; ++t) {
            const auto expected = file.tags.find(static_cast<TagId>(t));
            EXPECT_EQ(tags.values[t], expected == file.tags.end() ? "" : expected->second) << kTags[t].name;
        }
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(tags.taken.has_value());
        EXPECT_EQ(*tags.taken, file.taken);
    }
}

// Kept out of the table above because its tools may be absent: here that skips the test, while
// there it counts as a failure.
TEST(ReadFileTags, HeifThroughItsOwnMetadataBlocks) {
    const TempDir dir;
    const std::string path = MakeHeif(dir, "phone.heic");
    if (path.empty()) GTEST_SKIP() << "no heif-enc or exiftool";
    const FileTags tags = Read(path);
    EXPECT_EQ(tags.failure, "");
    EXPECT_EQ(tags[TagId::Model], "Pixel 8");
    EXPECT_EQ(tags[TagId::Width], "64");
    ASSERT_TRUE(tags.taken.has_value());
    // The extra parentheses keep the commas of the braced list from being split into several macro
    // arguments.
    EXPECT_EQ(*tags.taken, (TakenTime{2022, 7, 8, 9, 10, 11, 0}));
}

// Having no tags is a normal result, not an error, so failure stays empty. The text file holds a
// date in a form ParseTakenTime accepts, which shows that file content is not simply searched for
// something like a date.
TEST(ReadFileTags, AFileWithoutTagsGivesNothingAndNoFailure) {
    const TempDir dir;
    const std::string jpeg = MakePlainJpeg(dir, "plain.jpg");
    ASSERT_FALSE(jpeg.empty());
    const std::string text = dir.write("notes.txt", "2024:06:01 14:30:05");
    for (const std::string& path : {jpeg, text}) {
        const FileTags tags = Read(path);
        EXPECT_EQ(tags.failure, "") << path;
        EXPECT_FALSE(tags.taken.has_value()) << path;
        for (TagId tag : {TagId::Make, TagId::Model, TagId::Artist, TagId::Year})
            EXPECT_EQ(tags[tag], "") << path << " " << kTags[static_cast<std::size_t>(tag)].name;
    }
    EXPECT_EQ(Read(jpeg)[TagId::Width], "64");  // the picture's own size is no tag it lacks
}

// Checks two rules: values taken from a damaged file must come with a failure, and a path that is
// no regular file must be refused with an exact reason.
TEST(ReadFileTags, DamagedHostileAndNonFilesAreFailuresWithAReason) {
    const TempDir dir;
    const std::string good = MakeTaggedJpeg(dir, "good.jpg");
    const std::string song = MakeSong(dir, "good.mp3");
    ASSERT_FALSE(good.empty());
    ASSERT_FALSE(song.empty());
    // The bytes of two good files are kept so that they can be cut short below, leaving a valid
    // beginning and nothing after it.
    const std::string jpeg = ReadWholeFile(good), mp3 = ReadWholeFile(song);

    std::string random(4096, '\0');
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so each run tests the same bytes. The
    // unsigned state wraps at 2^32, and bits 16 to 23 become the character: the first state is
    // 0xD3DC167E, which gives the byte 0xDC.
    for (char& c : random) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    // An APP1 (Exif) segment that says it is far longer than the file.
    const std::string hugeSegment = std::string("\xFF\xD8\xFF\xE1\xFF\xFE" "Exif\0\0II*\0\x08\0\0\0\xFF\xFF", 20);
    // An ID3v2.4 tag of the largest size it can declare, and a frame beyond the file's end.
    const std::string hugeId3 = std::string("ID3\x04\0\0\x7F\x7F\x7F\x7FTIT2\x7F\x7F\x7F\x7F\0\0\x03", 21) + "x";
    // An MP4 box that says it is 2^64 - 1 bytes long.
    const std::string hugeBox = std::string("\0\0\0\x01" "ftyp\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFFisom", 20);
    // The same random bytes go under several extensions, so that each format's reader meets them.
    // The explicit lengths in the strings above are needed because they contain zero bytes.
    std::vector<std::pair<std::string, std::string>> hostile = {
        {"random.jpg", random},          {"random.mp3", random},         {"random.mp4", random},
        {"random.flac", random},         {"cut.jpg", jpeg.substr(0, 40)}, {"cut.mp3", mp3.substr(0, 30)},
        {"huge-segment.jpg", hugeSegment}, {"huge-id3.mp3", hugeId3},     {"huge-box.mp4", hugeBox},
        {"empty.jpg", ""},               {"empty.m4a", ""},
    };
    // The HEIF cases are added only where the tools could make one, and the remaining cases run
    // either way.
    if (const std::string heif = MakeHeif(dir, "good.heic"); !heif.empty()) {
        const std::string bytes = ReadWholeFile(heif);
        hostile.push_back({"cut.heic", bytes.substr(0, bytes.size() / 2)});
        hostile.push_back({"random.heic", random});
    }
    // A damaged file may give no values and no failure here, but never a taken time, and never a
    // value without a failure. One non-empty value settles it, hence the break after the first.
    for (const auto& [name, bytes] : hostile) {
        const FileTags tags = Read(dir.write(name, bytes));
        EXPECT_FALSE(tags.taken.has_value()) << name;
        for (const std::string& value : tags.values)
            if (!value.empty()) {
                EXPECT_NE(tags.failure, "") << name << " gave tags and no failure";
                break;
            }
    }
    // For these five even an empty result is not enough: a failure must be told. The files are
    // those the loop above wrote into the same folder.
    for (const char* name : {"random.jpg", "random.mp3", "random.mp4", "empty.jpg", "huge-segment.jpg"})
        EXPECT_NE(Read(dir.file(name)).failure, "") << name;

    // Not files: a FIFO is never waited on, a folder is no photo, a missing file is told.
    const std::string fifo = dir.file("pipe.mp3");
    // Opening a FIFO for reading blocks until a writer comes, and none ever does here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::map<std::string, std::string> reasons = {{fifo, "it is a FIFO, not a file"},
                                                        {dir.mkdir("folder.jpg"), "it is a folder, not a file"},
                                                        {dir.file("missing.jpg"), "No such file or directory"}};
    // The reasons are compared whole, so changing their wording means changing this table.
    for (const auto& [path, reason] : reasons) EXPECT_EQ(Read(path).failure, reason) << path;
}

// The request limits the work as well as the result: Duration stays empty although the same kind
// of file gives "2" when everything is asked.
TEST(ReadFileTags, OnlyWhatIsAskedIsRead) {
    const TempDir dir;
    const std::string song = MakeSong(dir, "song.flac");
    ASSERT_FALSE(song.empty());
    TagRequest artist;
    artist.tags = TagBit(TagId::Artist);
    EXPECT_EQ(ReadFileTags(song, "flac", artist)[TagId::Duration], "");  // its length needs the audio read
    EXPECT_EQ(ReadFileTags(song, "flac", artist)[TagId::Artist], "Nina Holm");
    // Folder alone needs nothing from inside the file, so Any() is false for it and the missing
    // file below must give no failure.
    TagRequest folderOnly;
    folderOnly.tags = TagBit(TagId::Folder);
    EXPECT_FALSE(folderOnly.Any());
    // Nothing asked: not even a file that is no file is looked at.
    EXPECT_EQ(ReadFileTags(dir.file("missing.mp3"), "mp3", folderOnly).failure, "");
}

TEST(ParseTakenTime, TheFormsTheFormatsWrite) {
    // A fraction becomes milliseconds, so ".25" gives 250, and an offset is dropped without
    // shifting the clock: 14:30 at +02:00 stays 14:30. A missing month or day becomes 1. Dates are
    // checked against the calendar, so 29 February passes in 2024 and not in 2023, and hour 24 is
    // refused.
    const std::vector<std::pair<std::string, std::optional<TakenTime>>> cases = {
        {"2024:06:01 14:30:05", TakenTime{2024, 6, 1, 14, 30, 5, 0}},
        {"2024-06-01T14:30:05.25+02:00", TakenTime{2024, 6, 1, 14, 30, 5, 250}},
        {"UTC 2023-05-01 10:20:30", TakenTime{2023, 5, 1, 10, 20, 30, 0}},
        {"2023-05-01 10:20:30 UTC", TakenTime{2023, 5, 1, 10, 20, 30, 0}},
        {"2021", TakenTime{2021, 1, 1, 0, 0, 0, 0}},
        {"2021-05", TakenTime{2021, 5, 1, 0, 0, 0, 0}},
        {"2024:02:29 00:00:00", TakenTime{2024, 2, 29, 0, 0, 0, 0}},
        {"0000:00:00 00:00:00", std::nullopt},
        {"2023:02:29 00:00:00", std::nullopt},
        {"2024:13:01 00:00:00", std::nullopt},
        {"2024:06:01 24:00:00", std::nullopt},
        {"    :  :     :  :  ", std::nullopt},
        {"", std::nullopt},
        {"99", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseTakenTime(text), expected) << text;
}

TEST(NameSafeTagText, ReplacesWhatCannotStandInANameAndTrimsBlanks) {
    // Each forbidden character becomes one underscore, so the length stays the same, while letters
    // beyond ASCII pass unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  Canon\0\0", "Canon"}, {"AC/DC", "AC_DC"}, {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"line\nbreak", "line_break"}, {"Ünïcödé", "Ünïcödé"}, {"", ""}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(NameSafeTagText(text), expected) << text;
    // The length 3 is given because a string built from the bare literal would end at the zero
    // byte and hold only "x". A zero inside the text is replaced, not treated as its end.
    EXPECT_EQ(NameSafeTagText(std::string("x\0y", 3)), "x_y");
}

}  // namespace
}  // namespace brx::test
