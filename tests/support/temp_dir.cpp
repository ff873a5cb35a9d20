/*
 * Makes a uniquely named folder for one test, fills it on request and deletes it with its contents
 * on destruction. Setup failures throw, so a test stops there, while the destructor swallows its
 * errors.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/whole_file.h"

namespace brx::test {

namespace fs = std::filesystem;

namespace {

std::string DefaultBase() {
    const char* base = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset, as an empty base would put the folder
    // directly under the root.
    return base && *base ? base : "/tmp";
}

}  // namespace

TempDir::TempDir() : TempDir(DefaultBase()) {}

TempDir::TempDir(const std::string& base) {
    std::string pattern = base + "/brx-test-XXXXXX";
    // mkdtemp overwrites the six X in place, so pattern must be writable and holds the real path
    // only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Make read-only leftovers removable first.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string p = file(name);
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + p);
    return p;
}

std::string TempDir::mkdir(const std::string& name) const {
    std::string p = file(name);
    fs::create_directories(p);
    return p;
}

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    // A failed read becomes an exception, so a test cannot mistake it for an empty file.
    if (const OpResult read = brx::ReadWholeFile(path, bytes); !read) throw std::runtime_error(read.error);
    return bytes;
}

}  // namespace brx::test
