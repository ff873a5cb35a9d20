#pragma once
// The removal of a program folder: breadth first, every entry of every folder, then the
// folders from the last found to the given one. It removes only a folder that holds the
// installer's manifest written for that very folder (and closed to others), never "/" or a
// folder that holds one of the home folders given, and never follows a symbolic link: a link
// is removed as the link it is. Every folder is reached from the one above it as it was
// listed, so a folder swapped for a link or for another folder during the walk is left alone.
#include <string>
#include <vector>

namespace brx::setup {

enum class SweepResult {
    Removed,     // the folder is gone
    Incomplete,  // some entries could not be removed; the rest is gone
    Refused,     // not a program folder: nothing was touched
};

SweepResult SweepProgramFolder(const std::string& folder, const std::vector<std::string>& homes);

// The home folders no sweep may reach: HOME's and the account's, which HOME may not name.
std::vector<std::string> HomeFolders();

}  // namespace brx::setup
