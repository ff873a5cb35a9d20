/*
 * Turns parameters into fixed-size messages and back. EncodeTransfer pads each chunk with zeros
 * and gives each marker a message of its own. TransferDecoder::Feed gathers bytes into whole
 * messages, which TakeMessage interprets byte by byte, its state carrying over between calls.
 */
#include "platform/transfer_stream.h"

#include <algorithm>

namespace brx {

bool CanTransfer(std::string_view parameter) {
    // The length 3 is explicit because a view made from the bare literal would end at its leading
    // zero byte.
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
        // Ten characters become chunks of 8 and 2, the second padded with six zeros; with the end
        // marker that makes 24 bytes.
        for (std::size_t at = 0; at < parameter.size(); at += kTransferMessageSize)
            message(std::string_view(parameter).substr(at, kTransferMessageSize));
        message(std::string_view(&kTransferEndOfParameter, 1));
    }
    message(std::string_view(&kTransferEndOfTransmission, 1));
    return encoding;
}

bool TransferDecoder::Feed(std::string_view bytes) {
    while (!ended_ && !bytes.empty()) {
        // With 5 bytes held and 10 arriving, 3 complete the message and 7 start the next.
        const std::size_t take = std::min(bytes.size(), kTransferMessageSize - partial_.size());
        partial_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (partial_.size() == kTransferMessageSize) {
            TakeMessage(partial_.data());
            partial_.clear();
        }
    }
    return ended_;
}

void TransferDecoder::TakeMessage(const char* message) {
    for (std::size_t i = 0; i < kTransferMessageSize; ++i) {
        const char byte = message[i];
        if (byte == '\0') continue;
        if (byte == kTransferEndOfTransmission)
            ended_ = true;
        else if (byte == kTransferEndOfParameter)
            strings_.emplace_back();
        else
            strings_.back() += byte;
    }
}

std::vector<std::string> TransferDecoder::Parameters() const {
    // strings_ starts with one element and never shrinks, so end() - 1 is valid.
    return {strings_.begin(), strings_.end() - 1};
}

}  // namespace brx
