/*
 * Composes the new names of a stretch of list entries into slots that are reused from one stretch
 * to the next. Compose sets the stretch's start and runs ComposeOne on each position; a
 * composition that throws is stored in its slot and ends the stretch there. Of reads slots
 * relative to that start, so it answers for the latest stretch alone.
 */
#include "engine/preview/composed_names.h"

#include <algorithm>
#include <cstdint>

#include "engine/compose/compose.h"

namespace brx {

ComposedNames::ComposedNames(const TBrxFiles& files, const OptionsSet& options,
                             const std::optional<SharedText>& target, const ListTags* tags)
    : files_(files), options_(options), target_(target), tags_(tags), names_(std::min(kStretch, files.Count())) {}

void ComposedNames::ComposeOne(std::size_t position) {
    ComposedName& name = names_[position - begin_];
    name.failure = nullptr;
    const TBrxFile& entry = files_.Items(position);
    // The ordinal is drawn before composing, so an entry whose composition fails still counts in
    // its folder.
    const std::size_t ordinal = options_.Has(rfNumberPerFolder) ? ordinals_.Next(entry) : position;
    const std::int32_t number = EnumerationNumber(options_.Options, ordinal);
    try {
        const auto compose = [&](const ComposeTags* tags) {
            return ComposeNewName(entry, options_, number, name.baseName, name.extension,
                                  tags);
        };
        // The tags' views are made only for lists that read them.
        if (tags_) {
            const ComposeTags tags = tags_->Of(position);
            name.composed = compose(&tags);
        } else {
            name.composed = compose(nullptr);
        }
    } catch (...) {
        name.composed = false;
        name.failure = std::current_exception();
        return;
    }
    if (!name.composed) return;
    AssignFileName(name.fileName, name.baseName, name.extension);
    name.dir = &(target_ ? *target_ : entry.Dir).str();
    AssignPath(name.newPath, *name.dir, name.baseName, name.extension);
}

std::size_t ComposedNames::Compose(std::size_t begin, std::size_t end) {
    begin_ = begin;
    for (std::size_t i = begin; i < end; ++i) {
        ComposeOne(i);
        // With begin 64 and a failure at 70 this returns 71; slot 6 holds the error, and later
        // slots were not composed.
        if (names_[i - begin].failure) return i + 1;
    }
    return end;
}

}  // namespace brx
