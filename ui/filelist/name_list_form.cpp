/*
 * Runs a window around one list of files: it fills the list from dialogs, drops, the clipboard and
 * list files, rearranges it, and hands it to the rename preview and the name editor. Commands
 * first ask Refuse(), which turns them away while a batch is at work on Files; longer work holds a
 * BatchScope, and RefreshList() then brings the grid and the status bar up to date. The two
 * renaming commands also note the entries' places beforehand, so that others who follow the files
 * can be told what moved.
 */
#include "ui/filelist/name_list_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/home_directory.h"
#include "filelist/add_file.h"
#include "filelist/list_file.h"
#include "options/options_file.h"
#include "options/options_reset.h"
#include "ui/grid/column_sort_key.h"
#include "ui/edit/edit_choice_form.h"
#include "ui/edit/edit_form.h"
#include "ui/grid/grid_columns.h"
#include "platform/os_file_system.h"
#include "ui/gui_user_interface.h"
#include "ui/options/options_form.h"
#include "ui/options/live_example.h"
#include "ui/help/help_anchor.h"
#include "ui/search/add_files_form.h"
#include "ui/search/file_search_form.h"
#include "ui/preview/preview_form.h"
#include "ui/preview/rename_summary_text.h"
#include "ui/widgets/name_order_choice.h"
#include "ui/widgets/byte_text.h"

