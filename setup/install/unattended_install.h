#pragma once
// The installation without a window, for scripts: messages go to standard error.
#include <string>

#include "setup/install/install_arguments.h"
#include "setup/install/installer.h"

namespace brx::setup {

// 0 when installed, 1 when the installation did not happen or failed.
int RunUnattended(Installer& installer, const InstallArguments& args, const std::string& packagePath,
                  const std::string& defaultPath);

}  // namespace brx::setup
