/*
 * Runs the main window: a frame of list windows in an MDI area, to which commands, dropped files,
 * settings and help are directed. RunCommand handles the frame's own commands itself and sends the
 * others through kListCommands to the list that ActiveList finds. NewFileList makes the list
 * windows, and AddListWindow gives each one callbacks and pointers into this object, so they must
 * be gone before its members are. Files moved by a renaming, an undo or a redo reach the open
 * lists through FollowMoves. Settings are loaded in the constructor and written by
 * StoreStoredSettings, dialog placements also as the dialogs close.
 */
#include "app/main_form.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <iterator>

#include "platform/home_directory.h"
#include "app/about_form.h"
#include "app/history_form.h"
#include "app/journal_actions.h"
#include "app/preferences_form.h"
#include "settings/stored_settings.h"
#include "ui/help/help_key.h"
#include "ui/help/help_homecoming.h"
#include "ui/help/help_window.h"
#include "ui/widgets/byte_text.h"
#include "ui/widgets/icon_theme.h"
#include "ui/widgets/program_pictures.h"
#include "ui/widgets/tool_tip_switch.h"
#include "ui/widgets/widget_placement.h"
#include "filelist/list_file.h"
#include "platform/registry.h"
#include "ui/filelist/name_list_form.h"
#include "ui/widgets/name_order_choice.h"

namespace brx::ui {

namespace {

// What each command for a list does on the list window. The commands that open a dialog
// each have their own handler on the list window (ShowOptionsDialog, SearchForFiles,
// ChooseFilesToAdd, EditNamesAsText): a dialog plugs in there.
struct ListCommand {
    Command command;
    // A plain function pointer is enough, as the lambdas of the table capture nothing; this lets
    // the table be constexpr.
    void (*run)(TNameListForm& list);
    bool makesList = false;  // without a list window, a new one is made first
};

// Commands that RunCommand does not handle in its switch are looked up here, and one found in
// neither place does nothing. Delete does the same as Unlist: it calls UnlistMarked. Only the two
// commands that bring in files make a list window when there is none.
constexpr ListCommand kListCommands[] = {
    {Command::StartRenaming, [](TNameListForm& l) { l.StartRenaming(); }},
    {Command::EditManually, [](TNameListForm& l) { l.EditNamesAsText(); }},
    {Command::AddListFile, [](TNameListForm& l) { l.AddFromListFile(); }},
    {Command::SaveList, [](TNameListForm& l) { l.SaveList(); }},
    {Command::SearchFiles, [](TNameListForm& l) { l.SearchForFiles(); }, true},
    {Command::AddFiles, [](TNameListForm& l) { l.ChooseFilesToAdd(); }, true},
    {Command::Unlist, [](TNameListForm& l) { l.UnlistMarked(); }},
    {Command::SelectAll, [](TNameListForm& l) { l.SelectAll(); }},
    {Command::UnlistAll, [](TNameListForm& l) { l.UnlistAll(); }},
    {Command::MoveUp, [](TNameListForm& l) { l.MoveMarkedUp(); }},
    {Command::MoveDown, [](TNameListForm& l) { l.MoveMarkedDown(); }},
    {Command::SetOptions, [](TNameListForm& l) { l.ShowOptionsDialog(); }},
    {Command::ResetAll, [](TNameListForm& l) { l.ResetAllOptions(); }},
    {Command::ResetNames, [](TNameListForm& l) { l.ResetNameOptions(); }},
    {Command::ResetDates, [](TNameListForm& l) { l.ResetDateOptions(); }},
    {Command::ResetAttributes, [](TNameListForm& l) { l.ResetAttributeOptions(); }},
    {Command::OpenOptions, [](TNameListForm& l) { l.OpenOptionsSet(); }},
    {Command::SaveOptionsAs, [](TNameListForm& l) { l.SaveOptionsSetAs(); }},
    {Command::Copy, [](TNameListForm& l) { l.CopyToClipboard(TNameListForm::ClipMode::Copy); }},
    {Command::Cut, [](TNameListForm& l) { l.CopyToClipboard(TNameListForm::ClipMode::Cut); }},
    {Command::Paste, [](TNameListForm& l) { l.PasteFromClipboard(); }},
    {Command::Delete, [](TNameListForm& l) { l.UnlistMarked(); }},
};

}  // namespace

// Without a messages object the window's own GuiUI shows the messages. GuiUI itself is used for
// the wait cursor and for running pending messages in either case.
TMainForm::TMainForm(brx::UserInterface* messages, QWidget* parent)
    : QMainWindow(parent), GuiUI(this), ui_(messages ? messages : &GuiUI) {
    setWindowTitle(QStringLiteral("Brixtol 7.0"));
    setWindowIcon(ProgramIcon());
    QApplication::setWindowIcon(windowIcon());
    ChooseIconTheme();  // the file icons of every grid
    resize(577, 408);
    GuiUI.SetWaitCursor([this] { WaitCursor.StartAnimation(); },
                        [this] { WaitCursor.StopAnimation(); });

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    statusBar();  // made now: the menu and toolbar hints appear in it
    BuildMenus();
    BuildToolBar();

    // Comes after the menus are built, because it ends up in SetNaturalOrder, which ticks
    // naturalOrderToggle_.
    LoadStoredSettings();
    setAcceptDrops(true);
    SetHelpAnchor(*this, HelpContext(1));
    new HelpKey(this, [this](const QString& topic) { ShowHelp(topic); });
}

TMainForm::~TMainForm() { CloseListWindows(); }

// Left to Qt, the list windows would be deleted by the base class destructor, when the members of
// this class no longer exist. subWindowList returns a list of its own, so deleting the windows
// does not disturb the loop.
void TMainForm::CloseListWindows() {
    // They give their column layout back into SharedLayout, which must still exist.
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) delete child;
}

