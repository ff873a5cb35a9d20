/*
 * Works out which tags the options' patterns use, reads them from the files on the worker pool and
 * hands them to composition as views. Read packs each file's asked-for texts into one string, and
 * Of cuts that string up again; both walk the tag ids in the same order under the same asked_
 * mask, which is what ties a text to its tag.
 */
#include "engine/preview/list_tags.h"

#include "filelist/worker_pool.h"

namespace brx {

namespace {


TagMask AppliedTokens(const OptionsSet& options, bool& dateCode) {
    TagMask mask = 0;
    dateCode = false;
    if (options.Has(rfChangeName)) {
        mask |= TagsIn(options.Name);
        dateCode |= options.Name.find('|') != std::string::npos;
    }
    // The extension pattern counts only when extensions are changed and not disregarded, so tags
    // named in an unused pattern cost no reading.
    if (options.Has(rfChangeExt) && !options.Has(rfDisregardExt)) {
        mask |= TagsIn(options.Ext);
        dateCode |= options.Ext.find('|') != std::string::npos;
    }
    return mask;
}

}  // namespace

TagRequest TagRequestOf(const OptionsSet& options) {
    TagRequest request;
    bool dateCode = false;
    request.tags = AppliedTokens(options, dateCode);
    request.taken = dateCode && options.Has(rfTakenDate);
    return request;
}

FileTags ReadNameSafeTags(const TBrxFile& entry, const TagRequest& request) {
    FileTags tags = ReadFileTags(entry.FullPath(), entry.Extension, request);
    for (std::string& value : tags.values) value = NameSafeTagText(value);
    return tags;
}

ComposeTags ComposeTagsOf(const FileTags& tags) {
    ComposeTags view;
    for (std::size_t t = 0; t < kTagCount; ++t) view.values[t] = tags.values[t];
    view.taken = tags.taken ? &*tags.taken : nullptr;
    return view;
}

void ListTags::Read(const TBrxFiles& files, const TagRequest& request, UserInterface& ui) {
    entries_.clear();
    // Folder is left out of the mask, so its text is not packed and Of skips it.
    asked_ = request.tags & ~TagBit(TagId::Folder);
    if (!request.Any() || files.Count() == 0) return;
    const std::size_t count = files.Count();
    // Sized before the pool starts, so that the blocks write to separate elements of a vector that
    // no longer moves.
    entries_.resize(count);
    ProgressScope progress(ui, kReadingTagsLabel, count);
    WorkerPool::Shared().ForEachBlockInOrder(
        count, kTagReadBlock,
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                const FileTags tags = ReadNameSafeTags(files.Items(i), request);
                Entry& stored = entries_[i];
                stored.failure = tags.failure;
                stored.hasTaken = tags.taken.has_value();
                if (tags.taken) stored.taken = *tags.taken;
                for (std::size_t t = 0; t < kTagCount; ++t)
                    if (asked_ & TagBit(static_cast<TagId>(t))) stored.packed.append(tags.values[t]).append(1, '\0');
            }
        },
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) ui.ProgressStep();
            ui.ProcessPendingMessages();
        });
}

ComposeTags ListTags::Of(std::size_t i) const {
    ComposeTags tags;
    const Entry& entry = entries_[i];
    tags.taken = entry.hasTaken ? &entry.taken : nullptr;
    std::string_view packed = entry.packed;
    for (std::size_t t = 0; t < kTagCount && !packed.empty(); ++t) {
        if ((asked_ & TagBit(static_cast<TagId>(t))) == 0) continue;
        const std::size_t end = packed.find('\0');
        tags.values[t] = packed.substr(0, end);
        // Skips the NUL too. The texts "Abba" and "" are packed as Abba, NUL, NUL: the first cut
        // ends at 4, the second at 0, so an empty text keeps its place.
        packed.remove_prefix(end + 1);
    }
    return tags;
}

}  // namespace brx
