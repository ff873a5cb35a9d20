#pragma once
// Runs the real brixtol-cli in a session of its own (no controlling terminal unless asked
// for), with stdin from /dev/null, the registry store and the trash in a temporary folder, and TZ=UTC.
#include <cstdint>
#include <string>
#include <vector>

namespace brx::test {

struct [[nodiscard]] CliResult {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out, err;
    double seconds = 0;  // from its start to its end
    long peakKib = 0;    // its largest resident memory
};

// With terminalInput the program gets a pseudo-terminal as its controlling terminal and
// stdin, and that text is typed on it.
CliResult RunCli(const std::string& registryDir, const std::vector<std::string>& args,
                 const std::string* terminalInput = nullptr);
// The same, started by a shell after "ulimit" with these arguments (e.g. "-n 4").
CliResult RunCliLimited(const std::string& registryDir, const std::vector<std::string>& args,
                        const std::string& ulimitArguments);

// The lines of text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);
// The tab-separated fields of one line.
std::vector<std::string> Fields(const std::string& line);

}  // namespace brx::test

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace brx::test {

// A temporary folder with an empty registry store for each test.
class CliTest : public ::testing::Test {
protected:
    TempDir tmp;
    std::string registryDir = tmp.mkdir("registry");

    CliResult Run(const std::vector<std::string>& args) const { return RunCli(registryDir, args); }
    // The value of one "name: value" line of --show-options output; nothing found fails.
    static std::string OptionValue(const std::string& showOptions, const std::string& name);
    // A .bxs file of a set with these flags and this name pattern, named after the pattern.
    std::string OptionsSetFile(std::uint32_t flags, const std::string& name) const;
    // A .bxl list naming the given paths, one per line.
    std::string ListFile(const std::string& name, const std::vector<std::string>& paths) const;
};

// Two files a.txt and b.txt in the folder d, and a list file naming them in that order.
class CliFilesTest : public CliTest {
protected:
    std::string dir = tmp.mkdir("d");
    std::string a = tmp.write("d/a.txt", "a");
    std::string b = tmp.write("d/b.txt", "bb");
    std::string list = ListFile("files.bxl", {a, b});
};

}  // namespace brx::test
