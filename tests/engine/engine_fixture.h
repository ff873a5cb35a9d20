#pragma once
// Shared set-up of the preview and renaming tests: real files in a temporary folder, their
// list entries, an options set and a scripted user interface.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/preview/preview.h"
#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace brx::test {

class EngineTest : public testing::Test {
protected:
    EngineTest() { options.Options = DefaultOptionsRecord(); }

    // Writes the file (with its own name as content, to tell files apart) and adds it to the list.
    void Add(const std::string& name) {
        dir.write(name, name);
        ASSERT_TRUE(AddFile(files, dir.file(name))) << name;
    }
    // Every new base name is name (the extension stays).
    void NameAll(const std::string& name) {
        options.Set(rfChangeName, true);
        options.Name = name;
    }
    // The advanced pattern that exchanges the letters of each pair: {"ab", "ba"} turns a into b
    // and b into a, through a letter no test name uses.
    void ExchangeLetters(const std::vector<std::pair<char, char>>& pairs) {
        options.Set(rfChangeName, true);
        options.Set(rfAdvanced, true);
        options.Name.clear();
        for (std::size_t i = 0; i < pairs.size(); ++i)
            options.Name += std::string("\"") + pairs[i].first + ":" + std::to_string(i) + "\"";
        for (std::size_t i = 0; i < pairs.size(); ++i)
            options.Name += "\"" + std::to_string(i) + ":" + pairs[i].second + "\"";
        options.Name += "*";
    }
    void Preview() { BuildPreview(files, options, prevFiles, fs, ui); }
    std::vector<std::string> NewNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < prevFiles.Count(); ++i) names.push_back(prevFiles.Items(i).FileName());
        return names;
    }
    std::vector<bool> Conflicts() const {
        std::vector<bool> marks;
        for (std::size_t i = 0; i < prevFiles.Count(); ++i) marks.push_back(prevFiles.Items(i).Conflict);
        return marks;
    }

    TempDir dir;
    TBrxFiles files;
    OptionsSet options;
    TBrxPrevFiles prevFiles;
    FaultyFileSystem fs;  // the real file system until told to fail
    ScriptedUserInterface ui;
};

}  // namespace brx::test
