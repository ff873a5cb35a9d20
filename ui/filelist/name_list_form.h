#pragma once
// TNameListForm: the window of one file list, a child of the main window's MDI area. It
// owns the list (Files) and its own options set (OptionsSet, a copy of the defaults made
// at creation), shows the list in a FileGrid with a status bar, and carries the commands
// that fill, reorder, empty, copy and store the list.
//
// While a batch command of this window lets pending messages run, every other command on
// this window is refused (the window beeps) and the window cannot be closed: nothing can
// change the list under the batch.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QSize>
#include <QWidget>

#include "engine/preview/taken_times.h"
#include "filelist/brx_files.h"
#include "filelist/entry_moves.h"
#include "filelist/path_batch.h"
#include "options/options_record.h"
#include "settings/stored_settings.h"
#include "ui/options/options_owner.h"
#include "settings/stored_settings.h"
#include "ui/grid/file_grid.h"
#include "ui/grid/grid_record.h"
#include "ui/grid/grid_status_bar.h"
#include "ui/grid/grid_window_core.h"
#include "ui/grid/icon_cache.h"

class QMenu;
class QMimeData;

namespace brx::ui {

class GuiUserInterface;

class TNameListForm : public QWidget {
    Q_OBJECT
public:
    // defaults: the main window's default options set, copied; ui: message boxes, pending
    // messages and the wait cursor; columnLayout: the layout shared by every grid, shown
    // here and in this list's preview and given back when they close (it must outlive the
    // window). The window is titled "Blank list (n)" and deletes itself when closed.
    TNameListForm(const brx::OptionsSet& defaults, GuiUserInterface& ui, SharedColumnLayout& columnLayout,
                  QWidget* parent = nullptr);
    ~TNameListForm() override;

    // Numbers the captions of new windows; starts at 0 and only grows during a run.
    static int BlankListCount;

    TBrxFiles Files;
    brx::OptionsSet OptionsSet;
    IconCache Icons;  // shared with the preview window of this list
    FileGrid* Grid;
    GridStatusBar* StatusBar;

    // The main window's "Open file list" (a new window filled from a list file); the main
    // window sets it, the pop-up menu's "&Import file list" calls it.
    std::function<void()> ImportFileList;
    // The main window's part of the options dialog: its default set, the preference "Save
    // every time" and the help file. The main window sets it.
    std::function<OptionsHost()> OptionsDialogHost;
    // Where the name editor's placement is kept ("EditWinPos"); the main window sets it,
    // null keeps none.
    std::optional<brx::WINDOWPLACEMENT>* EditPlacement = nullptr;

    // Told after a renaming from this list's preview what it did (the main window's status
    // bar); not called when the preview was closed without renaming.
    std::function<void(const QString& summary)> TellRenamed;
    // Told of the files a renaming from this list (preview or manual editing) moved, so that
    // the other lists follow them; asked first whether any list is to (the main window sets both).
    std::function<void(const brx::NewPlaces& moves)> TellMoved;
    std::function<bool()> OthersFollow;

    // The grid's pop-up menu ("S&earch for files" ... "S&ort list").
    QMenu* PopupMenu() const { return core_->PopupMenu(); }

    // What the search and add-files dialogs keep in the main window, which sets them: its
    // default options set, which the search dialog's "&Default" changes, and the add-files
    // dialog's placement. Without a main window "&Default" is not offered and the placement
    // lasts for one use.
    brx::OptionsSet* MainDefaults = nullptr;
    std::optional<brx::WINDOWPLACEMENT>* AddFilesPlacement = nullptr;
    // Told when the add-files dialog or the name editor has closed and left its placement
    // above, so that the main window stores it then and not only when the program ends.
    std::function<void()> PlacementsChanged;

    // True while a batch command of this window runs.
    bool BatchRunning() const { return core_->Busy(); }

