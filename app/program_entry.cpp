// The start-up sequence and the automatic run.
#include "app/program_entry.h"

#include <QApplication>

#include "app/main_form.h"
#include "app/quit_on_signal.h"
#include "cmdline/automatic_run.h"
#include "platform/os_file_system.h"
#include "platform/user_interface.h"
#include "ui/filelist/name_list_form.h"
#include "ui/gui_user_interface.h"
#include "ui/preview/preview_form.h"

namespace {

// In the hidden main window: the command line, the preview window (shown, not modal) and
// the renaming; no event loop.
void RenameAutomatically(brx::ui::TMainForm& mainForm, const std::vector<std::string>& parameters,
                         brx::UserInterface& ui) {
    brx::ui::TNameListForm* list = ApplyCommandLine(mainForm, parameters);
    if (!list) return;
    brx::ui::TPreviewForm preview(list->Files, list->OptionsSet, list->Icons, brx::OsFileSystem::Instance(), ui,
                                  {[&] { mainForm.WaitCursor.StartAnimation(); },
                                   [&] { mainForm.WaitCursor.StopAnimation(); }},
                                  mainForm.SharedLayout, list);
    // An incomplete preview (its error has been shown) is not carried out.
    if (!preview.Built()) return;
    preview.show();
    preview.ExecuteRenaming();  // tells what it could not do
}

void PerformAutomaticRun(const std::vector<std::string>& parameters, brx::UserInterface& ui) {
    brx::ui::TMainForm mainForm(&ui);
    RenameAutomatically(mainForm, parameters, ui);
    mainForm.StoreSettingsAtShutdown();
}

}  // namespace

bool CheckAutomaticRun(const std::vector<std::string>& parameters, brx::UserInterface& ui) {
    if (brx::DecideAutomaticRun(brx::ClassifyParameters(parameters), ui) != brx::TRunDecision::Confirmed)
        return false;
    PerformAutomaticRun(parameters, ui);
    return true;
}

int RunBrixtol(QApplication& application, const std::vector<std::string>& parameters) {
    brx::ui::GuiUserInterface ui;
    if (CheckAutomaticRun(parameters, ui)) return 0;
    // A second start runs as an instance of its own for now.
    brx::ui::QuitEventLoopOnSignals();
    brx::ui::TMainForm mainForm;
    ApplyCommandLine(mainForm, parameters);
    mainForm.show();
    application.exec();
    mainForm.StoreSettingsAtShutdown();
    return 0;
}
