#pragma once
// The program's spine: the automatic run, and the start-up sequence from process start to
// the end of the event loop. The switches (/O:, /L:, /S:, /SR:, /R) are those of the shared
// command-line driver, cmdline/command_line_driver.h.
#include <string>
#include <vector>


namespace brx {
class UserInterface;
}
namespace brx::ui {
class TMainForm;
class TNameListForm;
}

// Decides about the automatic run and, when the user confirms it, performs it: a hidden
// main window, the command line applied, the preview built and carried out. True when the
// run was performed (the program then ends), false to start normally. ui asks and tells.
bool CheckAutomaticRun(const std::vector<std::string>& parameters, brx::UserInterface& ui);

// With at least one parameter: one new list window in mainForm with every parameter
// applied to it, in order. Null without parameters. Problems are told through the main
// window's UI(), and the next parameter is applied.
brx::ui::TNameListForm* ApplyCommandLine(brx::ui::TMainForm& mainForm,
                                         const std::vector<std::string>& parameters);

// The start-up sequence, from the process's own arguments (the parameters are argv[1..]);
// the exit code of the process (always 0). A start that hands its parameters to the running
// instance ends without connecting to the display.
int RunBrixtol(int& argc, char** argv);
