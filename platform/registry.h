#pragma once
// Brixtol's registry: hives of keys, sub-keys and typed values, kept in enumeration order,
// one file per hive in the REGEDIT4 text format, under $XDG_CONFIG_HOME/brixtol/registry/
// (~/.config/...) or the folder named by BRIXTOL_REGISTRY_DIR. Saved atomically (temp file,
// fsync, rename) under a lock file; the later writer wins. Key paths use '\' between
// names ("Software\Tarmelon\Brixtol"); key and value names compare without ASCII case.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace brx {

enum class RegType : std::uint32_t { String = 1 /*REG_SZ*/, Binary = 3, Dword = 4 };

struct RegValue {
    RegType type = RegType::String;
    std::string data;  // REG_SZ: the text; REG_BINARY: the bytes; REG_DWORD: 4 bytes LE
    std::size_t Size() const;  // the data size as the registry reports it (REG_SZ + 1 for NUL)
};

class Registry {
public:
    explicit Registry(std::string hive = "HKEY_CURRENT_USER");

    // The folder of the hive files (created on Save).
    static std::string Directory();

    // Reads the hive file. A missing file is an empty hive (ok). A damaged file gives an
    // error and leaves whatever could be read; the caller falls back to defaults.
    OpResult Load();
    OpResult Save() const;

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
    struct Key;
    std::string hive_;
    std::vector<Key> keys_;  // implementation: see registry.cpp
};

}  // namespace brx
