#pragma once
// TPreviewForm: what the renaming will do to every file of one list, before anything on
// disk changes. Built through the engine when the window is made; the user may sort the
// rows, remove rows (their files are then left alone), arrange the columns (shared with
// the list windows through "ColLayout"), and start the renaming with a double click on
// "Rename now!", which carries the preview out once and closes the window.
//
// While a sort, a removal or the renaming lets pending messages run, every other command
// of this window is refused (the window beeps) and the window cannot be closed.
#include <functional>
#include <optional>

#include <QDialog>

#include "engine/preview/preview.h"
#include "engine/preview/taken_times.h"
#include "engine/renaming/renaming.h"
#include "filelist/brx_files.h"
#include "options/options_record.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "ui/grid/file_grid.h"
#include "ui/grid/grid_record.h"
#include "ui/grid/grid_window_core.h"
#include "ui/grid/icon_cache.h"
#include "ui/preview/preview_rows.h"


namespace brx::ui {

class GridStatusBar;
class GuiUserInterface;
class RenameNowPanel;

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    // The preview of files renamed by options, built at once (with the splash). The list
    // window that owns files, options and icons is the owner; they must outlive the window.
    // The engine reaches the disk through fs; ui takes its progress, messages and questions;
    // waitCursor runs around sorting and removing rows; columnLayout is shown and given back
    // when the window closes.
    TPreviewForm(TBrxFiles& files, OptionsSet& options, IconCache& icons, FileSystem& fs, UserInterface& ui,
                 WaitCursorHooks waitCursor, SharedColumnLayout& columnLayout, QWidget* owner = nullptr);
    // The windowed program's user interface, with its wait cursor.
    TPreviewForm(TBrxFiles& files, OptionsSet& options, IconCache& icons, FileSystem& fs, GuiUserInterface& ui,
                 SharedColumnLayout& columnLayout, QWidget* owner = nullptr);
    ~TPreviewForm() override;

    // False when the build stopped at an error (it has been shown): the preview is
    // incomplete and is not to be carried out.
    bool Built() const { return built_; }
    bool Running() const { return core_->Busy(); }

    TBrxPrevFiles PrevFiles;
    RenameNowPanel* RenameNow;
    FileGrid* Grid;
    GridStatusBar* StatusBar;

    // Carries the preview out (at most once), tells what was not done, closes the window.
    void RenameNowAndClose();
    // The renaming itself: the records left, in list order; one message names every file
    // that was not (fully) done. Refused when it already ran, something else runs or the
    // build stopped at an error.
    void ExecuteRenaming();
    // What the renaming did; nothing while it has not run (or when it failed as a whole).
    const std::optional<RenameSummary>& Summary() const { return summary_; }
    // The Delete key: the marked rows leave the preview.
    void RemoveMarkedRows();
    // Sorts by the sort menu's tag 1..8.
    void SortByMenuTag(int tag);
    void UpdateStatusBar();
    // The texts of the five status panels ("Files:", count, "Marked:", count, file).
    QString PanelText(int panel) const;

public slots:
    void reject() override;  // closing: refused while something runs

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Refuse() { return core_->Refuse(); }
    void BuildPreviewShowingErrors();
    void BuildPreview();
    void SortBy(int columnId, bool descending);
    // The taken times of the records' files, read where not yet read.
    void ReadTakenTimes();
    const TakenTime* TakenOf(const TBrxPrevFile& record) const;

    TBrxFiles& files_;
    OptionsSet& options_;
    FileSystem& fs_;
    UserInterface& ui_;
    WaitCursorHooks waitCursor_;
    SharedColumnLayout& columnLayout_;
    PreviewRows source_;
    TakenTimes taken_;
    GridWindowCore* core_;
    bool built_ = true;
    bool carriedOut_ = false;
    std::optional<RenameSummary> summary_;
};

}  // namespace brx::ui
