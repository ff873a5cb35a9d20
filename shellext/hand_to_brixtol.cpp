/*
 * Turns brxtole's arguments into a start of the renamer. ParseBrxtoleArguments fills the request;
 * HandToBrixtol checks its names and preset, then writes a list file or builds search parameters.
 * Both ways meet in StartBrixtol, which puts the preset in front and looks up the program.
 * Failures after parsing are shown through ui and not returned, so the caller cannot tell them
 * from success.
 */
#include "shellext/hand_to_brixtol.h"

#include <optional>

#include "base/path_split.h"
#include "options/presets.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"
#include "platform/registry.h"
#include "platform/replace_file.h"
#include "platform/runtime_dir.h"
#include "platform/spawn_program.h"
#include "platform/user_interface.h"
#include "settings/stored_settings.h"

namespace brx {

namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const char* kNoTempDirectory =
    "Error starting Brixtol.\r\nCould not obtain the TEMP directory.";
constexpr const char* kNoProgramPath =
    "Error starting Brixtol.\r\nCould not find Brixtol program path.";

void ShowError(UserInterface& ui, const std::string& text) {
    ui.Ask(kErrorCaption, text, Icon::Error, Buttons::Ok);
}

// The renamer's folder from "AppPath", read without creating anything.
std::optional<std::string> AppPath() {
    Registry reg;
    (void)reg.Load();  // a damaged store still gives what it could read
    std::optional<std::string> path = reg.ReadString(kSettingsKey, kValAppPath);
    if (!path || path->empty()) return std::nullopt;
    // BrixtolProgram appends the file name directly, so "/opt/brx" has to become "/opt/brx/" to
    // give "/opt/brx/brixtol".
    if (path->back() != '/') *path += '/';
    return path;
}

// The renamer: in the folder "AppPath" names, else beside brxtole itself, else in PATH; ""
// when none of them holds it.
std::string BrixtolProgram() {
    // The order is the preference. An "AppPath" that no longer leads to an executable is passed
    // over, so a renamer beside brxtole or in PATH is still found.
    std::vector<std::string> candidates;
    if (const std::optional<std::string> folder = AppPath()) candidates.push_back(*folder + "brixtol");
    candidates.push_back(ProgramAppPath() + "brixtol");
    for (const std::string& program : candidates)
        if (IsExecutableFile(program)) return program;
    return FindProgram("brixtol");
}

// The preset loads before anything is added: a search then takes its filters too.
void StartBrixtol(const std::string& preset, std::vector<std::string> parameters, UserInterface& ui) {
    if (!preset.empty()) parameters.insert(parameters.begin(), "/O:" + PresetFile(preset));
    const std::string program = BrixtolProgram();
    // An empty program is caught before the spawn, and a failed spawn gives the same message.
    if (program.empty() || !SpawnProgram(program, parameters, AppPathOf(program))) ShowError(ui, kNoProgramPath);
}

// An error is shown when there is no such preset.
bool PresetExists(const std::string& preset, UserInterface& ui) {
    if (preset.empty()) return true;
    // The name is checked before a path is built from it, so a name with a problem never reaches
    // the file probe.
    if (PresetNameProblem(preset).empty() && IsRegularFile(PresetFile(preset))) return true;
    ShowError(ui, "Error starting Brixtol.\r\nThere is no preset \"" + preset + "\".");
    return false;
}

// A line break in a name cannot be carried by a list file, one name a line.
bool FitsOnALine(const std::string& name) { return name.find_first_of("\r\n") == std::string::npos; }

void TellLeftOut(const std::vector<std::string>& names, UserInterface& ui) {
    std::string text = "These names hold a line break and could not be handed to Brixtol:";
    for (const std::string& name : names) text += "\r\n" + name;
    ui.Ask("Warning", text, Icon::Exclamation, Buttons::Ok);
}

// Names that fit go into one list file and the others are set aside, so one odd name does not hold
// back the rest.
void HandOverList(const std::string& preset, const std::vector<std::string>& names, UserInterface& ui) {
    std::string listText;
    std::vector<std::string> leftOut;
    for (const std::string& name : names) {
        if (FitsOnALine(name))
            listText += AbsolutePath(name) + "\r\n";  // the renamer adds only full paths
        else
            leftOut.push_back(name);
    }
    // When every name was set aside, no file is written and the renamer is not started; only the
    // warning at the end appears.
    if (!listText.empty()) {
        const std::optional<std::string> dir = PrivateRuntimeDir();
        if (!dir) return ShowError(ui, kNoTempDirectory);
        const std::string listFile = HandOverListFile(*dir);
        // The list has to be complete before the start, since the renamer is given only its path.
        if (const OpResult written = ReplaceFileContents(listFile, listText); !written)
            return ShowError(ui, "Error starting Brixtol.\r\nCould not write the list file: " + written.error);
        StartBrixtol(preset, {"/L:" + listFile}, ui);
    }
    if (!leftOut.empty()) TellLeftOut(leftOut, ui);
}

}  // namespace

// The order is fixed: a preset option, then a kind or "--", then names. After "--search", a
// "--preset=x" is therefore taken as a name. No names at all still gives true; HandToBrixtol then
// does nothing.
bool ParseBrxtoleArguments(const std::vector<std::string>& arguments, BrxtoleRequest& request) {
    request = {};
    auto names = arguments.begin();
    if (names != arguments.end() && names->starts_with("--preset=")) {
        // 9 is the length of "--preset=". An option with nothing after the sign is an error, not a
        // request without a preset.
        request.preset = names->substr(9);
        if (request.preset.empty()) return false;
        ++names;
    } else if (names != arguments.end() && *names == "--choose-preset") {
        request.choosePreset = true;
        ++names;
    }
    // A lone "--" keeps the kind List and lets the first name begin with dashes, as in "--
    // --odd.txt".
    if (names != arguments.end() && names->starts_with("--")) {
        if (*names == "--search")
            request.kind = HandOverKind::Search;
        else if (*names == "--search-subdirs")
            request.kind = HandOverKind::SearchSubdirs;
        else if (*names != "--")
            return false;
        ++names;
    }
    request.names.assign(names, arguments.end());
    return true;
}

std::vector<std::string> SearchParameters(const BrxtoleRequest& request) {
    const std::string prefix = request.kind == HandOverKind::SearchSubdirs ? "/SR:" : "/S:";
    std::vector<std::string> parameters;
    for (const std::string& name : request.names) {
        std::string folder(WithoutTrailingSlashes(AbsolutePath(name)));
        if (folder == "/") folder.clear();
        parameters.push_back(prefix + folder + "/*.*");
    }
    return parameters;
}

void HandToBrixtol(const BrxtoleRequest& request, UserInterface& ui) {
    // Names are tested first, so a request without any ends quietly even when its preset does not
    // exist.
    if (request.names.empty() || !PresetExists(request.preset, ui)) return;
    if (request.kind == HandOverKind::List)
        HandOverList(request.preset, request.names, ui);
    else
        StartBrixtol(request.preset, SearchParameters(request), ui);
}

}  // namespace brx