namespace brx::ui {

namespace {

const QString kListFilter = QStringLiteral("Brixtol file lists (*.bxl);;All Files (*)");
const QString kSetFilter = QStringLiteral("Brixtol sets (*.bxs);;All Files (*)");
const char* const kNotAvailable = "This command is not available yet.";
const char* const kDropFailed = "Could not add more files to the file list";

// The local files of a URL list, as the kernel's bytes (percent escapes decoded, so names
// that are no UTF-8 arrive unchanged).
std::vector<std::string> LocalFiles(const QList<QUrl>& urls) {
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        // Links to anything but local files are passed over, so a list of web addresses gives an
        // empty result.
        if (!url.isLocalFile()) continue;
        // The fully encoded path is plain ASCII, so toLatin1 loses nothing; decoding afterwards
        // restores the raw bytes. For example "caf%E9" becomes four bytes, the last one 0xE9,
        // although that is not valid UTF-8.
        const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        paths.emplace_back(path.constData(), static_cast<std::size_t>(path.size()));
    }
    return paths;
}

// A file dialog in the user's home directory; empty when cancelled.
std::string AskFileName(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter,
                        const QString& defaultSuffix) {
    QFileDialog dialog(parent, QString(), brx::ui::TextOfBytes(brx::HomeDirectory()), filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Qt adds this suffix to a chosen name that has none; an empty suffix adds nothing.
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace

// Numbers the titles of new windows. The constructor shows the value before raising it, so
// counting starts with "Blank list (0)".
int TNameListForm::BlankListCount = 0;

TNameListForm::TNameListForm(const brx::OptionsSet& defaults, GuiUserInterface& ui, SharedColumnLayout& columnLayout,
                             QWidget* parent)
    : QWidget(parent), OptionsSet(defaults), ui_(ui), columnLayout_(columnLayout),
      waitCursor_{[&ui] { ui.StartWait(); }, [&ui] { ui.StopWait(); }}, source_(Files) {
    // Closing the window destroys it together with its list, so it must live on the heap, and
    // closeEvent has to hold back a close while a batch runs.
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    SetHelpAnchor(*this, QStringLiteral("file-list"));

    Grid = new FileGrid(source_, Icons, LayoutOrDesign(columnLayout_, kFileListColumnWidths), this);
    Grid->SortByColumn = [this](int columnId, bool descending) {
        if (Refuse()) return;
        {
            BatchScope batch(*this);
            // The taken times are kept beside the list and not in its entries, so this order is
            // worked out here: missing times are read first, times[i] is collected for row i, and
            // Reorder applies the resulting order. The other columns go through Files.Sort.
            if (columnId == gcTaken) {
                taken_.ReadMissing(Files, ui_);
                std::vector<const TakenTime*> times(Files.Count());
                for (std::size_t i = 0; i < times.size(); ++i) times[i] = taken_.Of(Files.Items(i));
                Files.Reorder(TakenOrder(times, descending));
            } else {
                Files.Sort(SortKeyOfColumn(columnId), &ui_, ChosenNameOrder(), descending);
            }
        }
        RefreshList();
    };
    // Gives null for a row past the end of the list, so a request for such a row does not reach
    // Files.Items.
    source_.TakenOf = [this](std::size_t row) { return row < Files.Count() ? taken_.Of(Files.Items(row)) : nullptr; };
    // Reads the times that are still missing; false tells the grid that a running batch prevented
    // it.
    Grid->PrepareTaken = [this] {
        if (Refuse()) return false;
        BatchScope batch(*this);
        taken_.ReadMissing(Files, ui_);
        return true;
    };
    setFocusProxy(Grid);  // an activated window takes keys on its grid
    connect(Grid, &FileGrid::MarkingChanged, this, &TNameListForm::UpdateStatusBar);

    StatusBar = new GridStatusBar(this);
    core_ = new GridWindowCore(*this, *Grid, *StatusBar);
    core_->KeyCommand = [this](const QKeyEvent& key) { return GridKeyCommand(key); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Grid);
    layout->addWidget(StatusBar);

    BuildPopupMenu();
    setWindowTitle(QStringLiteral("Blank list (%1)").arg(BlankListCount));
    ++BlankListCount;
    UpdateStatusBar();
}

TNameListForm::~TNameListForm() {
    // Stores this window's column layout in the shared one, from which the constructor takes a new
    // grid's layout. It must be read before the grid is deleted below.
    columnLayout_ = Grid->ColumnLayout();
    // The grid reads Files and Icons, which die before the child widgets do.
    delete Grid;
}

void TNameListForm::BuildPopupMenu() {
    QMenu* menu = core_->PopupMenu();
    // Each entry is tied to a member function of this window. The window is also the connection's
    // context object, so the connection ends with it.
    auto add = [this, menu](const char* caption, const char* hint, void (TNameListForm::*handler)()) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setStatusTip(QString::fromLatin1(hint));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    add("S&earch for files", "Search for and add files to file list", &TNameListForm::SearchForFiles);
    add("&Add files", "Add files to file list", &TNameListForm::AddFromListFile);
    add("&Unlist files", "Unlist files from file list", &TNameListForm::UnlistMarked);
    add("&Select all", "Select all files in file list", &TNameListForm::SelectAll);
    add("U&nlist all", "Unlist all files in file list", &TNameListForm::UnlistAll);
    menu->addSeparator();
    add("&Import file list", "Import a file list form a text file", &TNameListForm::ImportListFile);
    add("A&dd to file list", "Add files to file list", &TNameListForm::ChooseFilesToAdd);
    add("S&ave file list", "Save file list in a text file", &TNameListForm::SaveList);
    menu->addSeparator();
    core_->AddGridMenus();
}

void TNameListForm::NotAvailableYet() { ui_.ShowMessage(kNotAvailable); }

// Asks for a file name and passes it to the given method; a cancelled dialog ends the command
// silently. The dialog runs its own event loop, in which a batch may start, so the methods passed
// here ask Refuse() again.
void TNameListForm::WithFileName(int mode, const QString& filter, const QString& defaultSuffix,
                                 void (TNameListForm::*then)(const std::string&)) {
    const std::string name = AskFileName(this, QFileDialog::AcceptMode(mode), filter, defaultSuffix);
    if (!name.empty()) (this->*then)(name);
}

// Runs work and shows the message of a standard exception it throws. Where work holds a
// BatchScope, unwinding ends that scope before the message appears. Steps that must happen only on
// success belong inside work, after the call that can throw.
void TNameListForm::RunReported(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        ui_.ShowMessage(error.what());
    }
}

// The result tells only whether the list was free to be changed, not whether the path became an
// entry. Neither this nor the AddFiles variants redraw the grid, so the caller has to call
// RefreshList() when it is done.
bool TNameListForm::AddFile(const std::string& fullPath) {
    if (Refuse()) return false;
    brx::AddFile(Files, fullPath);
    return true;
}

bool TNameListForm::AddFiles(const std::vector<std::string>& fullPaths) {
    if (Refuse()) return false;
    brx::AddFiles(Files, fullPaths);
    return true;
}

bool TNameListForm::AddFiles(const brx::PathBatch& fullPaths) {
    if (Refuse()) return false;
    brx::AddFiles(Files, fullPaths);
    return true;
}

void TNameListForm::RefreshList() {
    // Entries added while "Taken" is shown get their times too.
    if (Grid->TakenShown()) taken_.ReadMissing(Files, ui_);
    Grid->RefreshRows();
    UpdateStatusBar();
}

// Runs after changes to the list and whenever the grid's marking changes. The status bar gets the
// number of entries and a function that describes the entry at a row, adding " (BUSY)" for one in
// use.
void TNameListForm::UpdateStatusBar() {
    core_->ShowStatus(Files.Count(), [this](std::size_t row) {
        const TBrxFile& entry = Files.Items(row);
        QString file = TextOfBytes(entry.FullPath());
        if (entry.Busy) file += QStringLiteral(" (BUSY)");
        return file;
    });
}

QString TNameListForm::PanelText(int panel) const { return StatusBar->PanelText(panel); }

void TNameListForm::SearchForFiles() {
    if (Refuse()) return;
    {
        TFileSearchForm dialog(*this, MainDefaults, ui_, this);
        dialog.exec();
        dialog.Release();
    }
    // Refreshes however the dialog was closed, since files may have been added before it was
    // cancelled.
    RefreshList();
}

void TNameListForm::ChooseFilesToAdd() {
    if (Refuse()) return;
    std::optional<WINDOWPLACEMENT> once;
    // Uses the remembered placement if the window was given one; otherwise a local one that is
    // forgotten on return.
    std::optional<WINDOWPLACEMENT>& placement = AddFilesPlacement ? *AddFilesPlacement : once;
    {
        TAddFiles dialog(*this, ui_, placement, this);
        dialog.exec();
        placement = dialog.Placement();
    }
    // Called only after the dialog's placement has been stored, so that the listener finds the new
    // value.
    if (PlacementsChanged) PlacementsChanged();
    RefreshList();
}

// Hides the main window, runs the preview on the list, then shows the window again and reports.
// The inner block destroys the preview before the main window returns, so the summary is turned
// into text while the preview still exists.
void TNameListForm::StartRenaming() {
    if (Refuse()) return;
    // Hidden, the main window lets no command reach Files while the preview works on it.
    QWidget* mainWindow = window();
    mainWindow->hide();
    // Has to be taken before the preview renames anything, because TellOthers() compares the list
    // with this earlier state.
    const std::optional<EntryPlaces> places = PlacesForOthers();
    QString done;
    {
        TPreviewForm preview(Files, OptionsSet, Icons, OsFileSystem::Instance(), ui_, columnLayout_, this);
        if (preview.Built()) preview.exec();  // an incomplete preview has told its error
        if (preview.Summary()) done = TextOfBytes(DoneMessage(*preview.Summary()));
    }
    mainWindow->show();
    RefreshList();  // the new names
    TellOthers(places);
    if (!done.isEmpty() && TellRenamed) TellRenamed(done);
}

// Records where the entries are now, but only if there is a receiver for moves and somebody
// follows them; otherwise the cost of the copy is saved and TellOthers() does nothing.
std::optional<EntryPlaces> TNameListForm::PlacesForOthers() const {
    if (!TellMoved || !OthersFollow || !OthersFollow()) return std::nullopt;
    return EntryPlaces(Files);
}

void TNameListForm::TellOthers(const std::optional<EntryPlaces>& places) {
    if (!places) return;
    const NewPlaces moves = places->MovesSince(Files);
    // TellMoved can be called without a check here: places has a value only if PlacesForOthers()
    // found it set.
    if (!moves.empty()) TellMoved(moves);
}

void TNameListForm::ShowOptionsDialog() {
    if (Refuse()) return;
    if (!OptionsDialogHost) return NotAvailableYet();  // a window outside the main window
    const OptionsHost host = OptionsDialogHost();
    // The live example shows the marked entries when more than the cursor's one are marked.
    std::vector<std::size_t> marked;
    // An empty list has no rows to show, and a single marked row is just the cursor, so marked
    // stays empty in both cases. Otherwise rows are taken from the first marked one on, the last
    // included, until kShown of them are collected.
    if (Files.Count() > 0) {
        const RowRange range = Grid->Marked();
        if (range.Size() > 1)
            for (std::size_t row = range.First; row <= range.Last && marked.size() < LiveExample::kShown; ++row)
                marked.push_back(row);
    }
    TOptionsForm dialog({OptionsSet, *host.Defaults, host.SaveEveryTime,
                         [this](QuickSetting command) { RunQuickSetting(command); }, host.ShowHelp, nullptr, &Files,
                         std::move(marked)},
                        this);
    if (dialog.exec() == QDialog::Accepted) RefreshList();
}

// Carries out a command chosen in the options dialog. The methods called ask Refuse() themselves
// and work directly on this window's OptionsSet. A new QuickSetting value needs its own case, as
// there is no default to catch it.
void TNameListForm::RunQuickSetting(QuickSetting command) {
    switch (command) {
    case QuickSetting::ResetAll: ResetAllOptions(); break;
    case QuickSetting::ResetNames: ResetNameOptions(); break;
    case QuickSetting::ResetDates: ResetDateOptions(); break;
    case QuickSetting::ResetAttributes: ResetAttributeOptions(); break;
    case QuickSetting::Open: OpenOptionsSet(); break;
    case QuickSetting::SaveAs: SaveOptionsSetAs(); break;
    }
}

void TNameListForm::EditNamesAsText() {
    if (Refuse()) return;
    std::uint8_t parts = 0;
    {
        TEditChoiceForm choice(OptionsSet, this);
        // Cancelling the choice of parts ends the command before the list is touched.
        if (choice.exec() != QDialog::Accepted) return;
        parts = choice.Choice();
    }
    ui_.ProcessPendingMessages();
    // Taken after the pending messages have run, so a change they make to the list is not mistaken
    // for one made by the editor.
    const std::optional<EntryPlaces> places = PlacesForOthers();
    {
        // The editor works on Files until it closes: nothing else may change the list.
        GridWindowCore::BusyScope busy(*core_);
        TEditForm editor(Files, parts, OsFileSystem::Instance(), ui_, EditPlacement, this);
        editor.exec();
    }
    // Must follow the block above, because the editor updates its stored placement only when it is
    // destroyed.
    if (PlacementsChanged) PlacementsChanged();
    RefreshList();  // renamed entries, and files that left the list
    TellOthers(places);
}

void TNameListForm::ImportListFile() {
    if (Refuse()) return;
    // The import is supplied by the window's host; without one the user is told that the command
    // is not available.
    if (ImportFileList)
        ImportFileList();
    else
        NotAvailableYet();
}

void TNameListForm::AddFromListFile() {
    if (Refuse()) return;
    const std::string name = AskFileName(this, QFileDialog::AcceptOpen, kListFilter, {});
    if (name.empty())
        RefreshList();
    else
        AppendListFile(name);
}

// Adds the entries of a saved list to those already here. The refresh lies outside the reported
// work, so it also runs after a failure and shows whatever was added before the error.
void TNameListForm::AppendListFile(const std::string& fileName) {
    if (Refuse()) return;
    RunReported([&] {
        BatchScope batch(*this);
        LoadListFile(Files, fileName, &ui_);
    });
    RefreshList();
}

void TNameListForm::SaveList() {
    if (!Refuse()) WithFileName(QFileDialog::AcceptSave, kListFilter, QStringLiteral("bxl"), &TNameListForm::SaveListTo);
}

void TNameListForm::SaveListTo(const std::string& fileName) {
    if (Refuse()) return;
    RunReported([&] {
        BatchScope batch(*this);
        SaveListFile(Files, fileName, &ui_);
        // Reached only if saving did not throw, so after a failure the window keeps its old title.
        setWindowTitle(TextOfBytes(fileName));
    });
}

void TNameListForm::OpenOptionsSet() {
    if (!Refuse()) WithFileName(QFileDialog::AcceptOpen, kSetFilter, {}, &TNameListForm::LoadOptionsFrom);
}

void TNameListForm::SaveOptionsSetAs() {
    if (!Refuse()) WithFileName(QFileDialog::AcceptSave, kSetFilter, QStringLiteral("bxs"), &TNameListForm::SaveOptionsTo);
}

void TNameListForm::LoadOptionsFrom(const std::string& fileName) {
    if (Refuse()) return;
    // A file that cannot be loaded is reported to the user instead of letting the exception leave
    // the command.
    RunReported([&] { LoadOptionsSet(OptionsSet, fileName); });
}

void TNameListForm::SaveOptionsTo(const std::string& fileName) {
    if (Refuse()) return;
    RunReported([&] { SaveOptionsSet(OptionsSet, fileName); });
}

void TNameListForm::ResetAllOptions() {
    if (!Refuse()) ResetAll(OptionsSet);
}

void TNameListForm::ResetNameOptions() {
    if (!Refuse()) ResetNames(OptionsSet);
}

void TNameListForm::ResetDateOptions() {
    if (!Refuse()) ResetDates(OptionsSet);
}

void TNameListForm::ResetAttributeOptions() {
    if (!Refuse()) ResetAttributes(OptionsSet);
}

void TNameListForm::SortByMenuTag(int tag) { Grid->SortByMenuTag(tag); }

// Removes the rows from First to Last, both included. It asks neither Refuse() nor for a refresh:
// its callers do both and hold the BatchScope.
void TNameListForm::RemoveRange(RowRange range) {
    // Also covers the empty list, so Count() - 1 below cannot wrap around.
    if (range.First >= Files.Count()) return;
    // Cuts a range that reaches past the end: with 5 entries, 3 to 9 becomes 3 to 4, and the
    // indices collected below are 3 and 4.
    range.Last = std::min(range.Last, Files.Count() - 1);
    if (range.First == range.Last) {
        Files.Delete(range.First);
        return;
    }
    std::vector<std::size_t> indices(range.Size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = range.First + i;
    Files.DeleteMany(std::move(indices));
}

void TNameListForm::UnlistMarked() {
    if (Refuse() || Files.Count() == 0) return;
    {
        BatchScope batch(*this);
        RemoveRange(Grid->Marked());
    }
    RefreshList();
}

void TNameListForm::UnlistMarkedKeepingPlace() {
    if (Refuse() || Files.Count() == 0) return;
    const RowRange marked = Grid->Marked();
    {
        BatchScope batch(*this);
        RemoveRange(marked);
    }
    Grid->RefreshRows();
    // Marks the row where the removed block began. If rows 2 to 4 went, the entry that was in row
    // 5 is now in row 2 and gets the mark, so pressing Delete repeatedly works down the list.
    Grid->MarkRows(marked.First, marked.First);
    UpdateStatusBar();
}

void TNameListForm::SelectAll() {
    // The check for an empty list keeps Count() - 1 from wrapping around to a huge row number.
    if (Refuse() || Files.Count() == 0) return;
    Grid->MarkRows(0, Files.Count() - 1);
    UpdateStatusBar();
}

void TNameListForm::UnlistAll() {
    if (Refuse()) return;
    Files.FreeAll();
    RefreshList();
}

void TNameListForm::MoveMarkedUp() {
    if (Refuse() || Files.Count() == 0) return;
    const RowRange marked = Grid->Marked();
    // A block at the top cannot rise, and First - 1 would wrap around at 0. With rows 3 to 5
    // marked, entry 2 is moved to row 5, the block then occupies rows 2 to 4, and the marking and
    // the view follow it there.
    if (marked.First == 0 || marked.Last >= Files.Count()) return;
    // The entry above the block goes below it: the block moves up by one.
    Files.Move(marked.First - 1, marked.Last);
    Grid->MarkRows(marked.First - 1, marked.Last - 1);
    Grid->scrollTo(Grid->model()->index(static_cast<int>(marked.First - 1), 0));
    RefreshList();
}

void TNameListForm::MoveMarkedDown() {
    if (Refuse() || Files.Count() == 0) return;
    const RowRange marked = Grid->Marked();
    if (marked.Last + 1 >= Files.Count()) return;
    // The mirror of moving up: with rows 3 to 5 marked, entry 6 goes to row 3 and the block then
    // occupies rows 4 to 6. The view follows its last row, the one nearest the direction of
    // travel.
    Files.Move(marked.Last + 1, marked.First);
    Grid->MarkRows(marked.First + 1, marked.Last + 1);
    Grid->scrollTo(Grid->model()->index(static_cast<int>(marked.Last + 1), 0));
    RefreshList();
}

void TNameListForm::CopyToClipboard(ClipMode mode) {
    if (Refuse() || Files.Count() == 0) return;
    RowRange marked = Grid->Marked();
    if (marked.First >= Files.Count()) return;
    marked.Last = std::min(marked.Last, Files.Count() - 1);
    std::string text;
    // Set as the last step of the work. If an exception prevents that, the method returns early
    // and the clipboard keeps its previous content.
    bool copied = false;
    RunReported([&] {
        BatchScope batch(*this);
        // The second bound is exclusive, hence the + 1: marked rows 2 to 4 are asked for as 2 and
        // 5.
        text = ListText(Files, marked.First, marked.Last + 1);  // nothing is cut when this refuses
        if (mode == ClipMode::Cut) RemoveRange(marked);
        copied = true;
    });
    if (!copied) return;
    if (mode == ClipMode::Cut) RefreshList();
    // The bytes themselves as text/plain: names that are no UTF-8 paste back unchanged.
    auto* clip = new QMimeData;
    clip->setData(QStringLiteral("text/plain"), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The clipboard takes ownership of clip, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(clip);
}

void TNameListForm::PasteFromClipboard() {
    if (Refuse()) return;
    if (const QMimeData* clip = QGuiApplication::clipboard()->mimeData()) PasteMimeData(*clip);
}

// Prefers a list of file links; text is used when there are no links or none of them is local.
void TNameListForm::PasteMimeData(const QMimeData& clip) {
    if (Refuse()) return;
    std::vector<std::string> files = clip.hasUrls() ? LocalFiles(clip.urls()) : std::vector<std::string>{};
    if (files.empty() && clip.hasText()) {
        QByteArray bytes = clip.data(QStringLiteral("text/plain"));
        // Some sources offer text without filling the plain format; the text converted to UTF-8
        // then stands in for the missing bytes.
        if (bytes.isEmpty()) bytes = clip.text().toUtf8();
        files = SplitListText(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    if (files.empty()) return;
    AddLines(files);
}

void TNameListForm::AddLines(const std::vector<std::string>& paths) {
    RunReported([&] {
        BatchScope batch(*this);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // Lets the interface react before every tenth path, at i = 9, 19 and so on. The
            // BatchScope is held meanwhile, so commands started from those messages are refused
            // and cannot change Files under the loop.
            if (i % 10 == 9) ui_.ProcessPendingMessages();
            brx::AddFile(Files, paths[i]);
        }
    });
    RefreshList();
}

void TNameListForm::AddDroppedPaths(const std::vector<std::string>& paths) {
    if (Refuse()) return;
    // Remembered because new entries go to the end of the list: with 4 entries before the drop,
    // the first new one is in row 4.
    const std::size_t before = Files.Count();
    {
        BatchScope batch(*this);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (i % 10 == 9) ui_.ProcessPendingMessages();
            try {
                brx::AddFile(Files, paths[i]);
            } catch (const std::exception&) {
                // The first failure ends the drop, but entries added before it stay. The message
                // is shown while the BatchScope is still held, so the list cannot be changed from
                // behind it.
                ui_.ShowMessage(kDropFailed);
                break;
            }
        }
    }
    RefreshList();
    // The first entry the drop made; folders and vanished names made none.
    if (Files.Count() > before) {
        Grid->MarkRows(before, before);
        Grid->scrollTo(Grid->model()->index(static_cast<int>(before), 0));
        UpdateStatusBar();
    }
}

void TNameListForm::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without any local file is not accepted, so Qt does not deliver its drop here.
    if (event->mimeData()->hasUrls() && !LocalFiles(event->mimeData()->urls()).empty())
        event->acceptProposedAction();
}

void TNameListForm::dropEvent(QDropEvent* event) {
    if (BatchRunning()) {
        // Rejects the drop itself, so the source does not take it as done; Refuse() is then called
        // only for its effect, its result not being needed.
        event->ignore();
        Refuse();
        return;
    }
    event->acceptProposedAction();
    AddDroppedPaths(LocalFiles(event->mimeData()->urls()));
}

void TNameListForm::closeEvent(QCloseEvent* event) {
    // A batch works on Files until it returns: the window stays until then.
    if (Refuse())
        event->ignore();
    else
        event->accept();
}

// Translates a key press into the command to run; an empty function means that the key is no
// command of this window. The returned functions capture only the window, so they remain usable
// after the key event is gone.
std::function<void()> TNameListForm::GridKeyCommand(const QKeyEvent& key) {
    // Keeps just the four real modifier keys. Qt also flags keys of the numeric keypad, and
    // without the mask Insert or Delete pressed there would not compare equal to NoModifier.
    const auto mods = key.modifiers() &
                      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    auto copy = [this] { CopyToClipboard(ClipMode::Copy); };
    auto cut = [this] { CopyToClipboard(ClipMode::Cut); };
    auto paste = [this] { PasteFromClipboard(); };
    switch (key.key()) {
        case Qt::Key_A:
            if (mods == Qt::ControlModifier) return [this] { SelectAll(); };
            break;
        case Qt::Key_Up:
            if (mods == Qt::AltModifier) return [this] { MoveMarkedUp(); };
            break;
        case Qt::Key_Down:
            if (mods == Qt::AltModifier) return [this] { MoveMarkedDown(); };
            break;
        case Qt::Key_Insert:
            if (mods == Qt::NoModifier) return [this] { ChooseFilesToAdd(); };
            if (mods == Qt::ShiftModifier) return paste;
            if (mods == Qt::ControlModifier) return copy;
            break;
        case Qt::Key_Delete:
            if (mods == Qt::NoModifier) return [this] { UnlistMarkedKeepingPlace(); };
            if (mods == Qt::ShiftModifier) return cut;
            break;
        case Qt::Key_C: return copy;
        case Qt::Key_V: return paste;
        case Qt::Key_X: return cut;
        default: break;
    }
    return {};
}

}  // namespace brx::ui
