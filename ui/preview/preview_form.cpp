#include "ui/preview/preview_form.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "engine/journal/journaled_renaming.h"
#include "ui/grid/column_sort_key.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_status_bar.h"
#include "ui/gui_user_interface.h"
#include "ui/help/help_anchor.h"
#include "ui/preview/rename_now_panel.h"
#include "ui/preview/rename_summary_text.h"
#include "ui/widgets/name_order_choice.h"
#include "ui/widgets/byte_text.h"

namespace brx::ui {

TPreviewForm::TPreviewForm(TBrxFiles& files, OptionsSet& options, IconCache& icons, FileSystem& fs,
                           GuiUserInterface& ui, SharedColumnLayout& columnLayout, QWidget* owner)
    : TPreviewForm(files, options, icons, fs, ui, {[&ui] { ui.StartWait(); }, [&ui] { ui.StopWait(); }},
                   columnLayout, owner) {}

TPreviewForm::TPreviewForm(TBrxFiles& files, OptionsSet& options, IconCache& icons, FileSystem& fs, UserInterface& ui,
                           WaitCursorHooks waitCursor, SharedColumnLayout& columnLayout, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      files_(files), options_(options), fs_(fs), ui_(ui), waitCursor_(std::move(waitCursor)), columnLayout_(columnLayout),
      source_(files, PrevFiles, options.Has(rfRecycleOnConflict), options.Options.Transport == tpCopy) {
    // Closing the preview while the main window is hidden must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Brixtol preview"));
    setSizeGripEnabled(true);
    resize(696, 480);
    SetHelpAnchor(*this, QStringLiteral("preview"));

    RenameNow = new RenameNowPanel(this);
    connect(RenameNow, &RenameNowPanel::doubleClicked, this, &TPreviewForm::RenameNowAndClose);

    Grid = new FileGrid(source_, icons, LayoutOrDesign(columnLayout_, kPreviewColumnWidths), this);
    Grid->SortByColumn = [this](int columnId, bool descending) { SortBy(columnId, descending); };
    source_.TakenOf = [this](std::size_t row) { return row < PrevFiles.Count() ? TakenOf(PrevFiles.Items(row)) : nullptr; };
    Grid->PrepareTaken = [this] {
        if (Refuse()) return false;
        GridWindowCore::BusyScope running(*core_, &waitCursor_);
        ReadTakenTimes();
        return true;
    };
    // The new names take the room the window has; the design's width is their least.
    Grid->SetStretchColumn(gcName);
    Grid->setAccessibleName(tr("Files and their new names"));
    Grid->SetRowToolTip([this](std::size_t row) {
        if (row >= PrevFiles.Count()) return QString();
        return TextOfBytes(source_.Note(PrevFiles.Items(row)));
    });
    StatusBar = new GridStatusBar(this);
    core_ = new GridWindowCore(*this, *Grid, *StatusBar);
    core_->AddGridMenus();
    // Delete removes the marked rows.
    core_->KeyCommand = [this](const QKeyEvent& key) -> std::function<void()> {
        if (key.key() != Qt::Key_Delete || key.modifiers() != Qt::NoModifier) return {};
        return [this] { RemoveMarkedRows(); };
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RenameNow);
    layout->addWidget(Grid, 1);
    layout->addWidget(StatusBar);

    BuildPreviewShowingErrors();
    // Connected after the build: an empty preview keeps the panels' first texts until the
    // user marks a row.
    connect(Grid, &FileGrid::MarkingChanged, this, &TPreviewForm::UpdateStatusBar);
}

TPreviewForm::~TPreviewForm() {
    columnLayout_ = Grid->ColumnLayout();
    // The grid reads PrevFiles, which dies before the child widgets do.
    delete Grid;
}

void TPreviewForm::BuildPreviewShowingErrors() {
    // The grid has read the column layout already; what is left is the preview itself.
    try {
        BuildPreview();
    } catch (const StoppedByUser&) {
        built_ = false;  // stopped on the splash: no preview to show, nothing to tell
    } catch (const std::exception& error) {
        built_ = false;
        ui_.ShowMessage(error.what());
    }
}

void TPreviewForm::BuildPreview() {
    if (files_.Count() == 0) return;  // no splash, no records, the grid's first two rows
    {
        // The engine runs the splash and the wait cursor.
        GridWindowCore::BusyScope running(*core_);
        brx::BuildPreview(files_, options_, PrevFiles, fs_, ui_);
    }
    source_.Classify();
    Grid->RefreshRows();
    UpdateStatusBar();
}

void TPreviewForm::reject() {
    // The renaming works on PrevFiles and the list until it returns.
    if (!Refuse()) QDialog::reject();
}

void TPreviewForm::keyPressEvent(QKeyEvent* event) {
    // The preview closes by its close box or system menu only, never by a stray Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPreviewForm::RenameNowAndClose() {
    if (Refuse() || carriedOut_) return;
    ExecuteRenaming();
    accept();
}

void TPreviewForm::ExecuteRenaming() {
    if (Refuse() || carriedOut_ || !built_) return;
    carriedOut_ = true;  // a preview is carried out once, whatever happens below
    RenameSummary summary;
    try {
        GridWindowCore::BusyScope running(*core_);  // the engine runs the splash and the wait cursor
        summary = brx::ExecuteJournaledRenaming(files_, options_, PrevFiles, fs_, ui_);
    } catch (const std::exception& error) {
        ui_.ShowMessage(error.what());
        return;
    }
    summary_ = summary;
    if (const std::string text = NotDoneMessage(summary); !text.empty()) ui_.ShowMessage(text);
}

void TPreviewForm::RemoveMarkedRows() {
    if (Refuse() || PrevFiles.Count() == 0) return;
    RowRange marked = Grid->Marked();
    if (marked.First >= PrevFiles.Count()) return;
    marked.Last = std::min(marked.Last, PrevFiles.Count() - 1);
    {
        GridWindowCore::BusyScope running(*core_, &waitCursor_);
        std::vector<std::size_t> rows(marked.Size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = marked.First + i;
        PrevFiles.DeleteMany(std::move(rows));
    }
    Grid->RefreshRows();
    Grid->MarkRows(marked.First, marked.First);
    UpdateStatusBar();
}

void TPreviewForm::SortBy(int columnId, bool descending) {
    if (Refuse()) return;
    {
        GridWindowCore::BusyScope running(*core_, &waitCursor_);
        if (columnId == gcTaken) {
            ReadTakenTimes();
            std::vector<const TakenTime*> times(PrevFiles.Count());
            for (std::size_t i = 0; i < times.size(); ++i) times[i] = TakenOf(PrevFiles.Items(i));
            PrevFiles.Reorder(TakenOrder(times, descending));
        } else {
            PrevFiles.Sort(SortKeyOfColumn(columnId), ui_, ChosenNameOrder(), descending);
        }
    }
    Grid->RefreshRows();
    UpdateStatusBar();
}

void TPreviewForm::ReadTakenTimes() {
    taken_.ReadMissing(files_, ui_);
}

const TakenTime* TPreviewForm::TakenOf(const TBrxPrevFile& record) const {
    const auto entry = static_cast<std::size_t>(record.Index);
    return record.Index >= 0 && entry < files_.Count() ? taken_.Of(files_.Items(entry)) : nullptr;
}

void TPreviewForm::SortByMenuTag(int tag) { Grid->SortByMenuTag(tag); }

void TPreviewForm::UpdateStatusBar() {
    core_->ShowStatus(PrevFiles.Count(), [this](std::size_t row) {
        const TBrxPrevFile& record = PrevFiles.Items(row);
        QString file = TextOfBytes(record.NewPath());
        if (record.Conflict) file += QStringLiteral(" (CONFLICT)");
        if (record.Busy) file += QStringLiteral(" (BUSY)");
        return file;
    });
}

QString TPreviewForm::PanelText(int panel) const { return StatusBar->PanelText(panel); }

}  // namespace brx::ui