// The list windows go first: closing them brings their column layout into SharedLayout, which
// StoreStoredSettings then writes.
void TMainForm::StoreSettingsAtShutdown() {
    CloseListWindows();
    StoreStoredSettings();
}

void TMainForm::LoadStoredSettings() {
    brx::Registry reg;
    // The settings key is prepared and the program's path refreshed in one update, which also
    // leaves reg filled for the reading below.
    const brx::OpResult prepared = reg.Update(
        [](brx::Registry& r) {
            const std::string appPath = brx::ProgramAppPath();
            brx::PrepareSettingsKey(r, appPath);
            brx::RefreshAppPath(r, appPath);
        });
    // A store that cannot be written is still read; what cannot be read falls back to
    // the defaults value by value.
    if (!prepared) (void)reg.Load();
    brx::StoredSettings stored = brx::LoadSettings(reg);
    Defaults = std::move(stored.Defaults);
    PrefFlags = stored.PrefFlags;
    // PrefFlags already has this bit; the call carries it on to the menu tick and the name order.
    SetNaturalOrder(PrefFlags & brx::pfNaturalOrder);
    SharedLayout = brx::ReadStoredColumnLayout(reg);
    EditWinPos = brx::ReadPlacement(reg, brx::kValEditWinPos);
    AddFilesPlacement = brx::ReadPlacement(reg, brx::kValAddWinPos);
}

void TMainForm::StoreStoredSettings() {
    // Filled only if the window was ever shown. Otherwise StoreSettings gets a null pointer, as
    // there is no position chosen by the user to store.
    brx::WINDOWPLACEMENT placement;
    if (everShown_) placement = PlacementOf(*this);
    const brx::StoredSettings settings{Defaults, PrefFlags};
    const brx::OpResult stored = brx::Registry().Update([&](brx::Registry& r) {
        brx::StoreSettings(r, settings, everShown_ ? &placement : nullptr);
        if (SharedLayout) brx::WriteColumnLayout(r, *SharedLayout);
        WriteDialogPlacements(r);
    });
    if (!stored) UI().ShowMessage("Could not store the settings: " + stored.error);
}

