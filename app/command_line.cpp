// The command-line switches and how they fill the start-up list window.
#include <QPointer>
#include <exception>
#include <filesystem>
#include <optional>

#include "cmdline/command_switches.h"
#include "cmdline/search_switch.h"
#include "app/main_form.h"
#include "app/program_entry.h"
#include "filelist/list_file.h"
#include "options/options_file.h"
#include "platform/error.h"
#include "platform/user_interface.h"
#include "ui/filelist/name_list_form.h"

using brx::ui::TNameListForm;

namespace {

bool FileExists(const std::string& name) {
    std::error_code ignored;
    return std::filesystem::exists(name, ignored);
}

}  // namespace

TNameListForm* ApplyCommandLine(TMainForm& mainForm, const std::vector<std::string>& parameters) {
    if (parameters.empty()) return nullptr;
    QPointer<TNameListForm> list = mainForm.NewfilelistClick();
    brx::UserInterface& ui = mainForm.UI();
    std::optional<brx::TSearchDialog> search;
    for (const std::string& parameter : parameters) {
        const brx::TSwitchMatch match = brx::MatchSwitch(parameter);
        if (match.kind == brx::TSwitch::Search || match.kind == brx::TSwitch::SearchSubdirs) {
            if (!search) search = brx::TSearchDialog::FromOptions(list->OptionsSet);
            bool stop = false;  // the list window was closed while pending messages ran
            try {
                const brx::TSearchOutcome outcome =
                    search->Run(match.argument, match.kind == brx::TSwitch::SearchSubdirs,
                                [&](const std::vector<std::string>& paths) {
                                    if (list)
                                        list->AddFiles(paths);
                                    else
                                        stop = true;
                                },
                                &mainForm.GuiUI, &stop);
                if (outcome == brx::TSearchOutcome::Completed && list)
                    search->StoreAttributeTests(list->OptionsSet);
            } catch (const std::exception&) {
                ui.Ask("Brixtol error", brx::IllegalSearchParameterText(parameter),
                       brx::Icon::Exclamation, brx::Buttons::Ok);
            }
        } else if (match.kind == brx::TSwitch::Options || match.kind == brx::TSwitch::List) {
            // A missing file is passed over in silence; one that cannot be read is told and
            // the remaining parameters are still applied.
            if (FileExists(match.argument)) {
                try {
                    if (match.kind == brx::TSwitch::Options)
                        brx::LoadOptionsSet(list->OptionsSet, match.argument);
                    else
                        list->AddFiles(brx::ReadListFile(match.argument));
                } catch (const std::exception& error) {
                    ui.ShowMessage(error.what());
                }
            }
        }
        if (!list) return nullptr;
        list->RefreshList();
    }
    if (search) search->WriteBack(list->OptionsSet);
    return list;
}
