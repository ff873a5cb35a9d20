#include "ui/options/target_directory.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/home_directory.h"
#include "platform/mounted_volumes.h"

namespace brx::ui {

namespace {

// folder is root or lies inside it.
bool Within(const QString& folder, const QString& root) {
    return folder == root || root == u"/" || folder.startsWith(root + u'/');
}

}  // namespace

// Only the chosen place's root, the folders inside it, and the folders on the way to it
// (so that the tree can be rooted at the root's parent and show the root itself).
class FolderTreeFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetRoot(const QString& root) {
        root_ = root;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = static_cast<QFileSystemModel*>(sourceModel());
        const QString path = files->filePath(files->index(row, 0, parent));
        return Within(path, root_) || Within(root_, path);
    }

private:
    QString root_ = QStringLiteral("/");
};

TargetDirectory::TargetDirectory(QWidget* parent) : QWidget(parent) {
    DriveBox = new QComboBox(this);
    DirectoryList = new QTreeView(this);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    filter_ = new FolderTreeFilter(this);
    filter_->setSourceModel(model_);
    DirectoryList->setModel(filter_);
    DirectoryList->setHeaderHidden(true);
    for (int column = 1; column < model_->columnCount(); ++column) DirectoryList->hideColumn(column);
    DirectoryList->setUniformRowHeights(true);
    DirectoryList->setAnimated(false);
    DirectoryList->setSelectionMode(QAbstractItemView::SingleSelection);
    // As tall as the page leaves room for, at least a few rows: the dialog must fit small screens.
    DirectoryList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    DirectoryList->setMinimumHeight(DirectoryList->fontMetrics().height() * 8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DriveBox);
    layout->addWidget(DirectoryList, 1);
    FillPlaces();
    connect(DriveBox, &QComboBox::activated, this, &TargetDirectory::ChoosePlace);
    // Folders are read and sorted in the background, which moves the rows: the folder the
    // program went to is brought into view again until the user picks another.
    const auto keepInView = [this] {
        if (!shown_.isEmpty())
            DirectoryList->scrollTo(DirectoryList->currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    connect(model_, &QFileSystemModel::directoryLoaded, this, keepInView);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, keepInView);
    connect(filter_, &QAbstractItemModel::rowsInserted, this, keepInView);
    connect(DirectoryList, &QTreeView::pressed, this, [this] { shown_.clear(); });
}

void TargetDirectory::FillPlaces() {
    const QString home = QFile::decodeName(QByteArray::fromStdString(HomeDirectory()));
    DriveBox->addItem(style()->standardIcon(QStyle::SP_DirHomeIcon),
                      QStringLiteral("Home folder (%1)").arg(home), home);
    const QIcon drive = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const MountedVolume& volume : MountedVolumes()) {
        // Read-only file systems (images, snaps) cannot take moved or copied files.
        if (volume.readOnly) continue;
        const QString root = QFile::decodeName(QByteArray::fromStdString(volume.root));
        if (DriveBox->findData(root) >= 0) continue;
        const QString name = QString::fromStdString(volume.label);
        DriveBox->addItem(drive, name.isEmpty() ? root : QStringLiteral("%1 (%2)").arg(name, root), root);
    }
}

std::vector<QString> TargetDirectory::PlaceRoots() const {
    std::vector<QString> roots;
    for (int i = 0; i < DriveBox->count(); ++i) roots.push_back(DriveBox->itemData(i).toString());
    return roots;
}

void TargetDirectory::SetDirectory(const std::string& directory) {
    QString folder = QFile::decodeName(QByteArray::fromStdString(directory));
    if (!QDir::isAbsolutePath(folder)) folder = QDir::currentPath();
    folder = QDir::cleanPath(folder);
    while (!QFileInfo(folder).isDir() && folder != u"/") folder = QFileInfo(folder).path();
    // The place holding the folder most closely; the home folder wins a tie.
    int place = 0;
    qsizetype longest = -1;
    const std::vector<QString> roots = PlaceRoots();
    for (int i = 0; i < static_cast<int>(roots.size()); ++i) {
        if (Within(folder, roots[i]) && roots[i].size() > longest) {
            place = i;
            longest = roots[i].size();
        }
    }
    ShowPlace(place, folder);
}

void TargetDirectory::ChoosePlace(int index) {
    ShowPlace(index, DriveBox->itemData(index).toString());
}

void TargetDirectory::ShowPlace(int index, const QString& folder) {
    const QString root = DriveBox->itemData(index).toString();
    DriveBox->setCurrentIndex(index);
    // Hidden folders are listed only on the way to a folder that lies inside one.
    const bool hidden = folder.contains(QStringLiteral("/."));
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | (hidden ? QDir::Hidden : QDir::Filters()));
    model_->setRootPath(root);
    filter_->SetRoot(root);
    const QModelIndex rootParent = root == u"/" ? QModelIndex() : model_->index(QFileInfo(root).path());
    DirectoryList->setRootIndex(filter_->mapFromSource(rootParent));
    const QModelIndex current = filter_->mapFromSource(model_->index(folder));
    for (QModelIndex up = current.parent(); up.isValid(); up = up.parent()) DirectoryList->expand(up);
    DirectoryList->setCurrentIndex(current);
    DirectoryList->expand(current);
    DirectoryList->scrollTo(current, QAbstractItemView::PositionAtCenter);
    shown_ = folder;
}

std::string TargetDirectory::Directory() const {
    const QModelIndex current = filter_->mapToSource(DirectoryList->currentIndex());
    QString folder = current.isValid() ? model_->filePath(current)
                                       : DriveBox->currentData().toString();
    if (!folder.endsWith(u'/')) folder += u'/';
    return QFile::encodeName(folder).toStdString();
}

}  // namespace brx::ui
