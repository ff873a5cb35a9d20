// The command line fills the start-up list window.
#include "app/list_window_sink.h"
#include "app/program_entry.h"
#include "cmdline/command_line_driver.h"

using brx::ui::ListWindowSink;
using brx::ui::TMainForm;
using brx::ui::TNameListForm;

// Makes a list window, applies the start-up parameters to it and returns it; null without
// parameters, when the driver reports failure, or when the window was closed meanwhile.
TNameListForm* ApplyCommandLine(TMainForm& mainForm, const std::vector<std::string>& parameters) {
    if (parameters.empty()) return nullptr;
    ListWindowSink sink(mainForm, mainForm.NewFileList());
    if (!brx::ApplyParameters(parameters, sink)) return nullptr;
    return sink.List();
}
