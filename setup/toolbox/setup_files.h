#pragma once
// Paths setup works with.
#include <string>

namespace brx::setup {

// The folder part of a path ("/a/b" for "/a/b/c"; "/" for "/c").
std::string ParentFolder(const std::string& path);

// The whole file, or "" when it cannot be read.
std::string TextOrEmpty(const std::string& path);

// The folder of the running program file.
std::string OwnProgramFolder();

}  // namespace brx::setup
