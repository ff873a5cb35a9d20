#pragma once
// A temporary machine for setup tests: HOME, the XDG folders and the registry store all
// point into one temporary folder, and a small package of made-up parts can be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "setup/install/package.h"
#include "setup/toolbox/desktop_folders.h"
#include "tests/support/registry_dir.h"
#include "tests/support/temp_dir.h"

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

// A package of small parts: each part's bytes are its name repeated, so a torn or swapped
// file shows.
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
    package.path = dir.write("package/BrxInst.bxp", bytes);
    return package;
}

}  // namespace brx::test
