// Any bytes as a song: the first byte picks the kind TagLib reads it as, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "metadata/file_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr const char* kKinds[] = {"mp3", "flac", "ogg", "opus", "m4a", "wav", "aiff", "m4b"};
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    (void)brx::ReadTagsFromBytes(brx::TagFamily::Audio, kKinds[data[0] % 8], bytes);
    return 0;
}
