#include "app/hand_over.h"

#include <unistd.h>

#include <QPointer>
#include <exception>
#include <optional>

#include "app/main_form.h"
#include "cmdline/command_switches.h"
#include "cmdline/search_switch.h"
#include "platform/file_probe.h"
#include "platform/runtime_dir.h"
#include "platform/user_interface.h"
#include "ui/filelist/name_list_form.h"

using brx::ui::TNameListForm;

namespace {

// Only the list brxtole wrote, at its own place, is the hand-over's to delete: a file of
// the same name elsewhere is the user's.
bool IsHandOverList(const std::string& fileName) {
    const std::optional<std::string> dir = brx::PrivateRuntimeDir();
    return dir && fileName == brx::HandOverListFile(*dir);
}

void LoadList(TMainForm& mainForm, const std::string& fileName) {
    if (!brx::FileExists(fileName)) return;
    QPointer<TNameListForm> list = mainForm.NewfilelistClick();
    list->AppendListFile(fileName);
    if (IsHandOverList(fileName)) unlink(fileName.c_str());
    if (list) list->setWindowTitle(QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
}

void LoadOptions(TMainForm& mainForm, const std::string& fileName) {
    TNameListForm* active = mainForm.ActiveList();
    if (active && brx::FileExists(fileName)) active->LoadOptionsFrom(fileName);
}

void Search(TMainForm& mainForm, const std::string& parameter, const brx::TSwitchMatch& match) {
    QPointer<TNameListForm> list = mainForm.NewfilelistClick();
    brx::TSearchDialog search = brx::TSearchDialog::FromOptions(list->OptionsSet);
    bool stop = false;  // the list window was closed while pending messages ran
    try {
        const brx::TSearchOutcome outcome =
            search.Run(match.argument, match.kind == brx::TSwitch::SearchSubdirs,
                       [&](const std::vector<std::string>& paths) {
                           if (list)
                               list->AddFiles(paths);
                           else
                               stop = true;
                       },
                       &mainForm.GuiUI, &stop);
        if (outcome == brx::TSearchOutcome::Completed && list) search.StoreAttributeTests(list->OptionsSet);
    } catch (const std::exception&) {
        mainForm.UI().Ask("Brixtol error", brx::IllegalSearchParameterText(parameter),
                          brx::Icon::Exclamation, brx::Buttons::Ok);
    }
    if (!list) return;
    search.WriteBack(list->OptionsSet);
    list->RefreshList();
}

}  // namespace

void ProcessTransferStrings(TMainForm& mainForm, const std::vector<std::string>& transferStrings) {
    mainForm.showNormal();
    mainForm.raise();
    mainForm.activateWindow();
    for (const std::string& parameter : transferStrings) {
        const brx::TSwitchMatch match = brx::MatchSwitch(parameter);
        switch (match.kind) {
            case brx::TSwitch::List: LoadList(mainForm, match.argument); break;
            case brx::TSwitch::Options: LoadOptions(mainForm, match.argument); break;
            case brx::TSwitch::Search:
            case brx::TSwitch::SearchSubdirs: Search(mainForm, parameter, match); break;
            case brx::TSwitch::Run:
            case brx::TSwitch::None: break;
        }
    }
}
