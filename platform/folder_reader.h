#pragma once
// The entries of one folder, read from the kernel in batches of many entries per call
// (getdents64): a folder of a million names costs little more than the file system's own
// walk over it. Every listing of a folder goes through here.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace brx {

class FolderReader {
public:
    struct Entry {
        std::string_view name;  // NUL-terminated; valid until the next call of Next
        std::uint64_t inode = 0;
        unsigned char type = 0;  // DT_* of <dirent.h>; DT_UNKNOWN where the file system gives none
    };

    // Reads the folder open as fd (O_RDONLY | O_DIRECTORY) from its start; fd stays the caller's.
    explicit FolderReader(int fd);

    // The next entry other than "." and ".."; false at the end and when a read failed (Error).
    bool Next(Entry& entry) {
        for (;;) {
            while (at_ == end_)
                if (!Fill()) return false;
            const char* record = buffer_.get() + at_;
            std::uint16_t length = 0;
            std::memcpy(&length, record + kLengthAt, sizeof length);
            at_ += length;
            const char* name = record + kNameAt;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            entry.name = std::string_view(name, std::strlen(name));
            std::memcpy(&entry.inode, record + kInodeAt, sizeof entry.inode);
            entry.type = static_cast<unsigned char>(record[kTypeAt]);
            return true;
        }
    }

    // 0 after the last entry, else the errno of the read that failed.
    int Error() const { return error_; }

private:
    // Where the kernel's record (struct dirent64) holds its fields.
    static constexpr std::size_t kInodeAt = 0, kLengthAt = 16, kTypeAt = 18, kNameAt = 19;

    bool Fill();

    int fd_;
    int error_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t at_ = 0, end_ = 0;
};

// For an entry listed as DT_UNKNOWN: its type and, in st, the lstat of name in the folder open
// as dirFd. False when the name is gone meanwhile.
bool TypeOfUnlisted(int dirFd, const char* name, unsigned char& type, struct stat& st);

}  // namespace brx
