/*
 * Installs a release by reading its package once from front to back, then adding the chosen
 * desktop integration. Install sets target_ and manifest_ first, because the later steps build
 * their paths from the one and record their files in the other. CopyParts writes the plain files
 * and keeps the menu actions' texts in actions_, from which AddMenuAction later writes those of
 * the chosen options. The first failure ends the run with the step's name, and what was written
 * before it stays in place.
 */
#include "setup/install/installer.h"

#include <algorithm>
#include <cerrno>

#include "base/path_split.h"
#include "base/sha256.h"
#include "platform/atomic_write.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"
#include "platform/registry.h"
#include "settings/stored_settings.h"
#include "setup/toolbox/desktop_databases.h"
#include "setup/toolbox/merged_files.h"
#include "platform/spawn_program.h"
#include "platform/whole_file.h"
#include "setup/toolbox/setup_files.h"

namespace brx::setup {

namespace {

std::string WithoutFinalSlash(std::string_view path) { return std::string(WithoutTrailingSlashes(path)); }

// The manifest's fields of a file written whole with text.
std::vector<std::string> WithContent(const std::string& path, const std::string& text) {
    std::vector<std::string> fields{path};
    for (std::string& f : ContentFields({text.size(), Sha256Hex(text)})) fields.push_back(std::move(f));
    return fields;
}

// Runs one step; a failure becomes the result that names it.
bool Failed(const OpResult& result, const std::string& step, InstallResult& out) {
    // On success out stays untouched, so calls can be joined with || and the first failure is the
    // one reported.
    if (result) return false;
    out = {InstallResult::Failed, step, result.error};
    return true;
}

}  // namespace

TargetState CheckTarget(const std::string& path) {
    if (path.empty() || path[0] != '/') return TargetState::Invalid;
    // The bytes are compared as unsigned: 0xC3, which begins many UTF-8 letters, would be -61 as a
    // signed char and be refused as less than 0x20.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F) return TargetState::Invalid;
    if (DirectoryExists(path)) return TargetState::Exists;
    return PathExists(path) ? TargetState::Invalid : TargetState::Missing;
}

bool IsDefaultTarget(const std::string& path, const std::string& defaultPath) {
    // A comparison of text alone: "/a/b/" equals "/a/b", but a symbolic link to the default folder
    // counts as another path.
    return WithoutFinalSlash(path) == WithoutFinalSlash(defaultPath);
}

OpResult CreateTarget(const std::string& path, const std::string& defaultPath) {
    const std::string folder = WithoutFinalSlash(path);
    return IsDefaultTarget(path, defaultPath) ? CreateFolders(folder) : CreateFolder(folder);
}

std::string WithFinalSlash(std::string path) {
    path = WithoutFinalSlash(std::move(path));
    // "/opt/x" becomes "/opt/x/", while the root stays "/" instead of turning into "//".
    return path == "/" ? path : path + "/";
}

std::string InstallResult::Message() const {
    return "The installation stopped at this step:\n" + step + "\n\n" + error;
}

Installer::Installer(std::vector<PackagePart> parts, DesktopFolders folders)
    : parts_(std::move(parts)), folders_(std::move(folders)) {}

bool Installer::Has(const std::string& partName) const {
    for (const PackagePart& p : parts_)
        if (partName == p.name) return true;
    return false;
}

InstallResult Installer::Install(const InstallChoices& choices, const std::string& packagePath) {
    // The folder by its real name: the uninstaller knows it from its own program file.
    target_ = WithFinalSlash(RealPath(choices.programPath).value_or(choices.programPath));
    // target_ and manifest_ are replaced on each call, so an Installer can be used again after an
    // attempt that did not start.
    manifest_ = Manifest(WithoutFinalSlash(target_));
    // Copying comes first: it finds out whether the package is there before the store or the
    // desktop is touched, and it fills actions_ for the menu options below.
    InstallResult result = CopyParts(packagePath);
    if (result.status != InstallResult::Done) return result;

    if (Failed(WriteStore(), "write \"AppPath\" and \"Version\" to the registry store", result)) return result;
    // An autostart entry runs at login, so a removal left waiting there could act on the newly
    // installed files.
    const std::string pending = folders_.autostart + "/" + kAutostartEntry;
    if (!RemoveFile(pending) &&
        Failed(ErrnoResult("remove " + pending, errno), "remove a pending removal of Brixtol", result))
        return result;
    manifest_.Add(kItemDatabases, {folders_.applications, folders_.mimeDir, folders_.iconTheme});

    struct Option {
        bool chosen;
        std::string step;
        std::function<OpResult()> run;
    };
    const std::string menuEntry = std::string(kAppId) + ".desktop";
    // A drive option shares the folder action: with folderMenu off and driveMenu on, the folder
    // action is still added, and with both on it is added once. MenusAvailable is asked here as
    // well because the menu choices are true by default, even for a package without brxtole.
    const Option options[] = {
        {choices.filesMenu && MenusAvailable(), "add Brixtol to the context menu of files",
         [&] { return AddMenuAction(MenuAction::Files); }},
        {(choices.folderMenu || choices.driveMenu) && MenusAvailable(), "add Brixtol to the context menu of folders",
         [&] { return AddMenuAction(MenuAction::Folder); }},
        {(choices.folderRecursiveMenu || choices.driveRecursiveMenu) && MenusAvailable(),
         "add Brixtol recursive to the context menu of folders",
         [&] { return AddMenuAction(MenuAction::FolderRecursive); }},
        {choices.startMenu, "add the Brixtol icon to the applications menu",
         [&] { return AddShortcut(folders_.applications + "/" + menuEntry, false); }},
        {choices.desktopIcon, "add the Brixtol icon to the desktop",
         [&] { return AddShortcut(folders_.desktop + "/" + menuEntry, true); }},
        {choices.listFiles, "associate Brixtol list files (*.bxl)",
         [&] { return AddFileType("com.tarmelon.Brixtol-list.xml", ListFileMimeText(), kListEntryId,
                                  ListFileEntryText(target_ + "brixtol"), kListType); }},
        {choices.settingsFiles, "associate Brixtol settings files (*.bxs)",
         [&] { return AddFileType("com.tarmelon.Brixtol-settings.xml", SettingsFileMimeText(),
                                  kSettingsEntryId, SettingsFileEntryText(target_ + "brixtol"),
                                  kSettingsType); }},
    };
    for (const Option& option : options) {
        if (!option.chosen) continue;
        OpResult done = option.run();
        // The manifest keeps what this step wrote before it failed.
        const OpResult saved = manifest_.Save();
        // done is tested before saved, so when both fail the user reads why the step itself
        // failed.
        if (Failed(done, option.step, result) || Failed(saved, "write the installation manifest", result))
            return result;
    }
    RefreshDesktopDatabases(folders_.applications, folders_.mimeDir, folders_.iconTheme);
    return result;
}

namespace {

// Copies size bytes of the package into a new file at destination, and tells what it wrote.
OpResult CopyPart(int package, const std::string& destination, std::uint64_t size, unsigned mode,
                  WrittenContent& content) {
    AtomicFile file;
    OpResult copied = file.Open(destination, mode);
    Sha256 sha;
    std::string chunk;
    // Pieces of at most 1 MiB keep memory use small whatever the part's size: 2,500,000 bytes are
    // read as 1,048,576, 1,048,576 and 402,848. A part of size 0 skips the loop and is committed
    // as an empty file.
    for (std::uint64_t left = size; copied && left > 0;) {
        const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(left, 1 << 20));
        copied = ReadExactly(package, chunk, take, "the package");
        if (!copied) break;
        sha.Add(chunk);
        copied = file.Write(chunk);
        left -= take;
    }
    if (copied) copied = file.Commit();
    // Filled in only after Commit has succeeded; until then the caller's content says nothing
    // about the destination.
    if (copied) content = {size, sha.HexDigest()};
    return copied;
}

std::string ShortPackageOr(const OpResult& result) {
    // ENODATA stands for a package that ended too early; other failures, such as a full disk, keep
    // their own text.
    return result.errorNumber == ENODATA ? "The package is shorter than this installer expects." : result.error;
}

}  // namespace

