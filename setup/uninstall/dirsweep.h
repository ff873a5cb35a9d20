#pragma once
// The removal of a program folder: breadth first, every entry of every folder, then the
// folders from the last found to the given one. It removes only a folder that holds the
// installer's manifest written for that very folder, never "/", the home folder or a folder
// above it, and never follows a symbolic link: a link is removed as the link it is.
#include <string>

namespace brx::setup {

enum class SweepResult {
    Removed,     // the folder is gone
    Incomplete,  // some entries could not be removed; the rest is gone
    Refused,     // not a program folder: nothing was touched
};

SweepResult SweepProgramFolder(const std::string& folder, const std::string& home);

}  // namespace brx::setup
