/*
 * Reads taken times from files once per path, hands them out by path and sorts positions by them.
 * ReadMissing first enters each new path without a time, lets the pool fill a separate vector,
 * then copies the results into the map. Of only looks up and never reads a file, so it returns
 * null for a path until ReadMissing has stored its time.
 */
#include "engine/preview/taken_times.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "engine/preview/list_tags.h"
#include "filelist/worker_pool.h"

namespace brx {

namespace {

constexpr std::uint64_t kNoTime = std::numeric_limits<std::uint64_t>::max();

// The fields packed most significant first, so that numbers compare as the times do.
std::uint64_t SortKeyOf(const TakenTime& t) {
    // A field must fit its width or it spills into the one above: 4 bits for the month, 5 for day
    // and hour, 6 for minute and second, 16 for the millisecond.
    return std::uint64_t{t.year} << 42 | std::uint64_t{t.month} << 38 | std::uint64_t{t.day} << 33 |
           std::uint64_t{t.hour} << 28 | std::uint64_t{t.minute} << 22 | std::uint64_t{t.second} << 16 |
           t.millisecond;
}

}  // namespace

void TakenTimes::ReadMissing(const TBrxFiles& files, UserInterface& ui) {
    std::vector<std::size_t> missing;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files.Count(); ++i) {
        std::string path = files.Items(i).FullPath();
        if (known_.contains(path)) continue;
        known_.emplace(path, std::nullopt);  // a path twice in the list is read once
        missing.push_back(i);
        paths.push_back(std::move(path));
    }
    if (missing.empty()) return;
    std::vector<std::optional<TakenTime>> read(missing.size());
    TagRequest request;
    request.taken = true;
    ProgressScope progress(ui, kReadingTagsLabel, missing.size());
    WorkerPool::Shared().ForEachBlockInOrder(
        missing.size(), kTagReadBlock,
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t k = begin; k < end; ++k)
                read[k] = ReadFileTags(paths[k], files.Items(missing[k]).Extension, request).taken;
        },
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t k = begin; k < end; ++k) ui.ProgressStep();
            ui.ProcessPendingMessages();
        });
    // A file without a taken time keeps an empty entry, so later calls do not read it again.
    for (std::size_t k = 0; k < missing.size(); ++k) known_[paths[k]] = read[k];
}

const TakenTime* TakenTimes::Of(const TBrxFile& entry) const {
    const auto found = known_.find(entry.FullPath());
    return found != known_.end() && found->second ? &*found->second : nullptr;
}

std::vector<std::size_t> TakenOrder(const std::vector<const TakenTime*>& times, bool descending) {
    std::vector<std::uint64_t> keys(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) keys[i] = times[i] ? SortKeyOf(*times[i]) : kNoTime;
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Tested before the direction, so descending order cannot bring kNoTime, the greatest key,
        // to the front: keys 5, none, 9 give the positions 2, 0, 1.
        if (keys[a] == kNoTime || keys[b] == kNoTime) return keys[b] == kNoTime && keys[a] != kNoTime;
        return descending ? keys[a] > keys[b] : keys[a] < keys[b];
    });
    return order;
}

}  // namespace brx
