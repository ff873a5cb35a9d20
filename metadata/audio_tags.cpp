// Audio tags through TagLib: ID3v1 and ID3v2 of MP3, Vorbis comments of FLAC, Ogg Vorbis and
// Opus, the MP4 atoms of M4A, the tags of WAV and AIFF.
#include <algorithm>
#include <memory>
#include <mutex>

#include <taglib/aifffile.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tiostream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>

#include "metadata/family_readers.h"

namespace brx::tags {

namespace {

class SilentListener : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

void SetUpOnce() {
    static std::once_flag once;
    static SilentListener silent;
    std::call_once(once, [] { TagLib::setDebugListener(&silent); });
}

// The library's view of the input, read-only. A block asked for beyond the end is cut at
// the end: a damaged size field makes no allocation larger than the file.
class InputStream : public TagLib::IOStream {
public:
    explicit InputStream(const TagInput& input) : input_(input), size_(static_cast<long>(input.Size())) {}

    TagLib::FileName name() const override { return ""; }
    TagLib::ByteVector readBlock(unsigned long length) override {
        const unsigned long left = position_ < size_ ? static_cast<unsigned long>(size_ - position_) : 0;
        length = std::min(length, left);
        TagLib::ByteVector block(static_cast<unsigned int>(length), '\0');
        const long long got = length ? input_.ReadAt(static_cast<std::uint64_t>(position_), block.data(), length) : 0;
        if (got <= 0) return {};
        block.resize(static_cast<unsigned int>(got));
        position_ += static_cast<long>(got);
        return block;
    }
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position p) override {
        const long base = p == Beginning ? 0 : p == Current ? position_ : size_;
        position_ = std::max(0L, base + offset);
    }
    long tell() const override { return position_; }
    long length() override { return size_; }
    void truncate(long) override {}

private:
    const TagInput& input_;
    const long size_;
    long position_ = 0;
};

bool Is(std::string_view extension, std::string_view known) {
    if (extension.size() != known.size()) return false;
    for (std::size_t i = 0; i < known.size(); ++i)
        if (AsciiLower(extension[i]) != known[i]) return false;
    return true;
}

std::unique_ptr<TagLib::File> OpenAudio(TagLib::IOStream* stream, std::string_view ext, bool properties) {
    const auto style = TagLib::AudioProperties::Fast;
    auto* frames = TagLib::ID3v2::FrameFactory::instance();
    if (Is(ext, "mp3")) return std::make_unique<TagLib::MPEG::File>(stream, frames, properties, style);
    if (Is(ext, "flac")) return std::make_unique<TagLib::FLAC::File>(stream, frames, properties, style);
    if (Is(ext, "ogg") || Is(ext, "oga")) return std::make_unique<TagLib::Ogg::Vorbis::File>(stream, properties, style);
    if (Is(ext, "opus")) return std::make_unique<TagLib::Ogg::Opus::File>(stream, properties, style);
    if (Is(ext, "m4a") || Is(ext, "m4b")) return std::make_unique<TagLib::MP4::File>(stream, properties, style);
    if (Is(ext, "wav")) return std::make_unique<TagLib::RIFF::WAV::File>(stream, properties, style);
    if (Is(ext, "aif") || Is(ext, "aiff")) return std::make_unique<TagLib::RIFF::AIFF::File>(stream, properties, style);
    return nullptr;
}

std::string Property(const TagLib::PropertyMap& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || it->second.isEmpty()) return {};
    return it->second.front().to8Bit(true);
}

// "3/12" gives 3; a text that starts with no digit gives itself.
std::string LeadingNumber(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return text;
    std::size_t zeros = 0;
    while (zeros + 1 < digits && text[zeros] == '0') ++zeros;
    return text.substr(zeros, digits - zeros);
}

// TagLib takes any bytes for MP3 and looks for frames later: a file with neither a tag nor
// an MPEG frame where one is looked for is no MP3.
bool LooksWhole(TagLib::File& file, InputStream&) {
    auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(&file);
    if (!mpeg) return true;
    return mpeg->hasID3v2Tag() || mpeg->hasAPETag() || mpeg->hasID3v1Tag() || mpeg->firstFrameOffset() >= 0;
}

// An ID3v2 tag that says it is longer than the file.
bool IsCutShort(TagLib::File& file, InputStream& stream) {
    TagLib::ID3v2::Tag* id3 = nullptr;
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(&file)) id3 = mpeg->hasID3v2Tag() ? mpeg->ID3v2Tag() : nullptr;
    return id3 && id3->header() && static_cast<long>(id3->header()->completeTagSize()) > stream.length();
}

}  // namespace

void ReadAudioTags(const TagInput& input, std::string_view extension, const TagRequest& request, FileTags& tags) {
    SetUpOnce();
    InputStream stream(input);
    // The stream's length and the audio properties are read only when the duration is asked for.
    const bool properties = (request.tags & TagBit(TagId::Duration)) != 0;
    const std::unique_ptr<TagLib::File> file = OpenAudio(&stream, extension, properties);
    if (!file) return;
    if (!file->isValid() || !LooksWhole(*file, stream)) {
        tags.failure = "its content is no audio file of the kind its extension says";
        return;
    }
    if (IsCutShort(*file, stream)) {
        tags.failure = "it is cut short inside its tag";
        return;
    }
    const TagLib::PropertyMap map = file->properties();
    tags[TagId::Artist] = Property(map, "ARTIST");
    tags[TagId::AlbumArtist] = Property(map, "ALBUMARTIST");
    tags[TagId::Album] = Property(map, "ALBUM");
    tags[TagId::Title] = Property(map, "TITLE");
    tags[TagId::Track] = LeadingNumber(Property(map, "TRACKNUMBER"));
    tags[TagId::Disc] = LeadingNumber(Property(map, "DISCNUMBER"));
    tags[TagId::Genre] = Property(map, "GENRE");
    const std::string date = Property(map, "DATE");
    tags.taken = ParseTakenTime(date);
    if (tags.taken) tags[TagId::Year] = std::to_string(tags.taken->year);
    if (properties)
        if (const TagLib::AudioProperties* audio = file->audioProperties(); audio && audio->lengthInMilliseconds() > 0)
            tags[TagId::Duration] = std::to_string((audio->lengthInMilliseconds() + 500) / 1000);
}

}  // namespace brx::tags
