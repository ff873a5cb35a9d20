#pragma once
// A bad parameter, or input that exists but cannot be used: brixtol-cli stops with one line
// on stderr and exit status 2.
#include <stdexcept>

namespace brx::cli {

class CliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brx::cli
