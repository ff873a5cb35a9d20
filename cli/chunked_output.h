#pragma once
// Long outputs (a line per file of a list) written out in pieces of about 64 KiB, so that a
// million lines never stand in memory at once.
#include <ostream>
#include <string>

namespace brx::cli {

class ChunkedOutput {
public:
    explicit ChunkedOutput(std::ostream& out) : out_(out) { text_.reserve(kChunk + 4096); }
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    // The text not written yet; append to it, then call Written.
    std::string& Text() { return text_; }
    // Writes the text out once a piece is full.
    void Written() {
        if (text_.size() >= kChunk) Flush();
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    std::ostream& out_;
    std::string text_;
};

}  // namespace brx::cli
