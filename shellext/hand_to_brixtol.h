#pragma once
// What brxtole does for the file managers' context menus: hands the selected items to the
// renamer. Files (and folders among them) go as a list file, "Brixtol.tmp" in the private
// runtime folder, with "/L:" and that file; a folder chosen for a search goes as "/S:" or
// "/SR:" with the folder and the mask "*.*". The renamer is found through "AppPath" in the
// settings key (written by the installer and by every start of the renamer) and started
// with posix_spawn; a running renamer then takes the parameters over.
#include <string>
#include <vector>

namespace brx {

class UserInterface;

enum class HandOverKind { List, Search, SearchSubdirs };

struct BrxtoleRequest {
    HandOverKind kind = HandOverKind::List;
    std::vector<std::string> names;  // as the file manager gave them
    std::string preset;         // --preset=NAME: the renamer loads it first (/O:)
    bool choosePreset = false;  // --choose-preset: the user picks one of the presets first
};

// brxtole [--preset=NAME | --choose-preset] [--search | --search-subdirs] NAME...; false for
// an unknown option.
bool ParseBrxtoleArguments(const std::vector<std::string>& arguments, BrxtoleRequest& request);

// The parameters the renamer is started with for the names of a search request.
std::vector<std::string> SearchParameters(const BrxtoleRequest& request);

// Does the work; the errors go to ui as message boxes. Nothing is started for a request
// without names, or with a preset that does not exist.
void HandToBrixtol(const BrxtoleRequest& request, UserInterface& ui);

}  // namespace brx
