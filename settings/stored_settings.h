#pragma once
// The renamer's stored settings in the key HKEY_CURRENT_USER\Software\Tarmelon\Brixtol of
// our registry store (platform/registry.h): the default options set, the preference bits,
// window placements and the column layout shared by the file list and preview windows.
// Plain code shared by the windowed program (which reads and writes) and brixtol-cli (which
// only reads).
//
// Every value has a fixed type and size. A value of another type or size reads as if it
// were missing, and only that value falls back to its default: the program always starts.
//
// Writers change a Registry in memory; the caller saves it, preferably through
// Registry::Update so that values written meanwhile by another process survive.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "options/options_record.h"
#include "platform/registry.h"

namespace brx {

// ---- Keys and value names -------------------------------------------------------------

inline constexpr const char* kSettingsKey = "Software\\Tarmelon\\Brixtol";
inline constexpr const char* kFiltersKey = "Software\\Tarmelon\\Brixtol\\Filters";

inline constexpr const char* kValVersion = "Version";        // REG_SZ
inline constexpr const char* kValAppPath = "AppPath";        // REG_SZ, ends in '/'
inline constexpr const char* kValOptions = "Options";        // REG_BINARY, 68 bytes
inline constexpr const char* kValName = "Name";              // REG_SZ
inline constexpr const char* kValExt = "Ext";                // REG_SZ
inline constexpr const char* kValPath = "Path";              // REG_SZ
inline constexpr const char* kValAddFiles = "AddFiles";      // REG_SZ
inline constexpr const char* kValDateString = "Date string"; // REG_SZ
inline constexpr const char* kValColumns = "Columns";        // REG_DWORD
inline constexpr const char* kValPreferences = "Preferences";// REG_BINARY, 1 byte
inline constexpr const char* kValMainWinPos = "MainWinPos";  // REG_BINARY, 44 bytes
inline constexpr const char* kValAddWinPos = "AddWinPos";    // REG_BINARY, 44 bytes
inline constexpr const char* kValEditWinPos = "EditWinPos";  // REG_BINARY, 44 bytes
inline constexpr const char* kValColLayout = "ColLayout";    // REG_BINARY, 36 bytes

// "Version" as the installer leaves it, and as the renamer writes it after the first run.
inline constexpr const char* kVersionInstalled = "New";
inline constexpr const char* kVersionCurrent = "7.0";

// ---- Preferences ----------------------------------------------------------------------

enum PrefFlag : std::uint8_t {
    pfBlankList = 1,      // "Blank file list on start up"
    pfSaveEveryTime = 2,  // "Save every time": the options dialog's OK also sets the defaults
    pfNoToolTips = 4,     // "Disable tool tips"
    pfNaturalOrder = 8,   // "Sort numbers in names by their value (IMG_2 before IMG_10)"
};

// ---- Window placement -----------------------------------------------------------------

struct POINT {
    std::int32_t x = 0, y = 0;
    bool operator==(const POINT&) const = default;
};
struct RECT {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RECT&) const = default;
};

// Show commands of a placement.
enum : std::uint32_t { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };

// The 44-byte placement record stored byte for byte under "MainWinPos" etc.
struct WINDOWPLACEMENT {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;  // restored rectangle, screen pixels
    bool operator==(const WINDOWPLACEMENT&) const = default;
};
static_assert(sizeof(WINDOWPLACEMENT) == 44);

// The stored placement under valueName of the settings key, with length set to 44; nothing
// when the value is missing or not 44 bytes of REG_BINARY.
std::optional<WINDOWPLACEMENT> ReadPlacement(const Registry& reg, const std::string& valueName);
void WritePlacement(Registry& reg, const std::string& valueName, const WINDOWPLACEMENT& wp);

// ---- Default options set and preferences ------------------------------------------------

struct StoredSettings {
    OptionsSet Defaults;  // head, five strings and filters; DefaultOptionsRecord() when none stored
    std::uint8_t PrefFlags = 0;
};

// What the main window's creation reads: never writes, so brixtol-cli can use it.
// Call PrepareSettingsKey first in the windowed program.
StoredSettings LoadSettings(const Registry& reg);

