/*
 * Builds a tree of folders that reads the disk one level at a time, the first time an item is
 * expanded or lies on the way to a wanted folder. Each item carries its full path and a flag
 * telling whether its folder has been listed. Expanding an item, from the screen or from code,
 * leads to ListFolders, and a new current item is reported through DirectoryChanged. SetRoot has
 * to run before SetDirectory, which does nothing in an empty tree.
 */
#include "ui/search/folder_tree.h"

#include <QFile>
#include <QFileIconProvider>
#include <QHeaderView>

#include "platform/dir_search.h"
#include "platform/file_attributes.h"
#include "platform/file_probe.h"
#include "ui/search/drive_box.h"

namespace brx::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kListedRole = Qt::UserRole + 1;

std::string Joined(const std::string& dir, const std::string& name) {
    // "/" and "usr" give "/usr", not "//usr". dir must not be empty, as back() needs a character.
    return dir.back() == '/' ? dir + name : dir + '/' + name;
}

}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
    setAccessibleName(QStringLiteral("Folders"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);  // long names scroll sideways
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::ListFolders);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current) emit DirectoryChanged(PathOf(current));
    });
}

std::string FolderTree::PathOf(const QTreeWidgetItem* item) {
    return item->data(0, kPathRole).toByteArray().toStdString();
}

QTreeWidgetItem* FolderTree::AddFolder(QTreeWidgetItem* parent, const std::string& path,
                                        const std::string& name) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    item->setIcon(0, QFileIconProvider().icon(QFileIconProvider::Folder));
    // Kept as bytes, because a name that is not UTF-8 would not survive the way through QString.
    item->setData(0, kPathRole, QByteArray::fromStdString(path));
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);  // until it is listed
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

void FolderTree::ListFolders(QTreeWidgetItem* item) {
    // Reopening a folder, or expanding one SetDirectory has just listed, must not add its children
    // twice.
    if (item->data(0, kListedRole).toBool()) return;
    item->setData(0, kListedRole, true);
    const std::string dir = PathOf(item);
    // A folder that cannot be listed simply shows nothing beneath it.
    (void)ListDirectory(dir, "*", [&](const DirEntry& entry) {
        if (entry.isDirectory && !(entry.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            AddFolder(item, Joined(dir, entry.name), entry.name);
        return true;
    });
    item->setChildIndicatorPolicy(item->childCount() ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicator);
}

void FolderTree::SetRoot(const std::string& root) {
    clear();
    QTreeWidgetItem* top = AddFolder(nullptr, root, root);
    setCurrentItem(top);
    top->setExpanded(true);
}

void FolderTree::SetDirectory(const std::string& dir) {
    QTreeWidgetItem* item = topLevelItem(0);
    if (!item) return;
    const std::string root = PathOf(item);
    // With root "/home", "/home/a/b" leaves "/a/b"; the root itself or a folder outside it leaves
    // nothing, and the root becomes current.
    std::string rest = IsInFolder(dir, root) && dir.size() > root.size() ? dir.substr(root.size()) : std::string();
    std::string path = root;
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of('/');
        if (start == std::string::npos) break;
        const std::size_t end = rest.find('/', start);
        // "/a/b" gives "a" and leaves "/b"; the last name has no '/' after it, so npos takes the
        // rest.
        const std::string name = rest.substr(start, end == std::string::npos ? end : end - start);
        rest = end == std::string::npos ? std::string() : rest.substr(end);
        const std::string next = Joined(path, name);
        if (!DirectoryExists(next)) break;
        // Listed before the search, or an unopened folder would seem to lack the child and later
        // show it twice.
        ListFolders(item);
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < item->childCount() && !child; ++i)
            if (PathOf(item->child(i)) == next) child = item->child(i);
        // A hidden folder, or one reached through a symbolic link: shown because it was asked for.
        if (!child) child = AddFolder(item, next, name);
        item->setExpanded(true);
        item = child;
        path = next;
    }
    setCurrentItem(item);
    scrollToItem(item);
}

std::string FolderTree::Directory() const {
    const QTreeWidgetItem* item = currentItem();
    return item ? PathOf(item) : std::string();
}

}  // namespace brx::ui
