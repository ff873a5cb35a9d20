// A second start of the real program hands its parameters to the first and ends; the file
// manager's brxtole reaches the running program the same way.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "settings/stored_settings.h"
#include "tests/support/registry_dir.h"

namespace brx {
namespace {

using Clock = std::chrono::steady_clock;
using test::ReadWholeFile;
using test::ScopedEnv;
using test::TempDir;

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Waits up to five seconds for done.
template <class Done>
bool WaitFor(Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

pid_t Start(const char* program, const std::vector<std::string>& parameters) {
    const pid_t child = fork();
    if (child == 0) {
        // Should the test itself be killed (a time-out), its programs go with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& p : parameters) argv.push_back(const_cast<char*>(p.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    return child;
}

// The exit status once the process has ended within the time, else -1 (it still runs).
int Ended(pid_t child, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        if (Clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// This process's children that still run, also those it adopted as their parent's
// subreaper.
std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        // Read with read(2): a process that ends meanwhile fails the read (ESRCH), which a
        // stream would throw for.
        std::string stat;
        if (const int fd = open(("/proc/" + std::string(entry->d_name) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
            fd >= 0) {
            char buffer[512];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) stat.assign(buffer, static_cast<std::size_t>(got));
            close(fd);
        }
        const std::size_t close = stat.rfind(')');
        char state = 0;
        int parent = 0;
        if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == getpid() && state != 'Z')
            children.push_back(pid);
    }
    closedir(proc);
    return children;
}

// A private runtime folder and settings store, and the instances started in them, ended
// with the test.
class SecondStart : public ::testing::Test {
protected:
    TempDir tmp;
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR"};
    test::ScopedRegistryDir registry;
    std::string runtime = tmp.mkdir("run");
    std::string folder = runtime + "/brixtol";

    SecondStart() {
        chmod(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // A program that brxtole starts outlives brxtole: it becomes this test's child.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    // Every program the test started ends with it: SIGTERM first (the program ends its event
    // loop), SIGKILL for what still runs after two seconds. The scan goes on until no child
    // is left, for a program brxtole started becomes this test's child only when brxtole ends.
    ~SecondStart() override {
        const auto killAfter = Clock::now() + std::chrono::seconds(2);
        for (std::vector<pid_t> left = Children(); !left.empty(); left = Children()) {
            for (pid_t p : left) kill(p, Clock::now() < killAfter ? SIGTERM : SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
        }
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
    // The first instance, once it listens.
    pid_t StartInstance(const std::vector<std::string>& parameters = {}) {
        const pid_t first = Start(BRX_BRIXTOL_PATH, parameters);
        EXPECT_TRUE(WaitFor([&] { return Exists(folder + "/Brixtol_Transfer"); }));
        return first;
    }
    // A list file where brxtole puts it, which the running instance deletes once loaded.
    std::string HandOverList() {
        const std::string list = folder + "/Brixtol.tmp";
        std::FILE* f = std::fopen(list.c_str(), "w");
        std::fprintf(f, "%s\r\n", tmp.write("a.txt").c_str());
        std::fclose(f);
        return list;
    }
};

TEST_F(SecondStart, HandsOverAndEndsAtOnce) {
    StartInstance();
    const std::string list = HandOverList();
    const auto started = Clock::now();
    const pid_t second = Start(BRX_BRIXTOL_PATH, {"/L:" + list});
    EXPECT_EQ(Ended(second, std::chrono::seconds(5)), 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    // Far more than the figure of a release build: this build is instrumented.
    EXPECT_LT(took.count(), 2000) << "the second start took " << took.count() << " ms";
    EXPECT_TRUE(WaitFor([&] { return !Exists(list); })) << "the running instance did not load the list";
}

TEST_F(SecondStart, AKilledInstanceNeverStopsTheNextFromBecomingTheInstance) {
    const pid_t first = StartInstance();
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    ASSERT_TRUE(Exists(folder + "/Brixtol_Transfer")) << "a killed instance leaves its socket";

    const pid_t next = Start(BRX_BRIXTOL_PATH, {});
    EXPECT_EQ(Ended(next, std::chrono::milliseconds(1500)), -1) << "it must run as the instance";
    const std::string list = HandOverList();
    EXPECT_EQ(Ended(Start(BRX_BRIXTOL_PATH, {"/L:" + list}), std::chrono::seconds(5)), 0);
    EXPECT_TRUE(WaitFor([&] { return !Exists(list); }));
}

TEST_F(SecondStart, WithoutARuntimeFolderEveryStartRunsOnItsOwn) {
    tmp.write("run/brixtol", "a file where the folder belongs");
    const pid_t first = Start(BRX_BRIXTOL_PATH, {});
    const pid_t second = Start(BRX_BRIXTOL_PATH, {});
    EXPECT_EQ(Ended(first, std::chrono::milliseconds(1500)), -1);
    EXPECT_EQ(Ended(second, std::chrono::milliseconds(10)), -1);
}

TEST_F(SecondStart, BrxtoleReachesTheRunningProgramOrStartsIt) {
    {
        Registry reg;
        const std::string program = BRX_BRIXTOL_PATH;
        reg.WriteString(kSettingsKey, kValAppPath, program.substr(0, program.rfind('/') + 1));
        ASSERT_TRUE(reg.Save());
    }
    const std::string file = tmp.write("b.txt");
    const std::string list = folder + "/Brixtol.tmp";

    // Not running: the started program loads the list into its start-up window and keeps it.
    EXPECT_EQ(Ended(Start(BRX_BRXTOLE_PATH, {file}), std::chrono::seconds(5)), 0);
    ASSERT_TRUE(WaitFor([&] { return Exists(folder + "/Brixtol_Transfer"); }));
    EXPECT_EQ(ReadWholeFile(list), file + "\r\n");

    // Running: a second brxtole ends in a hand-over, and the running program deletes the list.
    EXPECT_EQ(Ended(Start(BRX_BRXTOLE_PATH, {file}), std::chrono::seconds(5)), 0);
    EXPECT_TRUE(WaitFor([&] { return !Exists(list); }));
    EXPECT_TRUE(WaitFor([] { return Children().size() == 1; })) << "one program, started by the first brxtole";
}

}  // namespace
}  // namespace brx
