#include <iostream>
#include <string>
#include <vector>

#include "app/info_options.h"
#include "app/program_entry.h"

int main(int argc, char** argv) {
    // A lone --help or --version is answered on the terminal, before anything else.
    if (const auto exitCode = brx::ui::AnswerInfoOption(std::vector<std::string>(argv + 1, argv + argc), std::cout))
        return *exitCode;
    return RunBrixtol(argc, argv);
}
