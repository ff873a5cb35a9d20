/*
 * Keeps a running suffix number for each triple in a hash table whose slots hold a record position
 * and a number, not the text. A triple without a slot starts at 1. FirstToTry leaves its hash and
 * slot in members for Took to use, so Took must follow the FirstToTry of the same record.
 */
#include "engine/preview/suffix_counters.h"

namespace brx {

namespace {

std::string_view View(const auto& text) { return std::string_view(text.data(), text.size()); }

}  // namespace

std::uint32_t SuffixCounters::Hash(std::string_view dir, std::string_view baseName, std::string_view extension) {
    // Base name and extension hold no '/', so the text names one triple only.
    key_.assign(dir).append(1, '/').append(baseName).append(1, '/').append(extension);
    return PositionTable<std::uint64_t>::HashOf(key_);
}

void SuffixCounters::Prefetch(std::string_view dir, std::string_view baseName, std::string_view extension) {
    if (!table_.Empty()) table_.Prefetch(Hash(dir, baseName, extension));
}

bool SuffixCounters::SameTriple(const TBrxPrevFile& suffixed, const TBrxPrevFile& record) const {
    // Folders and extensions are shared texts: the same text is the same handle.
    if (suffixed.Dir != record.Dir || suffixed.Extension != record.Extension) return false;
    const std::string_view withSuffix = View(suffixed.BaseName);
    // Cuts at the last '#', so "a#b#3" gives "a#b" and a '#' of the name's own survives.
    return withSuffix.substr(0, withSuffix.rfind('#')) == View(record.BaseName);
}

std::uint64_t SuffixCounters::FirstToTry(const TBrxPrevFile& record) {
    hash_ = Hash(View(record.Dir), View(record.BaseName), View(record.Extension));
    // Different triples can share a hash, so the record at the slot's position decides.
    known_ = table_.Find(hash_, [&](std::size_t p) { return SameTriple(records_.Items(p), record); });
    return known_ ? known_->payload : 1;
}

void SuffixCounters::Took(std::size_t position, std::uint64_t taken, bool indexed) {
    if (known_) {
        known_->payload = taken + 1;
    } else if (taken > 1 || !indexed) {
        table_.Insert(hash_, position).payload = taken + 1;
    }
}

}  // namespace brx
