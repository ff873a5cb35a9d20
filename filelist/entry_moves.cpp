/*
 * Works out where files went and rewrites list entries to match. Moves come either from a log of
 * renamings, folded by PlacesAfter, or from two looks at a list, matched by file identity in
 * EntryPlaces. Both yield a NewPlaces map, which FollowToNewPlaces can apply to a list.
 */
#include "filelist/entry_moves.h"

#include "filelist/add_file.h"

namespace brx {

NewPlaces PlacesAfter(const std::vector<PathMove>& moves) {
    // Keyed by the current place, so chains collapse and round trips cancel: a->b, b->c ends as
    // c->a here and a->c in the result; a->b, b->a ends as a->a, dropped below.
    std::unordered_map<std::string, std::string> originOf;  // place now -> place before the first move
    for (const PathMove& move : moves) {
        const auto at = originOf.find(move.From);
        std::string origin = at == originOf.end() ? move.From : std::move(at->second);
        // Erased before the new place is stored: the other way round, a move of a path to itself
        // would lose its record.
        if (at != originOf.end()) originOf.erase(at);
        originOf[move.To] = std::move(origin);
    }
    NewPlaces now;
    for (auto& [place, origin] : originOf)
        if (place != origin) now.emplace(std::move(origin), place);
    return now;
}

std::size_t FollowToNewPlaces(TBrxFiles& files, const NewPlaces& now) {
    if (now.empty()) return 0;
    std::size_t changed = 0;
    std::string path;
    for (std::size_t i = 0; i < files.Count(); ++i) {
        TBrxFile& entry = files.Items(i);
        AssignPath(path, entry.Dir.str(), entry.BaseName.view(), entry.Extension.str());
        const auto to = now.find(path);
        if (to == now.end()) continue;
        if (SplitFullPath(to->second, entry.Dir, entry.BaseName, entry.Extension)) ++changed;
    }
    return changed;
}

EntryPlaces::EntryPlaces(const TBrxFiles& files) {
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const TBrxFile& entry = files.Items(i);
        // emplace keeps the first path stored for an identity; a duplicate entry changes nothing.
        if (entry.Identity.Known()) places_.emplace(entry.Identity, entry.FullPath());
    }
}

NewPlaces EntryPlaces::MovesSince(const TBrxFiles& files) const {
    NewPlaces moves;
    if (places_.empty()) return moves;
    std::string path;
    for (std::size_t i = 0; i < files.Count(); ++i) {
        const TBrxFile& entry = files.Items(i);
        const auto was = places_.find(entry.Identity);
        if (was == places_.end()) continue;
        AssignPath(path, entry.Dir.str(), entry.BaseName.view(), entry.Extension.str());
        if (path != was->second) moves.emplace(was->second, path);
    }
    return moves;
}

}  // namespace brx
