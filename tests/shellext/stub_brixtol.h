#pragma once
// A stand-in for the renamer, for tests of what starts it: a folder with a program
// "brixtol" that notes its working folder and its arguments, and a private runtime folder
// and settings store, all temporary. "AppPath" names the stand-in's folder.
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/registry.h"
#include "settings/stored_settings.h"
#include "tests/support/registry_dir.h"

namespace brx::test {

class StubBrixtol {
public:
    StubBrixtol() {
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        const std::string program = dir_.write(
            "app/brixtol",
            "#!/bin/sh\n"
            "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.calls.tmp\"\n"
            "mv \"$0.calls.tmp\" \"$0.calls\"\n");
        chmod(program.c_str(), 0755);
        SetAppPath(dir_.file("app/"));
    }

    void SetAppPath(const std::optional<std::string>& path) const {
        Registry reg;
        (void)reg.Load();
        if (path)
            reg.WriteString(kSettingsKey, kValAppPath, *path);
        else
            reg.DeleteValue(kSettingsKey, kValAppPath);
        (void)reg.Save();
    }

    std::string RuntimeDir() const { return runtime_ + "/brixtol"; }
    std::string ListFile() const { return RuntimeDir() + "/Brixtol.tmp"; }
    const TempDir& Dir() const { return dir_; }

    // The stand-in's working folder and arguments, once it has run (waiting up to five
    // seconds); nothing when it did not run.
    std::optional<std::vector<std::string>> Call() const {
        const std::string calls = dir_.file("app/brixtol.calls");
        for (int i = 0; i < 500; ++i) {
            struct stat st {};
            if (stat(calls.c_str(), &st) == 0) return Lines(ReadWholeFile(calls));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    // True when the stand-in has not run (after a short wait for a late start).
    bool NeverRan() const {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        struct stat st {};
        return stat(dir_.file("app/brixtol.calls").c_str(), &st) != 0;
    }

private:
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }

    ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR"};
    ScopedRegistryDir registry_;
    TempDir dir_;
    std::string runtime_ = dir_.mkdir("run");
};

}  // namespace brx::test
