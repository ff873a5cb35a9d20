#include "platform/kept_listing.h"

#include <dirent.h>
#include <time.h>

#include <mutex>

#include "platform/kept_listing_test_hook.h"
#include "platform/open_folder.h"

namespace brx {

namespace {

// Smaller folders are read again in less time than keeping their names would save.
constexpr std::size_t kKeepFrom = 4096;

struct Kept {
    std::mutex lock;
    struct stat folder {};
    std::unique_ptr<FolderNames> names;  // null when nothing is kept
    // Test hooks.
    std::int64_t leastAge = 2;  // seconds: above every file system's time granularity
    std::size_t taken = 0;
};

Kept& TheKept() {
    static Kept kept;
    return kept;
}

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

bool SameChangeTime(const struct stat& a, const struct stat& b) {
    return a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

ListingKeeper::ListingKeeper(int dirFd) {
    std::int64_t leastAge = 0;
    {
        Kept& kept = TheKept();
        const std::lock_guard hold(kept.lock);
        leastAge = kept.leastAge;
    }
    // The clock is read before the folder's time, so that "already old" holds for the
    // whole reading that follows.
    timespec now {};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || fstat(dirFd, &folder_) != 0) return;
    if (Nanoseconds(now) - Nanoseconds(folder_.st_ctim) < leastAge * 1'000'000'000) return;
    names_ = std::make_unique<FolderNames>();
}

ListingKeeper::~ListingKeeper() = default;

void ListingKeeper::Add(std::string_view name, std::uint64_t inode, unsigned char type) {
    if (!names_ || type == DT_DIR) return;
    // Types the listing does not give would each need a stat: such folders are read again.
    if (type == DT_UNKNOWN || !names_->AppendListed(name, inode)) names_.reset();
}

void ListingKeeper::Keep() {
    if (!names_ || names_->Count() < kKeepFrom) return;
    Kept& kept = TheKept();
    std::unique_ptr<FolderNames> replaced;  // freed after the lock is let go
    const std::lock_guard hold(kept.lock);
    replaced = std::move(kept.names);
    kept.names = std::move(names_);
    kept.folder = folder_;
}

bool TakeKeptListing(const struct stat& folder, FolderNames& names) {
    Kept& kept = TheKept();
    std::unique_ptr<FolderNames> taken;
    {
        const std::lock_guard hold(kept.lock);
        if (!kept.names || kept.folder.st_dev != folder.st_dev || kept.folder.st_ino != folder.st_ino) return false;
        taken = std::move(kept.names);  // kept for one use; a changed folder's names go too
        if (!SameChangeTime(kept.folder, folder)) return false;
        ++kept.taken;
    }
    names = std::move(*taken);
    return true;
}

#ifdef BRIXTOL_TEST_HOOKS
namespace test_hooks {

void SetKeptListingLeastAge(std::int64_t seconds) {
    Kept& kept = TheKept();
    const std::lock_guard hold(kept.lock);
    kept.leastAge = seconds;
}

std::size_t KeptListingsTaken() {
    Kept& kept = TheKept();
    const std::lock_guard hold(kept.lock);
    return kept.taken;
}

}  // namespace test_hooks
#endif

}  // namespace brx
