#include "ui/preview/preview_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "engine/renaming.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_status_bar.h"
#include "ui/gui_user_interface.h"
#include "ui/preview/preview_sort_key.h"
#include "ui/preview/rename_now_panel.h"
#include "ui/preview/rename_summary_text.h"
#include "ui/widgets/byte_text.h"

namespace brx::ui {

// Marks the window busy and runs the wait cursor while one command lets messages through.
class TPreviewForm::TRunning {
public:
    explicit TRunning(TPreviewForm& form, bool waitCursor = true) : form_(form), waitCursor_(waitCursor) {
        form_.running_ = true;
        if (waitCursor_ && form_.waitCursor_.Start) form_.waitCursor_.Start();
    }
    ~TRunning() {
        if (waitCursor_ && form_.waitCursor_.Stop) form_.waitCursor_.Stop();
        form_.running_ = false;
    }
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;

private:
    TPreviewForm& form_;
    bool waitCursor_;
};

TPreviewForm::TPreviewForm(TBrxFiles& files, TFiles& options, TIconCache& icons, TGuiUserInterface& ui,
                           QWidget* owner)
    : TPreviewForm(files, options, icons, ui, {[&ui] { ui.StartWait(); }, [&ui] { ui.StopWait(); }}, owner) {}

TPreviewForm::TPreviewForm(TBrxFiles& files, TFiles& options, TIconCache& icons, UserInterface& ui,
                           TWaitCursorHooks waitCursor, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      files_(files), options_(options), ui_(ui), waitCursor_(std::move(waitCursor)), source_(PrevFiles) {
    // Closing the preview while the main window is hidden must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Brixtol preview"));
    setSizeGripEnabled(true);
    resize(696, 480);

    Panel1 = new TRenameNowPanel(this);
    connect(Panel1, &TRenameNowPanel::doubleClicked, this, &TPreviewForm::Panel1DblClick);

    DrawGrid1 = new TFileGrid(source_, icons, kPreviewColumnWidths, this);
    DrawGrid1->SortByColumn = [this](int columnId) { SortBy(columnId); };
    DrawGrid1->installEventFilter(this);
    ListPopMenu = new QMenu(this);
    ListPopMenu->addMenu(DrawGrid1->ColumnsMenu());
    ListPopMenu->addMenu(DrawGrid1->SortMenu());
    DrawGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DrawGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ListPopMenu->popup(DrawGrid1->viewport()->mapToGlobal(at)); });

    StatusBar = new TGridStatusBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(DrawGrid1, 1);
    layout->addWidget(StatusBar);

    FormCreate();
    // Connected after the build: an empty preview keeps the panels' first texts until the
    // user marks a row.
    connect(DrawGrid1, &TFileGrid::MarkingChanged, this, &TPreviewForm::UpdateStatusBar);
}

TPreviewForm::~TPreviewForm() {
    // The grid reads PrevFiles, which dies before the child widgets do; it stores the
    // column layout as it goes.
    delete DrawGrid1;
}

void TPreviewForm::FormCreate() {
    // The grid has read the column layout already; what is left is the preview itself.
    try {
        BuildPreview();
    } catch (const std::exception& error) {
        built_ = false;
        ui_.ShowMessage(error.what());
    }
}

void TPreviewForm::BuildPreview() {
    if (files_.Count() == 0) return;  // no splash, no records, the grid's first two rows
    {
        // The engine runs the splash and the wait cursor.
        TRunning running(*this, false);
        brx::BuildPreview(files_, options_, PrevFiles, ui_);
    }
    DrawGrid1->RefreshRows();
    UpdateStatusBar();
}

bool TPreviewForm::Refuse() {
    if (!running_) return false;
    QApplication::beep();
    return true;
}

void TPreviewForm::reject() {
    // The renaming works on PrevFiles and the list until it returns.
    if (!Refuse()) QDialog::reject();
}

void TPreviewForm::Panel1DblClick() {
    if (Refuse() || carriedOut_) return;
    ExecuteRenaming();
    accept();
}

void TPreviewForm::ExecuteRenaming() {
    if (Refuse() || carriedOut_ || !built_) return;
    carriedOut_ = true;  // a preview is carried out once, whatever happens below
    TRenameSummary summary;
    try {
        TRunning running(*this, false);  // the engine runs the splash and the wait cursor
        summary = brx::ExecuteRenaming(files_, options_, PrevFiles, ui_);
    } catch (const std::exception& error) {
        ui_.ShowMessage(error.what());
        return;
    }
    if (const std::string text = NotDoneMessage(summary); !text.empty()) ui_.ShowMessage(text);
}

void TPreviewForm::RemoveMarkedRows() {
    if (Refuse() || PrevFiles.Count() == 0) return;
    TRowRange marked = DrawGrid1->Marked();
    if (marked.First >= PrevFiles.Count()) return;
    marked.Last = std::min(marked.Last, PrevFiles.Count() - 1);
    {
        TRunning running(*this);
        std::vector<std::size_t> rows(marked.Size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = marked.First + i;
        PrevFiles.DeleteMany(std::move(rows));
    }
    DrawGrid1->RefreshRows();
    DrawGrid1->MarkRows(marked.First, marked.First);
    UpdateStatusBar();
}

void TPreviewForm::SortBy(int columnId) {
    if (Refuse()) return;
    {
        TRunning running(*this);
        PrevFiles.Sort(PreviewSortKey(columnId), ui_);
    }
    DrawGrid1->RefreshRows();
    UpdateStatusBar();
}

void TPreviewForm::PopSortClick(int tag) { DrawGrid1->PopSortClick(tag); }

void TPreviewForm::UpdateStatusBar() {
    const TRowRange marked = DrawGrid1->Marked();
    QString file;
    if (marked.Size() == 1 && marked.First < PrevFiles.Count()) {
        const TBrxPrevFile& record = PrevFiles.Items(marked.First);
        file = TextOfBytes(record.NewPath());
        if (record.Conflict) file += QStringLiteral(" (CONFLICT)");
        if (record.Busy) file += QStringLiteral(" (BUSY)");
    }
    StatusBar->Show(PrevFiles.Count(), marked.Size(), file);
}

QString TPreviewForm::PanelText(int panel) const { return StatusBar->PanelText(panel); }

bool TPreviewForm::DrawGrid1KeyDown(QKeyEvent& key) {
    if (key.key() != Qt::Key_Delete || key.modifiers() != Qt::NoModifier) return false;
    key.accept();
    // Claiming the shortcut check too keeps Delete from reaching any window shortcut.
    if (key.type() == QEvent::KeyPress) RemoveMarkedRows();
    return true;
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == DrawGrid1 && key && DrawGrid1KeyDown(static_cast<QKeyEvent&>(*event))) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace brx::ui
