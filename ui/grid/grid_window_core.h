#pragma once
// What the file list window and the preview window share around their grid: while one of
// their commands lets pending messages run, every other command is refused with a beep; the
// status bar tells about the marked rows; the grid's pop-up menu ends in the "&Columns" and
// "S&ort list" menus, whose hints reach the status bar; keys on the grid go to the window's
// commands before any shortcut.
#include <cstddef>
#include <functional>

#include <QObject>
#include <QString>

class QKeyEvent;
class QMenu;
class QWidget;

namespace brx::ui {

class FileGrid;
class GridStatusBar;

// A wait cursor's start and stop; either may be empty.
struct WaitCursorHooks {
    std::function<void()> Start, Stop;
};

class GridWindowCore : public QObject {
    Q_OBJECT
public:
    // The pop-up menu belongs to window; the grid and the status bar are window's children.
    GridWindowCore(QWidget& window, FileGrid& grid, GridStatusBar& statusBar);

    // True while a command of the window runs.
    bool Busy() const { return busy_; }
    // True (after a beep) while a command runs: the caller then does nothing.
    bool Refuse() const;

    // Marks the window busy for one command, with the wait cursor around it when given.
    class BusyScope {
    public:
        explicit BusyScope(GridWindowCore& core, const WaitCursorHooks* waitCursor = nullptr);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        GridWindowCore& core_;
        const WaitCursorHooks* waitCursor_;
    };

    // The window's own items come first; AddGridMenus appends the grid's two menus.
    QMenu* PopupMenu() const { return popupMenu_; }
    void AddGridMenus();

    // The row count, the marked count and, when exactly one row is marked, markedText of it.
    void ShowStatus(std::size_t rowCount, const std::function<QString(std::size_t row)>& markedText);

    // What a key on the grid does, or nothing when the grid's own navigation handles it.
    std::function<std::function<void()>(const QKeyEvent& key)> KeyCommand;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A hint of a pop-up menu item: to the window, whose frame shows it in its status bar;
    // a window of its own shows it in the grid's status bar.
    void ShowHint(const QString& hint);

    QWidget& window_;
    FileGrid& grid_;
    GridStatusBar& statusBar_;
    QMenu* popupMenu_;
    bool busy_ = false;
};

}  // namespace brx::ui
