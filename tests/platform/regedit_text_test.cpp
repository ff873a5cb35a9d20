// Writer and reader of the hive file agree on everything the store can hold: generated hives
// (seeded, so a failure repeats) are written and read back, as text and through the store.
#include "platform/regedit_text.h"

#include <random>
#include <set>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/support/registry_dir.h"

namespace brx {
namespace {

constexpr const char* kHive = "HKEY_CURRENT_USER";

// Draws random hives from one generator. Each draw advances the shared random_, so adding or
// removing a draw changes whatever is generated after it.
class HiveMaker {
public:
    explicit HiveMaker(unsigned seed) : random_(seed) {}

    // Round r holds a value name of r bytes and binary values of r and r + 300 bytes, so the
    // rounds together take every length across the place where hex lists start to wrap.
    std::vector<RegKey> Hive(std::size_t round) {
        std::vector<RegKey> keys;
        std::set<std::string> paths;
        // One to four paths are tried. A path that repeats an earlier one when case is ignored is
        // dropped, so a hive may come out smaller but never holds the same key twice.
        const std::size_t count = Below(4) + 1;
        for (std::size_t k = 0; k < count; ++k) {
            // One path in eight is empty, which stands for the hive's own key.
            std::string path = Below(8) == 0 ? std::string() : KeyPath();
            if (!paths.insert(FoldedRegName(path)).second) continue;
            // Only the first key gets the round's fixed lengths; npos tells Values to leave them
            // out. Key 0 can't be dropped as a duplicate, because the set is still empty then.
            keys.push_back({path, Values(k == 0 ? round : std::string::npos)});
        }
        return keys;
    }

private:
    // Uniform over 0 to n - 1. n must be at least 1, as n - 1 would otherwise wrap to the largest
    // size_t.
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    char Byte() { return static_cast<char>(Below(256)); }
    // Names and texts favour the bytes the format treats specially.
    char AwkwardByte() {
        static constexpr char kSpecial[] = {'"', '\\', ' ', '=', '@', '[', ']', ';', ',', '\r', '\n', '\0', '\t'};
        // A quarter of the draws give a special byte, a quarter 0x80 to 0xff and half 0x20 to
        // 0x7e, since both 2 and 3 reach the default.
        switch (Below(4)) {
            case 0: return kSpecial[Below(sizeof kSpecial)];
            case 1: return static_cast<char>(0x80 + Below(128));  // not ASCII
            default: return static_cast<char>(0x20 + Below(95));  // printable ASCII
        }
    }
    std::string Bytes(std::size_t length, bool awkward) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i) s += awkward ? AwkwardByte() : Byte();
        return s;
    }
    // Up to six levels; names hold anything but the separator and LF.
    std::string KeyPath() {
        std::string path;
        const std::size_t levels = Below(6) + 1;
        for (std::size_t i = 0; i < levels; ++i) {
            std::string name;
            // A rejected byte is drawn again rather than skipped, so a name always reaches its 1
            // to 40 bytes and no level is empty.
            const std::size_t length = Below(40) + 1;
            while (name.size() < length)
                if (char c = AwkwardByte(); c != '\\' && c != '\n') name += c;
            path += (i ? "\\" : "") + name;
        }
        return path;
    }
    RegValue Value(std::size_t binaryLength) {
        switch (Below(5)) {
            case 0: return {RegType::String, Bytes(Below(120), true)};
            case 1: return {RegType::String, Bytes(Below(40), false)};
            // A quarter of the dwords take 0 to 8 bytes, so that odd sizes must survive too; the
            // rest have the regular 4.
            case 2: return {RegType::Dword, Bytes(Below(4) == 0 ? Below(9) : 4, false)};
            // Type numbers 0 to 11 with arbitrary bytes: the type must come back even when the
            // data doesn't suit it.
            case 3: return {static_cast<RegType>(Below(12)), Bytes(Below(200), false)};
            default: return {RegType::Binary, Bytes(binaryLength == std::string::npos ? Below(700) : binaryLength, false)};
        }
    }
    std::vector<RegNamedValue> Values(std::size_t round) {
        std::vector<RegNamedValue> values;
        std::set<std::string> names;
        // The first use of a name wins, ignoring case. The tests compare values one by one, so a
        // second value of the same name would upset the match.
        auto add = [&](std::string name, RegValue value) {
            if (names.insert(FoldedRegName(name)).second) values.push_back({std::move(name), std::move(value)});
        };
        // The name of exactly `round` bytes goes in first, so no other name can push it out. In
        // round 0 it is the empty name, the key's default value.
        if (round != std::string::npos) {
            add(Bytes(round, true), Value(std::string::npos));
            add(Bytes(Below(300), true), {RegType::Binary, Bytes(round, false)});
            add(Bytes(Below(300), true), {RegType::Binary, Bytes(round + 300, false)});
        }
        for (std::size_t i = Below(6); i > 0; --i) add(Bytes(Below(8) == 0 ? Below(300) : Below(20), true), Value(std::string::npos));
        return values;
    }

