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

Uninstaller::Uninstaller(std::string programDir, std::vector<DesktopFolders> scopes)
    : programDir_(std::move(programDir)), scopes_(std::move(scopes)), places_(programDir_, scopes_) {}

std::vector<DesktopFolders> Uninstaller::ScopesOfThisUser() {
    std::vector<DesktopFolders> scopes{FoldersFor(InstallScope::User)};
    if (DefaultScope() == InstallScope::System) scopes.push_back(FoldersFor(InstallScope::System));
    return scopes;
}

bool Uninstaller::IsScopePath(const std::string& path, std::string DesktopFolders::*member) const {
    for (const DesktopFolders& f : scopes_)
        if (f.*member == path) return true;
    return false;
}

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
    for (const ManifestItem& item : m.Items(kItemShortcut)) places_.RemoveWritten(Field(item, 0), ContentOf(item, 1));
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
    // Only the removal program the installer put in place is run, with this user's rights.
    const std::optional<std::string> dirsweep = Dirsweep(m);
    if (!dirsweep) {
        // Named where the installer of the manifest's scope puts it.
        std::string expected = scopes_.front().systemDir + "/dirsweep";
        for (const ManifestItem& item : m.Items(kItemFile))
            if (Field(item, 1) == kPlaceSystem && IsScopePath(ParentFolder(Field(item, 0)), &DesktopFolders::systemDir))
                expected = Field(item, 0);
        dialogs.Tell(std::string(kNoDirsweep) + "\n" + expected + "\n\n" + kNotCompleted);
        return;
    }
    // As with the scheduled removal at the next start: a failure to schedule is not reported,
    // and the last question is asked all the same.
    const std::string entry = scopes_.front().autostart + "/" + kAutostartEntry;
    (void)WriteFileAtomically(entry, AutostartEntryText(*dirsweep, entry, programDir_));
    dialogs.SetRow(UninstallRow::Directories, RowState::Done);
    if (dialogs.AskOkCancel(kFinishedCaption, kFinishNow))
        RunAndWait({*dirsweep, "--remove-entry=" + entry, programDir_});
}

void Uninstaller::RemoveRegistryValues(const Manifest& m) const {
    (void)Registry().Update([](Registry& r) {  // like the files: removed as far as possible
        r.DeleteKey(kFiltersKey);
        r.DeleteKey(kSettingsKey);
    });
    for (const ManifestItem& item : m.Items(kItemEntry)) places_.RemoveWritten(Field(item, 0), ContentOf(item, 1));
    // The shared lists are edited only where this scope keeps them.
    for (const ManifestItem& item : m.Items(kItemThunar))
        if (IsScopePath(Field(item, 0), &DesktopFolders::thunarActions))
            EditFile(Field(item, 0), [&](const std::string& t) { return RemoveThunarAction(t, Field(item, 1)); });
    // A file type that another program has taken over keeps its new default.
    for (const ManifestItem& item : m.Items(kItemDefault))
        if (IsScopePath(Field(item, 0), &DesktopFolders::mimeappsList))
            EditFile(Field(item, 0), [&](const std::string& t) {
                return RemoveIniValueIf(t, "Default Applications", Field(item, 1), Field(item, 2));
            });
}

void Uninstaller::RemoveFiles(const Manifest& m) const {
    // The uninstaller goes with its folder; dirsweep stays where it is, for a later removal.
    const std::string self = programDir_ + "/brixtol-uninstall";
    for (const ManifestItem& item : m.Items(kItemFile))
        if (Field(item, 1) != kPlaceSystem && Field(item, 0) != self)
            places_.RemoveWritten(Field(item, 0), ContentOf(item, 2));
    for (const ManifestItem& item : m.Items(kItemDatabases))
        for (const DesktopFolders& f : scopes_)
            if (item.fields == std::vector<std::string>{f.applications, f.mimeDir, f.iconTheme})
                RefreshDesktopDatabases(f.applications, f.mimeDir, f.iconTheme);
}

std::optional<std::string> Uninstaller::Dirsweep(const Manifest& m) const {
    for (const DesktopFolders& f : scopes_) {
        const std::string path = f.systemDir + "/dirsweep";
        for (const ManifestItem& item : m.Items(kItemFile))
            if (Field(item, 0) == path && Field(item, 1) == kPlaceSystem)
                if (auto program = places_.WrittenProgram(path, ContentOf(item, 2))) return program;
    }
    return std::nullopt;
}

}  // namespace brx::setup
