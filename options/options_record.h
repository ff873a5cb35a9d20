#pragma once
// The options set: how the files of one list are renamed, moved or copied, re-dated and
// re-attributed, plus the settings of the file search that fills the list. Its 68-byte head
// is a stored format (registry value "Options" and the start of every .bxs file).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/filetime.h"

namespace brx {

using TOptionFlags = std::uint32_t;
enum OptionFlag : std::uint32_t {
    rfEnumerate = 1u << 0,
    rfRecycleOnConflict = 1u << 1,
    rfChangeName = 1u << 2,
    rfChangeExt = 1u << 3,
    rfWildcards = 1u << 4,
    rfAdvanced = 1u << 5,
    rfSubdirs = 1u << 6,
    rfUseReadOnly = 1u << 7,
    rfUseArchive = 1u << 8,
    rfUseSystem = 1u << 9,
    rfUseHidden = 1u << 10,
    rfReadOnly = 1u << 11,
    rfArchive = 1u << 12,
    rfSystem = 1u << 13,
    rfHidden = 1u << 14,
    rfDisregardExt = 1u << 15,
    rfClockDate = 1u << 16,
    // Numbering starts at Start again with the first entry of each folder, in list order.
    rfNumberPerFolder = 1u << 18,
    // The case modes change every letter (through ICU) instead of A to Z alone.
    rfUnicodeCase = 1u << 19,
};

// Bits of DateSet and DateIncrease.
enum DateBit : std::uint8_t { dbCreated = 1, dbAccessed = 2, dbWritten = 4 };

// Transport values.
enum TransportCode : std::uint8_t { tpMove = 0, tpLeave = 1, tpCopy = 2 };

// Case modes.
enum CaseModeCode : std::uint8_t {
    cmUnchanged = 0, cmUpper = 1, cmLower = 2, cmTitle = 3, cmTitleEveryWord = 4
};

#pragma pack(push, 1)
struct TOptionsRecord {
    TOptionFlags Flags = 0;
    std::uint8_t CaseMode = 0;
    std::uint8_t Digits = 1;
    std::uint16_t Step = 1;
    std::int32_t Start = 1;
    std::uint8_t Transport = tpLeave;
    std::uint8_t DateSet = 0;
    std::uint8_t DateIncrease = 0;
    std::uint8_t Padding = 0;  // not interpreted, kept as read
    FILETIME CreationTime = 0;  // local wall-clock times
    FILETIME AccessTime = 0;
    FILETIME WriteTime = 0;
    FILETIME CreationStep = 0;  // increments, encoded as 1980-01-01 shifted by them
    FILETIME AccessStep = 0;
    FILETIME WriteStep = 0;
    std::uint8_t AttrMask = 0;
    std::uint8_t AttrValue = 0;
    std::uint8_t EditChoice = 0;
    std::uint8_t Columns = 0;  // carried along, read by nobody
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "stored formats are little-endian");
static_assert(sizeof(TOptionsRecord) == 68);
static_assert(offsetof(TOptionsRecord, Step) == 6);
static_assert(offsetof(TOptionsRecord, Start) == 8);
static_assert(offsetof(TOptionsRecord, Transport) == 12);
static_assert(offsetof(TOptionsRecord, Padding) == 15);
static_assert(offsetof(TOptionsRecord, CreationTime) == 16);
static_assert(offsetof(TOptionsRecord, WriteStep) == 56);
static_assert(offsetof(TOptionsRecord, AttrMask) == 64);
static_assert(offsetof(TOptionsRecord, Columns) == 67);

// A whole options set. A plain value: copying copies the filter list.
struct OptionsSet {
    TOptionsRecord Options;
    std::string Name;        // new file name pattern
    std::string Ext;         // new extension pattern
    std::string Path;        // target directory for moving or copying
    std::string AddFiles;    // last directory of the add-files and search dialogs
    std::string DateString;  // date format of the date code
    std::vector<std::string> Filters;  // masks offered by the file search

    bool Has(OptionFlag flag) const { return (Options.Flags & flag) != 0; }
    void Set(OptionFlag flag, bool on) {
        Options.Flags = on ? (Options.Flags | flag) : (Options.Flags & ~static_cast<std::uint32_t>(flag));
    }
};

// The head of a first start without a stored head.
TOptionsRecord DefaultOptionsRecord();

}  // namespace brx
