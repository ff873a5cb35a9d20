#pragma once
// Replacing a whole small file so that a reader sees either the old or the new content,
// never half of it: the bytes go to a new file beside it (created exclusively, 0600), then
// that file is renamed over the old name. A symbolic link in the old name's place is
// replaced itself, never followed.
#include <string>

#include "platform/error.h"

namespace brx {

OpResult ReplaceFileContents(const std::string& path, const std::string& bytes);

}  // namespace brx