    // The one way an entry is made; the caller ends its batch with RefreshList. Refused
    // (false, nothing added) while a batch command of this window runs: the caller then
    // gives the file to another window.
    bool AddFile(const std::string& fullPath);
    // AddFile for every path, refused or not as a whole; large batches are probed in parallel.
    bool AddFiles(const std::vector<std::string>& fullPaths);
    bool AddFiles(const brx::PathBatch& fullPaths);
    // Row count follows the list, the grid is repainted, the status bar updated.
    void RefreshList();
    void UpdateStatusBar();

    // Commands of the pop-up menu and the main window (app/command.h says which is which).
    // ShowOptionsDialog shows the options dialog for OptionsSet (modal) and refreshes the
    // list after "&OK".
    void SearchForFiles();  // the search dialog, then RefreshList
    void AddFromListFile();  // a list file's names into this list
    void UnlistMarked();
    void SelectAll();
    void UnlistAll();
    void ImportListFile();
    void ChooseFilesToAdd();  // the add-files dialog, then RefreshList
    void SaveList();
    void SortByMenuTag(int tag);
    void StartRenaming();
    void MoveMarkedUp();  // the marked entries, by one
    void MoveMarkedDown();
    void ShowOptionsDialog();
    // Manual name editing: the edit choice dialog, then the name editor, then RefreshList.
    void EditNamesAsText();
    void ResetAllOptions();
    void ResetNameOptions();
    void ResetDateOptions();
    void ResetAttributeOptions();
    void OpenOptionsSet();    // read OptionsSet from a .bxs file
    void SaveOptionsSetAs();  // write OptionsSet to a .bxs file
    // A command of the options dialog's "&Quick Settings" menu, on OptionsSet.
    void RunQuickSetting(QuickSetting command);
    enum class ClipMode { Copy, Cut };
    void CopyToClipboard(ClipMode mode);
    void PasteFromClipboard();
    void UnlistMarkedKeepingPlace();  // the Delete key

    // The file parts of the commands above, after their dialogs.
    void SaveListTo(const std::string& fileName);     // then the caption is fileName
    void AppendListFile(const std::string& fileName);  // then RefreshList
    void LoadOptionsFrom(const std::string& fileName);
    void SaveOptionsTo(const std::string& fileName);
    // Adds the text's lines (CR LF, LF or CR ended) or, for a list of URLs, their local
    // files; what the paste and the drop do with what they get.
    void PasteMimeData(const QMimeData& clip);
    // Dropped files: each to AddFile, then the first new entry is marked.
    void AddDroppedPaths(const std::vector<std::string>& paths);

    QSize sizeHint() const override { return {640, 480}; }  // the size of a new window

    // The texts of the five status panels ("Files:", count, "Marked:", count, file).
    QString PanelText(int panel) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Where the files stand before a renaming, when other lists are to follow them.
    std::optional<EntryPlaces> PlacesForOthers() const;
    void TellOthers(const std::optional<EntryPlaces>& places);
    // Marks the window busy and runs the wait cursor for one command.
    struct BatchScope : GridWindowCore::BusyScope {
        explicit BatchScope(TNameListForm& form) : BusyScope(*form.core_, &form.waitCursor_) {}
    };
    bool Refuse() { return core_->Refuse(); }
    // What a key on the grid does, or nothing when the grid's own navigation handles it.
    std::function<void()> GridKeyCommand(const QKeyEvent& key);
    void NotAvailableYet();
    void BuildPopupMenu();
    void AddLines(const std::vector<std::string>& paths);  // a paste's or list file's lines
    void RemoveRange(RowRange range);
    // Asks for a file name in a file dialog (QFileDialog::AcceptMode) and hands it on; the
    // dialog adds defaultSuffix to a name typed without one. Nothing when cancelled.
    void WithFileName(int mode, const QString& filter, const QString& defaultSuffix,
                      void (TNameListForm::*then)(const std::string&));
    // Runs one step of a command; an error it raises ends it and is shown.
    void RunReported(const std::function<void()>& work);

    GuiUserInterface& ui_;
    SharedColumnLayout& columnLayout_;
    WaitCursorHooks waitCursor_;
    FileListSource source_;
    TakenTimes taken_;  // for the grid's "Taken" column
    GridWindowCore* core_;
};

}  // namespace brx::ui