InstallResult Installer::CopyParts(const std::string& packagePath) {
    int openError = 0;
    const UniqueFd package = OpenForReading(packagePath, openError);
    if (!package) return {InstallResult::PackageMissing, "", ""};
    actions_.clear();
    // The package has no index, so parts_ must be in the package's order and each pass must
    // consume exactly part.size bytes. With sizes 100, 40 and 7 the third part starts at byte 140
    // only because the first two were read in full.
    for (const PackagePart& part : parts_) {
        if (IsMenuAction(part.place)) {
            // Written later, with brxtole's path put in, for the options chosen.
            std::string text;
            // Read even when no menu option is chosen, because skipping it would shift every part
            // that follows.
            if (const OpResult read = ReadExactly(package.Get(), text, part.size, packagePath); !read)
                return {InstallResult::Failed, "read " + std::string(part.name) + " from " + packagePath,
                        ShortPackageOr(read)};
            actions_.push_back({part, std::move(text)});
            continue;
        }
        const std::string destination = PartDestination(part, target_, folders_);
        WrittenContent content;
        const OpResult written = CopyPart(package.Get(), destination, part.size, part.mode, content);
        if (written) {
            std::vector<std::string> fields{destination, PlaceName(part.place)};
            for (std::string& f : ContentFields(content)) fields.push_back(std::move(f));
            manifest_.Add(kItemFile, std::move(fields));
        }
        // Saved after each part rather than at the end, so an installation that is cut off still
        // leaves a list of the files copied so far.
        const OpResult saved = manifest_.Save();
        if (!written)
            return {InstallResult::Failed, "copy " + std::string(part.name) + " to " + destination, ShortPackageOr(written)};
        InstallResult result;
        if (Failed(saved, "write the installation manifest", result)) return result;
    }
    return {};
}

