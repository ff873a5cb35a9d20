#pragma once
// TAddFiles, the dialog "Add files": the user marks files of one folder by hand and "&OK"
// adds them, in the pane's order, to the owner list window. It starts in the owner's
// AddFiles folder and leaves the folder it shows there when it closes, also after
// "&Cancel". Its placement ("AddWinPos") is given by whoever shows it and read back from
// Placement() after it has closed.
#include <optional>
#include <string>

#include <QDialog>

#include "settings/stored_settings.h"

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;

namespace brx::ui {

class DriveBox;
class FilePaneModel;
class FolderTree;
class GuiUserInterface;
class TNameListForm;

class TAddFiles : public QDialog {
    Q_OBJECT
public:
    // The height it keeps and the width it needs at least: 312 and 317 pixels of the 8-point
    // dialog font its layout is drawn for, grown with the font it has.
    const int Height;
    const int MinimumWidth;

    // stored: the placement kept from the last time, if any; without one the dialog opens in
    // the top left corner of the screen at its design size.
    TAddFiles(TNameListForm& owner, GuiUserInterface& ui, std::optional<WINDOWPLACEMENT> stored,
              QWidget* parent = nullptr);

    // The placement when the dialog closed, for "AddWinPos".
    const WINDOWPLACEMENT& Placement() const { return placement_; }

    // "&OK": every marked file to the owner's AddFile, top to bottom, and close.
    void OkClick();
    void SelectAllClick();
    void SelectNoneClick();
    // Enter in "Filter:": its text becomes the pane's mask.
    void ApplyFilter();

    // The counters' numbers as shown.
    QString FilesShown() const;
    QString MarkedShown() const;

    DriveBox* Drives;
    FolderTree* DirectoryTree;
    QLineEdit* FilterEdit;
    QListView* FileList;
    FilePaneModel* Files;
    QMenu* FileListPopMenu;
    QPushButton* SelectNoneButton;
    QPushButton* SelectAllButton;
    QPushButton* CancelButton;
    QPushButton* OkButton;

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ListFiles();
    void UpdateCounters();

    TNameListForm& owner_;
    GuiUserInterface& ui_;
    std::optional<WINDOWPLACEMENT> stored_;
    WINDOWPLACEMENT placement_;
    std::string mask_ = "*.*";
    QLabel* filesCount_;
    QLabel* markedCount_;
    bool placed_ = false;
};

}  // namespace brx::ui
