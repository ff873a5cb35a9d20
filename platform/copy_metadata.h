#pragma once
// What a copy keeps of its source besides the bytes and times: the owner and group, the
// extended attributes of every name space this process may write (user.DOSATTRIB holds the
// hidden, system and archive bits; security.* and trusted.* where the rights allow), the
// mode and the access control list, as far as the target file system and the process's
// rights allow. A permission never ends wider than the source's: where the list cannot be
// kept, the copy gets the narrowest mode that list allowed.
#include <sys/stat.h>

#include <string>

namespace brx {

struct KeptMetadata {
    int modeError = 0;      // errno when even the mode could not be set: the copy is unusable
    std::string shortfall;  // what could not be kept, in plain words ("" when everything was)
};

// Gives the new file out (created 0600, still empty of rights for others) the metadata of
// in, whose stat data is source.
KeptMetadata KeepMetadata(int in, int out, const struct stat& source);

}  // namespace brx
