#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/home_directory.h"
#include "platform/regedit_text.h"
#include "platform/unique_fd.h"
#include "platform/whole_file.h"

namespace brx {

namespace {

// "\a\\b\" -> "a\b": empty names between separators mean nothing.
std::string NormalKeyPath(const std::string& key) {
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

std::string ParentPath(const std::string& path) {
    std::size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

bool IsSameOrBelow(const std::string& path, const std::string& key) {
    if (path.size() < key.size()) return false;
    if (!SameRegName(path.substr(0, key.size()), key)) return false;
    return path.size() == key.size() || path[key.size()] == '\\';
}

// Creates dir and its missing parents, each new one 0700.
OpResult MakeDirectories(const std::string& dir) {
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return ErrnoResult("mkdir " + part, errno);
    }
    return OpResult::Ok();
}

// The hive's lock file, held exclusively while it lives.
class HiveLock {
public:
    explicit HiveLock(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (!fd_) {
            result_ = ErrnoResult("open " + path, errno);
            return;
        }
        while (flock(fd_.Get(), LOCK_EX) != 0) {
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

std::size_t RegValue::Size() const { return data.size() + (type == RegType::String ? 1 : 0); }

Registry::Registry(std::string hive) : hive_(std::move(hive)) {}

std::string Registry::Directory() {
    if (const char* dir = std::getenv("BRIXTOL_REGISTRY_DIR"); dir && *dir) return dir;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    std::string base = (config && config[0] == '/') ? config : HomeDirectory() + "/.config";
    return base + "/brixtol/registry";
}

std::string Registry::FilePath() const { return Directory() + "/" + hive_ + ".reg"; }

OpResult Registry::Read(bool& unreadable) {
    unreadable = false;
    keepDamaged_ = false;
    std::string path = FilePath();
    std::string text;
    const OpResult read = ReadWholeFile(path, text);
    keys_.clear();
    if (!read && read.errorNumber == ENOENT) return OpResult::Ok();
    if (!read) {
        unreadable = true;
        return ErrnoResult("read " + path, read.errorNumber);
    }
    RegeditParse parsed = ParseRegedit(text, hive_);
    for (RegKey& k : parsed.keys) {
        RegKey& key = EnsureKey(k.path);
        for (RegNamedValue& v : k.values) SetValue(key.path, v.name, std::move(v.value));
    }
    if (parsed.problems == 0) return OpResult::Ok();
    keepDamaged_ = true;
    std::string why = "damaged registry file " + path + ", " + parsed.firstProblem;
    if (parsed.problems > 1) why += " (and " + std::to_string(parsed.problems - 1) + " more)";
    return OpResult::Fail(why);
}

OpResult Registry::Load() {
    bool unreadable = false;
    return Read(unreadable);
}

OpResult Registry::Write() const {
    const std::string path = FilePath();
    std::string temp = path + ".XXXXXX";
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) return ErrnoResult("create " + temp, errno);
    OpResult r = WriteAll(fd.Get(), FormatRegedit(hive_, keys_), temp);
    if (r && fsync(fd.Get()) != 0) r = ErrnoResult("fsync " + temp, errno);
    if (const int err = fd.Close(); err != 0 && r) r = ErrnoResult("close " + temp, err);
    if (r && keepDamaged_) {
        // Whatever could not be read stays available to the user beside the new file.
        std::string kept = path + ".damaged";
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
    if (OpResult r = Read(unreadable); !r && unreadable) return r;
    change(*this);
    return Write();
}

RegKey* Registry::FindKey(const std::string& key) {
    return const_cast<RegKey*>(std::as_const(*this).FindKey(key));
}

const RegKey* Registry::FindKey(const std::string& key) const {
    std::string path = NormalKeyPath(key);
    auto it = std::find_if(keys_.begin(), keys_.end(),
                           [&](const RegKey& k) { return SameRegName(k.path, path); });
    return it == keys_.end() ? nullptr : &*it;
}

RegKey& Registry::EnsureKey(const std::string& key) {
    std::string path = NormalKeyPath(key);
    if (RegKey* found = FindKey(path)) return *found;
    if (path.empty()) {  // the hive itself comes first in the file
        keys_.insert(keys_.begin(), RegKey{});
        return keys_.front();
    }
    std::string parent = ParentPath(path);
    if (!parent.empty()) EnsureKey(parent);
    keys_.push_back({path, {}});
    return keys_.back();
}

bool Registry::KeyExists(const std::string& key) const {
    return NormalKeyPath(key).empty() || FindKey(key) != nullptr;
}

void Registry::CreateKey(const std::string& key) { EnsureKey(key); }

bool Registry::DeleteKey(const std::string& key) {
    std::string path = NormalKeyPath(key);
    if (path.empty() || !FindKey(path)) return false;  // the hive itself cannot go
    std::erase_if(keys_, [&](const RegKey& k) { return IsSameOrBelow(k.path, path); });
    return true;
}

std::vector<std::string> Registry::SubKeyNames(const std::string& key) const {
    std::string path = NormalKeyPath(key);
    std::vector<std::string> names;
    for (const RegKey& k : keys_) {
        if (k.path.empty() || !SameRegName(ParentPath(k.path), path)) continue;
        names.push_back(k.path.substr(path.empty() ? 0 : path.size() + 1));
    }
    return names;
}

std::vector<std::string> Registry::ValueNames(const std::string& key) const {
    std::vector<std::string> names;
    if (const RegKey* k = FindKey(key))
        for (const RegNamedValue& v : k->values) names.push_back(v.name);
    return names;
}

bool Registry::ValueExists(const std::string& key, const std::string& name) const {
    return GetValue(key, name).has_value();
}

std::optional<RegValue> Registry::GetValue(const std::string& key, const std::string& name) const {
    const RegKey* k = FindKey(key);
    if (!k) return std::nullopt;
    for (const RegNamedValue& v : k->values)
        if (SameRegName(v.name, name)) return v.value;
    return std::nullopt;
}

void Registry::SetValue(const std::string& key, const std::string& name, RegValue value) {
    RegKey& k = EnsureKey(key);
    for (RegNamedValue& v : k.values) {
        if (SameRegName(v.name, name)) {  // keeps its place in the enumeration
            v.value = std::move(value);
            return;
        }
    }
    k.values.push_back({name, std::move(value)});
}

bool Registry::DeleteValue(const std::string& key, const std::string& name) {
    RegKey* k = FindKey(key);
    return k && std::erase_if(k->values, [&](const RegNamedValue& v) { return SameRegName(v.name, name); }) > 0;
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
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    SetValue(key, name, {RegType::Dword, bytes});
}

void Registry::WriteBinary(const std::string& key, const std::string& name, const std::string& bytes) {
    SetValue(key, name, {RegType::Binary, bytes});
}

}  // namespace brx