// A placement that was never read or set is not written, so an empty one does not replace a stored
// value.
void TMainForm::WriteDialogPlacements(brx::Registry& r) const {
    if (EditWinPos) brx::WritePlacement(r, brx::kValEditWinPos, *EditWinPos);
    if (AddFilesPlacement) brx::WritePlacement(r, brx::kValAddWinPos, *AddFilesPlacement);
}

void TMainForm::StoreDialogPlacements() {
    // Written as each dialog closes: a program that ends without storing its settings (killed,
    // crashed) keeps where the user put them.
    const brx::OpResult stored = brx::Registry().Update([this](brx::Registry& r) { WriteDialogPlacements(r); });
    if (!stored) UI().ShowMessage("Could not store the settings: " + stored.error);
}

// Adds to the normal showing what has to happen around it: the stored placement is applied before
// the window appears, the blank list is made after. Hiding the window, or showing it when it is
// visible already, only passes through to QMainWindow.
void TMainForm::setVisible(bool visible) {
    const bool showing = visible && !isVisible();
    // The stored placement belongs to the start; shown again after a preview, the window
    // stays where the user has it now.
    bool placed = false;
    if (showing && !everShown_) {
        brx::Registry reg;
        (void)reg.Load();
        if (auto placement = brx::ReadPlacement(reg, brx::kValMainWinPos)) {
            placed = ApplyPlacement(*this, *placement);
            if (!placed) UI().ShowMessage("Could not change window position");
        }
    }
    QMainWindow::setVisible(visible);
    // Waits until the window is shown, since the size of the frame around it is not known before.
    if (placed) KeepFrameOnScreen(*this);
    if (!showing) return;
    // Remembered before everShown_ is set, as the test below still has to tell the first showing
    // from later ones.
    const bool starting = !everShown_;
    everShown_ = true;
    // The blank list belongs to the start only, not to every return from a preview; a list the
    // command line filled stays the one the commands go to.
    if (starting && (PrefFlags & brx::pfBlankList)) {
        // NewFileList makes its window the active one, so the list active until now is noted first
        // and activated again afterwards.
        QMdiSubWindow* filled = mdiArea_->currentSubWindow();
        NewFileList();
        if (filled) mdiArea_->setActiveSubWindow(filled);
    }
    if (PrefFlags & brx::pfNoToolTips) SetToolTipsEnabled(false);
}

TNameListForm* TMainForm::ActiveList() const {
    // While the frame itself is not the active window Qt reports no active child; the
    // child activated last is then the one the commands go to, as in any MDI frame.
    QMdiSubWindow* current = mdiArea_->currentSubWindow();
    if (!current) {
        // In this order the last element is the window activated most recently. With no list
        // windows the history is empty and the result is null.
        const QList<QMdiSubWindow*> history = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!history.isEmpty()) current = history.last();
    }
    return current ? qobject_cast<TNameListForm*>(current->widget()) : nullptr;
}

std::vector<TNameListForm*> TMainForm::ListWindows() const {
    std::vector<TNameListForm*> lists;
    for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* list = qobject_cast<TNameListForm*>(child->widget())) lists.push_back(list);
    return lists;
}

