#include "filelist/file_search.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "base/path_split.h"
#include "base/file_mask.h"
#include "base/printable_text.h"
#include "platform/dir_search.h"
#include "platform/error.h"
#include "platform/file_attributes.h"
#include "platform/file_probe.h"
#include "platform/user_interface.h"

namespace brx {

namespace {

// Every name: the tree is built from all entries, not only those without a dot.
const std::string kAllNames = "*";

struct AttributeTest {
    OptionFlag use, required;
    std::uint32_t attribute;
};
constexpr std::array<AttributeTest, 4> kAttributeTests{{
    {rfUseReadOnly, rfReadOnly, FILE_ATTRIBUTE_READONLY},
    {rfUseArchive, rfArchive, FILE_ATTRIBUTE_ARCHIVE},
    {rfUseSystem, rfSystem, FILE_ATTRIBUTE_SYSTEM},
    {rfUseHidden, rfHidden, FILE_ATTRIBUTE_HIDDEN},
}};

constexpr TOptionFlags kUseBits = rfUseReadOnly | rfUseArchive | rfUseSystem | rfUseHidden;

// Hidden and system directories, and all beneath them, are left out of the tree.
bool IsSearchable(const std::string& dir) {
    std::uint32_t attributes = 0;
    return GetFileAttributes(dir, attributes) &&
           !(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

bool PassesAttributeTests(std::uint32_t attributes, TOptionFlags tests) {
    for (const AttributeTest& t : kAttributeTests) {
        if (!(tests & t.use)) continue;
        if (((attributes & t.attribute) != 0) != ((tests & t.required) != 0)) return false;
    }
    return true;
}

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Exactly one of addFile and addFiles is given: files go on one by one or in batches.
class Search {
public:
    Search(const SearchRequest& request, const std::function<void(const std::string&)>* addFile,
           const FoundFiles* addFiles, UserInterface* ui, const bool* stopFlag)
        : request_(request),
          addFile_(addFile),
          addFiles_(addFiles),
          ui_(ui),
          stopFlag_(stopFlag) {}

    // Both return false when stopped. BuildTree keeps, per directory it could list, the
    // entries it met, so that SearchDirectory need not list it again while no
    // attribute is tested; the names go once the directory is searched.
    bool BuildTree(std::vector<std::string>& dirList);
    bool SearchDirectory(const std::string& dir, std::size_t position);
    // Hands on the files found and not handed on yet (with addFiles only).
    void HandOnBatch() {
        if (batch_.empty()) return;
        const Clock::time_point start = Clock::now();
        handingOn_ = true;
        batch_.SetFollowing(unvisited_);
        (*addFiles_)(batch_);
        handingOn_ = false;
        limit_.Took(batch_.size(), Clock::now() - start);
        batch_.clear();
    }
    // True while addFiles runs: after its failure the batch is not handed on again.
    bool HandingOn() const { return handingOn_; }

private:
    using Clock = std::chrono::steady_clock;

    // Lets pending messages run after one directory entry; false when asked to stop.
    bool Breathe() {
        if (ui_) ui_->ProcessPendingMessages();
        return !(stopFlag_ && *stopFlag_);
    }
    void Listed(const OpResult& result, bool isStart) const {
        // The start directory must be there; a folder that vanished or is closed to us, the
        // start folder included, is passed over, as the rest is still worth searching.
        if (!result && isStart && !DirectoryExists(request_.Directory)) throw BrxError("The folder could not be searched (" + PrintableText(result.error) + ").");
    }
    void Found(const std::string& dir, std::string_view name) {
        if (!addFiles_) return (*addFile_)(dir + std::string(name));
        if (batch_.empty()) batchSince_ = Clock::now();
        batch_.Add(dir, name);
        if (batch_.size() >= limit_.Limit()) HandOnBatch();
    }
    // A listing's entries not visited yet: a batch handed on meanwhile tells how many more
    // files may follow it, so that room for a big folder's entries is made at once.
    void Visited(const DirEntry& entry) { unvisited_ = entry.listingSize - std::min(entry.listingSize, ++visited_); }
    // On slow folders the files found so far show before the next listing.
    void ListingEnded() {
        visited_ = unvisited_ = 0;
        if (!batch_.empty() && Clock::now() - batchSince_ >= BatchLimit::kBudget) HandOnBatch();
    }

    const SearchRequest& request_;
    const std::function<void(const std::string&)>* addFile_;
    const FoundFiles* addFiles_;
    PathBatch batch_;  // found, not handed on yet
    std::size_t visited_ = 0, unvisited_ = 0;  // of the current listing
    Clock::time_point batchSince_;  // when its first file was found
    BatchLimit limit_;
    bool handingOn_ = false;
    UserInterface* ui_;
    const bool* stopFlag_;
    // Per position in dirList: the entries BuildTree listed, each as 'r' (a regular file) or
    // '-', its name and a '\0' (no name holds one), and whether it did list them.
    std::vector<std::string> treeFiles_;
    std::vector<bool> treeListed_;
};

bool Search::BuildTree(std::vector<std::string>& dirList) {
    // dirList doubles as the queue of directories whose subdirectories are not listed yet:
    // every directory is appended to both, so the queue is a position in dirList.
    bool stopped = false;
    for (std::size_t next = 0; next < dirList.size() && !stopped; ++next) {
        const std::string dir = WithSlash(dirList[next]);
        // Attributes are read for directories only, not for every file of the tree.
        std::string files;
        const OpResult listed = ListDirectory(dir, kAllNames, [&](const DirEntry& entry) {
            // Only real directories: a symbolic link to one is not followed (no loops).
            if (entry.isDirectory && IsSearchable(dir + entry.name)) dirList.push_back(dir + entry.name);
            // Every entry, as the search lets messages run after each one that matches.
            ((files += entry.isRegular ? 'r' : '-') += entry.name) += '\0';
            stopped = !Breathe();
            return !stopped;
        }, false, request_.Order);
        Listed(listed, next == 0);
        treeFiles_.resize(dirList.size());
        treeListed_.resize(dirList.size());
        treeFiles_[next] = std::move(files);
        treeListed_[next] = static_cast<bool>(listed);
    }
    return !stopped;
}

bool Search::SearchDirectory(const std::string& dir, std::size_t position) {
    const bool isStart = position == 0;
    const bool treeListed = position < treeListed_.size() && treeListed_[position];
    const std::string files = treeListed ? std::move(treeFiles_[position]) : std::string();
    bool stopped = false;
    // Filters may change while messages run: its size is read anew and the mask copied.
    for (std::size_t m = 0; m < request_.Filters.size() && !stopped; ++m) {
        const std::string mask = request_.Filters[m];
        // The tests may change while messages run too: one listing keeps those it began
        // with, as only with a test are the attributes read (a stat and an xattr per file).
        const TOptionFlags tests = request_.AttributeTests;
        // The names the tree's listing kept serve while no attribute is tested.
        if (treeListed && (tests & kUseBits) == 0) {
            for (std::size_t begin = 0, end; begin < files.size() && !stopped; begin = end + 1) {
                end = files.find('\0', begin);
                const std::string name = files.substr(begin + 1, end - begin - 1);
                if (!MatchesMask(name, mask)) continue;
                if (files[begin] == 'r') Found(dir, name);
                stopped = !Breathe();
            }
            ListingEnded();
            continue;
        }
        const OpResult listed = ListDirectory(dir, mask, [&](const DirEntry& entry) {
            Visited(entry);
            // Only regular files can become entries; anything else would be probed in vain.
            if (entry.isRegular && PassesAttributeTests(entry.attributes, tests))
                Found(dir, entry.name);
            stopped = !Breathe();
            return !stopped;
        }, (tests & kUseBits) != 0, request_.Order);
        ListingEnded();
        Listed(listed, isStart);
    }
    return !stopped;
}

SearchOutcome SearchAll(Search& search, const SearchRequest& request, const std::function<void(SearchPhase)>& phase) {
    std::vector<std::string> dirList{WithSlash(request.Directory)};
    if (request.Subdirs) {
        if (phase) phase(SearchPhase::BuildingTree);
        if (!search.BuildTree(dirList)) return SearchOutcome::Stopped;
    }

    if (phase) phase(SearchPhase::SearchingFiles);
    for (std::size_t d = 0; d < dirList.size(); ++d)
        if (!search.SearchDirectory(WithSlash(dirList[d]), d)) return SearchOutcome::Stopped;
    return SearchOutcome::Completed;
}

SearchOutcome Run(const SearchRequest& request, const std::function<void(const std::string&)>* addFile,
                   const FoundFiles* addFiles, UserInterface* ui, const bool* stopFlag,
                   const std::function<void(SearchPhase)>& phase) {
    if (request.Filters.empty()) {
        if (ui) ui->Ask("Error", "No filters are specified!", Icon::Exclamation, Buttons::Ok);
        return SearchOutcome::NoFilters;
    }
    if (request.Directory.empty()) throw BrxError("No directory to search was given.");
    Search search(request, addFile, addFiles, ui, stopFlag);
    try {
        const SearchOutcome outcome = SearchAll(search, request, phase);
        search.HandOnBatch();
        return outcome;
    } catch (...) {
        // What the search found before it failed still goes in; not after addFiles itself failed.
        if (!search.HandingOn()) search.HandOnBatch();
        throw;
    }
}

}  // namespace

SearchOutcome SearchFiles(const SearchRequest& request,
                           const std::function<void(const std::string& fullPath)>& addFile,
                           UserInterface* ui, const bool* stopFlag,
                           const std::function<void(SearchPhase)>& phase) {
    return Run(request, &addFile, nullptr, ui, stopFlag, phase);
}

SearchOutcome SearchFiles(const SearchRequest& request, const FoundFiles& addFiles,
                           UserInterface* ui, const bool* stopFlag,
                           const std::function<void(SearchPhase)>& phase) {
    return Run(request, nullptr, &addFiles, ui, stopFlag, phase);
}

bool SplitSearchArgument(const std::string& argument, std::string& directory,
                         std::string& mask) {
    if (argument.empty() || argument.front() != '/') return false;
    const PathSplit split = SplitAtLastSlash(argument);
    directory = split.folder;
    mask = split.name;
    return true;
}

}  // namespace brx
