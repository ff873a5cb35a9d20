/*
 * Turns a list of parameters into a stream of fixed 8-byte messages and back. Feed cuts arriving
 * bytes into whole messages, keeping a remainder in partial_ between calls, and TakeMessage adds
 * their characters to the last entry of strings_. That list therefore has to keep at least one
 * entry, even after GiveUp.
 */
#include "platform/transfer_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace brx {

bool CanTransfer(std::string_view parameter) {
    // The explicit length 3 is needed because the set begins with a NUL, which would otherwise end
    // it at once.
    return parameter.find_first_of(std::string_view("\0\1\r", 3)) == std::string_view::npos;
}

TransferEncoding EncodeTransfer(const std::vector<std::string>& parameters) {
    TransferEncoding encoding;
    auto message = [&](std::string_view characters) {
        std::string bytes(kTransferMessageSize, '\0');
        std::copy(characters.begin(), characters.end(), bytes.begin());
        encoding.bytes += bytes;
    };
    for (const std::string& parameter : parameters) {
        if (!CanTransfer(parameter)) {
            encoding.refused.push_back(parameter);
            continue;
        }
        if (parameter.empty()) continue;
        // Ten characters become a full message and one of 2 characters with 6 zeros; with the
        // end-of-parameter message that makes 24 bytes.
        for (std::size_t at = 0; at < parameter.size(); at += kTransferMessageSize)
            message(std::string_view(parameter).substr(at, kTransferMessageSize));
        message(std::string_view(&kTransferEndOfParameter, 1));
    }
    message(std::string_view(&kTransferEndOfTransmission, 1));
    return encoding;
}

bool TransferDecoder::Feed(std::string_view bytes) {
    while (!ended_ && !tooLarge_ && !bytes.empty()) {
        if (partial_.empty() && bytes.size() >= kTransferMessageSize) {  // whole messages, read in place
            // Subtracting from the limit cannot wrap, since streamBytes_ never exceeds it.
            if (kTransferMessageSize > kMostTransferStreamBytes - streamBytes_) {
                GiveUp();
                break;
            }
            TakeMessage(bytes.data());
            bytes.remove_prefix(kTransferMessageSize);
            streamBytes_ += kTransferMessageSize;
            continue;
        }
        // With 3 bytes held over and 20 arriving, 5 complete the message here, one whole message
        // is read in place, and the last 4 wait in partial_.
        const std::size_t take = std::min(bytes.size(), kTransferMessageSize - partial_.size());
        if (take > kMostTransferStreamBytes - streamBytes_) {
            GiveUp();
            break;
        }
        partial_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        streamBytes_ += take;
        if (partial_.size() == kTransferMessageSize) {
            TakeMessage(partial_.data());
            partial_.clear();
        }
    }
    return ended_;
}

void TransferDecoder::TakeMessage(const char* message) {
    std::uint64_t word;
    std::memcpy(&word, message, sizeof word);
    if (word == 0) return;  // carries nothing
    for (std::size_t i = 0; i < kTransferMessageSize; ++i) {
        const char byte = message[i];
        if (byte == '\0') continue;
        if (byte == kTransferEndOfTransmission) {
            ended_ = true;
        } else if (byte == kTransferEndOfParameter) {
            // The last string is the one begun by the final end of parameter: it counts not.
            if (strings_.size() > kMostTransferParameters) return GiveUp();
            // The entry just finished stays in the list and a new empty one becomes the current
            // string.
            strings_.emplace_back();
        } else {
            if (strings_.back().size() == kMostTransferParameterBytes) return GiveUp();
            strings_.back() += byte;
        }
    }
}

// May run while TakeMessage is reading from partial_, so the caller has to return at once, as both
// calls there do.
void TransferDecoder::GiveUp() {
    tooLarge_ = true;
    strings_.assign(1, std::string());
    strings_.shrink_to_fit();
    partial_.clear();
}

std::vector<std::string> TransferDecoder::Parameters() const {
    // Leaves out the string still being collected, so before the end an unfinished parameter does
    // not appear.
    return {strings_.begin(), strings_.end() - 1};
}

}  // namespace brx
