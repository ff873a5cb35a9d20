#include "platform/folder_reader.h"

#include <dirent.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "platform/folder_reader_test_hook.h"

namespace brx {

static_assert(offsetof(dirent64, d_ino) == 0 && offsetof(dirent64, d_reclen) == 16 &&
              offsetof(dirent64, d_type) == 18 && offsetof(dirent64, d_name) == 19);

namespace {

// About 2,000 entries a call: the calls stop mattering long before (larger buffers list a
// million names no faster), and the batch stays in the core's cache while it is taken apart.
constexpr std::size_t kBufferBytes = 64 * 1024;

#ifdef BRIXTOL_TEST_HOOKS
std::atomic<bool> gListWithoutTypes{false};  // read once a batch, by any thread
#endif

}  // namespace

#ifdef BRIXTOL_TEST_HOOKS
namespace test_hooks {

void SetListingWithoutTypes(bool withoutTypes) { gListWithoutTypes.store(withoutTypes, std::memory_order_relaxed); }

}  // namespace test_hooks
#endif

FolderReader::FolderReader(int fd) : fd_(fd), buffer_(new char[kBufferBytes]) {}

bool FolderReader::Fill() {
    if (fd_ < 0 || error_ != 0) return false;
    const ssize_t got = getdents64(fd_, buffer_.get(), kBufferBytes);
    if (got <= 0) {
        error_ = got < 0 ? errno : 0;
        fd_ = -1;  // nothing more to read either way
        return false;
    }
    at_ = 0;
    end_ = static_cast<std::size_t>(got);
#ifdef BRIXTOL_TEST_HOOKS
    if (gListWithoutTypes.load(std::memory_order_relaxed))
        for (std::size_t at = 0; at < end_;) {
            buffer_[at + kTypeAt] = DT_UNKNOWN;
            std::uint16_t length = 0;
            std::memcpy(&length, buffer_.get() + at + kLengthAt, sizeof length);
            at += length;
        }
#endif
    return true;
}

bool TypeOfUnlisted(int dirFd, const char* name, unsigned char& type, struct stat& st) {
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    type = static_cast<unsigned char>(IFTODT(st.st_mode));
    return true;
}

}  // namespace brx
