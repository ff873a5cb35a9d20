#pragma once
// "Renaming history": the runs of the journal, newest first, with their time, kind, number
// of files, folder and whether they are undone; Undo and Redo act on the one chosen.
#include <QDialog>
#include <functional>
#include <optional>

#include "app/journal_actions.h"
#include "engine/journal/run_history.h"
#include "platform/user_interface.h"

class QPushButton;
class QTreeWidget;

namespace brx::ui {

class THistoryForm : public QDialog {
    Q_OBJECT
public:
    // ui: messages and questions; acted: told what each undo or redo did.
    THistoryForm(UserInterface& ui, std::function<void(const JournalActionResult&)> acted, QWidget* parent = nullptr);

    QTreeWidget* Runs() const { return runs_; }
    QPushButton* UndoButton() const { return undo_; }
    QPushButton* RedoButton() const { return redo_; }
    // Undoes (redo: re-does) the renaming of the chosen row.
    void ActOnChosen(bool redo);

private:
    void Reload();
    void ChosenChanged();
    const HistoryEntry* Chosen() const;

    UserInterface& ui_;
    std::function<void(const JournalActionResult&)> acted_;
    QTreeWidget* runs_;
    QPushButton* undo_;
    QPushButton* redo_;
    JournalFolder folder_;
    std::optional<RunHistory> history_;
    std::vector<const HistoryEntry*> rows_;  // the entry of each row
};

}  // namespace brx::ui
