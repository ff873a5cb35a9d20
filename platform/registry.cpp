/*
 * Holds one hive in memory as a list of keys, each with a list of values, and moves it to and from
 * its text file. The lists keep the enumeration order, while the hash maps beside them find
 * entries by folded name through list iterators, which stay valid as other entries come and go.
 * Lookups go through FindKey, and additions through EnsureKey and Put, so list and index change
 * together. Load and Update fill the object through Read; Save and Update end in Write, which
 * expects the caller to hold the lock. Changes to keys and values stay in memory until one of
 * those two writes them.
 */
#include "platform/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/home_directory.h"
#include "platform/xdg_dirs.h"
#include "platform/regedit_text.h"
#include "platform/unique_fd.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// "\a\\b\" -> "a\b": empty names between separators mean nothing.
std::string NormalKeyPath(const std::string& key) {
    // For "\a\\b\" the separators at 0 and 3 end empty names and are skipped, "a" and "b" are
    // appended, and the result is "a\b". A path of separators alone becomes "", the hive itself.
    std::string path;
    std::size_t i = 0;
    while (i < key.size()) {
        std::size_t end = key.find('\\', i);
        if (end == std::string::npos) end = key.size();
        if (end > i) {
            if (!path.empty()) path += '\\';
            path.append(key, i, end - i);
        }
        i = end + 1;
    }
    return path;
}

// Works on a normalised path: "a\b" gives "a", and a top-level "a" gives "", so the hive counts as
// its parent.
std::string ParentPath(const std::string& path) {
    std::size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

bool IsSameOrBelow(const std::string& path, const std::string& key) {
    if (path.size() < key.size()) return false;
    if (!SameRegName(path.substr(0, key.size()), key)) return false;
    // The character after the prefix must be a separator: with key "AB", the path "AB\C" is below
    // it but "ABC" is not. An empty key matches only the empty path here, so it does not stand for
    // the whole hive.
    return path.size() == key.size() || path[key.size()] == '\\';
}

// Creates dir and its missing parents, each new one 0700.
OpResult MakeDirectories(const std::string& dir) {
    // Starting at 1 skips the leading '/', which would otherwise give an empty name. For "/a/b"
    // the loop stops at 2 and 4 and makes "/a", then "/a/b". A part that already exists is
    // accepted and keeps its mode.
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return ErrnoResult("mkdir " + part, errno);
    }
    return OpResult::Ok();
}

// Reads the hive file whole; missing tells that there is none. O_NONBLOCK: opening a FIFO
// does not wait for a writer, and anything but a regular file is refused before reading.
OpResult ReadHiveFile(const std::string& path, std::string& bytes, bool& missing) {
    missing = false;
    bytes.clear();
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        // Taken straight from open's errno, since only ENOENT means an empty hive; a refused
        // permission, for instance, must stay an error.
        missing = errno == ENOENT;
        return ErrnoResult("read " + path, errno);
    }
    // Examines the opened descriptor rather than the path, so the file checked is the very one
    // that is read.
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0) return ErrnoResult("read " + path, errno);
    if (!S_ISREG(st.st_mode)) return OpResult::Fail("read " + path + ": not a regular file");
    return ReadAll(fd.Get(), bytes, path);
}

// The temporary of a save is the hive file's name, a dot and the six letters and digits that
// mkostemp fills in. One that exists while we hold the lock was left by a save that never
// finished (killed, power lost): ours to remove when it is a regular file of this user.
constexpr std::size_t kTempSuffix = 6;

std::string TempPattern(const std::string& file) { return file + "." + std::string(kTempSuffix, 'X'); }