// Connects a list window with this frame and shows it. All callbacks and pointers are set before
// show, so the form never runs without them. They refer to this object without owning it, which is
// why CloseListWindows must run while the members still exist.
void TMainForm::AddListWindow(TNameListForm* form) {
    form->ImportFileList = [this] { ImportFileList(); };
    // Called each time the options dialog needs its host, so a change of PrefFlags in the
    // preferences counts from the next call. The Contents topic becomes an empty anchor, which
    // opens the help at its start.
    form->OptionsDialogHost = [this] {
        const auto help = [this](HelpTopic topic) {
            ShowHelp(topic == HelpTopic::Contents ? QString() : HelpContext(static_cast<int>(topic)));
        };
        return OptionsHost{&Defaults, (PrefFlags & brx::pfSaveEveryTime) != 0, help};
    };
    form->EditPlacement = &EditWinPos;
    form->TellRenamed = [this](const QString& summary) { ShowRenameSummary(summary); };
    form->TellMoved = [this](const brx::NewPlaces& moves) { FollowMoves(moves); };
    // True when at least one other window lists files. With two windows of which the second is
    // empty, the first gets false and the second, if the first has files, true.
    form->OthersFollow = [this, form] {
        const std::vector<TNameListForm*> lists = ListWindows();
        return std::any_of(lists.begin(), lists.end(),
                           [form](TNameListForm* l) { return l != form && l->Files.Count() > 0; });
    };
    form->MainDefaults = &Defaults;
    form->AddFilesPlacement = &AddFilesPlacement;
    form->PlacementsChanged = [this] { StoreDialogPlacements(); };
    // The subwindow takes ownership of the form; deleting the subwindow deletes the form too.
    QMdiSubWindow* child = mdiArea_->addSubWindow(form);
    form->show();
    // The frame places new children inside itself; a child larger than the frame keeps its
    // size, and the frame scrolls.
    child->resize(child->sizeHint());
    // Placed for the size it was squeezed to, it may now reach out of the frame's top left.
    child->move(std::max(child->x(), 0), std::max(child->y(), 0));
    // Makes the new list the one ActiveList returns, so the next command goes to it.
    mdiArea_->setActiveSubWindow(child);
}

TNameListForm* TMainForm::NewFileList() {
    auto* form = new TNameListForm(Defaults, GuiUI, SharedLayout);
    AddListWindow(form);
    return form;
}

// Works in two stages: the switch deals with commands of the frame and returns, and the rest go
// through the table to a list window. With no window open, SearchFiles makes one and runs in it,
// while Cut does nothing.
void TMainForm::RunCommand(Command command) {
    switch (command) {
    case Command::NewList: NewFileList(); return;
    case Command::ImportList: ImportFileList(); return;
    case Command::About: ShowAbout(); return;
    case Command::UndoRenaming: UndoOrRedo(false); return;
    case Command::RedoRenaming: UndoOrRedo(true); return;
    case Command::RenamingHistory: ShowRenamingHistory(); return;
    case Command::Exit: close(); return;
    case Command::ResetOptionsMenu:
        // The reset commands act on a list, so the pop-up appears only when there is one.
        if (ActiveList()) ShowResetOptionsMenu();
        return;
    default: break;
    }
    const ListCommand* route = std::find_if(std::begin(kListCommands), std::end(kListCommands),
                                            [command](const ListCommand& c) { return c.command == command; });
    if (route == std::end(kListCommands)) return;
    TNameListForm* list = ActiveList();
    if (!list && route->makesList) list = NewFileList();
    if (list) route->run(*list);
}

void TMainForm::ShowResetOptionsMenu() { resetOptionsMenu_->popup(QCursor::pos()); }

void TMainForm::ImportFileList() {
    const QString fileName = QFileDialog::getOpenFileName(
        this, QString(), brx::ui::TextOfBytes(brx::HomeDirectory()),
        QStringLiteral("Brixtol file lists (*.bxl);;All Files (*)"));
    // The name is empty when the user cancels the dialog.
    if (!fileName.isEmpty()) ImportFileListFrom(fileName);
}

