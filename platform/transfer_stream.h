#pragma once
// The hand-over message stream by which a second start passes its parameters to the
// running instance. Each message is 8 bytes: 4 of "wParam", then 4 of "lParam", each a
// little-endian 32-bit value, the first character in the lowest byte. Read in that order,
// each byte means: 0 nothing, 13 the end of the current parameter, 1 the end of the
// transmission, anything else the next character of the current parameter. A parameter
// goes as chunks of up to 8 characters and then one end-of-parameter message (13, 0); the
// last parameter is followed by one end-of-transmission message (1, 0). An empty parameter
// is not sent at all.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brx {

inline constexpr std::size_t kTransferMessageSize = 8;
inline constexpr char kTransferEndOfParameter = 13;
inline constexpr char kTransferEndOfTransmission = 1;

// The most one hand-over may bring: longer parameters, more of them or a longer stream come
// from no start of the program (the kernel keeps command lines far smaller) and would only
// make the receiver grow without end.
inline constexpr std::size_t kMostTransferParameterBytes = 64 << 10;
inline constexpr std::size_t kMostTransferParameters = 1'000'000;
inline constexpr std::size_t kMostTransferStreamBytes = std::size_t{256} << 20;

// False for a parameter holding a byte the stream gives another meaning (0, 1 or 13).
bool CanTransfer(std::string_view parameter);

struct TransferEncoding {
    std::string bytes;                 // the whole stream, a multiple of 8 bytes
    std::vector<std::string> refused;  // parameters left out because CanTransfer is false
};

// The stream for these parameters, in order.
TransferEncoding EncodeTransfer(const std::vector<std::string>& parameters);

// Collects one transmission from bytes as they arrive, in pieces of any size. Only whole
// messages count; bytes after the message that ends the transmission are ignored. A
// transmission beyond one of the limits above is given up: what it brought is dropped, and
// nothing it sends afterwards is taken.
class TransferDecoder {
public:
    // Feeds the next bytes; true once the transmission has ended.
    bool Feed(std::string_view bytes);
    bool Ended() const { return ended_; }
    // True once the transmission went beyond a limit (it then never ends).
    bool TooLarge() const { return tooLarge_; }

    // The strings collected so far: the last is the one still being collected (the empty
    // one begun by the final end of parameter, once the transmission has ended).
    const std::vector<std::string>& TransferStrings() const { return strings_; }
    // The parameters of an ended transmission: every string but the last.
    std::vector<std::string> Parameters() const;

private:
    void TakeMessage(const char* message);
    void GiveUp();

    std::vector<std::string> strings_{std::string()};
    std::string partial_;  // the first bytes of a message not yet whole
    std::size_t streamBytes_ = 0;
    bool ended_ = false;
    bool tooLarge_ = false;
};

}  // namespace brx
