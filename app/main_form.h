#pragma once
// The main window: a multiple-document frame whose children are the file list windows.
// It owns the default options set, the preferences and the wait cursor, routes every
// command of its menus and toolbar to the active list window, loads the stored settings
// when it is created and stores them when the program ends (StoreSettingsAtShutdown).
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/journal_actions.h"
#include "filelist/entry_moves.h"
#include "options/options_record.h"
#include "settings/stored_settings.h"
#include "ui/grid/file_grid.h"
#include "ui/gui_user_interface.h"
#include "ui/help/help_anchor.h"
#include "ui/help/help_window.h"
#include "ui/widgets/wait_cursor.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace brx::ui {

class TNameListForm;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Loads the stored settings (first-run reset included). messages, when given, takes the
    // main window's own messages and questions instead of message boxes (tests); it must
    // outlive the window.
    explicit TMainForm(brx::UserInterface* messages = nullptr, QWidget* parent = nullptr);
    ~TMainForm() override;
    // The end of the program: the list windows close (giving back their column layout),
    // then the settings are stored, whatever changed; a failure is told.
    void StoreSettingsAtShutdown();

    // ---- State the list windows and dialogs use -----------------------------------------
    brx::OptionsSet Defaults;        // every new list window starts from a copy
    SharedColumnLayout SharedLayout;  // of every list and preview window's grid
    std::optional<brx::WINDOWPLACEMENT> EditWinPos;  // of the name editor, "EditWinPos"
    // The add-files dialog's placement ("AddWinPos"), kept from one use to the next and
    // stored with the settings.
    std::optional<brx::WINDOWPLACEMENT> AddFilesPlacement;
    std::uint8_t PrefFlags = 0;  // brx::PrefFlag bits
    TWaitCursor WaitCursor;      // the one animated busy cursor
    // Message boxes, pending messages and the wait cursor for the list windows.
    GuiUserInterface GuiUI;

    QMdiArea* MdiArea() const { return mdiArea_; }
    // Where messages and questions of the main window go.
    brx::UserInterface& UI() const { return *ui_; }

    // The active file list window, or null when there is none.
    TNameListForm* ActiveList() const;
    // Every list window, in creation order.
    std::vector<TNameListForm*> ListWindows() const;

    // ---- Commands ------------------------------------------------------------------------
    // What a menu item or tool button does. A command for a list goes to the active list
    // window and does nothing without one; searching and adding files make one first.
    void RunCommand(Command command);

    // A new, empty list window in the frame, shown and active.
    TNameListForm* NewFileList();
    // Command 3: asks for a list file and fills a new list window from it.
    void ImportFileList();
    // Fills a new list window from fileName; its caption becomes the file's full path.
    // Null when nothing could be read (the error has been shown).
    TNameListForm* ImportFileListFrom(const QString& fileName);
    // Files dropped on the frame: one new list window with every name that names a file.
    TNameListForm* AddDroppedFiles(const std::vector<std::string>& names);

    void ShowPreferences();
    void ShowAbout();
    void ToggleToolbar();
    // The preference "Sort numbers in names by their value": into PrefFlags, in force at once.
    void SetNaturalOrder(bool on);

    // The help file next to the program, at an anchor: HelpContext(1) the introduction,
    // HelpContext(2) the advanced renaming conventions, HelpContext(3) the date codes,
    // kHelpOnHelp how to use the help; empty for its start.
    static QUrl HelpUrl(const QString& anchor);
    static QString HelpContext(int context) { return QStringLiteral("context-%1").arg(context); }
    static constexpr const char* kHelpOnHelp = kHelpOnHelpAnchor;
    // Opens it in the program's help window (one for the whole program, usable while a
    // dialog is open); says so when the help file is missing.
    void ShowHelp(const QString& anchor = {});
    HelpBrowser* HelpWindow() const { return helpWindow_; }

    // Tells in the status bar what the renaming from a preview did.
    void ShowRenameSummary(const QString& text);

    // Undoes the newest renaming in effect (redo: carries out again the one undone last),
    // tells in the status bar what it did, and every list follows the files it moved.
    void UndoOrRedo(bool redo);
    // The "Renaming history" window of the last runs, with Undo and Redo for the one chosen.
    void ShowRenamingHistory();
    // Every list window's entries follow the files moved.
    void FollowMoves(const brx::NewPlaces& moves);
    // Names the Undo and Redo items after what they would act on ("Undo renaming of 30
    // files in Photos"), as the Files menu opens.
    void NameUndoAndRedo();
    // The menu item of each command of the menus, as built.
    std::map<Command, QAction*> CommandActions;

    QToolBar* ToolBar() const { return toolBar_; }
    QAction* ToolbarToggleAction() const { return toolbarToggle_; }
    QAction* NaturalOrderAction() const { return naturalOrderToggle_; }

    // Showing a hidden main window runs the show-time steps: the stored placement (at the
    // first show only), a blank list when the preferences ask for one, tool tips off when
    // they say so.
    void setVisible(bool visible) override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowActionResult(const JournalActionResult& result);
    void BuildMenus();
    void BuildToolBar();
    void LoadStoredSettings();
    void StoreStoredSettings();
    void StoreDialogPlacements();
    void WriteDialogPlacements(brx::Registry& r) const;
    void CloseListWindows();
    void AddListWindow(TNameListForm* form);
    void UpdateWindowMenu();
    void ShowResetOptionsMenu();

    brx::UserInterface* ui_;  // GuiUI unless the creator gave another
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QAction* toolbarToggle_ = nullptr;
    QAction* naturalOrderToggle_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* resetOptionsMenu_ = nullptr;
    std::vector<QAction*> windowMenuFixed_;
    QPointer<HelpBrowser> helpWindow_;
    bool everShown_ = false;  // a window never shown has no placement worth storing
};

}  // namespace brx::ui