// Returns null when the file cannot be read or when the new window was closed while it was being
// filled. The file is read completely before the window is made, so a failure leaves no empty
// window behind.
TNameListForm* TMainForm::ImportFileListFrom(const QString& fileName) {
    WaitScope wait(GuiUI);
    std::vector<std::string> lines;
    try {
        lines = brx::ReadListFile(QFile::encodeName(fileName).toStdString());
    } catch (const std::exception& error) {
        UI().ShowMessage(error.what());
        return nullptr;
    }
    // QPointer turns null when the form is deleted. The loop tests it before each name, because
    // the user can close the window while messages run.
    QPointer<TNameListForm> form = NewFileList();
    for (std::size_t i = 0; i < lines.size() && form; ++i) {
        form->AddFile(lines[i]);
        // Messages run after every tenth name, at i = 9, 19 and so on, which keeps the program
        // responding during a long import.
        if (i % 10 == 9) GuiUI.ProcessPendingMessages();
    }
    // The user may have closed the new window while pending messages ran.
    if (!form) return nullptr;
    form->setWindowTitle(QFileInfo(fileName).absoluteFilePath());
    form->RefreshList();
    return form;
}

TNameListForm* TMainForm::AddDroppedFiles(const std::vector<std::string>& names) {
    // A drop without local files makes no window.
    if (names.empty()) return nullptr;
    WaitScope wait(GuiUI);
    QPointer<TNameListForm> form = NewFileList();
    for (std::size_t i = 0; i < names.size() && form; ++i) {
        if (i % 10 == 9) GuiUI.ProcessPendingMessages();
        try {
            form->AddFile(names[i]);
        } catch (const std::exception&) {
            // The first name that fails ends the adding. The names added before it stay in the
            // list, which is refreshed below.
            UI().ShowMessage("Could not add more files to the file list");
            break;
        }
    }
    if (form) form->RefreshList();
    return form;
}

// Qt sends the drop only if the drag was accepted here; anything without URLs is turned away.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::string> names;
    // Addresses that are not local files are left out. The paths become bytes in the encoding of
    // the file system, as the lists take them.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    event->acceptProposedAction();
    AddDroppedFiles(names);
}

// Keeps three things in step: the bit in PrefFlags, the tick in the menu and the order used for
// names. Changing the bit alone would leave the other two behind. The cast is needed because the
// bit operations yield an int.
void TMainForm::SetNaturalOrder(bool on) {
    PrefFlags = static_cast<std::uint8_t>(on ? PrefFlags | brx::pfNaturalOrder : PrefFlags & ~brx::pfNaturalOrder);
    naturalOrderToggle_->setChecked(on);
    SetNaturalOrderChosen(on);
}

// Edits the flags in a dialog; cancelling it leaves everything as it was. The dialog is also given
// the path setting, which is kept in the registry and not in PrefFlags, so it is read anew each
// time.
void TMainForm::ShowPreferences() {
    TPreferences dialog(this);
    brx::Registry reg;
    (void)reg.Load();
    dialog.Load(PrefFlags, brx::ReadDontPrettyPath(reg));
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog has no box for numbers by value: that bit stays as the menu set it.
    PrefFlags = dialog.Flags() | (PrefFlags & brx::pfNaturalOrder);
    // Applied at once and in both directions, while setVisible only ever switches the tips off.
    SetToolTipsEnabled(!(PrefFlags & brx::pfNoToolTips));
    const bool trueCase = dialog.TrueCase();
    // This setting is written right away. PrefFlags stays in memory until StoreStoredSettings
    // runs.
    const brx::OpResult written = brx::Registry().Update(
        [trueCase](brx::Registry& r) { brx::WriteDontPrettyPath(r, trueCase); });
    if (!written) UI().ShowMessage("Could not store the setting: " + written.error);
}

void TMainForm::ShowAbout() {
    TAboutForm about(this);
    about.exec();
}

void TMainForm::ToggleToolbar() {
    toolBar_->setVisible(!toolBar_->isVisible());
    // Visibility is asked again after the change, so the menu entry offers the opposite of what
    // has just happened.
    toolbarToggle_->setText(toolBar_->isVisible() ? QStringLiteral("Hide &toolbar")
                                                  : QStringLiteral("Show &toolbar"));
}

