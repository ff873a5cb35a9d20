/*
 * Checks how a program path is written into the file managers' menu actions, and how those actions
 * are spread over the menu options. The first test gives WithBrxtolePath short texts holding the
 * placeholder; the second reads the real action files named by test::ActionFiles and compares that
 * list with the folder on disk.
 */
#include "setup/install/menu_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "setup/toolbox/merged_files.h"
#include "tests/setup/setup_fixture.h"

namespace brx::setup {
namespace {

using test::ReadWholeFile;

TEST(WithBrxtolePath, EscapesThePathForTheSpotThePlaceholderStandsIn) {
    const std::string path = "/it's 100% $x \\ \"q\" &<b>";
    // A desktop entry is unescaped twice, as a string value and as a quoted Exec argument, so $
    // gains two backslashes and one backslash becomes four. Thunar's command needs one such layer,
    // then XML entities. Both double the %, which starts a field code. The Nautilus script is
    // single-quoted shell, where only ' needs care.
    struct Case {
        PartPlace place;
        std::string text;
        std::string expected;
    } cases[] = {
        {PartPlace::DolphinMenu, "Exec=\"@BRXTOLE@\" %F\n",
         "Exec=\"/it's 100%% \\\\$x \\\\\\\\ \\\\\"q\\\\\" &<b>\" %F\n"},
        {PartPlace::NemoAction, "Exec=\"@BRXTOLE@\" --search %F\n",
         "Exec=\"/it's 100%% \\\\$x \\\\\\\\ \\\\\"q\\\\\" &<b>\" --search %F\n"},
        {PartPlace::ThunarActions, "<command>&quot;@BRXTOLE@&quot; %F</command>\n<command>&quot;@BRXTOLE@&quot;</command>",
         "<command>&quot;/it's 100%% \\$x \\\\ \\&quot;q\\&quot; &amp;&lt;b&gt;&quot; %F</command>\n"
         "<command>&quot;/it's 100%% \\$x \\\\ \\&quot;q\\&quot; &amp;&lt;b&gt;&quot;</command>"},
        {PartPlace::NautilusScript, "brxtole='@BRXTOLE@'\n", "brxtole='/it'\\''s 100% $x \\ \"q\" &<b>'\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithBrxtolePath(c.text, c.place, path), c.expected) << c.text;
}

// Every action file and every Thunar action belongs to an option, and each option has its
// entry in every file manager: a new action file cannot be left out of the installation.
TEST(MenuActionFiles, EveryFileBelongsToAnOptionAndEveryOptionReachesEveryFileManager) {
    std::set<std::string> listed;
    std::map<MenuAction, std::set<PartPlace>> reached;
    for (const test::ActionFile& action : test::ActionFiles()) {
        listed.insert(action.source);
        std::vector<std::string> names{action.name};
        // One Thunar file holds several actions, so their ids are checked instead of the file's
        // name.
        if (action.place == PartPlace::ThunarActions) {
            names.clear();
            for (const ThunarAction& thunar : ThunarActions(ReadWholeFile(action.source))) names.push_back(thunar.id);
            EXPECT_EQ(names.size(), 4u);
        }
        for (const std::string& name : names) {
            bool serves = false;
            for (MenuAction option : {MenuAction::Files, MenuAction::Folder, MenuAction::FolderRecursive})
                if (ServesOption(name, option)) {
                    serves = true;
                    // A set counts a file manager once, however many of its actions serve the
                    // option.
                    reached[option].insert(action.place);
                }
            EXPECT_TRUE(serves) << name << " belongs to no option";
        }
    }
    for (MenuAction option : {MenuAction::Files, MenuAction::Folder, MenuAction::FolderRecursive})
        EXPECT_EQ(reached[option].size(), 4u) << static_cast<int>(option);
    // The paths are compared as text, which works because ActionFiles also builds them from
    // BRX_ACTIONS_DIR.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BRX_ACTIONS_DIR))
        if (entry.is_regular_file()) {
            EXPECT_EQ(listed.count(entry.path().string()), 1u) << entry.path() << " is not packed";
        }
}

}  // namespace
}  // namespace brx::setup
