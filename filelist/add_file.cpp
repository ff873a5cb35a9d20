#include "filelist/add_file.h"

#include "platform/file_probe.h"

namespace brx {

bool SplitFullPath(const std::string& fullPath, std::string& dir, std::string& baseName,
                   std::string& extension) {
    const auto slash = fullPath.rfind('/');
    if (slash == std::string::npos) return false;

    // Dir keeps its case (the file system is case-sensitive) and loses every final '/',
    // except for the root itself.
    auto dirEnd = slash;
    while (dirEnd > 0 && fullPath[dirEnd - 1] == '/') --dirEnd;
    dir = dirEnd == 0 ? std::string("/") : fullPath.substr(0, dirEnd);

    const auto nameBegin = slash + 1;
    const auto dot = fullPath.rfind('.');
    // A name that ends in a dot keeps it in BaseName: "name." and "name" are two files here.
    if (dot == std::string::npos || dot < nameBegin || dot + 1 == fullPath.size()) {
        baseName = fullPath.substr(nameBegin);
        extension.clear();
    } else {
        baseName = fullPath.substr(nameBegin, dot - nameBegin);
        extension = fullPath.substr(dot + 1);
    }
    return true;
}

bool AddFile(TBrxFiles& files, const std::string& fullPath) {
    std::string dir, baseName, extension;
    if (!SplitFullPath(fullPath, dir, baseName, extension)) return false;
    if (baseName.empty() && extension.empty()) return false;  // ends in '/': no file named

    // The probe opens only regular files, never blocking; busy files come back with zeros.
    const FileProbe probe = ProbeFile(fullPath);
    if (probe.kind != FileProbe::Kind::Regular) return false;
    files.Add(probe.busy, std::move(dir), std::move(baseName), std::move(extension), probe.size,
              probe.attributes, probe.created, probe.accessed, probe.written);
    return true;
}

}  // namespace brx
