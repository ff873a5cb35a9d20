#pragma once
// TFileSearchForm, the search dialog "Search for files": fills its owner list window with
// the files of one folder (optionally of its whole tree) that match its filters and
// attribute tests. Its settings are a SearchDialog, taken from the owner's options set; the
// controls show and change them, and the search runs on them, so filters removed while it
// runs count from the next folder on. The command line and the hand-over use the same
// dialog without showing it (brx::HiddenSearch).
//
// Whoever made it calls Release when done with it (after exec, or after the last search
// switch): that writes the folder, the subdirectory choice and the filters back into the
// owner's set, also after "&Cancel". The attribute tests go there only after a search that
// ran to its end.
#include <string>

#include <QDialog>
#include <QPointer>

#include "cmdline/search_switch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace brx::ui {

class DriveBox;
class FolderTree;
class GuiUserInterface;
class TNameListForm;

class TFileSearchForm : public QDialog, public HiddenSearch {
    Q_OBJECT
public:
    // defaults: the main window's default options set, which "&Default" sets (none: the
    // button is not offered). parent: the window the dialog is shown over (none for a
    // dialog never shown).
    TFileSearchForm(TNameListForm& owner, OptionsSet* defaults, GuiUserInterface& ui,
                    QWidget* parent = nullptr);

    SearchDialog& Settings() override { return settings_; }
    // "&OK": "No filters are specified!" when the filter list is empty; else searches with
    // "&Stop" instead of "&Cancel", the caption telling the phase, and the wait cursor, and
    // closes the dialog when done. Throws BrxError when the start folder is gone; the
    // dialog is idle again then.
    SearchOutcome SearchClick() override;
    void Release() override;

    // "&Cancel" / "&Stop": stops a running search and closes the dialog.
    void CancelClick();
    // "&Default": the settings shown become the main window's defaults.
    void DefaultClick();
    // "&Add filter": the text of "Filter:" at the end of the list, unless it is empty.
    void AddFilterClick();
    // "&Remove filter": every marked filter.
    void RemoveFilterClick();

    bool Searching() const { return searching_; }

    // The controls, for the tests.
    DriveBox* Drives;
    FolderTree* DirectoryTree;
    QCheckBox* IncludeSubdirs;
    QListWidget* FilterList;
    QLineEdit* FilterEdit;
    QPushButton* AddFilterButton;
    QPushButton* RemoveFilterButton;
    // Read-only, archive, system, hidden: the use box and the required-state box of each.
    QCheckBox* UseBox[4];
    QCheckBox* StateBox[4];
    QPushButton* DefaultButton;
    QPushButton* CancelButton;
    QPushButton* OkButton;

    // Esc is "&Cancel".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class SearchRunningScope;  // the dialog's searching state, from the first phase to the end
    void BuildControls();
    void ShowSettings();
    void TakeAttributeBoxes();
    void OkClick();  // SearchClick with its errors shown

    QPointer<TNameListForm> owner_;  // may close while a hidden search lets messages run
    OptionsSet* defaults_;
    GuiUserInterface& ui_;
    SearchDialog settings_;
    bool searchStopFlag_ = false;
    bool searching_ = false;
};

}  // namespace brx::ui
