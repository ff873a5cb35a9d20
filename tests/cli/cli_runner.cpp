/*
 * Starts a program as a child process and hands back what it wrote, how it ended and what it used.
 * RunCli and RunCliLimited differ only in the argument vector they build; both pass it to Spawn,
 * which prepares the environment, redirects the streams, waits for the end and reads the output
 * files into a CliResult. Lines and Fields then cut such output into pieces for the tests. The
 * CliTest members at the end write input files into the fixture's folder and pick values out of
 * printed options.
 */
#include "tests/cli/cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "options/options_file.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace brx::test {

namespace {

// Copies this process's environment except for the names set below, so each of those appears once
// and the caller's own settings cannot reach the child.
std::vector<std::string> ChildEnvironment(const std::string& registryDir, const std::string& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "BRIXTOL_REGISTRY_DIR" && name != "HOME" && name != "XDG_DATA_HOME" &&
            name != "XDG_STATE_HOME" && name != "XDG_CONFIG_HOME" && name != "TZ")
            env.push_back(entry);
    }
    env.push_back("BRIXTOL_REGISTRY_DIR=" + registryDir);
    env.push_back("HOME=" + home);
    env.push_back("XDG_DATA_HOME=" + home + "/data");
    // Next to the registry store: the renaming journals outlive one call, as the store does.
    env.push_back("XDG_STATE_HOME=" + registryDir.substr(0, registryDir.rfind('/')) + "/state");
    // Cutting registryDir at its last slash gives the parent: "/t/registry" leads to "/t/config".
    // HOME, by contrast, is new for each Spawn.
    env.push_back("XDG_CONFIG_HOME=" + registryDir.substr(0, registryDir.rfind('/')) + "/config");  // presets
    env.push_back("TZ=UTC");
    return env;
}

// The result borrows the strings' buffers, so the vector must outlive it and stay unchanged. The
// closing null pointer is how posix_spawn finds the end of argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// The pieces between the separators; a final separator adds nothing.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // For "a\n\nb\n" this yields "a", "" and "b": empty pieces in the middle are kept, and empty
    // text yields no pieces.
    while (start < text.size()) {
        const std::size_t end = text.find(sep, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

namespace {

CliResult Spawn(const std::string& registryDir, std::vector<std::string> argv, const std::string* terminalInput) {
    TempDir io;
    // Output goes to files rather than pipes, so a child that prints a lot cannot block on a full
    // pipe while the parent sits in wait4.
    const std::string outFile = io.file("out"), errFile = io.file("err");
    std::vector<std::string> env = ChildEnvironment(registryDir, io.mkdir("home"));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int master = -1;
    if (terminalInput) {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        // Opened by the new session's leader, the terminal becomes its controlling terminal.
        posix_spawn_file_actions_addopen(&actions, 0, ptsname(master), O_RDWR, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Nothing else of the test runner's: the program starts with its three streams only, as
    // from a shell (and a low limit of open files still leaves it room).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);  // no terminal to ask

    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    std::vector<char*> argvp = Pointers(argv), envp = Pointers(env);
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns its error number instead of setting errno.
    if (rc != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(rc));
    if (terminalInput &&
        write(master, terminalInput->data(), terminalInput->size()) !=
            static_cast<ssize_t>(terminalInput->size()))
        throw std::runtime_error("cannot type on the terminal");

    int wstatus = 0;
    struct rusage usage {};
    // A signal may interrupt the wait, which is then simply repeated. wait4 also fills in the
    // resource usage of this one child.
    while (wait4(pid, &wstatus, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error("wait4 failed");
    }
    // Kept open until the child has ended, because closing the master side hangs up its terminal.
    if (master >= 0) close(master);
    CliResult result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.peakKib = usage.ru_maxrss;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = ReadWholeFile(outFile);
    result.err = ReadWholeFile(errFile);
    return result;
}

}  // namespace

CliResult RunCli(const std::string& registryDir, const std::vector<std::string>& args,
                 const std::string* terminalInput) {
    std::vector<std::string> argv = {BRX_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(registryDir, std::move(argv), terminalInput);
}

CliResult RunCliLimited(const std::string& registryDir, const std::vector<std::string>& args,
                        const std::string& ulimitArguments) {
    // The shell takes BRX_CLI_PATH as $0 and the remaining arguments as "$@", so they need no
    // quoting. With exec the program replaces the shell and the status is its own; if ulimit
    // fails, it is not started.
    std::vector<std::string> argv = {"/bin/sh", "-c", "ulimit " + ulimitArguments + " && exec \"$0\" \"$@\"",
                                     BRX_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(registryDir, std::move(argv), nullptr);
}

std::vector<std::string> Lines(const std::string& text) { return SplitAt(text, '\n'); }

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields = SplitAt(line, '\t');
    // SplitAt drops a final separator, but here it marks an empty last field: "a\t" has two
    // fields, "a" and "".
    if (line.ends_with('\t')) fields.emplace_back();
    return fields;
}

}  // namespace brx::test

namespace brx::test {

std::string CliTest::OptionValue(const std::string& showOptions, const std::string& name) {
    // rfind with position 0 matches at the start of the line only, and the first match wins.
    for (const std::string& line : Lines(showOptions))
        if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    ADD_FAILURE() << "no line " << name << " in:\n" << showOptions;
    return {};
}

std::string CliTest::OptionsSetFile(std::uint32_t flags, const std::string& name) const {
    OptionsSet set;
    set.Options.Flags = flags;
    set.Name = name;
    return tmp.write(name + ".bxs", EncodeOptionsSet(set));
}

std::string CliTest::ListFile(const std::string& name, const std::vector<std::string>& paths) const {
    std::string text;
    for (const std::string& p : paths) text += p + "\r\n";
    return tmp.write(name, text);
}

}  // namespace brx::test
