// Any bytes as a video: FFmpeg's libavformat through the video reader must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "metadata/file_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)brx::ReadTagsFromBytes(brx::TagFamily::Video, "mp4", bytes);
    return 0;
}
