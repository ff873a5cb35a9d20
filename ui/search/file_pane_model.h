#pragma once
// The names of the add-files dialog's file pane: every regular file of one folder that
// matches the mask, hidden ones included, as a list model, so that a folder of a hundred
// thousand files lists at once and scrolls freely.
#include <string>
#include <vector>

#include <QAbstractListModel>

namespace brx::ui {

class FilePaneModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Lists dir anew; a folder that cannot be listed shows nothing.
    void List(const std::string& dir, const std::string& mask);
    const std::string& Name(int row) const { return names_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> names_;
};

}  // namespace brx::ui