// The writing part of loading, for the windowed program only: creates the key and its
// Filters subkey, and when "Version" is exactly "New" (case-sensitive) runs FirstRunReset,
// writes "AppPath" = appPath and "Version" = "7.0" and deletes "Options". Returns true when
// the first-run reset ran.
bool PrepareSettingsKey(Registry& reg, const std::string& appPath);

// Writes "AppPath" = appPath when none is stored or the stored folder holds no brixtol
// program any more, whatever installed it (a distribution's package, cmake --install, a
// moved folder): the file managers' entries find the renamer through it. True when written.
bool RefreshAppPath(Registry& reg, const std::string& appPath);

// Deletes every value of the Filters subkey, then every value of the key; subkeys stay.
void FirstRunReset(Registry& reg);

// What the main window's destruction writes, in this order: "MainWinPos" (when given; not
// written when the placement could not be obtained), "Options", "Name", "Ext", "Path",
// "AddFiles", "Date string", "Columns", "Preferences"; then the Filters subkey is emptied
// and refilled with "0", "1", ... in list order.
void StoreSettings(Registry& reg, const StoredSettings& settings,
                   const WINDOWPLACEMENT* mainWinPos);

// ---- Program directory ----------------------------------------------------------------

// The directory of the running program file with a final '/', the value of "AppPath".
std::string ProgramAppPath();
// The directory part of programFile with a final '/' ("/opt/brixtol/bin/brixtol" ->
// "/opt/brixtol/bin/").
std::string AppPathOf(const std::string& programFile);

// ---- Column layout --------------------------------------------------------------------

inline constexpr std::size_t kColumnCount = 9;
// Column ids: 0 icon, 1 path, 2 name, 3 extension, 4 size, 5 attributes, 6 written to,
// 7 accessed last, 8 created.
using ColumnLayoutWords = std::array<std::uint32_t, kColumnCount>;  // one word per position
using ColumnWidths = std::array<std::uint16_t, kColumnCount>;  // by column id

constexpr std::uint8_t ColumnId(std::uint32_t word) { return word & 0xFF; }
constexpr bool ColumnShown(std::uint32_t word) { return ((word >> 8) & 0xFF) != 0; }
constexpr std::uint16_t ColumnWidth(std::uint32_t word) { return word >> 16; }
constexpr std::uint32_t ColumnWord(std::uint8_t id, bool shown, std::uint16_t width) {
    return id | (shown ? 0x100u : 0u) | (std::uint32_t{width} << 16);
}

// Every id 0..8 once, at least one shown, shown words before hidden ones.
bool IsValidColumnLayout(const ColumnLayoutWords& layout);
// Number of shown words (the grid's column count).
std::size_t ShownColumnCount(const ColumnLayoutWords& layout);
// Kind i at position i, all shown, with the grid's default width of each kind.
ColumnLayoutWords DefaultColumnLayout(const ColumnWidths& defaultWidths);

// 36 bytes, little-endian words.
std::string EncodeColumnLayout(const ColumnLayoutWords& layout);
// Nothing unless exactly 36 bytes forming a valid layout.
std::optional<ColumnLayoutWords> DecodeColumnLayout(const std::string& bytes);

// The stored "ColLayout"; nothing when it is missing, not 36 bytes of REG_BINARY, or not a
// valid layout.
std::optional<ColumnLayoutWords> ReadStoredColumnLayout(const Registry& reg);
// ReadStoredColumnLayout, or DefaultColumnLayout(defaultWidths) when there is none.
ColumnLayoutWords ReadColumnLayout(const Registry& reg, const ColumnWidths& defaultWidths);
void WriteColumnLayout(Registry& reg, const ColumnLayoutWords& layout);

// ---- Explorer setting "DontPrettyPath" ----------------------------------------------------

// The Preferences dialog's "Make Explorer show true cases". No program on Linux reads it:
// it is kept, read and written where stored settings have always held it, so that a store
// that has it keeps its value (the dialog tells what it does here).
inline constexpr const char* kExplorerAdvancedKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
inline constexpr const char* kValDontPrettyPath = "DontPrettyPath";  // REG_DWORD, 1 or 0

// True when the value is a non-zero DWORD; missing or of another type reads as false.
bool ReadDontPrettyPath(const Registry& reg);
void WriteDontPrettyPath(Registry& reg, bool trueCase);

}  // namespace brx
