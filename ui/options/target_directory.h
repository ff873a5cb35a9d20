#pragma once
// The target directory of the options dialog: a "drive box" with the places a user keeps
// files (the home folder first, then every mounted file system) and, under it, a tree of
// the folders of the chosen place. The directory shown is the tree's current folder.
#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace brx::ui {

class FolderTreeFilter;

class TargetDirectory : public QWidget {
    Q_OBJECT
public:
    explicit TargetDirectory(QWidget* parent = nullptr);

    // Shows directory (the nearest folder that exists, or the current directory when it names
    // none): the drive box takes the place holding it, the tree goes to it.
    void SetDirectory(const std::string& directory);
    // The folder the tree shows, ending with "/".
    std::string Directory() const;

    // Roots of the drive box's places, in its order.
    std::vector<QString> PlaceRoots() const;
    // Choosing a place moves the tree to its root.
    void ChoosePlace(int index);

    QComboBox* DriveBox;
    QTreeView* DirectoryList;

private:
    void FillPlaces();
    void ShowPlace(int index, const QString& folder);

    QFileSystemModel* model_;
    FolderTreeFilter* filter_;
    QString shown_;  // the folder the program went to, until the user picks another
};

}  // namespace brx::ui