// The help is one HTML file beside the program, and the anchor becomes the fragment: "undo" gives
// a URL ending in Brixtol.html#undo. An empty anchor means the start of the file.
QUrl TMainForm::HelpUrl(const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Brixtol.html"));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

// Opens the help at an anchor, in one window that is used again for each topic. That window is
// owned by the active modal dialog, if there is one, and otherwise by this window, and changes its
// owner as needed.
void TMainForm::ShowHelp(const QString& anchor) {
    const QUrl url = HelpUrl(anchor);
    // toLocalFile leaves the fragment out, so the test below looks for the file itself.
    const QString file = url.toLocalFile();
    if (!QFileInfo::exists(file)) {
        UI().ShowMessage("Could not open the help file " + QFile::encodeName(file).toStdString());
        return;
    }
    // A modal dialog blocks every window but its own: the help then belongs to the dialog.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = this;
    // The help is centred only when it was not on screen. An open help window stays where the user
    // put it and just changes its page.
    const bool opening = !helpWindow_ || !helpWindow_->isVisible();
    if (!helpWindow_) {
        helpWindow_ = new HelpBrowser(owner);
    } else if (helpWindow_->parentWidget() != owner) {
        // Without the Qt::Window flag the help would become a part inside its new owner. setParent
        // also hides it, so the show below is needed in this case too.
        helpWindow_->setParent(owner, Qt::Window);
    }
    helpWindow_->Open(url);
    if (opening) CentreOnScreen(*helpWindow_);
    // A dialog deletes its child windows along with itself, so whenever the help belongs to one,
    // HelpHomecoming is given the dialog, the help window and this window.
    if (owner != this) HelpHomecoming::Watch(*owner, *helpWindow_, *this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void TMainForm::ShowRenameSummary(const QString& text) { statusBar()->showMessage(text); }

void TMainForm::UndoOrRedo(bool redo) {
    ShowActionResult(UndoLastRenaming(UI(), redo));
}

// Shared by the menu commands and the history window. When nothing was undone or redone, a message
// has told why, and the lists and the status bar stay as they are.
void TMainForm::ShowActionResult(const JournalActionResult& result) {
    if (!result.Acted) return;
    FollowMoves(brx::PlacesAfter(result.Moved));
    ShowRenameSummary(TextOfBytes(result.Status));
}

void TMainForm::ShowRenamingHistory() {
    // The callback runs for each undo or redo while the dialog is still open, so the lists behind
    // it follow at once.
    THistoryForm history(UI(), [this](const JournalActionResult& result) { ShowActionResult(result); }, this);
    history.exec();
}

// Goes through all list windows but refreshes only those in which at least one file has moved.
void TMainForm::FollowMoves(const brx::NewPlaces& moves) {
    if (moves.empty()) return;
    for (TNameListForm* list : ListWindows())
        if (brx::FollowToNewPlaces(list->Files, moves) > 0) list->RefreshList();
}

// Puts what undo and redo would act on into their menu texts, for example "Und&o renaming of 30
// files in Photos". An empty subject gives the plain text. Each call reads the journal folder, so
// the names match its state at that moment.
void TMainForm::NameUndoAndRedo() {
    const UndoRedoSubjects subjects = CurrentUndoRedo();
    const auto name = [this](Command command, const char* plain, const char* start, const std::string& subject) {
        // A command without an action in CommandActions is passed over.
        const auto action = CommandActions.find(command);
        if (action == CommandActions.end()) return;
        action->second->setText(subject.empty() ? QString::fromLatin1(plain)
                                                : QString::fromLatin1(start) + TextOfBytes(subject));
    };
    name(Command::UndoRenaming, "Und&o last renaming", "Und&o ", subjects.Undo);
    name(Command::RedoRenaming, "&Redo renaming", "&Redo ", subjects.Redo);
}

}  // namespace brx::ui
