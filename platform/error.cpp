/*
 * Builds failed results that carry both the system's wording and errno.
 */
#include "platform/error.h"

#include <cstring>

namespace brx {

OpResult ErrnoResult(const std::string& what, int err) {
    return OpResult::Fail(what + ": " + std::strerror(err), err);
}

}  // namespace brx
