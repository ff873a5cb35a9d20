#pragma once
// PathBatch: many paths in order, held as runs of names in one folder. A search finds
// thousands of names per folder: one text holds each run's folder once and every name after
// it, so a batch costs no string per path and adding it need not split the paths again.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brx {

class PathBatch {
public:
    // A run of paths that share the text before their last '/'.
    struct Run {
        std::string_view folder;  // up to and including the last '/'
        std::size_t begin, end;   // the paths [begin, end) of the batch
    };

    // Appends folder + name; folder ends in '/' and name holds none.
    void Add(std::string_view folder, std::string_view name);
    // Appends a whole path; false (nothing appended) when it holds no '/'.
    bool AddPath(std::string_view path);
    // Appends every path of other, in order.
    void Append(const PathBatch& other);
    void clear();
    // About how many more paths the batch's source has yet to hand on after it (0: none or
    // not known), so that room for them is made at once instead of step by step.
    void SetFollowing(std::size_t following) { following_ = following; }
    std::size_t Following() const { return following_; }

    std::size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    std::size_t Runs() const { return runs_.size(); }
    Run RunAt(std::size_t run) const;
    // The run that holds path index.
    std::size_t RunOf(std::size_t index) const;
    // The name after the folder of path index, and the whole path.
    std::string_view Name(std::size_t index) const;
    std::string FullPath(std::size_t index) const;
    std::vector<std::string> FullPaths() const;

private:
    struct Span {
        std::size_t at, size;  // in text_
    };
    struct RunStart {
        Span folder;
        std::size_t firstPath;
    };
    std::string_view Text(Span span) const { return std::string_view(text_).substr(span.at, span.size); }

    std::string text_;  // each run's folder, then its names, one after the other
    std::vector<RunStart> runs_;
    std::vector<Span> names_;
    std::size_t following_ = 0;
};

}  // namespace brx
