/*
 * Ties a grid, its pop-up menus and the status bar of one window together through an event filter
 * and a busy flag. Status tips of the menus end in ShowHint, and keys on the grid are offered to
 * KeyCommand first. A command is expected to ask Refuse and then hold a BusyScope while it works.
 * The key path does not ask Refuse itself, so that is up to the command KeyCommand returns.
 */
#include "ui/grid/grid_window_core.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusTipEvent>

#include "ui/grid/file_grid.h"
#include "ui/grid/grid_status_bar.h"

namespace brx::ui {

GridWindowCore::GridWindowCore(QWidget& window, FileGrid& grid, GridStatusBar& statusBar)
    : QObject(&window), window_(window), grid_(grid), statusBar_(statusBar), popupMenu_(new QMenu(&window)) {
    grid_.installEventFilter(this);
    // A pop-up menu is a window of its own, where Qt's delivery of hints ends.
    for (QMenu* menu : {popupMenu_, grid_.ColumnsMenu(), grid_.SortMenu()}) menu->installEventFilter(this);
    grid_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu_->popup(grid_.viewport()->mapToGlobal(at)); });
}

bool GridWindowCore::Refuse() const {
    if (!busy_) return false;
    QApplication::beep();
    return true;
}

// The hooks are kept by pointer, so they must outlive the scope.
GridWindowCore::BusyScope::BusyScope(GridWindowCore& core, const WaitCursorHooks* waitCursor)
    : core_(core), waitCursor_(waitCursor) {
    core_.busy_ = true;
    if (waitCursor_ && waitCursor_->Start) waitCursor_->Start();
}

// Undoes the constructor in reverse: the flag falls last, so a command arriving while Stop runs is
// still refused.
GridWindowCore::BusyScope::~BusyScope() {
    if (waitCursor_ && waitCursor_->Stop) waitCursor_->Stop();
    core_.busy_ = false;
}

void GridWindowCore::AddGridMenus() {
    popupMenu_->addMenu(grid_.ColumnsMenu());
    popupMenu_->addMenu(grid_.SortMenu());
}

void GridWindowCore::ShowStatus(std::size_t rowCount, const std::function<QString(std::size_t row)>& markedText) {
    const RowRange marked = grid_.Marked();
    QString text;
    // With 5 rows a mark on row 5 is past the end: markedText is not called, though the marked
    // count still shows 1.
    if (marked.Size() == 1 && marked.First < rowCount) text = markedText(marked.First);
    statusBar_.Show(rowCount, marked.Size(), text);
}

void GridWindowCore::ShowHint(const QString& hint) {
    QStatusTipEvent forwarded(hint);
    QApplication::sendEvent(&window_, &forwarded);
    if (window_.isWindow()) {
        if (hint.isEmpty())
            statusBar_.clearMessage();
        else
            statusBar_.showMessage(hint);
    }
}

bool GridWindowCore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::StatusTip && watched != &grid_) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == &grid_ && key && KeyCommand) {
        if (auto command = KeyCommand(static_cast<QKeyEvent&>(*event))) {
            // Claiming the shortcut check too: the grid's keys win over the window shortcuts.
            event->accept();
            // Qt sends ShortcutOverride before the KeyPress, so KeyCommand can be asked twice for
            // one key and should only look the command up; it runs on the press alone.
            if (event->type() == QEvent::KeyPress) command();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace brx::ui
