/*
 * Packs an options set into the bytes of a .bxs file, unpacks such bytes again, and carries them
 * to and from disk. Saving encodes the whole set in memory before the target is opened; loading
 * reads the whole file before decoding it. Nothing in the bytes names a part, so the encoder and
 * the decoder must handle the parts in the same order. Reader moves forward through the bytes, and
 * LoadOptionsSet adds the file's name to the BrxError it throws when they run short.
 */
#include "options/options_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/printable_text.h"
#include "platform/atomic_write.h"
#include "platform/error.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// Writes the low byte first, and four bytes whatever the value: 300 (0x12C) becomes 2C 01 00 00,
// which Reader::String puts together again.
void PutLength(std::string& out, std::uint32_t length) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((length >> shift) & 0xFF);
}

void PutString(std::string& out, const std::string& text) {
    PutLength(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads the parts of a .bxs in order; every read past the end is refused.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ == bytes_.size(); }

    void Take(void* target, std::size_t size, const char* part) {
        // pos_ never exceeds the size, so this subtraction cannot wrap, while pos_ + size could.
        // With 10 bytes and pos_ at 8, a request for 4 compares 2 < 4 and throws, leaving pos_
        // unmoved.
        if (bytes_.size() - pos_ < size)
            throw BrxError(std::string("the file ends inside ") + part + ".");
        std::memcpy(target, bytes_.data() + pos_, size);
        pos_ += size;
    }

    std::string String(const char* part) {
        unsigned char raw[4];
        Take(raw, sizeof raw, part);
        // The top byte is widened before its shift: as a 32-bit int, 0x80 << 24 would not fit.
        const std::uint32_t length = raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<std::uint32_t>(raw[3]) << 24;
        // The length is checked against what remains before anything is allocated.
        if (bytes_.size() - pos_ < length)
            throw BrxError(std::string("the file ends inside ") + part + ".");
        std::string text = bytes_.substr(pos_, length);
        pos_ += length;
        return text;
    }

private:
    // A reference, not a copy: the string must outlive the Reader.
    const std::string& bytes_;
    std::size_t pos_ = 0;
};

// The five strings end at a zero byte inside their bytes.
std::string UpToZero(std::string text) {
    const auto zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

std::string Reason(int err) { return err ? std::strerror(err) : "input/output error"; }

}  // namespace

std::string EncodeOptionsSet(const OptionsSet& set) {
    std::string out(sizeof(TOptionsRecord), '\0');
    std::memcpy(out.data(), &set.Options, sizeof(TOptionsRecord));
    for (const std::string* text : {&set.Name, &set.Ext, &set.Path, &set.AddFiles, &set.DateString})
        PutString(out, *text);
    // No count is stored, so the filters must stay last: the decoder takes strings until the bytes
    // run out.
    for (const std::string& filter : set.Filters) PutString(out, filter);
    return out;
}

OptionsSet DecodeOptionsSet(const std::string& bytes) {
    Reader in(bytes);
    OptionsSet set;
    in.Take(&set.Options, sizeof(TOptionsRecord), "the head");
    set.Name = UpToZero(in.String("the file name pattern"));
    set.Ext = UpToZero(in.String("the extension pattern"));
    set.Path = UpToZero(in.String("the target directory"));
    set.AddFiles = UpToZero(in.String("the directory to add files from"));
    set.DateString = UpToZero(in.String("the date format"));
    while (!in.AtEnd()) set.Filters.push_back(in.String("a filter"));
    return set;
}

void LoadOptionsSet(OptionsSet& set, const std::string& fileName) {
    int err = 0;
    const UniqueFd fd = OpenForReading(fileName, err);
    if (!fd) throw BrxError("Cannot open the options set \"" + PrintableText(fileName) + "\": " + std::strerror(err));
    std::string bytes;
    if (const OpResult read = ReadAll(fd.Get(), bytes, fileName, kMaxOptionsSetBytes); !read) {
        if (read.errorNumber == EFBIG)
            throw BrxError("Cannot read the options set \"" + PrintableText(fileName) +
                           "\": it is larger than 1 MiB, more than any options set holds");
        // An errorNumber of zero is told as EIO, since strerror(0) would describe success.
        throw BrxError("Cannot read the options set \"" + PrintableText(fileName) +
                       "\": " + std::strerror(read.errorNumber ? read.errorNumber : EIO));
    }
    try {
        // Decoded into a new set first, so a damaged file leaves the set as it was.
        set = DecodeOptionsSet(bytes);
    } catch (const BrxError& e) {
        throw BrxError("Cannot load the options set \"" + PrintableText(fileName) + "\": " + e.what());
    }
}

void SaveOptionsSet(const OptionsSet& set, const std::string& fileName) {
    const std::string bytes = EncodeOptionsSet(set);
    // Written beside the file and renamed into place: a save that fails leaves the earlier
    // file whole.
    AtomicFile file;
    if (const OpResult opened = file.OpenDocument(fileName); !opened)
        throw BrxError("Cannot create the options set \"" + PrintableText(fileName) + "\": " + Reason(opened.errorNumber));
    OpResult written = file.Write(bytes);
    // Commit runs only after a complete write; otherwise the destructor of file removes the
    // temporary file.
    if (written) written = file.Commit();
    if (!written)
        throw BrxError("Cannot write the options set \"" + PrintableText(fileName) + "\": " + Reason(written.errorNumber));
}

}  // namespace brx
