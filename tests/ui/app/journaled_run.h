#pragma once

#include <cstddef>
#include <string>

#include "engine/journal/journaled_renaming.h"
#include "engine/preview/preview.h"
#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/os_file_system.h"
#include "tests/support/scripted_ui.h"

namespace brx::test {

// Renames the file at path to base name newName in a journaled run; the files renamed.
inline std::size_t RenameJournaled(const std::string& path, const char* newName) {
    TBrxFiles files;
    if (!AddFile(files, path)) return 0;
    OptionsSet options;
    options.Options = DefaultOptionsRecord();
    options.Set(rfChangeName, true);
    options.Name = newName;
    TBrxPrevFiles prevFiles;
    ScriptedUserInterface engineUi;
    BuildPreview(files, options, prevFiles, OsFileSystem::Instance(), engineUi);
    return ExecuteJournaledRenaming(files, options, prevFiles, OsFileSystem::Instance(), engineUi).Renamed;
}

}  // namespace brx::test
