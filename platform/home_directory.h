#pragma once
// The user's home folder.
#include <string>

namespace brx {

// $HOME when set and not empty, else the home folder of the user's account, else "/".
std::string HomeDirectory();

}  // namespace brx
