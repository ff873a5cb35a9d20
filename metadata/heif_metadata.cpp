// The Exif and XMP blocks of HEIF and AVIF files through libheif: libexiv2's own reader of
// these files finds no Exif in what the common encoders write.
#include <cstring>
#include <memory>

#include <libheif/heif.h>

#include "metadata/family_readers.h"

namespace brx::tags {

namespace {

// A block larger than this is no metadata anyone writes: it is not read.
constexpr std::size_t kMostBlock = 16 * 1024 * 1024;

// libheif passes this back to the callbacks below as userdata. It only refers to the input, so
// both must outlive the context that reads through them. Seek and Read keep position between 0 and
// size.
struct Reader {
    const TagInput& input;
    std::int64_t size = 0;
    std::int64_t position = 0;
};

std::int64_t Position(void* userdata) { return static_cast<Reader*>(userdata)->position; }

// Returns 0 only when all size bytes were delivered. ReadAt may give fewer than asked, hence the
// loop; an end or error midway fails the whole read, with position already moved past what came.
int Read(void* data, std::size_t size, void* userdata) {
    auto& reader = *static_cast<Reader*>(userdata);
    // Comparing with what remains, not position + size, avoids overflow when a damaged file asks
    // for a huge length.
    if (size > static_cast<std::size_t>(reader.size - reader.position)) return 1;  // beyond the end
    auto* out = static_cast<char*>(data);
    for (std::size_t done = 0; done < size;) {
        const long long got = reader.input.ReadAt(static_cast<std::uint64_t>(reader.position), out + done, size - done);
        if (got <= 0) return 1;
        done += static_cast<std::size_t>(got);
        reader.position += got;
    }
    return 0;
}

int Seek(std::int64_t position, void* userdata) {
    auto& reader = *static_cast<Reader*>(userdata);
    if (position < 0 || position > reader.size) return 1;
    reader.position = position;
    return 0;
}

// The whole input is there from the start, so there is nothing to wait for.
heif_reader_grow_status WaitForSize(std::int64_t target, void* userdata) {
    return target <= static_cast<Reader*>(userdata)->size ? heif_reader_grow_status_size_reached
                                                          : heif_reader_grow_status_size_beyond_eof;
}

constexpr heif_reader kReader = {1, Position, Read, Seek, WaitForSize};

// The bytes of one metadata block of the handle, or empty.
std::string Block(const heif_image_handle* handle, heif_item_id id) {
    const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size == 0 || size > kMostBlock) return {};
    // libheif takes no capacity for the copy, so the buffer must already have the full reported
    // size.
    std::string bytes(size, '\0');
    if (heif_image_handle_get_metadata(handle, id, bytes.data()).code != heif_error_Ok) return {};
    return bytes;
}

}  // namespace

HeifMetadata ReadHeifMetadata(const TagInput& input) {
    HeifMetadata found;
    Reader reader{input, static_cast<std::int64_t>(input.Size())};
    // Destroyed after the image handle and before reader, which its callbacks still point to.
    const std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), heif_context_free);
    if (!context || heif_context_read_from_reader(context.get(), &kReader, &reader, nullptr).code != heif_error_Ok)
        return found;
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok) return found;
    const std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(primary,
                                                                                          heif_image_handle_release);
    // Taken before the blocks, so an image without any metadata still reports its size.
    found.width = heif_image_handle_get_width(primary);
    found.height = heif_image_handle_get_height(primary);
    // At most 16 IDs are listed; later blocks are not looked at.
    heif_item_id ids[16];
    const int count = heif_image_handle_get_list_of_metadata_block_IDs(primary, nullptr, ids, 16);
    for (int i = 0; i < count; ++i) {
        const char* type = heif_image_handle_get_metadata_type(primary, ids[i]);
        const char* content = heif_image_handle_get_metadata_content_type(primary, ids[i]);
        // The first block that yields Exif wins; one that is too short or has a bad offset leaves
        // the way open for the next.
        if (type && std::strcmp(type, "Exif") == 0 && found.exif.empty()) {
            // A big-endian offset to the TIFF header comes first.
            std::string block = Block(primary, ids[i]);
            if (block.size() < 4) continue;
            // Each char goes through uint8_t first, since a signed 0x80 would otherwise spread
            // ones over the higher bits.
            const std::uint32_t offset = (std::uint32_t(std::uint8_t(block[0])) << 24) |
                                         (std::uint32_t(std::uint8_t(block[1])) << 16) |
                                         (std::uint32_t(std::uint8_t(block[2])) << 8) | std::uint8_t(block[3]);
            // The offset counts from behind its own four bytes: with offset 6 in a block of 100
            // bytes, the TIFF data starts at byte 10 and is 90 bytes long.
            if (offset <= block.size() - 4) found.exif = block.substr(4 + offset);
        } else if (type && std::strcmp(type, "mime") == 0 && content &&
                   std::strcmp(content, "application/rdf+xml") == 0 && found.xmp.empty()) {
            found.xmp = Block(primary, ids[i]);
        }
    }
    return found;
}

}  // namespace brx::tags