OpResult Installer::WriteStore() {
    const std::string appPath = target_;
    return Registry().Update([&appPath](Registry& r) {
        r.WriteString(kSettingsKey, kValAppPath, appPath);
        r.WriteString(kSettingsKey, kValVersion, kVersionInstalled);
    });
}

OpResult Installer::WriteEntry(const std::string& path, const std::string& text, unsigned mode) {
    OpResult written = WriteFileAtomically(path, text, mode);
    // Recorded in memory only; Install saves the manifest after the option has run.
    if (written) manifest_.Add(kItemEntry, WithContent(path, text));
    return written;
}

OpResult Installer::AddMenuAction(MenuAction option) {
    const std::string brxtole = target_ + "brxtole";
    for (const ActionText& action : actions_) {
        const std::string text = WithBrxtolePath(action.text, action.part.place, brxtole);
        const std::string path = PartDestination(action.part, target_, folders_);
        if (action.part.place != PartPlace::ThunarActions) {
            if (!ServesOption(action.part.name, option)) continue;
            // A file that serves two options is written again for the second: the same text.
            if (const OpResult r = WriteEntry(path, text, action.part.mode); !r) return r;
            continue;
        }
        for (const ThunarAction& thunar : ThunarActions(text)) {
            if (!ServesOption(thunar.id, option)) continue;
            // The user's file is read again for each action, so the second is merged into the
            // result of the first.
            const auto merged = MergeThunarAction(TextOrEmpty(path), thunar.id, thunar.element);
            if (!merged) return OpResult::Fail(path + " holds no list of Thunar actions; it was left as it is");
            if (const OpResult r = RewriteSharedFile(path, *merged); !r) return r;
            // The id is recorded instead of a hash, because the file is shared with the user's own
            // actions and may change.
            manifest_.Add(kItemThunar, {path, thunar.id});
        }
    }
    return OpResult::Ok();
}

OpResult Installer::AddShortcut(const std::string& path, bool desktop) {
    const std::string text = MenuEntryText(target_ + "brixtol");
    OpResult written = WriteFileAtomically(path, text, desktop ? 0755 : 0644);
    if (!written) return written;
    manifest_.Add(kItemShortcut, WithContent(path, text));
    // GNOME starts a desktop file only when it is marked trusted; other desktops need the x bit.
    if (desktop) {
        const std::string gio = FindProgram("gio");
        // Marking is an extra: without gio, or when it fails, the shortcut still counts as
        // written.
        if (!gio.empty()) RunAndWait({gio, "set", path, "metadata::trusted", "true"});
    }
    return written;
}

OpResult Installer::AddFileType(const std::string& mimeFile, const std::string& mimeText,
                                const std::string& entryId, const std::string& entryText,
                                const std::string& type) {
    // Type first, then the program entry that opens it, then the default that names this entry, so
    // the default is not set to an entry that failed to be written. What was written before a
    // failure is already in manifest_.
    OpResult r = WriteEntry(folders_.mimeDir + "/packages/" + mimeFile, mimeText);
    if (r) r = WriteEntry(folders_.applications + "/" + entryId, entryText);
    if (!r) return r;
    const std::string list = folders_.mimeappsList;
    r = RewriteSharedFile(list, SetIniValue(TextOrEmpty(list), "Default Applications",
                                            type, entryId));
    if (r) manifest_.Add(kItemDefault, {list, type, entryId});
    return r;
}

}  // namespace brx::setup
