#pragma once
// The drive box of the search and add-files dialogs: the user's home folder first, then the
// root of every mounted file system. Choosing one sets the folder tree to it.
#include <string>

#include <QComboBox>

namespace brx::ui {

class DriveBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveBox(QWidget* parent = nullptr);

    // The root folder of the chosen entry.
    std::string Drive() const;
    // Chooses the entry that holds dir: the one with the longest root that is dir or one of
    // its parent folders. Emits nothing.
    void SetDriveOf(const std::string& dir);

signals:
    // The user chose another entry.
    void DriveChanged(const std::string& root);
};

class FolderTree;

// The drive box on the entry that holds dir, the tree beneath that entry's root, opened down
// to dir (or the nearest folder above it that exists).
void ShowFolder(DriveBox& box, FolderTree& tree, const std::string& dir);

// True when dir is root or lies beneath it ("/home/a" is in "/home", "/homes" is not).
bool IsInFolder(const std::string& dir, const std::string& root);

}  // namespace brx::ui
