// Videos through MediaInfoLib: the recording time, size and length of MP4, MOV, M4V, 3GP,
// Matroska and WebM files, fed from the input block by block so that it reads the
// containers' headers, where it asks to go, and nothing else.
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <vector>

// The library is built with wide-character strings; its header must be read the same way.
#ifndef UNICODE
#define UNICODE
#endif
#include <MediaInfo/MediaInfo.h>

#include "metadata/family_readers.h"

namespace brx::tags {

namespace {

constexpr std::size_t kBlock = 64 * 1024;
// However a damaged file sends the reader around, it stops after this much.
constexpr std::uint64_t kMostBytes = 64ull * 1024 * 1024;
constexpr int kMostJumps = 4096;

std::string Utf8(const MediaInfoLib::String& text) {
    std::string out;
    for (const wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Field(MediaInfoLib::MediaInfo& info, MediaInfoLib::stream_t kind, const wchar_t* name) {
    return Utf8(info.Get(kind, 0, name));
}

// A container's empty creation time (its clock's zero) is no date.
bool IsClockZero(const TakenTime& t) {
    return (t.year == 1904 || t.year == 1970) && t.month == 1 && t.day == 1 && t.hour == 0 && t.minute == 0 &&
           t.second == 0;
}

std::string WholeNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return {};
    return DecimalText(std::floor(std::stod(text)), 0);
}

}  // namespace

void ReadVideoTags(const TagInput& input, const TagRequest&, FileTags& tags) {
    MediaInfoLib::MediaInfo info;
    info.Option(L"ParseSpeed", L"0");  // the headers only
    const std::uint64_t size = input.Size();
    info.Open_Buffer_Init(size, 0);
    std::vector<unsigned char> block(kBlock);
    std::uint64_t offset = 0, total = 0;
    std::size_t status = 0;
    for (int jumps = 0; total < kMostBytes && jumps < kMostJumps;) {
        const long long got = input.ReadAt(offset, block.data(), block.size());
        if (got <= 0) break;
        status = info.Open_Buffer_Continue(block.data(), static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
        total += static_cast<std::uint64_t>(got);
        if (status & 0x08) break;  // the reader has all it wants
        const std::uint64_t next = info.Open_Buffer_Continue_GoTo_Get();
        if (next != static_cast<std::uint64_t>(-1)) {
            if (next >= size) break;
            offset = next;
            info.Open_Buffer_Init(size, offset);
            ++jumps;
        }
    }
    info.Open_Buffer_Finalize();
    // The containers this reader is for; the library also takes many a stream of random bytes
    // for some other format.
    const std::string format = Field(info, MediaInfoLib::Stream_General, L"Format");
    if (format != "MPEG-4" && format != "QuickTime" && format != "Matroska" && format != "WebM") {
        tags.failure = "its content is no video of a kind that can be read";
        return;
    }
    for (const wchar_t* name : {L"Recorded_Date", L"Encoded_Date", L"Tagged_Date"}) {
        const auto taken = ParseTakenTime(Field(info, MediaInfoLib::Stream_General, name));
        if (taken && !IsClockZero(*taken)) {
            tags.taken = taken;
            break;
        }
    }
    tags[TagId::Width] = WholeNumber(Field(info, MediaInfoLib::Stream_Video, L"Width"));
    tags[TagId::Height] = WholeNumber(Field(info, MediaInfoLib::Stream_Video, L"Height"));
    const std::string ms = WholeNumber(Field(info, MediaInfoLib::Stream_General, L"Duration"));
    if (!ms.empty()) tags[TagId::Duration] = DecimalText(std::floor((std::stod(ms) + 500) / 1000), 0);
    tags[TagId::Title] = Field(info, MediaInfoLib::Stream_General, L"Title");
    tags[TagId::Artist] = Field(info, MediaInfoLib::Stream_General, L"Performer");
    tags[TagId::Album] = Field(info, MediaInfoLib::Stream_General, L"Album");
    tags[TagId::Genre] = Field(info, MediaInfoLib::Stream_General, L"Genre");
    tags[TagId::Make] = Field(info, MediaInfoLib::Stream_General, L"Encoded_Hardware_CompanyName");
    tags[TagId::Model] = Field(info, MediaInfoLib::Stream_General, L"Encoded_Hardware_Name");
}

}  // namespace brx::tags
