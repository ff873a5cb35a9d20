#pragma once
// Brixtol's registry: hives of keys, sub-keys and typed values, kept in enumeration order,
// one file per hive in the REGEDIT4 text format, under $XDG_CONFIG_HOME/brixtol/registry/
// (~/.config/...) or the folder named by BRIXTOL_REGISTRY_DIR. Saved atomically (temp file,
// fsync, rename) under a lock file; the later writer wins. Key paths use '\' between
// names ("Software\Tarmelon\Brixtol", "" is the hive itself); key and value names compare
// without ASCII case.
//
// In the file, REG_SZ text made only of printable ASCII is written in quotes; any other text
// (control bytes such as CR and LF, bytes above 0x7E) as hex(1): with its bytes and a final
// 00, so that every byte string reads back exactly. Types other than the three named below
// are kept as hex(N): and written back unchanged.
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/error.h"

namespace brx {

enum class RegType : std::uint32_t { String = 1 /*REG_SZ*/, Binary = 3, Dword = 4 };

struct RegValue {
    RegType type = RegType::String;
    std::string data;  // REG_SZ: the text; REG_BINARY: the bytes; REG_DWORD: 4 bytes LE
    std::size_t Size() const;  // the data size as the registry reports it (REG_SZ + 1 for NUL)
};

// One value with its name, and one key with its values, as the hive file holds them.
struct RegNamedValue {
    std::string name;  // "" is the key's default value
    RegValue value;
};
struct RegKey {
    std::string path;  // without the hive, "" for the hive itself
    std::vector<RegNamedValue> values;  // in enumeration order
};

class Registry {
public:
    explicit Registry(std::string hive = "HKEY_CURRENT_USER");
    // Moves only: the indexes point into the object's own lists.
    Registry(Registry&&) = default;
    Registry& operator=(Registry&&) = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The folder of the hive files (created 0700 on Save), and this hive's file in it.
    static std::string Directory();
    std::string FilePath() const;

    // Reads the hive file, in time proportional to its size. A missing file is an empty hive
    // (ok). A damaged file gives an error and leaves whatever could be read; the caller falls
    // back to defaults. Something other than a regular file (a FIFO, a device) is refused at
    // once, never waited on. Temporaries that an interrupted save left behind are removed.
    OpResult Load();
    // Writes the whole hive as this object holds it. When the last Load found the file
    // damaged, that file is kept beside it as <file>.damaged before it is replaced.
    OpResult Save() const;
    // Read-modify-write under the lock: reloads the file, applies change, saves. Values that
    // another process wrote since this object was loaded survive. Fails without writing when
    // the file exists but cannot be read; a damaged file is repaired with what could be read.
    OpResult Update(const std::function<void(Registry&)>& change);

    bool KeyExists(const std::string& key) const;
    void CreateKey(const std::string& key);
    bool DeleteKey(const std::string& key);  // with its sub-keys
    std::vector<std::string> SubKeyNames(const std::string& key) const;
    std::vector<std::string> ValueNames(const std::string& key) const;

    bool ValueExists(const std::string& key, const std::string& name) const;
    std::optional<RegValue> GetValue(const std::string& key, const std::string& name) const;
    void SetValue(const std::string& key, const std::string& name, RegValue value);  // creates the key
    bool DeleteValue(const std::string& key, const std::string& name);

    // Typed reads: nothing when the value is missing or of another type (or, for a DWORD,
    // not 4 bytes).
    std::optional<std::string> ReadString(const std::string& key, const std::string& name) const;
    std::optional<std::uint32_t> ReadDword(const std::string& key, const std::string& name) const;
    std::optional<std::string> ReadBinary(const std::string& key, const std::string& name) const;
    void WriteString(const std::string& key, const std::string& name, const std::string& text);
    void WriteDword(const std::string& key, const std::string& name, std::uint32_t value);
    void WriteBinary(const std::string& key, const std::string& name, const std::string& bytes);

private:
    // One key as this object holds it: values in enumeration order, found by folded name.
    struct StoredKey {
        std::string path;
        std::list<RegNamedValue> values;
        std::unordered_map<std::string, std::list<RegNamedValue>::iterator> byName;
    };
    using Keys = std::list<StoredKey>;

    StoredKey* FindKey(const std::string& key);
    const StoredKey* FindKey(const std::string& key) const;
    StoredKey& EnsureKey(const std::string& key);  // with its missing parents
    static void Put(StoredKey& key, std::string name, RegValue value);
    OpResult Read(bool& unreadable);  // the file into keys_; unreadable: not even opened
    OpResult Write() const;  // keys_ into the file, with the lock already held

    std::string hive_;
    Keys keys_;  // parents before their sub-keys, each in creation order
    std::unordered_map<std::string, Keys::iterator> byPath_;  // by folded path
    mutable bool keepDamaged_ = false;  // the last Load found the file damaged
};

}  // namespace brx
