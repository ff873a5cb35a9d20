// Videos through FFmpeg's libavformat: the recording time, size, length and tags of MP4,
// MOV, M4V, 3GP, Matroska and WebM files. The library reads from the input through our own
// reads, its demuxers limited to those containers: it reads the headers, seeks past the media
// data to what it needs, and stops after kMostBytes whatever a damaged file says.
#include <cstdint>
#include <cstdio>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include "metadata/family_readers.h"

namespace brx::tags {

namespace {

constexpr int kBlock = 64 * 1024;
constexpr std::uint64_t kMostBytes = 64ull * 1024 * 1024;

void SetUpOnce() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });  // a damaged file is told on its row
}

struct Reader {
    const TagInput& input;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    std::uint64_t total = 0;  // bytes handed to the library so far
};

int ReadPacket(void* opaque, std::uint8_t* buffer, int size) {
    auto& reader = *static_cast<Reader*>(opaque);
    if (reader.total >= kMostBytes || size <= 0) return AVERROR_EOF;
    const long long got = reader.input.ReadAt(reader.position, buffer, static_cast<std::size_t>(size));
    if (got < 0) return AVERROR(EIO);
    if (got == 0) return AVERROR_EOF;
    reader.position += static_cast<std::uint64_t>(got);
    reader.total += static_cast<std::uint64_t>(got);
    return static_cast<int>(got);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto& reader = *static_cast<Reader*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return static_cast<std::int64_t>(reader.size);
    const std::int64_t base = whence == SEEK_SET   ? 0
                              : whence == SEEK_CUR ? static_cast<std::int64_t>(reader.position)
                              : whence == SEEK_END ? static_cast<std::int64_t>(reader.size)
                                                   : -1;
    if (base < 0 || offset < -base || offset > INT64_MAX - base) return AVERROR(EINVAL);
    reader.position = static_cast<std::uint64_t>(base + offset);
    return base + offset;
}

// Frees what the reading made, however it ends.
struct Opened {
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    ~Opened() {
        if (format) avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

std::string Metadata(const AVFormatContext& format, const char* key) {
    const AVDictionaryEntry* entry = av_dict_get(format.metadata, key, nullptr, 0);
    return entry && entry->value ? std::string(entry->value) : std::string();
}

std::string FirstMetadata(const AVFormatContext& format, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (std::string value = Metadata(format, key); !value.empty()) return value;
    return {};
}

// A container's empty creation time (its clock's zero) is no date.
bool IsClockZero(const TakenTime& t) {
    return (t.year == 1904 || t.year == 1970) && t.month == 1 && t.day == 1 && t.hour == 0 && t.minute == 0 &&
           t.second == 0;
}

}  // namespace

void ReadVideoTags(const TagInput& input, const TagRequest&, FileTags& tags) {
    SetUpOnce();
    Reader reader{input, input.Size()};
    Opened opened;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBlock));
    if (!buffer) throw std::bad_alloc();
    opened.io = avio_alloc_context(buffer, kBlock, 0, &reader, ReadPacket, nullptr, Seek);
    if (!opened.io) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    opened.format = avformat_alloc_context();
    if (!opened.format) throw std::bad_alloc();
    opened.format->pb = opened.io;
    opened.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The containers this reader is for: other demuxers take many a stream of random bytes.
    opened.format->format_whitelist = av_strdup("mov,matroska");
    if (avformat_open_input(&opened.format, "", nullptr, nullptr) < 0) {  // frees the context on failure
        opened.format = nullptr;
        tags.failure = "its content is no video of a kind that can be read";
        return;
    }
    const AVFormatContext& format = *opened.format;
    // The camera's own clock first (with its offset, which is not applied), then the container's.
    for (const char* key : {"com.apple.quicktime.creationdate", "creation_time", "date"}) {
        const auto taken = ParseTakenTime(Metadata(format, key));
        if (taken && !IsClockZero(*taken)) {
            tags.taken = taken;
            break;
        }
    }
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        const AVCodecParameters* codec = format.streams[i]->codecpar;
        if (codec && codec->codec_type == AVMEDIA_TYPE_VIDEO && codec->width > 0 && codec->height > 0) {
            tags[TagId::Width] = std::to_string(codec->width);
            tags[TagId::Height] = std::to_string(codec->height);
            break;
        }
    }
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        tags[TagId::Duration] = std::to_string((format.duration + AV_TIME_BASE / 2) / AV_TIME_BASE);
    tags[TagId::Title] = Metadata(format, "title");
    tags[TagId::Artist] = Metadata(format, "artist");
    tags[TagId::Album] = Metadata(format, "album");
    tags[TagId::Genre] = Metadata(format, "genre");
    tags[TagId::Make] = FirstMetadata(format, {"com.apple.quicktime.make", "com.android.manufacturer", "make"});
    tags[TagId::Model] = FirstMetadata(format, {"com.apple.quicktime.model", "com.android.model", "model"});
}

}  // namespace brx::tags
