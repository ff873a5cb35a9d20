#pragma once
// SHA-256 (FIPS 180-4): how setup recognises a file as the very one it wrote.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brx {

class Sha256 {
public:
    Sha256();
    void Add(std::string_view bytes);
    // The digest of everything added, as 64 lower-case hex digits; the object is spent.
    std::string HexDigest();

private:
    void Block(const unsigned char* block);

    std::array<std::uint32_t, 8> state_;
    std::array<unsigned char, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalBytes_ = 0;
};

std::string Sha256Hex(std::string_view bytes);

}  // namespace brx
