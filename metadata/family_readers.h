#pragma once
// The readers of the three file families behind ReadFileTags, each over one library.
#include <cstdint>
#include <string>
#include <string_view>

#include "metadata/file_tags.h"
#include "platform/tag_source_file.h"

namespace brx::tags {

// Where a reader takes the file's bytes from: an open file, or bytes in memory.
struct TagInput {
    const TagSourceFile* file = nullptr;
    const std::string* bytes = nullptr;

    std::uint64_t Size() const { return file ? file->Size() : bytes->size(); }
    long long ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
};

// Each throws nothing; a damaged file sets tags.failure.
void ReadPhotoTags(const TagInput& input, const TagRequest& request, FileTags& tags);   // libexiv2
void ReadAudioTags(const TagInput& input, std::string_view extension, const TagRequest& request,
                   FileTags& tags);                                                     // TagLib
void ReadVideoTags(const TagInput& input, const TagRequest& request, FileTags& tags);   // FFmpeg's libavformat

// What libheif finds in a HEIF or AVIF file: its Exif (from the TIFF header on) and XMP
// blocks, and the primary image's size; empty and 0 where it finds nothing.
struct HeifMetadata {
    std::string exif, xmp;
    int width = 0, height = 0;
};
HeifMetadata ReadHeifMetadata(const TagInput& input);

// The number in decimal with up to `decimals` places, trailing zeros dropped: 5.6, 11, 0.3.
std::string DecimalText(double value, int decimals);

}  // namespace brx::tags
