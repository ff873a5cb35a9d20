#include "setup/uninstall/uninstaller.h"

#include <functional>

#include "platform/atomic_write.h"
#include "platform/folder_operations.h"
#include "platform/registry.h"
#include "platform/whole_file.h"
#include "settings/stored_settings.h"
#include "setup/toolbox/desktop_databases.h"
#include "setup/toolbox/desktop_texts.h"
#include "setup/toolbox/merged_files.h"
#include "platform/spawn_program.h"
#include "setup/toolbox/setup_files.h"
#include "setup/uninstall/uninstall_texts.h"

namespace brx::setup {

namespace {

// A file edited in place when the edit changes it; a file that no longer exists stays away.
void EditFile(const std::string& path, const std::function<std::string(const std::string&)>& edit) {
    std::string text;
    if (!ReadWholeFile(path, text)) return;
    const std::string changed = edit(text);
    // Uninstalling goes on whatever one file says; what is left is removed by hand.
    if (changed != text) (void)RewriteSharedFile(path, changed);
}

std::string Field(const ManifestItem& item, std::size_t i) {
    return i < item.fields.size() ? item.fields[i] : "";
}

}  // namespace

Uninstaller::Uninstaller(std::string programDir, std::string autostart)
    : programDir_(std::move(programDir)), autostart_(std::move(autostart)) {}

void Uninstaller::Run(UninstallDialogs& dialogs) {
    if (!dialogs.Ask(kUninstallCaption, kConfirmUninstall)) {
        dialogs.Tell(kUninstallAborted);
        return;
    }
    const Manifest m = LoadManifest(programDir_).value_or(Manifest(programDir_));

    dialogs.SetRow(UninstallRow::RegistryValues, RowState::Working);
    RemoveRegistryValues(m);
    dialogs.SetRow(UninstallRow::RegistryValues, RowState::Done);

    dialogs.SetRow(UninstallRow::Shortcuts, RowState::Working);
    for (const ManifestItem& item : m.Items(kItemShortcut)) RemoveFile(Field(item, 0));
    dialogs.SetRow(UninstallRow::Shortcuts, RowState::Done);

    dialogs.SetRow(UninstallRow::Files, RowState::Working);
    RemoveFiles(m);
    dialogs.SetRow(UninstallRow::Files, RowState::Done);

    dialogs.SetRow(UninstallRow::Directories, RowState::Working);
    if (!dialogs.Ask(kUninstallCaption, std::string(kEraseDirectoryStart) + "\n" + programDir_ + "\n" +
                                            kEraseDirectoryEnd)) {
        dialogs.Tell(kNotCompleted);
        return;
    }
    // A failure to schedule is not reported, and the last question is asked all the same:
    // the folder is only left behind, and the user is about to be asked about it anyway.
    const std::string entry = autostart_ + "/" + kAutostartEntry;
    const std::string dirsweep = Dirsweep(m);
    (void)WriteFileAtomically(entry, AutostartEntryText(dirsweep, entry, programDir_));
    dialogs.SetRow(UninstallRow::Directories, RowState::Done);
    if (dialogs.AskOkCancel(kFinishedCaption, kFinishNow))
        RunAndWait({dirsweep, "--remove-entry=" + entry, programDir_});
}

void Uninstaller::RemoveRegistryValues(const Manifest& m) const {
    (void)Registry().Update([](Registry& r) {  // like the files: removed as far as possible
        r.DeleteKey(kFiltersKey);
        r.DeleteKey(kSettingsKey);
    });
    for (const ManifestItem& item : m.Items(kItemEntry)) RemoveFile(Field(item, 0));
    for (const ManifestItem& item : m.Items(kItemThunar))
        EditFile(Field(item, 0), [&](const std::string& t) { return RemoveThunarAction(t, Field(item, 1)); });
    // A file type that another program has taken over keeps its new default.
    for (const ManifestItem& item : m.Items(kItemDefault))
        EditFile(Field(item, 0), [&](const std::string& t) {
            return RemoveIniValueIf(t, "Default Applications", Field(item, 1), Field(item, 2));
        });
}

void Uninstaller::RemoveFiles(const Manifest& m) const {
    // The uninstaller goes with its folder; dirsweep stays where it is, for a later removal.
    const std::string self = programDir_ + "/brixtol-uninstall";
    for (const ManifestItem& item : m.Items(kItemFile))
        if (Field(item, 1) != kPlaceSystem && Field(item, 0) != self) RemoveFile(Field(item, 0));
    for (const ManifestItem& item : m.Items(kItemDatabases))
        RefreshDesktopDatabases(Field(item, 0), Field(item, 1), Field(item, 2));
}

std::string Uninstaller::Dirsweep(const Manifest& m) {
    for (const ManifestItem& item : m.Items(kItemFile))
        if (Field(item, 1) == kPlaceSystem && ParentFolder(Field(item, 0)) + "/dirsweep" == Field(item, 0))
            return Field(item, 0);
    const std::string found = FindProgram("dirsweep");
    return found.empty() ? "dirsweep" : found;
}

}  // namespace brx::setup
