#pragma once
// A temporary machine for setup tests: HOME, the XDG folders and the registry store all
// point into one temporary folder, and a small package of made-up parts can be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "setup/install/package.h"
#include "setup/toolbox/desktop_folders.h"
#include "setup/toolbox/desktop_texts.h"
#include "tests/support/registry_dir.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace brx::test {

class SetupTest : public ::testing::Test {
protected:
    TempDir root;
    std::string home = root.mkdir("home");
    std::string dataHome = root.mkdir("data");
    std::string configHome = root.mkdir("config");
    std::string registryDir = root.mkdir("registry");

    SetupTest() {
        for (const auto& [name, value] : {std::pair<const char*, std::string>{"HOME", home},
                                          {"XDG_DATA_HOME", dataHome},
                                          {"XDG_CONFIG_HOME", configHome},
                                          {"XDG_RUNTIME_DIR", PrivateFolder("runtime")},
                                          {"XDG_STATE_HOME", root.mkdir("state")},
                                          {"BRIXTOL_REGISTRY_DIR", registryDir}}) {
            saved_.push_back(std::make_unique<ScopedEnv>(name));
            setenv(name, value.c_str(), 1);
        }
    }

    std::string PrivateFolder(const std::string& name) const {
        const std::string folder = root.mkdir(name);
        chmod(folder.c_str(), 0700);
        return folder;
    }

    // A folder of the unprivileged account (tests/support/unprivileged.h), which it can reach.
    std::string UnprivilegedFolder(const std::string& name) const {
        const std::string folder = root.mkdir(name);
        if (geteuid() == 0) {
            const auto account = UnprivilegedAccount();
            chmod(root.path().c_str(), 0711);
            if (account) {
                EXPECT_EQ(chown(folder.c_str(), account->uid, account->gid), 0);
            }
        }
        return folder;
    }

    setup::DesktopFolders Folders() const { return setup::FoldersFor(setup::InstallScope::User); }

    static bool Exists(const std::string& path) {
        struct stat st {};
        return lstat(path.c_str(), &st) == 0;
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // Every path below folder, relative to it, sorted.
    static std::vector<std::string> Tree(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            names.push_back(std::filesystem::relative(it->path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The paths of Tree that carry Brixtol's name: what setup wrote, not the desktop's caches.
    static std::vector<std::string> OurFiles(const std::string& folder) {
        std::vector<std::string> ours;
        for (const std::string& name : Tree(folder))
            if (name.find("rixtol") != std::string::npos) ours.push_back(name);
        return ours;
    }

private:
    std::vector<std::unique_ptr<ScopedEnv>> saved_;
};

// A word for a shell command line, in single quotes.
inline std::string ShellWord(const std::string& word) {
    return "'" + setup::ShellQuotedText(word) + "'";
}

// One of the file managers' action files of the source tree, as the package carries it.
struct ActionFile {
    std::string source;  // its path in the source tree
    std::string name;    // its name in the package
    setup::PartPlace place;
    mode_t mode;
};

// The action files, from the list the build packs them by.
inline const std::vector<ActionFile>& ActionFiles() {
    static const std::vector<ActionFile> files = [] {
        const std::pair<const char*, setup::PartPlace> places[] = {
            {"DolphinMenu", setup::PartPlace::DolphinMenu}, {"NautilusScript", setup::PartPlace::NautilusScript},
            {"NemoAction", setup::PartPlace::NemoAction}, {"ThunarActions", setup::PartPlace::ThunarActions}};
        std::vector<ActionFile> list;
        std::stringstream entries(BRX_MENU_ACTIONS);
        for (std::string entry; std::getline(entries, entry, ',');) {
            std::stringstream fields(entry);
            std::string file, place, mode;
            std::getline(fields, file, '|');
            std::getline(fields, place, '|');
            std::getline(fields, mode, '|');
            ActionFile action{std::string(BRX_ACTIONS_DIR) + "/" + file, file.substr(file.rfind('/') + 1),
                              setup::PartPlace::Program, static_cast<mode_t>(std::stoul(mode, nullptr, 8))};
            for (const auto& [placeName, value] : places)
                if (place == placeName) action.place = value;
            EXPECT_NE(action.place, setup::PartPlace::Program) << entry;
            list.push_back(action);
        }
        return list;
    }();
    return files;
}

// A package of small parts: each program part's bytes are its name repeated, so a torn or
// swapped file shows; the action files are the real ones.
struct FakePackage {
    std::string path;
    std::vector<setup::PackagePart> parts;
    static std::string Content(const setup::PackagePart& part) {
        std::string text;
        for (std::uint64_t i = 0; i < part.size; i += std::string(part.name).size() + 1)
            text += std::string(part.name) + "\n";
        return text.substr(0, part.size);
    }
};

inline FakePackage MakePackage(const TempDir& dir, bool withBrxtole = true) {
    FakePackage package;
    package.parts = {{"brixtol", setup::PartPlace::Program, 3000, 0755},
                     {"Brixtol.html", setup::PartPlace::Program, 120, 0644},
                     {"Readme.txt", setup::PartPlace::Program, 80, 0644},
                     {"brixtol-uninstall", setup::PartPlace::Program, 500, 0755},
                     {"dirsweep", setup::PartPlace::System, 400, 0755},
                     {"com.tarmelon.Brixtol.svg", setup::PartPlace::AppIcon, 60, 0644}};
    if (withBrxtole) package.parts.insert(package.parts.begin() + 1, {"brxtole", setup::PartPlace::Program, 700, 0755});
    std::string bytes;
    for (const auto& part : package.parts) bytes += FakePackage::Content(part);
    for (const ActionFile& action : ActionFiles()) {
        const std::string text = ReadWholeFile(action.source);
        package.parts.push_back({action.name.c_str(), action.place, text.size(), action.mode});
        bytes += text;
    }
    package.path = dir.write("package/BrxInst.bxp", bytes);
    return package;
}

}  // namespace brx::test
