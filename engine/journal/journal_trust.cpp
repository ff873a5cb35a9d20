/*
 * Checks a run read from its journal and gives the first reason found against it as text, or an
 * empty string. The checks go from the outside in: the journal named as undone, then the folders
 * the run lists, then the paths of its records. Folder identities are read from the disk at the
 * time of the call, while the paths of the records are compared as text with the set that Folders
 * builds.
 */
#include "engine/journal/journal_trust.h"

#include <string_view>
#include <unordered_set>

#include "base/path_split.h"
#include "engine/journal/journal_record.h"
#include "platform/journal_file.h"
#include "platform/trash.h"

namespace brx {

namespace {

// Absolute, and no part empty, "." or "..": the path names what it spells.
bool IsPlain(std::string_view path) {
    // "/" itself fails here, being shorter than two characters, so a caller that accepts the root
    // has to allow it separately.
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    // For "/a/b" the parts start at 1 and 3; the next start, 5, is past the size 4 and ends the
    // loop.
    for (std::size_t at = 1; at <= path.size();) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

class Folders {
public:
    explicit Folders(const JournalRun& run) {
        for (const JournalFolderName& folder : run.Folders) named_.insert(folder.Path);
        // Journals of older versions name no folders: those of their planned steps stand in.
        if (!run.Folders.empty()) return;
        // Only planned steps add folders here, so the other records of such a journal must lie in
        // folders that a planned step names.
        for (const JournalRecord& r : run.Records)
            if (r.Kind == RecordKind::Planned) named_.insert(std::string(FolderOf(r.From))), named_.insert(std::string(FolderOf(r.To)));
    }

    // Why path is not a path of the run, "" when it is.
    std::string Outside(const std::string& path, bool inTrash) const {
        // This comes before the lookup because "/a/.." has the folder "/a" and could pass as a
        // file in it.
        if (!IsPlain(path)) return "it names \"" + path + "\", which is no plain absolute path";
        const std::string folder(FolderOf(path));
        // Only the direct folder counts: with "/a" named, "/a/x" passes and "/a/b/x" does not.
        if (inTrash ? IsTrashFilesFolder(folder) : named_.count(folder) > 0) return {};
        return "it names \"" + path + "\", outside the folders the renaming worked in";
    }

private:
    std::unordered_set<std::string> named_;
};

}  // namespace

std::string DistrustedStep(const JournalRun& run) {
    // The run an undo undid is read and marked from this path: only a journal beside its own.
    if (!run.Undoes.empty() &&
        (!IsPlain(run.Undoes) || FolderOf(run.Undoes) != FolderOf(run.Path) || !run.Undoes.ends_with(kJournalSuffix)))
        return "its journal names \"" + run.Undoes + "\" as the journal of the run it undid, which is not a journal "
               "of the journal folder";
    for (const JournalFolderName& folder : run.Folders) {
        if (!IsPlain(folder.Path) && folder.Path != "/")
            return "its journal names the folder \"" + folder.Path + "\", which is no plain absolute path";
        // Inode 0 leaves nothing to compare, but the folder still counts as named.
        if (folder.Inode == 0) continue;
        const FileIdentity now = FolderIdentity(folder.Path);
        if (now.device != folder.Device || now.inode != folder.Inode)
            return "the folder \"" + folder.Path + "\" is no longer the folder the renaming worked in";
    }
    const Folders folders(run);
    for (const JournalRecord& r : run.Records) {
        std::string why;
        switch (r.Kind) {
            case RecordKind::Planned: case RecordKind::Moved:
                // The second path is looked at only when the first passed, so why keeps the first
                // reason.
                if (why = folders.Outside(r.From, false); why.empty()) why = folders.Outside(r.To, false);
                break;
            case RecordKind::ToTrash: case RecordKind::Times: case RecordKind::Attributes:
            case RecordKind::PlannedStamps:
                why = folders.Outside(r.From, false);
                break;
            case RecordKind::InTrash:
                if (why = folders.Outside(r.From, false); why.empty()) why = folders.Outside(r.To, true);
                break;
            case RecordKind::FromTrash:
                if (why = folders.Outside(r.From, true); why.empty()) why = folders.Outside(r.To, false);
                break;
            // Records of other kinds pass without a look at their paths.
            default: break;
        }
        if (!why.empty()) return "a step of its journal cannot be trusted: " + why;
    }
    return {};
}

}  // namespace brx
