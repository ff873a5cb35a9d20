/*
 * Picks a tag family by file extension and runs that family's reader over a file or a string of
 * bytes. ReadFileTags and ReadTagsFromBytes each set one source in a TagInput and then share
 * ReadFamily, which turns exceptions into a failure text and drops the values of a failed read.
 * The readers get at either source through TagInput::ReadAt and write their numbers with
 * DecimalText. NameSafeTagText stands apart from the reading and makes a text usable within a file
 * name.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "metadata/family_readers.h"
#include "metadata/file_tags.h"

namespace brx {

namespace {

struct ExtensionFamily {
    std::string_view extension;
    TagFamily family;
};
// Photos and raw images (libexiv2), audio (TagLib), videos (libavformat). Not WMA: TagLib's
// reader of its tags takes a fifth of a second over 600 damaged bytes, whose counts it believes.
constexpr std::array<ExtensionFamily, 36> kFamilies = {{
    {"jpg", TagFamily::Photo},  {"jpeg", TagFamily::Photo}, {"jpe", TagFamily::Photo},
    {"tif", TagFamily::Photo},  {"tiff", TagFamily::Photo}, {"png", TagFamily::Photo},
    {"webp", TagFamily::Photo}, {"heic", TagFamily::Photo}, {"heif", TagFamily::Photo},
    {"avif", TagFamily::Photo}, {"cr2", TagFamily::Photo},  {"cr3", TagFamily::Photo},
    {"nef", TagFamily::Photo},  {"arw", TagFamily::Photo},  {"dng", TagFamily::Photo},
    {"orf", TagFamily::Photo},  {"rw2", TagFamily::Photo},  {"pef", TagFamily::Photo},
    {"raf", TagFamily::Photo},  {"srw", TagFamily::Photo},
    {"mp3", TagFamily::Audio},  {"flac", TagFamily::Audio}, {"ogg", TagFamily::Audio},
    {"oga", TagFamily::Audio},  {"opus", TagFamily::Audio}, {"m4a", TagFamily::Audio},
    {"m4b", TagFamily::Audio},  {"wav", TagFamily::Audio},
    {"aif", TagFamily::Audio},  {"aiff", TagFamily::Audio},
    {"mp4", TagFamily::Video},  {"mov", TagFamily::Video},  {"m4v", TagFamily::Video},
    {"3gp", TagFamily::Video},  {"mkv", TagFamily::Video},  {"webm", TagFamily::Video},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// No exception leaves here. One that is thrown may have left tags half filled, so the result
// starts afresh with only the failure text.
void ReadFamily(TagFamily family, const tags::TagInput& input, std::string_view extension,
                const TagRequest& request, FileTags& tags) {
    try {
        switch (family) {
            case TagFamily::Photo: tags::ReadPhotoTags(input, request, tags); break;
            case TagFamily::Audio: tags::ReadAudioTags(input, extension, request, tags); break;
            case TagFamily::Video: tags::ReadVideoTags(input, request, tags); break;
            case TagFamily::None: break;
        }
    } catch (const std::bad_alloc&) {
        tags = FileTags{};
        tags.failure = "it declares more data than can be read";
    } catch (...) {
        tags = FileTags{};
        tags.failure = "its tags cannot be read";
    }
    // A reader can also report failure by returning normally; its text stays, but values and date
    // go.
    if (!tags.failure.empty()) {
        tags.values = {};
        tags.taken.reset();
    }
    // After the clearing above, so a failed file gets no year. A year the reader found itself is
    // kept.
    if (tags[TagId::Year].empty() && tags.taken) tags[TagId::Year] = std::to_string(tags.taken->year);
}

}  // namespace

namespace tags {

// Returns fewer bytes near the end and 0 at or beyond it: of 10 bytes, a read of 4 at offset 8
// gives 2. The offset test also keeps the subtraction from wrapping. When file is null, bytes must
// be set.
long long TagInput::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    if (file) return file->ReadAt(offset, buffer, size);
    if (offset >= bytes->size()) return 0;
    const std::size_t n = std::min<std::size_t>(size, bytes->size() - static_cast<std::size_t>(offset));
    std::memcpy(buffer, bytes->data() + offset, n);
    return static_cast<long long>(n);
}

std::string DecimalText(double value, int decimals) {
    // Out of range means an empty text, which callers treat as a missing value. The upper limit
    // also keeps the whole part to 13 digits, well within the buffer.
    if (!std::isfinite(value) || value < 0 || value > 1e12) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out(text);
    // Zeros are dropped only behind a decimal point: "50.0" becomes "50", but "400" must not
    // become "4".
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

}  // namespace tags

// The extension comes without its dot: "JPG" is a photo, ".jpg" matches nothing.
TagFamily FamilyOfExtension(std::string_view extension) {
    for (const ExtensionFamily& known : kFamilies)
        if (SameIgnoringCase(known.extension, extension)) return known.family;
    return TagFamily::None;
}

// Trims blanks at both ends, then replaces characters one for one: " AC/DC: Live " becomes "AC_DC_
// Live".
std::string NameSafeTagText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\0' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string out(text);
    for (char& c : out) {
        // Unsigned, so the bytes of UTF-8 letters, negative in a signed char, are not taken for
        // control characters and stay as they are.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr) c = '_';
    }
    return out;
}

FileTags ReadFileTags(const std::string& path, std::string_view extension, const TagRequest& request) {
    FileTags tags;
    const TagFamily family = FamilyOfExtension(extension);
    // Returned before the file is opened, with no failure set: having nothing to read is not an
    // error.
    if (family == TagFamily::None || !request.Any()) return tags;
    std::string reason;
    const TagSourceFile file(path, reason);
    if (!file.IsOpen()) {
        tags.failure = reason;
        return tags;
    }
    tags::TagInput input;
    // Only a pointer, so file has to live until ReadFamily returns.
    input.file = &file;
    ReadFamily(family, input, extension, request, tags);
    return tags;
}

FileTags ReadTagsFromBytes(TagFamily family, std::string_view extension, const std::string& bytes) {
    FileTags tags;
    tags::TagInput input;
    input.bytes = &bytes;
    TagRequest everything;
    // All bits set, so no tag is left out for not being asked for.
    everything.tags = ~TagMask{0};
    everything.taken = true;
    ReadFamily(family, input, extension, everything, tags);
    return tags;
}

}  // namespace brx
