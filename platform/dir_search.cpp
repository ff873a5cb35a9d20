#include "platform/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/ascii_case.h"
#include "base/file_mask.h"
#include "base/nearly_ordered_sort.h"
#include "platform/dos_attrib.h"
#include "platform/file_attributes.h"
#include "platform/folder_reader.h"
#include "platform/growing_bytes.h"
#include "platform/kept_listing.h"
#include "platform/large_tables.h"
#include "platform/unique_fd.h"

namespace brx {

namespace {

// The first 16 bytes of a name, upper-cased, as two big-endian numbers, and zeros past its end.
// Heads in order are names in ListsBefore order (no name holds a NUL), also of names that
// begin with the same bytes (letter case aside) and lose them; so most comparisons of a big
// folder's sort are two comparisons of numbers held in the sorted element itself.
struct SortHead {
    std::uint64_t high = 0, low = 0;
    auto operator<=>(const SortHead&) const = default;
};

SortHead HeadOf(std::string_view name) {
    SortHead head;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint64_t byte = i < name.size() ? static_cast<unsigned char>(AsciiUpper(name[i])) : 0;
        std::uint64_t& half = i < 8 ? head.high : head.low;
        half = (half << 8) | byte;
    }
    return head;
}

// The head of a name in natural order: the bytes of the key that orders names so, a digit
// run written as '0' (which compares with the other bytes as any digit does), the count of
// its digits without leading zeros, then those digits. Heads in order are names in order
// here too.
SortHead NaturalHeadOf(std::string_view name) {
    unsigned char key[16] = {};
    std::size_t k = 0;
    for (std::size_t i = 0; i < name.size() && k < sizeof key;) {
        if (!IsAsciiDigit(name[i])) {
            key[k++] = static_cast<unsigned char>(AsciiUpper(name[i++]));
            continue;
        }
        while (i < name.size() && name[i] == '0') ++i;
        const std::size_t begin = i;
        while (i < name.size() && IsAsciiDigit(name[i])) ++i;
        key[k++] = '0';
        // No name is longer than 255 bytes (NAME_MAX): the count fits its byte.
        if (k < sizeof key) key[k++] = static_cast<unsigned char>(std::min<std::size_t>(i - begin, 255));
        for (std::size_t d = begin; d < i && k < sizeof key; ++d) key[k++] = static_cast<unsigned char>(name[d]);
    }
    SortHead head;
    for (std::size_t i = 0; i < sizeof key; ++i) {
        std::uint64_t& half = i < 8 ? head.high : head.low;
        half = (half << 8) | key[i];
    }
    return head;
}

constexpr std::size_t kNamesAhead = 8;

}  // namespace

bool ListsBefore(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // compares as unsigned bytes, like memcmp
}

bool ListsNaturallyBefore(std::string_view a, std::string_view b) { return NaturallyBefore(a, b, true); }

namespace {

// The matching names of one folder, back to back in one buffer, sorted once.
class MatchingNames {
public:
    // Reads the folder through reader, keeping every name for the preview after a search;
    // EOVERFLOW when the names outgrow the buffer's offsets.
    int Read(FolderReader& reader, ListingKeeper& keeper, const std::string& mask) {
        for (FolderReader::Entry e; reader.Next(e);) {
            keeper.Add(e.name, e.inode, e.type);
            if (!MatchesMask(e.name, mask)) continue;
            if (names_.size() + e.name.size() > UINT32_MAX) return EOVERFLOW;
            NarrowSharedStart(e.name);
            listed_.push_back(
                {{}, static_cast<std::uint32_t>(names_.size()), static_cast<std::uint16_t>(e.name.size()), e.type});
            names_.append(e.name.data(), e.name.size());
        }
        return 0;
    }

    // In ListsBefore order, or ListsNaturallyBefore. The heads begin after the bytes all names
    // share (IMG_, "Screenshot from "), so that they hold the bytes that tell the names apart.
    // In natural order the shared bytes end before a number: IMG_19 and IMG_100 share
    // "IMG_1", and the rest, 9 and 00, is in the wrong order.
    void Sort(NameOrder order) {
        const bool natural = order == NameOrder::Natural;
        if (natural)
            while (!shared_.empty() && IsAsciiDigit(shared_.back())) shared_.pop_back();
        for (Listed& l : listed_) {
            const std::string_view rest = NameOf(l).substr(shared_.size());
            l.head = natural ? NaturalHeadOf(rest) : HeadOf(rest);
        }
        const auto before = [this, natural](const Listed& a, const Listed& b) {
            if (a.head != b.head) return a.head < b.head;
            return natural ? ListsNaturallyBefore(NameOf(a), NameOf(b)) : ListsBefore(NameOf(a), NameOf(b));
        };
        SortNearlyOrdered(listed_, before);
    }

