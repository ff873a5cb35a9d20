#pragma once
// The two GNU information options of the windowed program: `brixtol --help` prints the
// usage, `brixtol --version` the version, and the program ends. Only exactly one of these
// words as the one and only parameter counts; any other command line is the program's
// switches and file names.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brx::ui {

// Prints the answer to out and gives the exit code when parameters ask for help or the
// version; nothing otherwise.
std::optional<int> AnswerInfoOption(const std::vector<std::string>& parameters, std::ostream& out);

}  // namespace brx::ui
