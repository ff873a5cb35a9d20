#pragma once
// The live example of the options dialog: a few entries of the list with the names the
// options set in the making would give them. Composition alone, nothing on disk: the same
// names the preview composes, before its conflict suffixes.
#include <cstddef>
#include <string>
#include <vector>

#include "filelist/brx_files.h"
#include "options/options_record.h"

namespace brx {

struct ExampleName {
    std::string OldName, NewName;  // file names (base name, dot, extension)
    std::string Problem;           // why no new name could be made; NewName is empty then
};

// The entries of an example: the given ones, each with how many entries of the list come
// before it, and how many of its own folder (the numbers of numbering per folder).
struct ExampleEntries {
    std::vector<std::size_t> Positions, Ordinals, FolderOrdinals;
};
ExampleEntries PickExampleEntries(const TBrxFiles& files, std::vector<std::size_t> positions);

std::vector<ExampleName> ComposeExamples(const TBrxFiles& files, const ExampleEntries& entries,
                                         const OptionsSet& options);

}  // namespace brx
