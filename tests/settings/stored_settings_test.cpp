/*
 * Checks how the settings travel between StoredSettings and the registry: defaults from an empty
 * store, a round trip through the file, and a separate fallback for each damaged value. Most tests
 * store Sample, change something in the registry and compare the loaded result with ExpectSame.
 * The filters live under a key of their own and are rewritten as a whole. PrepareSettingsKey is
 * tested as the step at a program start that creates the keys and, when the version is "New",
 * clears the old values before anything is loaded.
 */
#include "settings/stored_settings.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/registry_dir.h"

namespace brx {
namespace {

using test::ScopedRegistryDir;

// Gives the record as raw memory, padding included, so a comparison also notices a byte that no
// named option covers. The same bytes serve as a stored "Options" value.
std::string Bytes(const TOptionsRecord& head) {
    return std::string(reinterpret_cast<const char*>(&head), sizeof head);
}

// A default set with every field away from its default, padding included.
StoredSettings Sample() {
    StoredSettings s;
    TOptionsRecord& h = s.Defaults.Options;
    h.Flags = rfEnumerate | rfClockDate;
    h.CaseMode = cmTitle;
    h.Digits = 4;
    h.Step = 10;
    h.Start = -5;
    h.Transport = tpCopy;
    h.DateSet = dbCreated | dbWritten;
    h.Padding = 0xA5;
    h.WriteTime = 0x0123456789ABCDEFULL;
    h.AttrMask = 0x21;
    h.EditChoice = 3;
    h.Columns = 0xC3;
    s.Defaults.Name = "Photo <#>";
    s.Defaults.Ext = "jpg";
    // The two high bytes are not valid UTF-8 where they stand, and a filter below contains a quote
    // and a backslash. A round trip through the file has to keep them exactly.
    s.Defaults.Path = "/home/user/Bilder \xe4\xf6/";
    s.Defaults.AddFiles = "/home/user";
    s.Defaults.DateString = "yyyy-mm-dd";
    s.Defaults.Filters = {"*.jpg", "*.gif", "a\"b\\c"};
    s.PrefFlags = pfBlankList | pfNoToolTips;
    return s;
}

// Uses EXPECT throughout, so one run reports each field that differs. A field added to the
// settings must be added here too, or its loss would go unnoticed by the tests built on this.
void ExpectSame(const StoredSettings& got, const StoredSettings& want) {
    EXPECT_EQ(Bytes(got.Defaults.Options), Bytes(want.Defaults.Options));
    EXPECT_EQ(got.Defaults.Name, want.Defaults.Name);
    EXPECT_EQ(got.Defaults.Ext, want.Defaults.Ext);
    EXPECT_EQ(got.Defaults.Path, want.Defaults.Path);
    EXPECT_EQ(got.Defaults.AddFiles, want.Defaults.AddFiles);
    EXPECT_EQ(got.Defaults.DateString, want.Defaults.DateString);
    EXPECT_EQ(got.Defaults.Filters, want.Defaults.Filters);
    EXPECT_EQ(got.PrefFlags, want.PrefFlags);
}

TEST(StoredSettings, EmptyStoreGivesTheDefaults) {
    Registry reg;
    StoredSettings s = LoadSettings(reg);
    ExpectSame(s, StoredSettings{});
    EXPECT_EQ(s.Defaults.Options.Digits, 1);
    EXPECT_EQ(s.Defaults.Options.Transport, tpLeave);
    EXPECT_FALSE(reg.KeyExists(kSettingsKey));  // loading alone writes nothing
}

TEST(StoredSettings, StoreThenLoadThroughTheFile) {
    ScopedRegistryDir dir;
    const StoredSettings stored = Sample();
    WINDOWPLACEMENT pos;
    pos.rcNormalPosition = {10, 20, 810, 620};
    {
        // This registry lives only inside the block. The one loaded afterwards is a new object, so
        // what it returns must have come from the file.
        Registry reg;
        ASSERT_TRUE(reg.Update([&](Registry& r) { StoreSettings(r, stored, &pos); }));
    }
    Registry reg;
    ASSERT_TRUE(reg.Load());
    ExpectSame(LoadSettings(reg), stored);
    EXPECT_EQ(ReadPlacement(reg, kValMainWinPos), pos);
    // The order counts in this comparison, not just the set of names. A value newly written by
    // StoreSettings has to be added at its place.
    EXPECT_EQ(reg.ValueNames(kSettingsKey),
              (std::vector<std::string>{"MainWinPos", "Options", "Name", "Ext", "Path", "AddFiles",
                                        "Date string", "Columns", "Preferences"}));
    // Each value with its type and size: the options record's head byte for byte (68 bytes,
    // as options sets store it), the sample's columns (0xC3) as a number of their own, the
    // preferences as one byte (the sample's pfBlankList | pfNoToolTips).
    EXPECT_EQ(reg.GetValue(kSettingsKey, kValOptions)->Size(), 68u);
    EXPECT_EQ(reg.ReadDword(kSettingsKey, kValColumns), 0xC3u);
    EXPECT_EQ(reg.ReadBinary(kSettingsKey, kValPreferences), std::string(1, static_cast<char>(pfBlankList | pfNoToolTips)));
    EXPECT_EQ(reg.ReadString(kSettingsKey, kValName), "Photo <#>");
}

TEST(StoredSettings, StoringWithoutAPlacementKeepsTheOldOne) {
    Registry reg;
    WINDOWPLACEMENT old;
    old.showCmd = SW_SHOWMAXIMIZED;
    WritePlacement(reg, kValMainWinPos, old);
    // A null placement means "leave it alone", not "delete it", so a caller without a window
    // position can still store the rest.
    StoreSettings(reg, Sample(), nullptr);
    EXPECT_EQ(ReadPlacement(reg, kValMainWinPos), old);
}

TEST(StoredSettings, FiltersAreRewrittenAsPositions) {
    Registry reg;
    // Leftovers of three sorts: "0" is a position that gets reused, "7" lies beyond the new list,
    // and "zz" is no position at all. Were the last two to stay, they would load as extra filters.
    for (const char* name : {"zz", "7", "0"}) reg.WriteString(kFiltersKey, name, "old");
    StoredSettings s;
    s.Defaults.Filters = {"*.jpg", "*.gif"};
    StoreSettings(reg, s, nullptr);
    EXPECT_EQ(reg.ValueNames(kFiltersKey), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(LoadSettings(reg).Defaults.Filters, s.Defaults.Filters);

    s.Defaults.Filters.clear();
    StoreSettings(reg, s, nullptr);
    // An empty list still leaves the key in place, only without values.
    EXPECT_TRUE(reg.KeyExists(kFiltersKey));
    EXPECT_TRUE(reg.ValueNames(kFiltersKey).empty());
}

TEST(StoredSettings, FiltersLoadInEnumerationOrderWhateverTheirNames) {
    Registry reg;
    // The names are out of order on purpose: sorting by name would put "*.jpg" before "*.png". The
    // empty string at the end is a valid filter and is kept, unlike the number.
    reg.WriteString(kFiltersKey, "b", "*.png");
    reg.WriteString(kFiltersKey, "1", "*.jpg");
    reg.WriteDword(kFiltersKey, "0", 5);  // not a mask: left out
    reg.WriteString(kFiltersKey, "a", "");
    EXPECT_EQ(LoadSettings(reg).Defaults.Filters, (std::vector<std::string>{"*.png", "*.jpg", ""}));
}

TEST(StoredSettings, ColumnsOverridesTheHeadsLastByte) {
    Registry reg;
    TOptionsRecord head;
    head.Columns = 9;
    // The record stored here carries 9 in its last byte, yet loading must not take the column
    // choice from it.
    reg.WriteBinary(kSettingsKey, kValOptions, Bytes(head));
    EXPECT_EQ(LoadSettings(reg).Defaults.Options.Columns, 0);  // no "Columns": 0

    // The number is cut to its low byte, so 0x1234 loads as 0x34.
    reg.WriteDword(kSettingsKey, kValColumns, 0x1234);
    EXPECT_EQ(LoadSettings(reg).Defaults.Options.Columns, 0x34);
}

TEST(StoredSettings, NameWithoutOptionsKeepsTheDefaultHead) {
    Registry reg;
    reg.WriteString(kSettingsKey, kValName, "Holiday");
    StoredSettings s = LoadSettings(reg);
    EXPECT_EQ(Bytes(s.Defaults.Options), Bytes(DefaultOptionsRecord()));
    EXPECT_EQ(s.Defaults.Name, "Holiday");
}

// The head takes its defaults; its last byte still comes from "Columns".
void HeadFallsBack(StoredSettings& want) {
    // Saved first because the next assignment replaces the whole record. With the sample, 0xC3
    // survives while the other options return to their defaults.
    std::uint8_t columns = want.Defaults.Options.Columns;
    want.Defaults.Options = DefaultOptionsRecord();
    want.Defaults.Options.Columns = columns;
}

// Each value of the wrong type or size falls back to its own default; the others load.
TEST(StoredSettings, DamagedValueFallsBackAlone) {
    const StoredSettings good = Sample();
    struct Case {
        const char* value;
        RegValue damaged;
        void (*expect)(StoredSettings& want);  // what falls back
    };
    // A value can be damaged in two ways: by its type, as with 68 bytes stored as a string, or by
    // its size, as with 67 bytes or a Dword of a single byte. Where both are possible they have
    // cases of their own, since passing one check must not excuse the other.
    const std::vector<Case> cases = {
        {kValOptions, {RegType::Binary, std::string(67, '\0')},
         HeadFallsBack},
        {kValOptions, {RegType::String, std::string(68, 'x')},
         HeadFallsBack},
        {kValName, {RegType::Binary, "Photo"}, [](StoredSettings& w) { w.Defaults.Name.clear(); }},
        {kValExt, {RegType::Dword, std::string(4, '\0')}, [](StoredSettings& w) { w.Defaults.Ext.clear(); }},
        {kValPath, {RegType::Binary, ""}, [](StoredSettings& w) { w.Defaults.Path.clear(); }},
        {kValAddFiles, {RegType::Dword, "1234"}, [](StoredSettings& w) { w.Defaults.AddFiles.clear(); }},
        {kValDateString, {RegType::Binary, "x"}, [](StoredSettings& w) { w.Defaults.DateString.clear(); }},
        {kValColumns, {RegType::Binary, std::string("\x05\0\0\0", 4)}, [](StoredSettings& w) { w.Defaults.Options.Columns = 0; }},
        {kValColumns, {RegType::Dword, "\x05"}, [](StoredSettings& w) { w.Defaults.Options.Columns = 0; }},
        {kValPreferences, {RegType::Binary, std::string("\x05\0", 2)}, [](StoredSettings& w) { w.PrefFlags = 0; }},
        {kValPreferences, {RegType::Dword, std::string("\x05\0\0\0", 4)}, [](StoredSettings& w) { w.PrefFlags = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Registry reg;
        StoreSettings(reg, good, nullptr);
        // Replaces one value in a store that is otherwise sound, so a difference in any other
        // field means that the damage has spread.
        reg.SetValue(kSettingsKey, c.value, c.damaged);
        StoredSettings want = good;
        // The expected settings start as a copy of the good ones, and the case's function resets
        // just the part that should be lost.
        c.expect(want);
        ExpectSame(LoadSettings(reg), want);
    }
}

TEST(StoredSettings, FirstRunResetClearsEverythingButTheSubKeys) {
    Registry reg;
    StoreSettings(reg, Sample(), nullptr);
    // StoreSettings does not write the column layout, so it is added by hand to show that the
    // reset removes it as well.
    WriteColumnLayout(reg, DefaultColumnLayout({}));
    // This exact string asks for the reset. The reset replaces it with "7.0", which is why it
    // happens only once.
    reg.WriteString(kSettingsKey, kValVersion, "New");
    reg.WriteString(kSettingsKey, kValAppPath, "/opt/old/");
    reg.WriteString(std::string(kSettingsKey) + "\\Other", "Kept", "yes");

    EXPECT_TRUE(PrepareSettingsKey(reg, "/opt/brixtol/bin/"));

    EXPECT_EQ(reg.ValueNames(kSettingsKey), (std::vector<std::string>{"AppPath", "Version"}));
    EXPECT_EQ(reg.ReadString(kSettingsKey, kValAppPath), "/opt/brixtol/bin/");
    EXPECT_EQ(reg.ReadString(kSettingsKey, kValVersion), "7.0");
    // The filters' key is emptied but kept, whereas the other sub-key below it keeps its value
    // too.
    EXPECT_TRUE(reg.KeyExists(kFiltersKey));
    EXPECT_TRUE(reg.ValueNames(kFiltersKey).empty());
    EXPECT_EQ(reg.ReadString(std::string(kSettingsKey) + "\\Other", "Kept"), "yes");
    ExpectSame(LoadSettings(reg), StoredSettings{});

    // The reset has happened: the next start keeps what is stored.
    StoreSettings(reg, Sample(), nullptr);
    EXPECT_FALSE(PrepareSettingsKey(reg, "/elsewhere/"));
    ExpectSame(LoadSettings(reg), Sample());
}

TEST(StoredSettings, OnlyVersionNewTriggersTheReset) {
    struct Case {
        const char* label;
        std::optional<RegValue> version;
    };
    // The match is exact in case, length and type. The last case holds the right three letters as
    // binary data and still must not clear the user's settings.
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"other case", RegValue{RegType::String, "new"}},
        {"trailing space", RegValue{RegType::String, "New "}},
        {"current", RegValue{RegType::String, "7.0"}},
        {"not a string", RegValue{RegType::Binary, "New"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Registry reg;
        StoreSettings(reg, Sample(), nullptr);
        if (c.version) reg.SetValue(kSettingsKey, kValVersion, *c.version);
        EXPECT_FALSE(PrepareSettingsKey(reg, "/opt/brixtol/"));
        ExpectSame(LoadSettings(reg), Sample());
        // Without a reset this function leaves "AppPath" missing.
        EXPECT_FALSE(reg.ValueExists(kSettingsKey, kValAppPath));
    }
}

TEST(StoredSettings, PrepareCreatesTheKeys) {
    Registry reg;
    // The result tells whether a reset took place, so it is false here although both keys have
    // just been created.
    EXPECT_FALSE(PrepareSettingsKey(reg, "/x/"));
    EXPECT_TRUE(reg.KeyExists(kSettingsKey));
    EXPECT_TRUE(reg.KeyExists(kFiltersKey));
}

TEST(StoredSettings, AppPathIsTheProgramsDirectoryWithASlash) {
    // Everything up to and including the last slash is kept. A bare file name has none and gives
    // "./", so a file name can be appended to the result in each case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/brixtol/bin/brixtol", "/opt/brixtol/bin/"},
        {"/brixtol", "/"},
        {"brixtol", "./"},
    };
    for (const auto& [file, dir] : cases) EXPECT_EQ(AppPathOf(file), dir) << file;
    std::string own = ProgramAppPath();
    // The path of the running program must be absolute, not the "./" that a bare name would give.
    EXPECT_EQ(own.front(), '/');
    EXPECT_EQ(own.back(), '/');
}

TEST(StoredSettings, DontPrettyPathLivesUnderTheExplorerKey) {
    Registry reg;
    EXPECT_FALSE(ReadDontPrettyPath(reg));
    WriteDontPrettyPath(reg, true);
    EXPECT_EQ(reg.ReadDword(kExplorerAdvancedKey, kValDontPrettyPath), 1u);
    EXPECT_TRUE(ReadDontPrettyPath(reg));
    // Turning the option off stores a 0 and does not delete the value. When reading, a missing
    // value and one of the wrong type both count as off.
    WriteDontPrettyPath(reg, false);
    EXPECT_EQ(reg.ReadDword(kExplorerAdvancedKey, kValDontPrettyPath), 0u);
    EXPECT_FALSE(ReadDontPrettyPath(reg));
    reg.WriteString(kExplorerAdvancedKey, kValDontPrettyPath, "1");
    EXPECT_FALSE(ReadDontPrettyPath(reg));
}

}  // namespace
}  // namespace brx
