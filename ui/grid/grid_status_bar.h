#pragma once
// The status bar under a file grid, with its five panels: "Files:", the number of rows,
// "Marked:", the number of marked rows, and the marked file. Shared by the file list and
// preview windows.
#include <array>
#include <cstddef>

#include <QStatusBar>

class QLabel;

namespace brx::ui {

class GridStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit GridStatusBar(QWidget* parent = nullptr);

    void Show(std::size_t count, std::size_t marked, const QString& file);
    QString PanelText(int panel) const;

private:
    std::array<QLabel*, 5> panels_{};
};

}  // namespace brx::ui
