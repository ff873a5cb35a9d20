#include "app/hand_over.h"

#include <optional>

#include "app/list_window_sink.h"
#include "cmdline/command_line_driver.h"
#include "cmdline/command_switches.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"
#include "platform/runtime_dir.h"
#include "ui/widgets/byte_text.h"

namespace brx::ui {

namespace {

// Only the list brxtole wrote, at its own place, is the hand-over's to delete: a file of
// the same name elsewhere is the user's.
bool IsHandOverList(const std::string& fileName) {
    const std::optional<std::string> dir = PrivateRuntimeDir();
    return dir && fileName == HandOverListFile(*dir);
}

// One parameter through the shared driver, into list (null: nothing to apply it to).
void ApplyTo(TMainForm& mainForm, TNameListForm* list, const std::string& parameter) {
    if (!list) return;
    ListWindowSink sink(mainForm, list);
    ApplyParameters({parameter}, sink);
}

}  // namespace

void ProcessTransferStrings(TMainForm& mainForm, const std::vector<std::string>& transferStrings) {
    mainForm.showNormal();
    mainForm.raise();
    mainForm.activateWindow();
    for (const std::string& parameter : transferStrings) {
        const SwitchMatch match = MatchSwitch(parameter);
        switch (match.kind) {
            case Switch::List: {
                // The driver reads only a regular file; nothing else gets a window either.
                if (!IsRegularFile(match.argument)) break;
                QPointer<TNameListForm> list = mainForm.NewFileList();
                ApplyTo(mainForm, list, parameter);
                if (IsHandOverList(match.argument)) (void)RemoveFile(match.argument);
                if (list) list->setWindowTitle(TextOfBytes(match.argument));
                break;
            }
            case Switch::Options: {
                // A list in the middle of a batch (a preview, a renaming) keeps its set.
                TNameListForm* active = mainForm.ActiveList();
                if (active && !active->BatchRunning()) ApplyTo(mainForm, active, parameter);
                break;
            }
            case Switch::Search:
            case Switch::SearchSubdirs: ApplyTo(mainForm, mainForm.NewFileList(), parameter); break;
            case Switch::Run:
            case Switch::None: break;
        }
    }
}

}  // namespace brx::ui
