#include <iostream>
#include <string>
#include <vector>

#include "app/info_options.h"
#include "app/program_entry.h"
#include "platform/open_file_limit.h"

int main(int argc, char** argv) {
    // A lone --help or --version is answered on the terminal, before anything else.
    if (const auto exitCode = brx::ui::AnswerInfoOption(std::vector<std::string>(argv + 1, argv + argc), std::cout))
        return *exitCode;
    if (const brx::OpResult enough = brx::EnsureOpenFileLimit(); !enough) {
        std::cerr << "brixtol: " << enough.error << '\n';  // no window can open so
        return 1;
    }
    return RunBrixtol(argc, argv);
}
