#include "platform/spawn_program.h"

#include <spawn.h>
#include <unistd.h>

namespace brx {

OpResult SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return ErrnoResult("start " + program, error);
    return OpResult::Ok();
}

}  // namespace brx
