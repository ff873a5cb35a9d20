/*
 * Takes a base directory from the environment, trusting only values that begin with '/'.
 */
#include "platform/xdg_dirs.h"

#include <cstdlib>

namespace brx {

std::string XdgBaseDir(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : fallback;
}

}  // namespace brx
