/*
 * Holds the file names of one folder as a flat list model: List reads the folder and replaces all
 * the names, and the view asks for them row by row through data().
 */
#include "ui/search/file_pane_model.h"

#include "platform/dir_search.h"
#include "ui/widgets/name_order_choice.h"

namespace brx::ui {

void FilePaneModel::List(const std::string& dir, const std::string& mask) {
    std::vector<std::string> names;
    (void)ListDirectory(dir, mask, [&](const DirEntry& entry) {
        // Only a regular file can become an entry of a list.
        if (entry.isRegular) names.push_back(entry.name);
        return true;
    }, false, ChosenNameOrder());
    // The names are gathered first and swapped in between these two calls, so a view never meets a
    // half-filled list, and its old indexes and selection are dropped.
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

int FilePaneModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FilePaneModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const std::string& name = Name(index.row());
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace brx::ui
