/*
 * Shows the renamings of the journal as rows and lets the user undo or redo the chosen one. Reload
 * reads the journal and rebuilds folder_, history_, rows_ and the tree together, so that row n of
 * the tree belongs to rows_[n]. Chosen turns the current row into its entry, ChosenChanged sets
 * the two buttons by it, and ActOnChosen carries out the action, tells the callback and reloads.
 */
#include "app/history_form.h"
#include "ui/help/help_anchor.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/printable_text.h"
#include "ui/widgets/byte_text.h"
#include "ui/widgets/enter_default.h"

namespace brx::ui {

namespace {

QString KindOf(const JournalRun& run) {
    return run.What == "recovery" ? QStringLiteral("Recovery") : QStringLiteral("Renaming");
}

// The order of the tests matters. A renaming that ran to its end but whose undo broke off has a
// complete Run and an incomplete Tip, so it gets the second text. InEffect counts only when both
// are complete. Tip must not be null; Reload skips entries without one.
QString StateOf(const HistoryEntry& entry) {
    if (!entry.Run->Complete) return QStringLiteral("Cut short");
    if (!entry.Tip->Complete) return QStringLiteral("Its undo was cut short");
    return entry.InEffect ? QStringLiteral("Done") : QStringLiteral("Undone");
}

}  // namespace

THistoryForm::THistoryForm(UserInterface& ui, std::function<void(const JournalActionResult&)> acted, QWidget* parent)
    : QDialog(parent), ui_(ui), acted_(std::move(acted)) {
    setWindowTitle(QStringLiteral("Renaming history"));
    SetHelpAnchor(*this, QStringLiteral("undo"));
    auto* layout = new QVBoxLayout(this);
    runs_ = new QTreeWidget(this);
    runs_->setRootIsDecorated(false);
    runs_->setUniformRowHeights(true);
    runs_->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Kind"), QStringLiteral("Files"),
                            QStringLiteral("Folder"), QStringLiteral("State")});
    layout->addWidget(runs_);
    auto* buttons = new QDialogButtonBox(this);
    undo_ = buttons->addButton(QStringLiteral("&Undo"), QDialogButtonBox::ActionRole);
    redo_ = buttons->addButton(QStringLiteral("&Redo"), QDialogButtonBox::ActionRole);
    MakeEnterPress(*this, *buttons->addButton(QDialogButtonBox::Close));
    layout->addWidget(buttons);
    // The Close button has the reject role, so pressing it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(undo_, &QPushButton::clicked, this, [this] { ActOnChosen(false); });
    connect(redo_, &QPushButton::clicked, this, [this] { ActOnChosen(true); });
    connect(runs_, &QTreeWidget::currentItemChanged, this, [this] { ChosenChanged(); });
    Reload();
    // Done after Reload, so that the column widths, and the window width taken from them, fit the
    // rows just listed.
    runs_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resize(runs_->header()->length() + 60, 360);
}

void THistoryForm::Reload() {
    // Taken before the tree is cleared, which loses the current row. It is -1 on the first load.
    const int chosen = runs_->currentIndex().row();
    runs_->clear();
    rows_.clear();
    // rows_ points to entries of history_, which is built from folder_; both are emptied before
    // folder_ is replaced.
    history_.reset();
    folder_ = ReadHistory(ui_);
    history_.emplace(folder_);
    // The renamings, each with the state of its chain; undo runs are part of those chains.
    for (const HistoryEntry& entry : history_->Entries()) {
        if (!entry.Tip) continue;
        const JournalRun& run = *entry.Run;
        auto* item = new QTreeWidgetItem(runs_);
        item->setText(0, TextOfBytes(LocalTimeText(run.StartNs)));
        item->setText(1, KindOf(run));
        item->setText(2, QString::number(run.Files));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, TextOfBytes(PrintableText(run.Folder)));
        item->setText(4, StateOf(entry));
        rows_.push_back(&entry);
    }
    // The row chosen before is chosen again, within the new range: row 4 becomes row 2 when three
    // rows are left, and -1 becomes row 0. Without rows the upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    if (!rows_.empty())
        runs_->setCurrentItem(runs_->topLevelItem(std::clamp(chosen, 0, static_cast<int>(rows_.size()) - 1)));
    // With no rows no item becomes current, and this call is what disables both buttons.
    ChosenChanged();
}

const HistoryEntry* THistoryForm::Chosen() const {
    const int row = runs_->currentIndex().row();
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

void THistoryForm::ChosenChanged() {
    const HistoryEntry* entry = Chosen();
    undo_->setEnabled(entry && RunHistory::ActsOn(*entry, false));
    redo_->setEnabled(entry && RunHistory::ActsOn(*entry, true));
}

// The entry belongs to history_, so it is valid only until Reload, which therefore comes last.
// Reload runs even when nothing was undone, as the journal may have changed since it was read.
void THistoryForm::ActOnChosen(bool redo) {
    const HistoryEntry* entry = Chosen();
    if (!entry) return;
    const JournalActionResult result = UndoChosenRenaming(*entry, redo, ui_);
    if (acted_) acted_(result);
    Reload();
}

}  // namespace brx::ui
