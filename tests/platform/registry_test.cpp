/*
 * Tests a registry store kept in a REGEDIT4 text file: changes are made in memory, Save writes
 * them out, Load replaces the memory with the file's content, and Update combines reading,
 * changing and writing. A ScopedRegistryDir gives a test its own folder, and Reloaded reads the
 * hive through a new Registry, so that checks see the file and not the writer's memory. Besides
 * plain round trips, the tests cover damaged files, competing writers, leftovers of interrupted
 * saves, very deep or large hives and the choice of folder.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/registry_dir.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::ScopedEnv;
using test::ScopedRegistryDir;
using test::TempDir;

constexpr const char* kKey = "Software\\Tarmelon\\Brixtol";

std::string AllBytes() {
    std::string s;
    // The counter is an int because an 8-bit one could never reach 256 and the loop wouldn't end.
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// A failed load is reported with EXPECT and the store is returned all the same, as ASSERT can't be
// used in a function that returns a value.
Registry Reloaded() {
    Registry reg;
    OpResult r = reg.Load();
    EXPECT_TRUE(r) << r.error;
    return reg;
}

TEST(Registry, EveryTypeAndAwkwardBytesRoundTrip) {
    ScopedRegistryDir dir;
    struct Case {
        const char* name;
        RegValue value;
    };
    // Data with zero bytes is given with its length, because a string built from a bare literal
    // stops at the first zero: "a\0b" would become just "a". Dwords are little endian, so 2a 00 00
    // 00 is 42.
    const std::vector<Case> cases = {
        {"Plain", {RegType::String, "text"}},
        {"Empty", {RegType::String, ""}},
        {"Escapes", {RegType::String, "C:\\dir\\\"quoted\"\\"}},
        {"Lines", {RegType::String, "one\r\ntwo\nthree\r"}},
        {"Utf8", {RegType::String, "J\xc3\xbcrgen"}},
        {"Invalid utf8", {RegType::String, "\xff\xfe\x80"}},
        {"Inner nul", {RegType::String, std::string("a\0b", 3)}},
        {"Final nul", {RegType::String, std::string("ab\0", 3)}},
        {"Only nul", {RegType::String, std::string(1, '\0')}},
        {"Every byte", {RegType::String, AllBytes()}},
        {"Zero", {RegType::Dword, std::string(4, '\0')}},
        {"Answer", {RegType::Dword, std::string("\x2a\0\0\0", 4)}},
        {"Max", {RegType::Dword, "\xff\xff\xff\xff"}},
        {"Short dword", {RegType::Dword, "\x01\x02"}},
        {"No bytes", {RegType::Binary, ""}},
        {"One byte", {RegType::Binary, std::string(1, '\0')}},
        {"Long binary", {RegType::Binary, AllBytes() + AllBytes()}},
        {"Multi string", {static_cast<RegType>(7), std::string("a\0b\0\0", 5)}},
        {"Name with \\ and \"", {RegType::String, "x"}},
        {"A value name long enough that its hex data starts past the wrapping column",
         {RegType::Binary, std::string(68, '\x01')}},
        {"", {RegType::String, "default value"}},
    };
    {
        // This store is gone before the file is read back, so the values can only come from the
        // file.
        Registry reg;
        for (const Case& c : cases) reg.SetValue(kKey, c.name, c.value);
        OpResult r = reg.Save();
        ASSERT_TRUE(r) << r.error;
    }
    Registry reg = Reloaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = reg.GetValue(kKey, c.name);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->type, c.value.type);
        EXPECT_EQ(v->data, c.value.data);
    }
}

TEST(Registry, WritesTheRegeditTextFormat) {
    ScopedRegistryDir dir;
    Registry reg;
    reg.WriteString(kKey, "Name", "a\\b\"c");
    reg.WriteDword(kKey, "Columns", 42);
    // As hex pairs with commas, 68 bytes take 68 * 3 - 1 = 203 characters, so the list has to
    // wrap.
    reg.WriteBinary(kKey, "Options", std::string(68, '\x01'));
    reg.WriteString(kKey, "Lines", "a\r\n");
    reg.WriteString("", "", "root");
    const std::string longName(100, 'n');
    reg.WriteBinary(kKey, longName, std::string(30, '\x02'));
    ASSERT_TRUE(reg.Save());

    std::string text = ReadWholeFile(dir.dir().file("HKEY_CURRENT_USER.reg"));
    // rfind with position 0 can match only at the start, so this tests a prefix. The root key must
    // come first even though it was written after the others.
    EXPECT_EQ(text.rfind("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER]\r\n@=\"root\"\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Tarmelon\\Brixtol]\r\n"
                        "\"Name\"=\"a\\\\b\\\"c\"\r\n"
                        "\"Columns\"=dword:0000002a\r\n"
                        "\"Options\"=hex:01,01,"),
              std::string::npos)
        << text;
    // A line break would split a quoted string, so such text is written as hex of type 1 with its
    // terminating zero: "a\r\n" becomes 61,0d,0a,00.
    EXPECT_NE(text.find("\"Lines\"=hex(1):61,0d,0a,00\r\n"), std::string::npos) << text;
    // Long hex lists are wrapped as regedit wraps them: "\" at the end, two spaces after.
    EXPECT_NE(text.find(",\\\r\n  01,"), std::string::npos) << text;
    // Even after a long name the first byte stays on the name's line, as regedit writes it.
    EXPECT_NE(text.find("\"" + longName + "\"=hex:02,\\\r\n  02,"), std::string::npos) << text;
    std::size_t start = 0;
    // Goes through the text line by line, with end - start as the length without CR LF. The limit
    // is 80 characters, except for the line that starts with the long name, whose 100 bytes alone
    // exceed it.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const bool namesTheLongValue = text.compare(start, longName.size() + 1, "\"" + longName) == 0;
        EXPECT_TRUE(namesTheLongValue || end - start <= 80) << text.substr(start, end - start);
    }
}

TEST(Registry, ReadsHandWrittenFiles) {
    ScopedRegistryDir dir;
    // Departures from the written form that the reader must accept: bare LF, a comment, the hive
    // name in lower case, spaces around "=", "DWORD:2A" with two digits instead of eight (42), and
    // spaces or tabs before continued bytes.
    dir.dir().write("HKEY_CURRENT_USER.reg",
                    "REGEDIT4\n"
                    "; a comment\n"
                    "\n"
                    "[hkey_current_user\\Software\\Tarmelon\\Brixtol]\n"
                    "\"Name\" = \"x\"  \n"
                    "\"Columns\"=DWORD:2A\n"
                    "\"Bytes\"=hex:01, 02,\\\n"
                    "      03,\\\n"
                    "\t04\n"
                    "\"Old long\"=hex:\\\n"  // earlier versions broke the line here
                    "  05,06\n"
                    "\"Tail\"=\"z\"\r");  // the last line ends without LF
    Registry reg = Reloaded();
    EXPECT_EQ(reg.ReadString(kKey, "Name"), "x");
    EXPECT_EQ(reg.ReadDword(kKey, "Columns"), 42u);
    EXPECT_EQ(reg.ReadBinary(kKey, "Bytes"), "\x01\x02\x03\x04");
    EXPECT_EQ(reg.ReadBinary(kKey, "Old long"), "\x05\x06");
    EXPECT_EQ(reg.ReadString(kKey, "Tail"), "z");
}

TEST(Registry, KeepsEnumerationOrder) {
    ScopedRegistryDir dir;
    {
        Registry reg;
        for (const char* name : {"b", "a", "c"}) reg.WriteString(kKey, name, name);
        reg.WriteString(kKey, "A", "replaced");  // same value: keeps its place
        for (const char* sub : {"Zeta", "Alpha", "Mid"}) reg.CreateKey(std::string(kKey) + "\\" + sub);
        ASSERT_TRUE(reg.Save());
    }
    Registry reg = Reloaded();
    // The replaced value also keeps its first spelling, "a", although it was written through "A".
    EXPECT_EQ(reg.ValueNames(kKey), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(reg.ReadString(kKey, "a"), "replaced");
    EXPECT_EQ(reg.SubKeyNames(kKey), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
}

TEST(Registry, SubKeysAndNamesWithoutCase) {
    ScopedRegistryDir dir;
    Registry reg;
    // Creating a key creates its parents too, which is why the checks below find "Software" and
    // "Tarmelon".
    reg.CreateKey("Software\\Tarmelon\\Brixtol\\Filters");
    EXPECT_TRUE(reg.KeyExists("software\\TARMELON"));
    EXPECT_TRUE(reg.KeyExists(""));
    EXPECT_FALSE(reg.KeyExists("Software\\Other"));
    // Only direct children are listed, spelled as they were created and not as they are asked for.
    EXPECT_EQ(reg.SubKeyNames(""), std::vector<std::string>{"Software"});
    EXPECT_EQ(reg.SubKeyNames("SOFTWARE\\tarmelon"), std::vector<std::string>{"Brixtol"});
    reg.WriteString(kKey, "Version", "7.0");
    EXPECT_EQ(reg.ReadString("software\\tarmelon\\brixtol", "VERSION"), "7.0");
    ASSERT_TRUE(reg.Save());
    // An empty sub-key is kept by the file too.
    EXPECT_TRUE(Reloaded().KeyExists("Software\\Tarmelon\\Brixtol\\Filters"));
}

TEST(Registry, DeletesValuesAndKeysWithTheirSubKeys) {
    ScopedRegistryDir dir;
    Registry reg;
    reg.WriteString(kKey, "Keep", "1");
    reg.WriteString(kKey, "Drop", "2");
    reg.WriteString(std::string(kKey) + "\\Filters", "0", "*.*");
    // A sibling whose name merely begins like the deleted key. It must survive, so deletion has to
    // compare whole path components rather than a string prefix.
    reg.WriteString("Software\\Tarmelon\\Brixtolish", "Other", "3");

    EXPECT_TRUE(reg.DeleteValue(kKey, "drop"));
    // Names ignore case, so "drop" has already removed this value and there is nothing left to
    // delete.
    EXPECT_FALSE(reg.DeleteValue(kKey, "Drop"));
    EXPECT_FALSE(reg.DeleteValue("No\\Such\\Key", "Drop"));
    EXPECT_FALSE(reg.DeleteKey(""));  // the hive itself stays
    EXPECT_TRUE(reg.DeleteKey("Software\\Tarmelon\\Brixtol"));
    EXPECT_FALSE(reg.DeleteKey("Software\\Tarmelon\\Brixtol"));
    ASSERT_TRUE(reg.Save());

    Registry back = Reloaded();
    EXPECT_FALSE(back.KeyExists(kKey));
    EXPECT_FALSE(back.KeyExists(std::string(kKey) + "\\Filters"));
    EXPECT_EQ(back.ReadString("Software\\Tarmelon\\Brixtolish", "Other"), "3");
}

TEST(Registry, TypedReadsRefuseOtherTypesAndSizes) {
    // No folder is set up, because this test neither loads nor saves.
    Registry reg;
    reg.WriteDword(kKey, "Dword", 7);
    reg.WriteString(kKey, "Text", "7");
    // The same four bytes as the dword 7. The stored type decides, so ReadDword must still refuse
    // them.
    reg.WriteBinary(kKey, "Bytes", std::string("\x07\0\0\0", 4));
    // One byte where a dword needs four: the value can be stored, but ReadDword refuses it.
    reg.SetValue(kKey, "Short", {RegType::Dword, "\x07"});

    EXPECT_EQ(reg.ReadDword(kKey, "Dword"), 7u);
    EXPECT_FALSE(reg.ReadString(kKey, "Dword"));
    EXPECT_FALSE(reg.ReadBinary(kKey, "Dword"));
    EXPECT_FALSE(reg.ReadDword(kKey, "Text"));
    EXPECT_FALSE(reg.ReadBinary(kKey, "Text"));
    EXPECT_FALSE(reg.ReadDword(kKey, "Bytes"));
    EXPECT_FALSE(reg.ReadString(kKey, "Bytes"));
    EXPECT_FALSE(reg.ReadDword(kKey, "Short"));
    EXPECT_FALSE(reg.ReadString(kKey, "Missing"));
    EXPECT_EQ(reg.GetValue(kKey, "Text")->Size(), 2u);  // with its terminating zero
    EXPECT_EQ(reg.GetValue(kKey, "Bytes")->Size(), 4u);
}

TEST(Registry, DamagedFileKeepsWhatCanBeRead) {
    ScopedRegistryDir dir;
    const std::string damaged =
        "REGEDIT4\r\n\r\n"
        "\"Orphan\"=\"before any key\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tarmelon\\Brixtol]\r\n"
        "\"Good\"=\"1\"\r\n"
        "\"Unterminated\"=\"oops\r\n"
        "\"BadHex\"=hex:0g,01\r\n"
        "\"TooLong\"=dword:123456789\r\n"
        "garbage line\r\n"
        "\"Also good\"=dword:00000002\r\n"
        "[HKEY_LOCAL_MACHINE\\Software]\r\n"
        "\"Foreign\"=\"skipped with its key\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tarmelon\\Brixtol\\Filters]\r\n"
        "\"0\"=\"*.jpg\"\r\n"
        "\"Cut\"=hex:01,\\\r\n";
    dir.dir().write("HKEY_CURRENT_USER.reg", damaged);

    Registry reg;
    OpResult r = reg.Load();
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("line 3"), std::string::npos) << r.error;
    // Damage costs only the line it is on: "Also good" is kept although four bad lines stand
    // before it.
    EXPECT_EQ(reg.ValueNames(kKey), (std::vector<std::string>{"Good", "Also good"}));
    EXPECT_EQ(reg.ReadString(std::string(kKey) + "\\Filters", "0"), "*.jpg");
    // Values under another hive's key must not end up at the same path in this one.
    EXPECT_FALSE(reg.ValueExists("Software", "Foreign"));

    // Saving repairs the file and keeps the damaged one beside it.
    ASSERT_TRUE(reg.Save());
    // Reloaded also expects a load without problems, which shows that the saved file is whole
    // again.
    EXPECT_TRUE(Reloaded().ReadString(kKey, "Good"));
    EXPECT_EQ(ReadWholeFile(dir.dir().file("HKEY_CURRENT_USER.reg.damaged")), damaged);
}

TEST(Registry, NotARegistryFileReadsAsEmpty) {
    ScopedRegistryDir dir;
    // An empty file, one without the header line, and one with three bytes before the header. The
    // last is given its length, 3 + 8 = 11, because it starts with a zero byte.
    for (const std::string& text : {std::string(), std::string("garbage\r\n[HKEY_CURRENT_USER]\r\n"),
                                     std::string("\0\1\2REGEDIT4", 11)}) {
        dir.dir().write("HKEY_CURRENT_USER.reg", text);
        Registry reg;
        // Shows that Load discards what was in memory even when it fails.
        reg.WriteString(kKey, "Stale", "from before");
        EXPECT_FALSE(reg.Load());
        EXPECT_FALSE(reg.KeyExists(kKey));
    }
}

TEST(Registry, MissingFileIsAnEmptyHive) {
    ScopedRegistryDir dir;
    Registry reg;
    reg.WriteString(kKey, "Stale", "from before");
    // Unlike an unreadable file, a missing one counts as success, but the old content must go all
    // the same.
    EXPECT_TRUE(reg.Load());
    EXPECT_TRUE(reg.ValueNames(kKey).empty());
}

TEST(Registry, LaterWriterWins) {
    ScopedRegistryDir dir;
    Registry first, second;
    // Both stores load before either saves, so both start from the same empty hive. The second
    // Save isn't refused because the file has changed since its Load.
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    first.WriteString(kKey, "Who", "first");
    second.WriteString(kKey, "Who", "second");
    ASSERT_TRUE(first.Save());
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(Reloaded().ReadString(kKey, "Who"), "second");
}

TEST(Registry, ConcurrentWritersNeverTearTheFile) {
    ScopedRegistryDir dir;
    constexpr int kRounds = 15;
    const std::string bulk(20000, 'x');  // big enough that a torn write would show
    auto writer = [&](const std::string& who) {
        Registry reg;
        for (int i = 0; i < kRounds; ++i) {
            // Update has to read the file afresh and keep other writers out until it has saved.
            // With a separate Load and Save, one thread could write back an older hive and lose
            // values the other had just added.
            OpResult r = reg.Update([&](Registry& r2) {
                r2.WriteString(kKey, who + std::to_string(i), bulk);
                r2.WriteString(kKey, "Last", who);
            });
            ASSERT_TRUE(r) << r.error;
        }
    };
    std::thread a(writer, "a"), b(writer, "b");
    // Loads while both threads write. Each load must find a complete file, or none yet, which
    // counts as an empty hive.
    for (int i = 0; i < kRounds; ++i) {
        Registry reader;
        OpResult r = reader.Load();
        EXPECT_TRUE(r) << r.error;
    }
    a.join();
    b.join();

    Registry reg = Reloaded();
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(reg.ReadString(kKey, "a" + std::to_string(i)), bulk);
        EXPECT_EQ(reg.ReadString(kKey, "b" + std::to_string(i)), bulk);
    }
    // Fifteen values from each writer plus the shared "Last" make 31.
    EXPECT_EQ(reg.ValueNames(kKey).size(), 2u * kRounds + 1);
}

TEST(Registry, UpdateWritesNothingWhenTheFileCannotBeRead) {
    ScopedRegistryDir dir;
    dir.dir().mkdir("HKEY_CURRENT_USER.reg");  // exists, but reading it fails
    Registry reg;
    bool called = false;
    // The callback must not run here: Update would be working on an empty hive and could then save
    // it in place of content it never managed to read.
    EXPECT_FALSE(reg.Update([&](Registry&) { called = true; }));
    EXPECT_FALSE(called);
}

TEST(Registry, DeepKeysNeitherCrashNorGrowWithoutBound) {
    ScopedRegistryDir dir;
    std::string deepest = "Software";
    // "Software" and 511 times "\k" make 512 levels, a depth that must still load.
    for (int i = 1; i < 512; ++i) deepest += "\\k";
    std::string tooDeep = "a";
    while (tooDeep.size() < 100000) tooDeep += "\\a";  // 50,000 levels in one line
    dir.dir().write("HKEY_CURRENT_USER.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + tooDeep +
                                                 "]\r\n\"Lost\"=\"x\"\r\n\r\n[HKEY_CURRENT_USER\\" + deepest +
                                                 "]\r\n\"Kept\"=\"y\"\r\n");
    Registry reg;
    const OpResult r = reg.Load();
    EXPECT_FALSE(r);  // the key past the deepest level the registry allows is damage
    EXPECT_NE(r.error.find("line 3"), std::string::npos) << r.error;
    // The refused key leaves not even its topmost parent behind, and the key after it is still
    // read.
    EXPECT_FALSE(reg.KeyExists("a"));
    EXPECT_EQ(reg.ReadString(deepest, "Kept"), "y");
}

TEST(Registry, ManyKeysAndValuesLoadInLinearTime) {
    ScopedRegistryDir dir;
    constexpr int kCount = 20000;
    std::string text = "REGEDIT4\r\n\r\n";
    // The first half puts 20,000 sub-keys under one key, the second 20,000 values in one key, so
    // both kinds of lookup are put under load.
    for (int i = 0; i < kCount; ++i) text += "[HKEY_CURRENT_USER\\Software\\k" + std::to_string(i) + "]\r\n\"v\"=\"x\"\r\n";
    text += "[HKEY_CURRENT_USER\\Filters]\r\n";
    for (int i = 0; i < kCount; ++i) text += "\"" + std::to_string(i) + "\"=\"*.x\"\r\n";
    dir.dir().write("HKEY_CURRENT_USER.reg", text);

    const auto start = std::chrono::steady_clock::now();
    Registry reg = Reloaded();
    std::size_t found = 0;
    // ValueExists adds 1 for each name found. The key is asked for in lower case, so the lookup
    // has to ignore case at this size too.
    for (const std::string& name : reg.ValueNames("Filters")) found += reg.ValueExists("filters", name);
    // Deleting in enumeration order always removes the first value left, the costliest case for a
    // list that moves the rest up each time.
    for (const std::string& name : reg.ValueNames("Filters")) reg.DeleteValue("Filters", name);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(found, std::size_t{kCount});
    EXPECT_EQ(reg.SubKeyNames("Software").size(), std::size_t{kCount});
    // Linear work takes well under a second even with sanitizers; a search through every key
    // per key (or every value per value) took minutes.
    EXPECT_LT(took, std::chrono::seconds(15));
}

TEST(Registry, AHiveThatIsNoRegularFileIsRefusedAtOnce) {
    ScopedRegistryDir dir;
    const std::string fifo = dir.dir().file("HKEY_CURRENT_USER.reg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer opens it, so the load runs on its
    // own thread and is given ten seconds. The future's destructor waits for that thread, so a
    // blocked reader must be released before the test can leave.
    auto loading = std::async(std::launch::async, [] {
        Registry reg;
        return reg.Load();
    });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening it for writing releases the waiting reader, so the test can end.
        close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        FAIL() << "loading waited on a FIFO";
    }
    const OpResult r = loading.get();
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
    Registry reg;
    // Update has to refuse as well, without waiting for a writer.
    EXPECT_FALSE(reg.Update([](Registry& r2) { r2.WriteString(kKey, "x", "y"); }));
}

TEST(Registry, TemporariesOfAnInterruptedSaveAreRemoved) {
    ScopedRegistryDir dir;
    const TempDir& d = dir.dir();
    // A leftover is recognised by the hive's file name, a dot and six letters or digits. The names
    // below each miss on one point: wrong length, a "-", another hive, or, for "Folder", being a
    // directory.
    const std::string stale = d.write("HKEY_CURRENT_USER.reg.Ab3xYz", "REGEDIT4\r\n[HKEY_CUR");
    // Not temporaries of this hive: kept whatever happens.
    const std::vector<std::string> others = {
        d.write("HKEY_CURRENT_USER.reg.damaged", "kept"), d.write("HKEY_CURRENT_USER.reg.Ab3xY", "short"),
        d.write("HKEY_CURRENT_USER.reg.Ab3x-z", "not mkostemp's"), d.write("HKEY_LOCAL_MACHINE.reg.Ab3xYz", "other hive"),
        d.mkdir("HKEY_CURRENT_USER.reg.Folder")};

    {
        // While another process saves, its temporary is in use: loading leaves it alone.
        const int lockFd = open(d.file("HKEY_CURRENT_USER.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lockFd, 0);
        // flock locks belong to the open file, not the process, so this descriptor conflicts with
        // one opened by Load just as another process's would.
        ASSERT_EQ(flock(lockFd, LOCK_EX), 0);
        // Load must succeed without the lock: waiting for it would never end, as this thread holds
        // it.
        ASSERT_TRUE(Registry().Load());
        EXPECT_EQ(access(stale.c_str(), F_OK), 0);
        // Closing the only descriptor releases the lock, so the next Load may clean up.
        close(lockFd);
    }
    ASSERT_TRUE(Registry().Load());
    EXPECT_NE(access(stale.c_str(), F_OK), 0);

    // Save has to remove leftovers too, not only Load.
    const std::string staleAgain = d.write("HKEY_CURRENT_USER.reg.Q1w2E3");
    Registry reg;
    reg.WriteString(kKey, "x", "y");
    ASSERT_TRUE(reg.Save());
    EXPECT_NE(access(staleAgain.c_str(), F_OK), 0);
    for (const std::string& other : others) EXPECT_EQ(access(other.c_str(), F_OK), 0) << other;
    EXPECT_EQ(Reloaded().ReadString(kKey, "x"), "y");
}

// The folder is BRIXTOL_REGISTRY_DIR if set, else brixtol/registry under XDG_CONFIG_HOME if that
// is absolute, else the same under .config in HOME.
TEST(Registry, FolderComesFromTheEnvironment) {
    ScopedRegistryDir dir;
    ScopedEnv home("HOME"), config("XDG_CONFIG_HOME");
    // Nothing in this test creates these folders, so Save has to.
    const std::string nested = dir.dir().file("a/b/registry");
    ScopedEnv registryDir("BRIXTOL_REGISTRY_DIR", nested.c_str());
    EXPECT_EQ(Registry::Directory(), nested);
    Registry reg;
    reg.WriteString(kKey, "x", "y");
    ASSERT_TRUE(reg.Save());
    EXPECT_EQ(reg.FilePath(), nested + "/HKEY_CURRENT_USER.reg");
    struct stat st {};
    ASSERT_EQ(stat(nested.c_str(), &st), 0);
    // The folder's mode must be exactly 0700, while for the file only the group and other bits are
    // checked.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(reg.FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);  // settings are the user's alone
    EXPECT_EQ(Registry("HKEY_LOCAL_MACHINE").FilePath(), nested + "/HKEY_LOCAL_MACHINE.reg");

    registryDir.Set(nullptr);
    config.Set("/xdg/config");
    EXPECT_EQ(Registry::Directory(), "/xdg/config/brixtol/registry");
    config.Set("relative");  // not absolute: ignored
    home.Set("/home/someone");
    EXPECT_EQ(Registry::Directory(), "/home/someone/.config/brixtol/registry");
}

}  // namespace
}  // namespace brx
