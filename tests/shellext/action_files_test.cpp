// The file managers' action files: each is valid for its file manager's format and calls
// brxtole (the placeholder @BRXTOLE@) the way its menu entry needs.
#include <sys/stat.h>
#include <sys/wait.h>

#include <QFile>
#include <QXmlStreamReader>
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace brx {
namespace {

using test::ReadWholeFile;
using test::TempDir;
using Strings = std::vector<std::string>;
using Groups = std::map<std::string, std::map<std::string, std::string>>;

// The folder comes from the build as a macro, so the tests read the action files themselves and
// not installed copies.
const std::string kActions = BRX_ACTIONS_DIR;

// A key file (desktop entry syntax): groups of key=value lines; comments and blank lines
// allowed. Any other line, a key outside a group or twice in a group fails the test.
Groups ReadKeyFile(const std::string& path) {
    Groups groups;
    std::string group;
    const std::string text = ReadWholeFile(path);
    std::size_t at = 0;
    // Only lines that end in a line feed are read. After "a=b\n" at is 4, the size of the text;
    // after "a=b" without the line feed it is still 0, which the check behind the loop reports.
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[') {
            EXPECT_EQ(line.back(), ']') << path << ": " << line;
            // Takes off the two brackets: "[Desktop Entry]" gives "Desktop Entry".
            group = line.substr(1, line.size() - 2);
            EXPECT_EQ(groups.count(group), 0u) << path << ": group twice: " << group;
            // Looking the group up creates it even when no key follows, so an empty group counts
            // in groups.size() and a second header of that name is noticed. The check for
            // duplicates therefore has to come first.
            groups[group];
            continue;
        }
        const std::size_t equals = line.find('=');
        EXPECT_TRUE(equals != std::string::npos && !group.empty()) << path << ": " << line;
        // EXPECT_TRUE only records the failure and goes on, so a line without '=' has to be
        // skipped here before it is split.
        if (equals == std::string::npos) continue;
        // The line is split at its first '=', so a value may contain more of them. emplace keeps
        // the first value of a repeated key and returns false in second, which fails the test.
        EXPECT_TRUE(groups[group].emplace(line.substr(0, equals), line.substr(equals + 1)).second)
            << path << ": key twice: " << line;
    }
    EXPECT_EQ(at, text.size()) << path << ": last line without its line feed";
    return groups;
}

TEST(ActionFiles, DolphinServiceMenus) {
    struct Case {
        const char* file;
        const char* mimeType;
        std::map<std::string, std::pair<std::string, std::string>> actions;  // id: name, exec
    };
    const std::vector<Case> cases = {
        {"brixtol-files.desktop",
         "all/allfiles;",
         {{"brixtol", {"Brixtol...", "\"@BRXTOLE@\" %F"}},
          {"brixtolPreset", {"Rename with preset...", "\"@BRXTOLE@\" --choose-preset %F"}}}},
        {"brixtol-folder.desktop", "inode/directory;", {{"brixtolSearch", {"Brixtol...", "\"@BRXTOLE@\" --search %F"}}}},
        {"brixtol-folder-recursive.desktop",
         "inode/directory;",
         {{"brixtolSearchSubdirs", {"Brixtol recursive...", "\"@BRXTOLE@\" --search-subdirs %F"}}}},
    };
    for (const Case& c : cases) {
        Groups groups = ReadKeyFile(kActions + "/" + c.file);
        // The reference stays valid while the loop below looks up more groups, because a std::map
        // does not move its elements. A missing group is created empty by the lookup and then
        // fails the comparisons.
        auto& entry = groups["Desktop Entry"];
        EXPECT_EQ(entry["Type"], "Service") << c.file;
        EXPECT_EQ(entry["X-KDE-ServiceTypes"], "KonqPopupMenu/Plugin") << c.file;
        EXPECT_EQ(entry["MimeType"], c.mimeType) << c.file;
        std::string ids;
        for (const auto& [id, action] : c.actions) {
            ids += id + ";";
            auto& group = groups["Desktop Action " + id];
            EXPECT_EQ(group["Name"], action.first) << c.file << " " << id;
            EXPECT_EQ(group["Exec"], action.second) << c.file << " " << id;
        }
        // Every group is the entry or one of its actions, listed in Actions.
        EXPECT_EQ(groups.size(), c.actions.size() + 1) << c.file;
        // ids is in the map's sorted order, while Actions may list them in another, so the lengths
        // are compared: "brixtol;brixtolPreset;" has 22 characters in either order.
        EXPECT_EQ(entry["Actions"].size(), ids.size()) << c.file;
    }
}

TEST(ActionFiles, NemoActions) {
    struct Case {
        const char* file;
        const char* name;
        const char* exec;
        const char* extensions;
    };
    const std::vector<Case> cases = {
        {"brixtol-files.nemo_action", "Brixtol...", "\"@BRXTOLE@\" %F", "nodirs;"},
        {"brixtol-files-preset.nemo_action", "Rename with preset...", "\"@BRXTOLE@\" --choose-preset %F", "nodirs;"},
        {"brixtol-folder.nemo_action", "Brixtol...", "\"@BRXTOLE@\" --search %F", "dir;"},
        {"brixtol-folder-recursive.nemo_action", "Brixtol recursive...",
         "\"@BRXTOLE@\" --search-subdirs %F", "dir;"},
    };
    for (const Case& c : cases) {
        Groups groups = ReadKeyFile(kActions + "/" + c.file);
        // This has to come before the lookup below, which would add a missing "Nemo Action" group
        // itself. If the only group has another name, its fields come out empty and the
        // comparisons fail.
        ASSERT_EQ(groups.size(), 1u) << c.file;
        auto& action = groups["Nemo Action"];
        EXPECT_EQ(action["Name"], c.name) << c.file;
        EXPECT_EQ(action["Exec"], c.exec) << c.file;
        EXPECT_EQ(action["Extensions"], c.extensions) << c.file;
        EXPECT_EQ(action["Selection"], "notnone") << c.file;
    }
}

TEST(ActionFiles, ThunarCustomActions) {
    QFile file(QString::fromStdString(kActions + "/thunar-uca.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    struct Action {
        std::map<std::string, std::string> fields;
        Strings kinds;  // the empty elements that say which items it appears for
    };
    std::vector<Action> actions;
    ASSERT_TRUE(xml.readNextStartElement());
    ASSERT_EQ(xml.name(), QStringLiteral("actions"));
    // readNextStartElement returns false at the end tag of the element it is in, so the inner loop
    // ends with its action and the outer one with the list.
    while (xml.readNextStartElement()) {
        ASSERT_EQ(xml.name(), QStringLiteral("action"));
        Action& action = actions.emplace_back();
        while (xml.readNextStartElement()) {
            const std::string name = xml.name().toString().toStdString();
            // This reads on to the element's end tag, so that the next call finds the following
            // sibling.
            const std::string text = xml.readElementText().toStdString();
            // An element with text, such as a name, becomes a field, and one without, such as
            // directories, becomes a kind. An empty unique-id would therefore be missing from the
            // fields and fail the check below.
            if (text.empty())
                action.kinds.push_back(name);
            else
                action.fields[name] = text;
        }
    }
    // The loops also end on malformed XML, so only this check tells a complete file from one that
    // broke off.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The number must be right before the loop below uses the same index for expected.
    ASSERT_EQ(actions.size(), 4u);
    // The kinds are compared as a list, so the file has to name them in this order.
    const Strings fileKinds = {"audio-files", "image-files", "other-files", "text-files", "video-files"};
    const std::vector<std::tuple<std::string, std::string, Strings>> expected = {
        {"Brixtol...", "\"@BRXTOLE@\" %F", fileKinds},
        {"Rename with preset...", "\"@BRXTOLE@\" --choose-preset %F", fileKinds},
        {"Brixtol...", "\"@BRXTOLE@\" --search %F", {"directories"}},
        {"Brixtol recursive...", "\"@BRXTOLE@\" --search-subdirs %F", {"directories"}},
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].fields["name"], std::get<0>(expected[i]));
        EXPECT_EQ(actions[i].fields["command"], std::get<1>(expected[i]));
        EXPECT_EQ(actions[i].fields["patterns"], "*");
        EXPECT_FALSE(actions[i].fields["unique-id"].empty());
        EXPECT_EQ(actions[i].kinds, std::get<2>(expected[i]));
    }
}

