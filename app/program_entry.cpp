// The start-up sequence and the automatic run.
#include "app/program_entry.h"

#include <QApplication>
#include <memory>

#include "app/hand_over.h"
#include "app/main_form.h"
#include "app/quit_on_signal.h"
#include "app/journal_actions.h"
#include "app/single_instance.h"
#include "app/transfer_receiver.h"
#include "cmdline/automatic_run.h"
#include "cmdline/command_switches.h"
#include "platform/os_file_system.h"
#include "platform/user_interface.h"
#include "ui/filelist/name_list_form.h"
#include "ui/gui_user_interface.h"
#include "ui/preview/preview_form.h"
#include "ui/widgets/translation.h"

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

// The interactive instance: the main window with the start-up list, the hand-overs of later
// starts when this instance listens for them, and the event loop until the window closes.
void RunInteractive(QApplication& application, const std::vector<std::string>& parameters,
                    std::unique_ptr<brx::TransferListener> listener) {
    brx::ui::QuitEventLoopOnSignals();
    brx::ui::TMainForm mainForm;
    std::unique_ptr<brx::ui::TransferReceiver> receiver;
    if (listener)
        receiver = std::make_unique<brx::ui::TransferReceiver>(
            std::move(listener),
            [&mainForm](const std::vector<std::string>& strings) { brx::ui::ProcessTransferStrings(mainForm, strings); },
            mainForm.UI());
    ApplyCommandLine(mainForm, parameters);
    mainForm.show();
    brx::ui::AskAboutInterruptedRuns(mainForm.UI());
    application.exec();
    receiver.reset();  // no hand-over reaches a window on its way out
    mainForm.StoreSettingsAtShutdown();
}

}  // namespace

bool CheckAutomaticRun(const std::vector<std::string>& parameters, brx::UserInterface& ui) {
    if (brx::DecideAutomaticRun(brx::ClassifyParameters(parameters), ui) != brx::RunDecision::Confirmed)
        return false;
    PerformAutomaticRun(parameters, ui);
    return true;
}

int RunBrixtol(int& argc, char** argv) {
    // The parameters as the process got them, bytes unchanged.
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    // The automatic run is decided first and may ask; without it a second start hands over
    // before anything of the user interface exists.
    const bool runRequested = brx::ClassifyParameters(parameters).RunRequested;
    brx::ui::SingleInstance instance;
    if (!runRequested) {
        instance = brx::ui::CheckSingleInstance(parameters);
        if (instance.ThisProcess == brx::ui::SingleInstance::Role::HandedOver && instance.Refused.empty()) return 0;
    }
    // Qt gets the program's name only: its own options (-reverse, -style=, -platform) are
    // parameters of the program like any other.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    // The name is the windows' X11 class and the desktop file name their Wayland app id: both
    // as the desktop entry com.tarmelon.Brixtol.desktop names them, so that docks pair the
    // windows with their launcher.
    QApplication::setApplicationName(QStringLiteral("Brixtol"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tarmelon.Brixtol"));
    QApplication::setApplicationVersion(QStringLiteral(BRX_VERSION));
    brx::ui::InstallTranslation(application);
    brx::ui::GuiUserInterface ui;
    if (!runRequested || !CheckAutomaticRun(parameters, ui)) {
        if (runRequested) instance = brx::ui::CheckSingleInstance(parameters);
        if (instance.ThisProcess == brx::ui::SingleInstance::Role::HandedOver) {
            if (!instance.Refused.empty())
                ui.Ask("Brixtol error", brx::ui::RefusedParametersText(instance.Refused), brx::Icon::Exclamation,
                       brx::Buttons::Ok);
        } else {
            RunInteractive(application, parameters, std::move(instance.Listener));
        }
    }
    return 0;  // the lock, if held, goes with the process
}
