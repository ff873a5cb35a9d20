/*
 * Composes sample names for chosen list entries. PickExampleEntries fixes the positions and both
 * kinds of ordinal in one walk over the list; ComposeExamples then reuses them for an options set,
 * reading tags only when that set asks for them. A failure becomes the Problem text of its own
 * example and the others go on.
 */
#include "engine/compose/name_example.h"

#include <algorithm>
#include <exception>

#include "engine/compose/compose.h"
#include "engine/compose/enumeration.h"
#include "engine/preview/list_tags.h"

namespace brx {

ExampleEntries PickExampleEntries(const TBrxFiles& files, std::vector<std::size_t> positions) {
    ExampleEntries entries;
    // The walk below compares with one wanted position at a time, so they must be ascending and
    // without duplicates.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    FolderOrdinals ordinals;
    std::size_t next = 0;
    for (std::size_t p = 0; p < files.Count() && next < positions.size(); ++p) {
        // Skipped entries are counted too; otherwise the folder ordinals would come out too low.
        // Positions past the end of the list are left out.
        const std::size_t inFolder = ordinals.Next(files.Items(p));
        if (p != positions[next]) continue;
        entries.Positions.push_back(p);
        entries.Ordinals.push_back(p);
        entries.FolderOrdinals.push_back(inFolder);
        ++next;
    }
    return entries;
}

std::vector<ExampleName> ComposeExamples(const TBrxFiles& files, const ExampleEntries& entries,
                                         const OptionsSet& options) {
    std::vector<ExampleName> names;
    // A few files: their tags are read for each example, as the preview will read them.
    const TagRequest request = TagRequestOf(options);
    for (std::size_t i = 0; i < entries.Positions.size(); ++i) {
        const TBrxFile& entry = files.Items(entries.Positions[i]);
        // Added before anything can fail, so the results stay parallel to the entries.
        ExampleName& name = names.emplace_back();
        name.OldName = entry.FileName();
        const std::size_t ordinal = options.Has(rfNumberPerFolder) ? entries.FolderOrdinals[i] : entries.Ordinals[i];
        std::string base, extension;
        const FileTags tags = request.Any() ? ReadNameSafeTags(entry, request) : FileTags{};
        if (!tags.failure.empty()) {
            name.Problem = "its tags cannot be read: " + tags.failure;
            continue;
        }
        const ComposeTags view = ComposeTagsOf(tags);
        try {
            if (!ComposeNewName(entry, options, EnumerationNumber(options.Options, ordinal), base, extension,
                                request.Any() ? &view : nullptr)) {
                name.Problem = "the new name would be longer than " + std::to_string(kMaxComposedLength) + " bytes";
                continue;
            }
        } catch (const std::exception& e) {
            name.Problem = e.what();
            continue;
        }
        name.NewName = JoinFileName(base, extension);
    }
    return names;
}

}  // namespace brx