// Runs a Nautilus script with @BRXTOLE@ pointing at a recorder, in folder, with these
// selected items; returns the arguments brxtole got (nothing when it was not called).
std::optional<Strings> RunNautilusScript(const std::string& script, const TempDir& tmp,
                                         const std::string& folder, const Strings& selection) {
    // The recorder writes one argument per line to a file beside itself: "--search sub" as two
    // arguments gives two lines in recorder.args.
    const std::string recorder = tmp.write("recorder", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    chmod(recorder.c_str(), 0755);
    // The cases share one temporary folder. Without this, a script that does not call brxtole
    // would seem to have passed the arguments of the case before.
    unlink((recorder + ".args").c_str());
    std::string text = ReadWholeFile(kActions + "/nautilus/" + script);
    const std::size_t at = text.find("@BRXTOLE@");
    EXPECT_NE(at, std::string::npos);
    // 9 is the length of "@BRXTOLE@". Only the first occurrence is replaced.
    text.replace(at, 9, recorder);
    const std::string installed = tmp.write("script", text);
    chmod(installed.c_str(), 0755);
    const pid_t child = fork();
    if (child == 0) {
        // The child changes to the folder itself, so the relative names of the selection resolve
        // there and the test's own working directory stays as it is. It leaves through _exit so
        // that it does not run the exit handlers it shares with the test process.
        if (chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(installed.c_str())};
        for (const std::string& item : selection) argv.push_back(const_cast<char*>(item.c_str()));
        // execv needs a null pointer as the end of the list. It returns only when it fails, which
        // leads to the 127 below.
        argv.push_back(nullptr);
        execv(installed.c_str(), argv.data());
        _exit(127);
    }
    // The arguments are looked at only after the script has ended. Its exit status is not used.
    waitpid(child, nullptr, 0);
    struct stat st {};
    // No file means that brxtole was not called. A call without arguments is different: printf
    // then writes one line feed, which gives a single empty string.
    if (stat((recorder + ".args").c_str(), &st) != 0) return std::nullopt;
    Strings args;
    const std::string out = ReadWholeFile(recorder + ".args");
    std::size_t from = 0;
    for (std::size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1)
        args.push_back(out.substr(from, end - from));
    return args;
}

TEST(ActionFiles, NautilusScripts) {
    TempDir tmp;
    const std::string folder = tmp.mkdir("shown");
    // One file and two folders are really there, so that a script can tell by looking at an item
    // which of the two it is.
    tmp.write("shown/a.txt");
    tmp.mkdir("shown/sub");
    tmp.mkdir("shown/two");
    struct Case {
        const char* script;
        Strings selection;
        std::optional<Strings> brxtole;
    };
    // A selection with a file in it is passed on as it is, after "--"; folders alone are searched.
    // The recursive script drops files, and when nothing else is selected it does not call brxtole
    // at all.
    const std::vector<Case> cases = {
        {"Brixtol...", {"a.txt", "sub"}, Strings{"--", "a.txt", "sub"}},
        {"Brixtol...", {"sub", "two"}, Strings{"--search", "sub", "two"}},
        {"Brixtol recursive...", {"a.txt", "sub", "two"}, Strings{"--search-subdirs", "sub", "two"}},
        {"Brixtol recursive...", {"a.txt"}, std::nullopt},
        {"Rename with preset...", {"a.txt", "sub"}, Strings{"--choose-preset", "--", "a.txt", "sub"}},
    };
    for (const Case& c : cases) {
        // The execute right is checked on the file itself, because RunNautilusScript copies only
        // the text and sets the mode of its copy on its own.
        struct stat st {};
        ASSERT_EQ(stat((kActions + "/nautilus/" + c.script).c_str(), &st), 0);
        EXPECT_TRUE(st.st_mode & S_IXUSR) << c.script << " must be executable";
        EXPECT_EQ(RunNautilusScript(c.script, tmp, folder, c.selection), c.brxtole) << c.script;
    }
}

}  // namespace
}  // namespace brx
