#pragma once
// The file managers' context-menu actions, as the package carries them: plain action files
// that call brxtole through the placeholder @BRXTOLE@. Installing one puts brxtole's path in
// its place, escaped as the spot it stands in needs.
#include <string>

#include "setup/install/package.h"

namespace brx::setup {

inline constexpr const char* kBrxtolePlaceholder = "@BRXTOLE@";

// The three context-menu options: files to brxtole, a folder's files, a folder's tree.
enum class MenuAction { Files, Folder, FolderRecursive };

// Whether an action file (by its name in the package) or a Thunar action (by its unique-id)
// belongs to option. The Nautilus script "Brixtol..." takes files and folders alike (scripts
// cannot ask for a kind of item), so it belongs to the files and the folder option.
bool ServesOption(const std::string& name, MenuAction option);

// text with every @BRXTOLE@ replaced by brxtole: the placeholder stands between the double
// quotes of an Exec line (Dolphin, Nemo: a key file), of a Thunar command (XML), or between
// single quotes in a Nautilus shell script.
std::string WithBrxtolePath(const std::string& text, PartPlace place, const std::string& brxtole);

}  // namespace brx::setup
