// "AppPath" is written at a start of the renamer when it names no folder holding brixtol.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "settings/stored_settings.h"
#include "tests/support/temp_dir.h"

namespace brx {
namespace {

TEST(AppPath, WrittenWhenMissingOrNoLongerHoldingTheRenamer) {
    test::TempDir tmp;
    const std::string installed = tmp.mkdir("installed") + "/";
    const std::string program = tmp.write("installed/brixtol", "#!/bin/sh\n");
    // Only the mode sets the two files apart: this one has the execute bits that the 0644 file
    // below lacks.
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    const std::string plainFile = tmp.write("plain/brixtol", "not executable");
    ASSERT_EQ(chmod(plainFile.c_str(), 0644), 0);
    tmp.mkdir("folder/brixtol");
    struct Case {
        const char* label;
        std::optional<std::string> stored;
        bool written;
    };
    const std::vector<Case> cases = {
        {"none stored", std::nullopt, true},
        {"empty", "", true},
        {"a folder that is gone", tmp.file("gone/"), true},
        {"brixtol that cannot be run", tmp.file("plain/"), true},
        {"brixtol is a folder", tmp.file("folder/"), true},
        {"the renamer is there", installed, false},
        {"the renamer is there, without the final slash", tmp.file("installed"), false},
    };
    // The test creates nothing in this folder. It is the value to be written, so only the stored
    // folder decides each outcome.
    const std::string here = "/usr/libexec/brixtol/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Registry reg;
        // With no stored string the value is left out altogether, which is a different case from
        // storing "".
        if (c.stored) reg.WriteString(kSettingsKey, kValAppPath, *c.stored);
        EXPECT_EQ(RefreshAppPath(reg, here), c.written);
        // A case that expects no writing must have a stored string, because this line then
        // dereferences it. The path without its final slash must come back unchanged, not
        // completed.
        EXPECT_EQ(reg.ReadString(kSettingsKey, kValAppPath), c.written ? here : *c.stored);
    }
}

}  // namespace
}  // namespace brx
