#pragma once
// The renaming tests' set-up: the engine fixture plus a recycle bin of their own and ways to
// look at the folder and the bin afterwards.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/renaming/renaming.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_env.h"

namespace brx::test {

using Names = std::vector<std::string>;

// The recycle bin lives in a temporary XDG_DATA_HOME for each test.
class RenamingTest : public EngineTest {
protected:
    RenameSummary Run() { return ExecuteRenaming(files, options, prevFiles, fs, ui); }
    // a.txt is to become x.txt, where another file stands, with "Delete to recycle bin".
    void PlanRenameOntoFileInTheWay() {
        Add("a.txt");
        dir.write("x.txt", "in the way");
        options.Set(rfRecycleOnConflict, true);
        NameAll("x");
        Preview();
    }
    // Makes the recycle bin unusable: its folder is taken by a plain file.
    void BreakTrash() { dataHome_.write("Trash", "not a folder"); }

    // Everything back to the start of a test: an empty folder and bin, no entries, no
    // records, default options, a file system that fails nothing, a blank script.
    void StartAfresh() {
        for (const std::string& folder : {dir.path(), dataHome_.path()})
            for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
        files = TBrxFiles();
        prevFiles = TBrxPrevFiles();
        options = OptionsSet();
        options.Options = DefaultOptionsRecord();
        fs = FaultyFileSystem();
        ui = ScriptedUserInterface();
    }

    static Names Listing(const std::string& folder) {
        Names names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    Names InTrash() const {
        const std::string trashed = dataHome_.file("Trash/files");
        return std::filesystem::exists(trashed) ? Listing(trashed) : Names{};
    }
    std::string TrashedContent(const std::string& name) const {
        return ReadWholeFile(dataHome_.file("Trash/files/" + name));
    }
    std::string Content(const std::string& name) const { return ReadWholeFile(dir.file(name)); }
    std::string EntryName(std::size_t i) const { return files.Items(i).FileName(); }

private:
    TempDir dataHome_;
    ScopedEnv dataHomeEnv_{"XDG_DATA_HOME", dataHome_.path().c_str()};
};

}  // namespace brx::test
