#pragma once
// The exit statuses of brixtol-cli.
namespace brx::cli {

inline constexpr int kExitDone = 0;      // everything planned was done
inline constexpr int kExitNotDone = 1;   // some file was not done (the summary says which)
inline constexpr int kExitBadInput = 2;  // bad usage or input

}  // namespace brx::cli
