#pragma once
// Points BRIXTOL_REGISTRY_DIR at a fresh temporary folder for one test, and puts the old
// setting back afterwards, so tests never touch the user's own settings.
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace brx::test {

class ScopedRegistryDir {
public:
    ScopedRegistryDir() { saved_.Set(dir_.path()); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    ScopedEnv saved_{"BRIXTOL_REGISTRY_DIR"};
};

}  // namespace brx::test
