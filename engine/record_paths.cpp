#include "engine/record_paths.h"

namespace brx {

void AssignPath(std::string& out, std::string_view dir, std::string_view baseName, std::string_view extension) {
    out.assign(dir);
    if (out.empty() || out.back() != '/') out += '/';
    out += baseName;
    if (extension.empty()) return;  // "name." and "name" are different files
    out += '.';
    out += extension;
}

}  // namespace brx
