#pragma once
// Points BRIXTOL_REGISTRY_DIR at a fresh temporary folder for one test, and puts the old
// setting back afterwards, so tests never touch the user's own settings.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "tests/support/temp_dir.h"

namespace brx::test {

// Restores one environment variable when it goes out of scope.
class ScopedEnv {
public:
    explicit ScopedEnv(std::string name) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    }
    ~ScopedEnv() {
        if (previous_)
            setenv(name_.c_str(), previous_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

class ScopedRegistryDir {
public:
    ScopedRegistryDir() { setenv("BRIXTOL_REGISTRY_DIR", dir_.path().c_str(), 1); }
    const TempDir& dir() const { return dir_; }

private:
    ScopedEnv saved_{"BRIXTOL_REGISTRY_DIR"};
    TempDir dir_;
};

}  // namespace brx::test
