/*
 * Stores many paths in one text buffer, with runs and names kept as offsets into it. Adding
 * extends the last run or opens a new one, and reading joins a run's folder with a name again.
 */
#include "filelist/path_batch.h"

#include <algorithm>

namespace brx {

void PathBatch::Add(std::string_view folder, std::string_view name) {
    // Only the last run is compared, so returning to an earlier folder opens another run and the
    // order of the paths is kept. Adding "/a/" with "x" and then "yy" gives the text "/a/xyy", one
    // run, and names at 3 and 4.
    if (runs_.empty() || Text(runs_.back().folder) != folder) {
        runs_.push_back({{text_.size(), folder.size()}, names_.size()});
        text_ += folder;
    }
    names_.push_back({text_.size(), name.size()});
    text_ += name;
}

bool PathBatch::AddPath(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return false;
    // "/a/b" splits into "/a/" and "b"; a path ending in '/' gets an empty name.
    Add(path.substr(0, slash + 1), path.substr(slash + 1));
    return true;
}

void PathBatch::Append(const PathBatch& other) {
    for (std::size_t r = 0; r < other.Runs(); ++r) {
        const Run run = other.RunAt(r);
        for (std::size_t i = run.begin; i < run.end; ++i) Add(run.folder, other.Name(i));
    }
}

void PathBatch::clear() {
    text_.clear();
    runs_.clear();
    names_.clear();
    following_ = 0;
}

PathBatch::Run PathBatch::RunAt(std::size_t run) const {
    const std::size_t end = run + 1 < runs_.size() ? runs_[run + 1].firstPath : names_.size();
    return {Text(runs_[run].folder), runs_[run].firstPath, end};
}

std::size_t PathBatch::RunOf(std::size_t index) const {
    // Finds the first run starting after index; the one before it holds the path. With runs
    // starting at 0, 3 and 5, index 3 gives run 1. The batch must not be empty, or the subtraction
    // wraps around.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                        [](std::size_t i, const RunStart& run) { return i < run.firstPath; });
    return static_cast<std::size_t>(after - runs_.begin()) - 1;
}

std::string_view PathBatch::Name(std::size_t index) const { return Text(names_[index]); }

std::string PathBatch::FullPath(std::size_t index) const {
    std::string path(Text(runs_[RunOf(index)].folder));
    path += Name(index);
    return path;
}

std::vector<std::string> PathBatch::FullPaths() const {
    std::vector<std::string> paths;
    paths.reserve(size());
    for (std::size_t r = 0; r < Runs(); ++r) {
        const Run run = RunAt(r);
        // Going run by run spares the binary search that FullPath makes for each path.
        for (std::size_t i = run.begin; i < run.end; ++i) paths.push_back(std::string(run.folder).append(Name(i)));
    }
    return paths;
}

}  // namespace brx