bool IsTempOf(const std::string& name, const std::string& fileName) {
    // The length is compared first, so the prefix comparison and the index after it stay inside
    // the name. For "H.reg" that is 5 + 1 + 6 = 12 characters; "H.reg.damaged" has 13 and is left
    // alone.
    if (name.size() != fileName.size() + 1 + kTempSuffix || name.compare(0, fileName.size(), fileName) != 0 ||
        name[fileName.size()] != '.')
        return false;
    return std::all_of(name.end() - kTempSuffix, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Call it only with the hive's lock held: without it, the temporary of a save still running in
// another process would match too. Failures are passed over, because tidying must not stop a load
// or save.
void RemoveStaleTemporaries(const std::string& dir, const std::string& fileName) {
    std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(dir.c_str()), closedir);
    if (!stream) return;
    const int dirFd = dirfd(stream.get());
    while (const dirent* e = readdir(stream.get())) {
        if (!IsTempOf(e->d_name, fileName)) continue;
        struct stat st {};
        // The link itself is examined, not its target, so a symbolic link with a matching name is
        // not a regular file and stays.
        if (fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid())
            unlinkat(dirFd, e->d_name, 0);
    }
}

// The hive's lock file, held exclusively while it lives. Without waiting, it is simply not
// held when another process holds it.
class HiveLock {
public:
    enum class Wait { Yes, No };
    // The lock sits on a file of its own because each save renames a new file over the hive: a
    // lock on the hive file would stay with the replaced one. Callers must check Result() before
    // relying on the lock.
    explicit HiveLock(const std::string& path, Wait wait = Wait::Yes)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (!fd_) {
            result_ = ErrnoResult("open " + path, errno);
            return;
        }
        const int operation = wait == Wait::Yes ? LOCK_EX : LOCK_EX | LOCK_NB;
        while (flock(fd_.Get(), operation) != 0) {
            // A signal that interrupts the wait only repeats it. With Wait::No, a lock held
            // elsewhere ends here as an error instead of blocking.
            if (errno != EINTR) {
                result_ = ErrnoResult("lock " + path, errno);
                return;
            }
        }
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    const OpResult& Result() const { return result_; }

private:
    UniqueFd fd_;  // closing it releases the lock
    OpResult result_;
};

}  // namespace

// Counts the NUL that data does not hold: "abc" reports 4 and an empty string 1, while a DWORD
// reports its 4 bytes.
std::size_t RegValue::Size() const { return data.size() + (type == RegType::String ? 1 : 0); }

Registry::Registry(std::string hive) : hive_(std::move(hive)) {}

std::string Registry::Directory() {
    // A variable that is set but empty counts as unset. The environment is read on each call, so
    // the folder is not fixed when the object is made.
    if (const char* dir = std::getenv("BRIXTOL_REGISTRY_DIR"); dir && *dir) return dir;
    return XdgBaseDir("XDG_CONFIG_HOME", HomeDirectory() + "/.config") + "/brixtol/registry";
}

std::string Registry::FilePath() const { return Directory() + "/" + hive_ + ".reg"; }

OpResult Registry::Read(bool& unreadable) {
    unreadable = false;
    keepDamaged_ = false;
    // Cleared before the file is opened, so after a failed read the object holds nothing of its
    // earlier content.
    keys_.clear();
    byPath_.clear();
    const std::string path = FilePath();
    std::string text;
    bool missing = false;
    if (OpResult r = ReadHiveFile(path, text, missing); !r) {
        // Separates the two kinds of failure for Update: an unreadable file must not be
        // overwritten, whereas a damaged one may be replaced by what was parsed.
        unreadable = !missing;
        return missing ? OpResult::Ok() : r;
    }
    RegeditParse parsed = ParseRegedit(text, hive_);
    for (RegKey& k : parsed.keys) {
        // A key that occurs twice in the file is merged into one, and for a repeated value name
        // the later value wins in the first one's place.
        StoredKey& key = EnsureKey(k.path);
        for (RegNamedValue& v : k.values) Put(key, std::move(v.name), std::move(v.value));
    }
    if (parsed.problems == 0) return OpResult::Ok();
    keepDamaged_ = true;
    std::string why = "damaged registry file " + path + ", " + parsed.firstProblem;
    if (parsed.problems > 1) why += " (and " + std::to_string(parsed.problems - 1) + " more)";
    return OpResult::Fail(why);
}

OpResult Registry::Load() {
    {
        // Tidying needs the lock, but loading never waits for it: a save is under way then.
        const std::string dir = Directory();
        // When the folder is missing or the lock is taken, only the tidying is skipped. The lock
        // ends with this block; the read below can do without it because a save renames a finished
        // file into place, so the reader opens either the old or the new one.
        HiveLock lock(dir + "/" + hive_ + ".lock", HiveLock::Wait::No);
        if (lock.Result()) RemoveStaleTemporaries(dir, hive_ + ".reg");
    }
    bool unreadable = false;
    return Read(unreadable);
}

