#pragma once
// The folder tree of the search and add-files dialogs: the folders beneath one root, listed
// when a folder is opened. It shows real folders only: no files, no symbolic links (the
// search does not follow them either) and no hidden or system folders, apart from those on
// the way to the folder it was set to.
#include <string>

#include <QTreeWidget>

namespace brx::ui {

class FolderTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTree(QWidget* parent = nullptr);

    // Shows the tree beneath root, with root as the current folder.
    void SetRoot(const std::string& root);
    // Opens the tree down to dir (beneath the root) and makes it the current folder; when
    // dir is gone, the nearest folder above it that exists.
    void SetDirectory(const std::string& dir);
    // The current folder, without a final '/' (except the root "/").
    std::string Directory() const;

signals:
    void DirectoryChanged(const std::string& dir);

private:
    QTreeWidgetItem* AddFolder(QTreeWidgetItem* parent, const std::string& path, const std::string& name);
    void ListFolders(QTreeWidgetItem* item);
    static std::string PathOf(const QTreeWidgetItem* item);
};

}  // namespace brx::ui
