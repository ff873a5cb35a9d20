#pragma once
// The user's home folder.
#include <string>

namespace brx {

// $HOME when set and not empty, else AccountHomeDirectory().
std::string HomeDirectory();

// The home folder of the user's account, whatever HOME says; "/" when the account names none.
std::string AccountHomeDirectory();

}  // namespace brx
