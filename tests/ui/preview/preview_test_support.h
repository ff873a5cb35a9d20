#pragma once
// Shared by the preview tests: the windowed program's user interface with its message
// boxes replaced by a record (questions answered from a script), real files in a temporary
// folder with their list entries, and an options set that numbers the files "new1"...
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filelist/add_file.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/os_file_system.h"
#include "tests/support/temp_dir.h"
#include "ui/gui_user_interface.h"
#include "ui/preview/preview_form.h"

namespace brx::test {

// The splash and the wait cursor are real; message boxes never open.
class RecordingGui : public ui::GuiUserInterface {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<Answer> answers;              // front first; Cancel when used up
    std::function<void()> whileAsked;        // runs while a question is "on the screen"

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    Answer Ask(const std::string&, const std::string& text, Icon, Buttons) override {
        questions.push_back(text);
        if (whileAsked) whileAsked();
        if (answers.empty()) return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Holds an exclusive lock on a file, so that it counts as busy, until it goes.
class BusyFile {
public:
    explicit BusyFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~BusyFile() {
        if (fd_ >= 0) close(fd_);
    }
    BusyFile(const BusyFile&) = delete;
    BusyFile& operator=(const BusyFile&) = delete;

private:
    int fd_;
};

// The base names of a list's entries, in list order.
inline QStringList BaseNames(const TBrxFiles& files) {
    QStringList names;
    for (std::size_t i = 0; i < files.Count(); ++i) names << QString::fromStdString(files.Items(i).BaseName.str());
    return names;
}

// A list of real files and the options set of its window.
struct ListFixture {
    TempDir dir;
    TBrxFiles files;
    OptionsSet options;
    ui::IconCache icons;
    RecordingGui gui;
    ui::SharedColumnLayout layout;  // as the main window keeps it

    ListFixture() {
        options.Options = DefaultOptionsRecord();
        // Every file becomes "new" + its number: new1, new2, ...
        options.Set(rfChangeName, true);
        options.Set(rfEnumerate, true);
        options.Name = "new";
    }
    // Writes a file with its name as content (or the given bytes) and lists it.
    void Add(const std::string& name, const std::string& bytes = {}) {
        AddFile(files, dir.write(name, bytes.empty() ? name : bytes));
    }
    std::unique_ptr<ui::TPreviewForm> Preview() {
        return std::make_unique<ui::TPreviewForm>(files, options, icons, OsFileSystem::Instance(), gui, layout);
    }
    QStringList ListedNames() const { return BaseNames(files); }
};

// The base names of the preview's rows, in row order.
inline QString RowNames(const ui::TPreviewForm& form) {
    QStringList names;
    for (std::size_t i = 0; i < form.PrevFiles.Count(); ++i)
        names << QString::fromStdString(form.PrevFiles.Items(i).BaseName.str());
    return names.join(' ');
}

// The text a cell of the grid shows, by row and column id.
inline QVariant Cell(const ui::FileGrid& grid, int row, int columnId, int role = Qt::DisplayRole) {
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.ColumnIdAt(c) == columnId) {
            const int logical = grid.horizontalHeader()->logicalIndex(c);
            return grid.model()->data(grid.model()->index(row, logical), role);
        }
    return {};
}

}  // namespace brx::test
