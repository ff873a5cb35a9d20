#pragma once
// The commands of the main window's menus, toolbar and pop-up menu. Each names one
// operation; RunCommand of the main window carries it out on the active list window.
namespace brx::ui {

enum class Command {
    // Files
    StartRenaming,    // F9
    EditManually,     // F10
    NewList,          // Ctrl+N
    ImportList,       // Ctrl+O: a new window from a list file
    AddListFile,      // Ctrl+I: a list file's names into the active list
    SaveList,         // Ctrl+S
    UndoRenaming,     // Ctrl+Z: the newest renaming in effect put back
    RedoRenaming,     // Ctrl+Shift+Z: the renaming undone last carried out again
    RenamingHistory,  // the window of the last runs
    SearchFiles,
    AddFiles,
    Unlist,
    SelectAll,
    UnlistAll,
    MoveUp,
    MoveDown,
    Exit,
    // Options
    SetOptions,       // F5
    ResetOptionsMenu, // the toolbar's pop-up of the reset commands
    ResetAll,
    ResetNames,
    ResetDates,
    ResetAttributes,
    OpenOptions,
    SaveOptionsAs,
    // Edit
    Copy,
    Cut,
    Paste,
    Delete,
    // Help
    About,
};

}  // namespace brx::ui