OpResult Registry::Write() const {
    const std::string path = FilePath();
    RemoveStaleTemporaries(Directory(), hive_ + ".reg");
    RegeditWriter text(hive_);
    for (const StoredKey& key : keys_) {
        text.Key(key.path);
        for (const RegNamedValue& v : key.values) text.Value(v);
    }
    // The temporary lies in the hive's own folder, which keeps the rename within one file system.
    std::string temp = TempPattern(path);
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) return ErrnoResult("create " + temp, errno);
    OpResult r = WriteAll(fd.Get(), std::move(text).Text(), temp);
    // The bytes must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete content. Each step runs its check in a way that keeps the first error.
    if (r && fsync(fd.Get()) != 0) r = ErrnoResult("fsync " + temp, errno);
    if (const int err = fd.Close(); err != 0 && r) r = ErrnoResult("close " + temp, err);
    if (r && keepDamaged_) {
        // Whatever could not be read stays available to the user beside the new file.
        std::string kept = path + ".damaged";
        // link does not replace an existing name, so an earlier copy goes first. Linking gives the
        // old file a second name and leaves the hive's own name in place until the rename. ENOENT
        // means there is no file left to keep.
        unlink(kept.c_str());
        if (link(path.c_str(), kept.c_str()) == 0 || errno == ENOENT) keepDamaged_ = false;
    }
    if (r && rename(temp.c_str(), path.c_str()) != 0) r = ErrnoResult("rename " + temp, errno);
    if (!r) {
        unlink(temp.c_str());
        return r;
    }
    // Make the rename itself durable.
    if (const UniqueFd dirFd(open(Directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dirFd)
        fsync(dirFd.Get());
    return r;
}

OpResult Registry::Save() const {
    const std::string dir = Directory();
    // The lock file lives in this folder, so the folder has to exist before the lock can be
    // opened.
    if (OpResult r = MakeDirectories(dir); !r) return r;
    HiveLock lock(dir + "/" + hive_ + ".lock");
    if (!lock.Result()) return lock.Result();
    return Write();
}

OpResult Registry::Update(const std::function<void(Registry&)>& change) {
    const std::string dir = Directory();
    if (OpResult r = MakeDirectories(dir); !r) return r;
    HiveLock lock(dir + "/" + hive_ + ".lock");
    if (!lock.Result()) return lock.Result();
    bool unreadable = false;
    // A damaged file also returns an error but leaves unreadable false, so the update goes on with
    // the values that were recovered. Changes made to this object and not yet saved are lost in
    // the reload.
    if (OpResult r = Read(unreadable); !r && unreadable) return r;
    // Runs with the lock held: calling Save or Update for the same hive from inside change would
    // wait for this very lock without end.
    change(*this);
    return Write();
}

Registry::StoredKey* Registry::FindKey(const std::string& key) {
    // Casting const away is allowed here because this overload runs on a non-const object.
    return const_cast<StoredKey*>(std::as_const(*this).FindKey(key));
}

const Registry::StoredKey* Registry::FindKey(const std::string& key) const {
    auto it = byPath_.find(FoldedRegName(NormalKeyPath(key)));
    return it == byPath_.end() ? nullptr : &*it->second;
}

Registry::StoredKey& Registry::EnsureKey(const std::string& key) {
    const std::string path = NormalKeyPath(key);
    const std::string folded = FoldedRegName(path);
    if (path.empty()) {  // the hive itself comes first in the file
        if (auto it = byPath_.find(folded); it != byPath_.end()) return *it->second;
        keys_.push_front({});
        byPath_.emplace(folded, keys_.begin());
        return keys_.front();
    }
    // Level by level from the top, in a loop: a path of any depth makes no deep call chain.
    for (std::size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
        // The same length cuts both path and folded, which relies on folding to keep every
        // character's position.
        const std::size_t length = end == std::string::npos ? path.size() : end;
        std::string prefix = folded.substr(0, length);
        auto it = byPath_.find(prefix);
        if (it == byPath_.end()) {
            // Only missing levels are appended, so parents precede their sub-keys and an existing
            // key keeps its first spelling.
            keys_.push_back({path.substr(0, length), {}, {}});
            it = byPath_.emplace(std::move(prefix), std::prev(keys_.end())).first;
        }
        if (end == std::string::npos) return *it->second;
    }
}

void Registry::Put(StoredKey& key, std::string name, RegValue value) {
    std::string folded = FoldedRegName(name);
    if (auto it = key.byName.find(folded); it != key.byName.end()) {
        it->second->value = std::move(value);  // keeps its place in the enumeration
        return;
    }
    key.values.push_back({std::move(name), std::move(value)});
    key.byName.emplace(std::move(folded), std::prev(key.values.end()));
}

bool Registry::KeyExists(const std::string& key) const {
    // The hive itself exists even when no entry for it has been stored.
    return NormalKeyPath(key).empty() || FindKey(key) != nullptr;
}

void Registry::CreateKey(const std::string& key) { EnsureKey(key); }

bool Registry::DeleteKey(const std::string& key) {
    std::string path = NormalKeyPath(key);
    if (path.empty() || !FindKey(path)) return false;  // the hive itself cannot go
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (IsSameOrBelow(it->path, path)) {
            // The index entry goes first, since its name is taken from the node that the next line
            // destroys.
            byPath_.erase(FoldedRegName(it->path));
            it = keys_.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

std::vector<std::string> Registry::SubKeyNames(const std::string& key) const {
    std::string path = NormalKeyPath(key);
    std::vector<std::string> names;
    for (const StoredKey& k : keys_) {
        // The hive's own entry is skipped because the parent of "" is also "", which would list it
        // as its own sub-key.
        if (k.path.empty() || !SameRegName(ParentPath(k.path), path)) continue;
        // Drops the parent and its separator: below "a", "a\b" is cut at 2 and gives "b".
        names.push_back(k.path.substr(path.empty() ? 0 : path.size() + 1));
    }
    return names;
}

std::vector<std::string> Registry::ValueNames(const std::string& key) const {
    std::vector<std::string> names;
    if (const StoredKey* k = FindKey(key))
        for (const RegNamedValue& v : k->values) names.push_back(v.name);
    return names;
}

bool Registry::ValueExists(const std::string& key, const std::string& name) const {
    const StoredKey* k = FindKey(key);
    return k && k->byName.contains(FoldedRegName(name));
}

std::optional<RegValue> Registry::GetValue(const std::string& key, const std::string& name) const {
    const StoredKey* k = FindKey(key);
    if (!k) return std::nullopt;
    auto it = k->byName.find(FoldedRegName(name));
    if (it == k->byName.end()) return std::nullopt;
    return it->second->value;
}

void Registry::SetValue(const std::string& key, const std::string& name, RegValue value) {
    Put(EnsureKey(key), name, std::move(value));
}

bool Registry::DeleteValue(const std::string& key, const std::string& name) {
    StoredKey* k = FindKey(key);
    if (!k) return false;
    auto it = k->byName.find(FoldedRegName(name));
    if (it == k->byName.end()) return false;
    // The list node is erased through the iterator held in the index, so the index entry must go
    // second.
    k->values.erase(it->second);
    k->byName.erase(it);
    return true;
}

std::optional<std::string> Registry::ReadString(const std::string& key, const std::string& name) const {
    auto v = GetValue(key, name);
    if (!v || v->type != RegType::String) return std::nullopt;
    return std::move(v->data);
}

std::optional<std::uint32_t> Registry::ReadDword(const std::string& key, const std::string& name) const {
    auto v = GetValue(key, name);
    if (!v || v->type != RegType::Dword || v->data.size() != 4) return std::nullopt;
    std::uint32_t n = 0;
    // Builds the number from the highest byte down, so the result does not depend on the machine's
    // byte order: 04 03 02 01 gives 0x01020304.
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(v->data[i]);
    return n;
}

std::optional<std::string> Registry::ReadBinary(const std::string& key, const std::string& name) const {
    auto v = GetValue(key, name);
    if (!v || v->type != RegType::Binary) return std::nullopt;
    return std::move(v->data);
}

void Registry::WriteString(const std::string& key, const std::string& name, const std::string& text) {
    SetValue(key, name, {RegType::String, text});
}

void Registry::WriteDword(const std::string& key, const std::string& name, std::uint32_t value) {
    std::string bytes(4, '\0');
    // Lowest byte first, the order ReadDword expects: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    SetValue(key, name, {RegType::Dword, bytes});
}

void Registry::WriteBinary(const std::string& key, const std::string& name, const std::string& bytes) {
    SetValue(key, name, {RegType::Binary, bytes});
}

}  // namespace brx
