// brx_integration_files DIR: writes the desktop entries and MIME packages that a distribution
// installs, from the same texts the installer writes, with the renamer found in PATH.
#include <cstdio>
#include <string>

#include "setup/toolbox/desktop_texts.h"
#include "platform/atomic_write.h"

int main(int argc, char** argv) {
    using namespace brx::setup;
    if (argc != 2) {
        std::fprintf(stderr, "usage: brx_integration_files DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<std::string, std::string> files[] = {
        {"applications/" + std::string(kAppId) + ".desktop", MenuEntryText("brixtol")},
        {"applications/" + std::string(kListEntryId), ListFileEntryText("brixtol")},
        {"applications/" + std::string(kSettingsEntryId), SettingsFileEntryText("brixtol")},
        {"mime/packages/com.tarmelon.Brixtol-list.xml", ListFileMimeText()},
        {"mime/packages/com.tarmelon.Brixtol-settings.xml", SettingsFileMimeText()},
    };
    for (const auto& [name, text] : files) {
        if (const brx::OpResult written = brx::WriteFileAtomically(dir + "/" + name, text); !written) {
            std::fprintf(stderr, "brx_integration_files: %s\n", written.error.c_str());
            return 1;
        }
    }
    return 0;
}
