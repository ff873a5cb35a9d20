#pragma once
// What a copy keeps of its source besides the bytes, mode and times: every user.* extended
// attribute (user.DOSATTRIB holds the hidden, system and archive bits) and the owner and
// group, as far as the target file system and the process's rights allow.
#include <sys/stat.h>

#include <string>

namespace brx {

// Gives the new file out the extended attributes and the owner and group of in (whose
// stat data is source). Call it before the mode is set: a read-only mode would refuse the
// attributes, and a change of owner clears the set-user-ID bit. Returns what could not be
// kept, in plain words ("" when everything was).
std::string KeepOwnerAndExtendedAttributes(int in, int out, const struct stat& source);

}  // namespace brx
