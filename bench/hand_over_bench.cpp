// How long a second start of the windowed program takes to hand its parameters to the
// running instance and end: from spawning it to its exit, against spawning /bin/true, with
// the first instance running offscreen in a private runtime folder of its own.
//   hand_over_bench [PROGRAM]   PROGRAM defaults to $BRX_BRIXTOL_PROGRAM
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kStarts = 50;
using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::string& program, const std::vector<std::string>& parameters) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& p : parameters) argv.push_back(const_cast<char*>(p.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(("start " + program).c_str());
        std::exit(1);
    }
    return child;
}

// Milliseconds from spawning to the exit, per start, sorted.
std::vector<double> TimeStarts(const std::string& program, const std::vector<std::string>& parameters) {
    std::vector<double> ms;
    for (int i = 0; i < kStarts; ++i) {
        const auto start = Clock::now();
        int status = 0;
        waitpid(Spawn(program, parameters), &status, 0);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s did not end normally\n", program.c_str());
            std::exit(1);
        }
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void Report(const char* label, const std::vector<double>& ms) {
    std::printf("  %-28s median %6.1f ms  90%% %6.1f ms  max %6.1f ms\n", label, ms[ms.size() / 2],
                ms[ms.size() * 9 / 10], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    const char* fromEnv = std::getenv("BRX_BRIXTOL_PROGRAM");
    const std::string program = argc > 1 ? argv[1] : fromEnv ? fromEnv : "";
    if (program.empty() || access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "usage: hand_over_bench PROGRAM (the windowed program brixtol)\n");
        return 2;
    }
    char root[] = "/tmp/brx-hand-over-bench-XXXXXX";
    if (!mkdtemp(root)) return 1;
    const std::string runtime = std::string(root) + "/run", registry = std::string(root) + "/registry";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("BRIXTOL_REGISTRY_DIR", registry.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const pid_t first = Spawn(program, {});
    const std::string socket = runtime + "/brixtol/Brixtol_Transfer";
    struct stat st {};
    for (int i = 0; i < 1000 && stat(socket.c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (stat(socket.c_str(), &st) != 0) {
        std::fprintf(stderr, "the first instance does not listen\n");
        kill(first, SIGTERM);
        return 1;
    }
    std::printf("hand_over_bench: %d second starts each, the first instance running\n", kStarts);
    Report("/bin/true", TimeStarts("/bin/true", {}));
    Report("second start, no parameters", TimeStarts(program, {}));
    // Missing files: the instance reads nothing, so only the hand-over itself is timed.
    Report("second start, /O: and /L:", TimeStarts(program, {"/O:" + std::string(root) + "/none.bxs",
                                                             "/L:" + std::string(root) + "/none.bxl"}));
    kill(first, SIGTERM);
    waitpid(first, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
