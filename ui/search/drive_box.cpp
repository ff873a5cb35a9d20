/*
 * Fills a combo box with the home folder and the roots of the mounted volumes, and ties it to a
 * folder tree. Each entry keeps its path as raw bytes beside the shown text, and Drive() returns
 * those bytes. A user's choice goes out as DriveChanged; ShowFolder goes the other way, from a
 * folder to its entry and then to the tree.
 */
#include "ui/search/drive_box.h"

#include <QFile>
#include <QFileIconProvider>

#include <algorithm>
#include <vector>

#include "platform/home_directory.h"
#include "platform/mounted_volumes.h"
#include "ui/search/folder_tree.h"

namespace brx::ui {

namespace {

QString Shown(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace

// root must not be empty. The character after the prefix decides, except for a root such as "/"
// that itself ends in a slash.
bool IsInFolder(const std::string& dir, const std::string& root) {
    if (dir.compare(0, root.size(), root) != 0) return false;
    return dir.size() == root.size() || root.back() == '/' || dir[root.size()] == '/';
}

DriveBox::DriveBox(QWidget* parent) : QComboBox(parent) {
    QFileIconProvider icons;
    const std::string home = HomeDirectory();
    addItem(icons.icon(QFileIconProvider::Folder), Shown(home), QByteArray::fromStdString(home));
    std::vector<std::string> roots;
    for (const MountedVolume& volume : MountedVolumes()) roots.push_back(volume.root);
    roots.push_back("/");  // also where the system reports no volumes
    // unique drops only neighbours that are equal, so the roots must be sorted first.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    for (const std::string& root : roots)
        if (root != home) addItem(icons.icon(QFileIconProvider::Drive), Shown(root), QByteArray::fromStdString(root));
    // activated fires for a choice by the user, not for setCurrentIndex, which keeps SetDriveOf
    // silent.
    connect(this, &QComboBox::activated, this, [this] { emit DriveChanged(Drive()); });
}

std::string DriveBox::Drive() const { return currentData().toByteArray().toStdString(); }

void DriveBox::SetDriveOf(const std::string& dir) {
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < count(); ++i) {
        const std::string root = itemData(i).toByteArray().toStdString();
        // With "/" and "/home" both listed, "/home/a" matches both and takes "/home".
        if (IsInFolder(dir, root) && (best < 0 || root.size() > bestLength)) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0) setCurrentIndex(best);
}

void ShowFolder(DriveBox& box, FolderTree& tree, const std::string& dir) {
    box.SetDriveOf(dir);
    tree.SetRoot(box.Drive());
    tree.SetDirectory(dir);
}

}  // namespace brx::ui