    std::mt19937 random_;
};

// Each Key call starts the section that the following Value calls belong to, so a key's values
// must be written before the next key.
std::string Written(const std::vector<RegKey>& keys) {
    RegeditWriter writer(kHive);
    for (const RegKey& key : keys) {
        writer.Key(key.path);
        for (const RegNamedValue& v : key.values) writer.Value(v);
    }
    return std::move(writer).Text();
}

TEST(RegeditText, GeneratedHivesReadBackUnchanged) {
    HiveMaker maker(20261222);
    // The rounds ask for binary lengths 0 to 300 through `round` and 300 to 600 through `round +
    // 300`.
    for (std::size_t round = 0; round <= 300; ++round) {
        const std::vector<RegKey> keys = maker.Hive(round);
        const std::string text = Written(keys);
        const RegeditParse parsed = ParseRegedit(text, kHive);
        ASSERT_EQ(parsed.problems, 0u) << "round " << round << ": " << parsed.firstProblem << "\n" << text;
        // The sizes are asserted before the loops index both sides: a failed ASSERT leaves the
        // test, where an EXPECT would go on and read past the shorter vector.
        ASSERT_EQ(parsed.keys.size(), keys.size()) << "round " << round;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            ASSERT_EQ(parsed.keys[k].path, keys[k].path) << "round " << round;
            ASSERT_EQ(parsed.keys[k].values.size(), keys[k].values.size()) << "round " << round << "\n" << text;
            for (std::size_t v = 0; v < keys[k].values.size(); ++v) {
                const RegNamedValue& want = keys[k].values[v];
                const RegNamedValue& got = parsed.keys[k].values[v];
                ASSERT_EQ(got.name, want.name) << "round " << round;
                ASSERT_EQ(got.value.type, want.value.type) << "round " << round << " value " << want.name;
                ASSERT_EQ(got.value.data, want.value.data) << "round " << round << " value " << want.name;
            }
        }
    }
}

// The same through the store and its file: values are found again by name, in any case.
TEST(RegeditText, GeneratedHivesSurviveSaveAndLoad) {
    test::ScopedRegistryDir dir;
    HiveMaker maker(7);
    for (std::size_t round = 0; round <= 300; round += 30) {
        const std::vector<RegKey> keys = maker.Hive(round);
        Registry saved;
        for (const RegKey& key : keys) {
            // Creating the key separately matters when it has no values, since no SetValue call
            // would then bring it into being.
            saved.CreateKey(key.path);
            for (const RegNamedValue& v : key.values) saved.SetValue(key.path, v.name, v.value);
        }
        ASSERT_TRUE(saved.Save());
        Registry loaded;
        const OpResult r = loaded.Load();
        ASSERT_TRUE(r) << "round " << round << ": " << r.error;
        for (const RegKey& key : keys) {
            EXPECT_TRUE(loaded.KeyExists(key.path)) << "round " << round;
            // Comparing the name lists of both stores checks that order and spelling pass through
            // the file.
            EXPECT_EQ(loaded.ValueNames(key.path), saved.ValueNames(key.path)) << "round " << round;
            for (const RegNamedValue& v : key.values) {
                const auto got = loaded.GetValue(key.path, v.name);
                ASSERT_TRUE(got) << "round " << round << " value " << v.name;
                EXPECT_EQ(got->type, v.value.type);
                EXPECT_EQ(got->data, v.value.data);
            }
        }
    }
}

}  // namespace
}  // namespace brx
