/*
 * Lets the user mark files of one folder and hands them in batches to the owner list window. The
 * drive box sets the root of the folder tree, a folder change in the tree or Enter in the filter
 * field lists the pane anew, and the pane's resets and selection changes refresh the two counters.
 * The start folder is read from the owner's options and the last folder is written back there in
 * done(), which also records the placement. The stored placement is applied in setVisible, before
 * the dialog first shows.
 */
#include "ui/search/add_files_form.h"
#include "ui/help/help_anchor.h"

#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "platform/home_directory.h"
#include "filelist/file_search.h"
#include "ui/filelist/name_list_form.h"
#include "ui/gui_user_interface.h"
#include "ui/search/drive_box.h"
#include "ui/search/file_pane_model.h"
#include "ui/search/folder_tree.h"
#include "ui/widgets/design_size.h"
#include "ui/widgets/enter_default.h"
#include "ui/widgets/widget_placement.h"

namespace brx::ui {

namespace {

// In pixels of the 8-point dialog font the layout is drawn for (DesignPixels).
constexpr int kHeight = 312;
constexpr int kMinimumWidth = 317;
constexpr int kLeftPaneWidth = 177;
constexpr int kBottomStripHeight = 72;

}  // namespace

// Height and MinimumWidth are const, so they are worked out here in the initialiser list;
// DesignPixels can take *this because the QDialog base is already built by then.
TAddFiles::TAddFiles(TNameListForm& owner, GuiUserInterface& ui, std::optional<WINDOWPLACEMENT> stored,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      Height(DesignPixels(*this, kHeight)),
      MinimumWidth(DesignPixels(*this, kMinimumWidth)),
      owner_(owner),
      ui_(ui),
      stored_(stored) {
    setWindowTitle(QStringLiteral("Add files"));
    SetHelpAnchor(*this, QStringLiteral("add-files"));
    setSizeGripEnabled(true);
    BuildControls();
    // Only the width can change.
    setMinimumSize(MinimumWidth, Height);
    // The same value as minimum and maximum fixes the height, while the width has a lower limit
    // alone.
    setMaximumHeight(Height);
    resize(DesignPixels(*this, kMinimumWidth + 1), Height);

    // A reference into the owner's options: an empty start folder is replaced by the home folder
    // there at once, not just when the dialog closes.
    std::string& start = owner_.OptionsSet.AddFiles;
    if (start.empty()) start = HomeDirectory();
    ShowFolder(*Drives, *DirectoryTree, start);
    // Fills the pane for the start folder without relying on ShowFolder to have caused a
    // DirectoryChanged.
    ListFiles();
}

void TAddFiles::BuildControls() {
    Drives = new DriveBox(this);
    DirectoryTree = new FolderTree(this);
    FilterEdit = new QLineEdit(QString::fromStdString(mask_), this);
    FilterEdit->installEventFilter(this);
    Files = new FilePaneModel(this);
    FileList = new QListView(this);
    FilterEdit->setAccessibleName(QStringLiteral("File mask"));
    FileList->setAccessibleName(QStringLiteral("Files in the folder"));
    FileList->setModel(Files);
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the view measure one item instead of every name, which matters in a folder with very
    // many files.
    FileList->setUniformItemSizes(true);
    FileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FileList->setContextMenuPolicy(Qt::CustomContextMenu);
    FileListPopMenu = new QMenu(this);
    connect(FileListPopMenu->addAction(QStringLiteral("Select &all")), &QAction::triggered, this,
            &TAddFiles::SelectAllClick);
    connect(FileListPopMenu->addAction(QStringLiteral("Select &none")), &QAction::triggered, this,
            &TAddFiles::SelectNoneClick);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport maps
    // it to the screen, not the list widget itself.
    connect(FileList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FileListPopMenu->popup(FileList->viewport()->mapToGlobal(at)); });

    filesCount_ = new QLabel(QStringLiteral("0"), this);
    markedCount_ = new QLabel(QStringLiteral("0"), this);
    SelectNoneButton = new QPushButton(QStringLiteral("Select &None"), this);
    SelectAllButton = new QPushButton(QStringLiteral("Select &All"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    OkButton = new QPushButton(QStringLiteral("&OK"), this);
    MakeEnterPress(*this, *OkButton);

    auto* leftPane = new QWidget(this);
    leftPane->setFixedWidth(DesignPixels(*this, kLeftPaneWidth));
    auto* left = new QVBoxLayout(leftPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(QStringLiteral("Path:"), this));
    left->addWidget(Drives);
    left->addWidget(DirectoryTree, 1);
    left->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    left->addWidget(FilterEdit);

    auto* filePane = new QVBoxLayout;
    filePane->addWidget(new QLabel(QStringLiteral("Files:"), this));
    filePane->addWidget(FileList, 1);
    auto* panes = new QHBoxLayout;
    panes->addWidget(leftPane);
    panes->addLayout(filePane, 1);

    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(DesignPixels(*this, kBottomStripHeight));
    auto* strip = new QGridLayout(bottom);
    strip->setContentsMargins(0, 0, 0, 0);
    auto* counters = new QHBoxLayout;
    counters->addWidget(new QLabel(QStringLiteral("Files:"), this));
    counters->addWidget(filesCount_);
    counters->addSpacing(16);
    counters->addWidget(new QLabel(QStringLiteral("Marked:"), this));
    counters->addWidget(markedCount_);
    counters->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SelectNoneButton);
    buttons->addWidget(SelectAllButton);
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addWidget(OkButton);
    strip->addLayout(counters, 0, 0);
    strip->addLayout(buttons, 1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(panes, 1);
    layout->addWidget(bottom);

    connect(Drives, &DriveBox::DriveChanged, DirectoryTree, &FolderTree::SetRoot);
    connect(DirectoryTree, &FolderTree::DirectoryChanged, this, &TAddFiles::ListFiles);
    // setModel gave the view a new selection model, so this connection has to come after it; made
    // earlier, it would not reach the model in use.
    connect(FileList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TAddFiles::UpdateCounters);
    // A reset drops the selection without a selectionChanged, so both counters are also refreshed
    // from here. The selection model was connected to the reset first, in setModel, and is already
    // empty when this runs.
    connect(Files, &QAbstractItemModel::modelReset, this, &TAddFiles::UpdateCounters);
    connect(SelectNoneButton, &QPushButton::clicked, this, &TAddFiles::SelectNoneClick);
    connect(SelectAllButton, &QPushButton::clicked, this, &TAddFiles::SelectAllClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(OkButton, &QPushButton::clicked, this, &TAddFiles::OkClick);
}

// Uses the mask last applied, not the text in the field: a filter typed without Enter has no
// effect, even when the folder changes.
void TAddFiles::ListFiles() { Files->List(DirectoryTree->Directory(), mask_); }

void TAddFiles::ApplyFilter() {
    mask_ = FilterEdit->text().toUtf8().toStdString();
    ListFiles();
}

void TAddFiles::UpdateCounters() {
    filesCount_->setText(QString::number(Files->rowCount()));
    qsizetype marked = 0;
    // Adding up range heights avoids an index object per marked row: rows 0 to 4 and 7 to 9 give 5
    // + 3 = 8. The list has one column, so a row counts once.
    for (const QItemSelectionRange& range : FileList->selectionModel()->selection()) marked += range.height();
    markedCount_->setText(QString::number(marked));
}

QString TAddFiles::FilesShown() const { return filesCount_->text(); }
QString TAddFiles::MarkedShown() const { return markedCount_->text(); }

void TAddFiles::SelectAllClick() { FileList->selectAll(); }
void TAddFiles::SelectNoneClick() { FileList->clearSelection(); }

// Turns the marked rows into full paths and passes them on in the pane's order. With nothing
// marked no batch is sent and the dialog simply closes.
void TAddFiles::OkClick() {
    std::string dir = DirectoryTree->Directory();
    // The root folder "/" already ends in a slash; "/home/a" gets one, so that a name can be
    // appended directly.
    if (dir.empty() || dir.back() != '/') dir += '/';
    std::vector<int> rows;
    for (const QItemSelectionRange& range : FileList->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    // The ranges come as the user made them, not by position: marking row 7 and then rows 2 and 3
    // may give 7, 2, 3, which becomes 2, 3, 7.
    std::sort(rows.begin(), rows.end());
    {
        WaitScope wait(ui_);
        // In batches, probed in parallel when large, with messages let run in between.
        std::vector<std::string> batch;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            batch.push_back(dir + Files->Name(rows[i]));
            // The second test sends the last batch, which is usually not full: with a limit of
            // 100, 250 rows would go as 100, 100 and 50.
            if (batch.size() == kSearchBatchLimit || i + 1 == rows.size()) {
                owner_.AddFiles(batch);
                batch.clear();
                ui_.ProcessPendingMessages();
            }
        }
    }
    // Stands outside the block above, so the wait cursor's scope has ended before the dialog
    // closes.
    accept();
}

bool TAddFiles::eventFilter(QObject* watched, QEvent* event) {
    // Enter in "Filter:" applies it and is not "&OK"; typing alone changes nothing.
    if (watched == FilterEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyFilter();
            // True keeps the key from the field and from the dialog, where Enter would go on to
            // "&OK".
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Places the dialog just before it first becomes visible, so that it does not jump on the screen.
// placed_ keeps a later hide and show from moving it away from where the user put it. When the
// placement cannot be applied, the user gets a message and the dialog still opens.
void TAddFiles::setVisible(bool visible) {
    if (visible && !placed_) {
        placed_ = true;
        if (!stored_) {
            if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().topLeft());
        } else if (!ApplyPlacement(*this, *stored_)) {
            ui_.ShowMessage("Could not change window position");
        }
    }
    QDialog::setVisible(visible);
}

// accept, reject and the title bar's close button all end in done(), so folder and placement are
// kept however the dialog closes. The placement is read before QDialog::done hides the window.
void TAddFiles::done(int result) {
    placement_ = PlacementOf(*this);
    owner_.OptionsSet.AddFiles = DirectoryTree->Directory();
    QDialog::done(result);
}

}  // namespace brx::ui