    std::size_t Count() const { return listed_.size(); }
    std::string_view Name(std::size_t i) const {
        // The names of a sorted listing lie anywhere in the buffer: each one is asked for early.
        if (i + kNamesAhead < listed_.size()) __builtin_prefetch(names_.data() + listed_[i + kNamesAhead].offset);
        return NameOf(listed_[i]);
    }
    unsigned char Type(std::size_t i) const { return listed_[i].type; }

private:
    struct Listed {
        SortHead head;
        std::uint32_t offset;
        std::uint16_t length;
        unsigned char type;
    };

    std::string_view NameOf(const Listed& l) const { return std::string_view(names_.data() + l.offset, l.length); }

    // shared_ keeps the upper-cased bytes that every name listed so far begins with.
    void NarrowSharedStart(std::string_view name) {
        if (listed_.empty()) {
            shared_ = name;
            UpperAsciiLetters(shared_);
            return;
        }
        std::size_t same = 0;
        while (same < shared_.size() && same < name.size() && shared_[same] == AsciiUpper(name[same])) ++same;
        shared_.resize(same);
    }

    GrowingBytes names_;
    std::vector<Listed, LargeTableAllocator<Listed>> listed_;
    std::string shared_;
};

// Fills entry's kind and attributes for its name in the folder dirFd (path: the folder's
// path and a '/', with room for the name); false when the name is gone meanwhile.
bool Describe(int dirFd, unsigned char type, bool withAttributes, std::string& path, std::size_t dirLength,
              struct stat& st, DirEntry& entry) {
    const char* cName = entry.name.c_str();
    bool haveTarget = false;  // st describes what the name leads to (links followed)
    if (type == DT_UNKNOWN) {
        if (!TypeOfUnlisted(dirFd, cName, type, st)) return false;
        haveTarget = type != DT_LNK;
    }
    if (type == DT_LNK) haveTarget = fstatat(dirFd, cName, &st, 0) == 0;
    entry.isDirectory = type == DT_DIR;
    entry.isRegular = type == DT_REG || (type == DT_LNK && haveTarget && S_ISREG(st.st_mode));
    entry.attributes = entry.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (!withAttributes) return true;
    if (!haveTarget && type != DT_LNK) haveTarget = fstatat(dirFd, cName, &st, 0) == 0;
    if (haveTarget) {
        path.resize(dirLength);
        path += entry.name;
        entry.attributes = AttributesFromMode(st.st_mode, entry.name, ReadDosAttrib(path));
    }
    return true;
}

}  // namespace

OpResult ListDirectory(const std::string& dir, const std::string& mask,
                       const std::function<bool(const DirEntry&)>& visit, bool withAttributes, NameOrder order) {
    const UniqueFd folder(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return ErrnoResult("open folder " + dir, errno);
    const int dirFd = folder.Get();

    MatchingNames names;
    FolderReader reader(dirFd);
    // The preview after a search needs every name of the folder again.
    ListingKeeper keeper(dirFd);
    if (const int err = names.Read(reader, keeper, mask)) return ErrnoResult("read folder " + dir, err);
    const int readError = reader.Error();
    if (readError == 0) keeper.Keep();
    names.Sort(order);

    std::string path = dir == "/" ? "/" : dir + "/";
    const std::size_t dirLength = path.size();
    DirEntry entry;
    entry.listingSize = names.Count();
    struct stat st {};  // once, not per name: only read where filled for that name
    for (std::size_t i = 0; i < names.Count(); ++i) {
        entry.name = names.Name(i);
        if (!Describe(dirFd, names.Type(i), withAttributes, path, dirLength, st, entry)) continue;  // gone meanwhile
        if (!visit(entry)) return OpResult::Ok();
    }
    if (readError != 0) return ErrnoResult("read folder " + dir, readError);
    return OpResult::Ok();
}

}  // namespace brx
