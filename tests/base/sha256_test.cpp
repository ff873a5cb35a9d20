#include "base/sha256.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

// The examples of FIPS 180-4 and its usual companions: empty, one block, two blocks, a length
// that leaves no room for the length field in the last block, and a million bytes.
TEST(Sha256, PublishedDigests) {
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.input.size();
}

TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    std::string whole;
    for (int i = 0; i < 1000; ++i) whole += static_cast<char>(i * 7);
    for (const std::size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 200u}) {
        Sha256 sha;
        for (std::size_t at = 0; at < whole.size(); at += piece) sha.Add(std::string_view(whole).substr(at, piece));
        EXPECT_EQ(sha.HexDigest(), Sha256Hex(whole)) << piece;
    }
}

}  // namespace
}  // namespace brx
