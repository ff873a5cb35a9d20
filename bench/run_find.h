#pragma once
// find DIR -type f > /dev/null, spawned without a shell: what the search benchmarks measure
// themselves against. Ends the benchmark when find fails.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

inline void RunFind(const std::string& dir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("find"), const_cast<char*>(dir.c_str()), const_cast<char*>("-type"),
                    const_cast<char*>("f"), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, "find", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (err != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "find %s failed\n", dir.c_str());
        std::exit(1);
    }
}
