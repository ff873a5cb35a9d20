#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.
#include <string>

namespace brx::test {

class TempDir {
public:
    TempDir();  // in $TMPDIR, else /tmp
    explicit TempDir(const std::string& base);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Creates a file (and its folders) with the given bytes; returns its path.
    std::string write(const std::string& name, const std::string& bytes = "") const;
    std::string mkdir(const std::string& name) const;

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);

}  // namespace brx::test
