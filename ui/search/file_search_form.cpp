/*
 * Runs the file search dialog: the controls write each change into settings_, and a search works
 * from those settings alone. OkClick starts SearchClick, which passes the paths found to the owner
 * list window batch by batch while SearchRunningScope switches the dialog to its running state.
 * Cancel, Escape and the end of the owner window set searchStopFlag_, which the search is given to
 * watch. A completed search closes the dialog. The owner can go away while a search runs, so
 * owner_ is tested before each use after construction.
 */
#include "ui/search/file_search_form.h"
#include "ui/help/help_anchor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <vector>

#include "ui/filelist/name_list_form.h"
#include "ui/gui_user_interface.h"
#include "ui/search/drive_box.h"
#include "ui/search/folder_tree.h"
#include "ui/widgets/design_size.h"
#include "ui/widgets/enter_default.h"
#include "ui/widgets/widget_placement.h"
#include "ui/widgets/name_order_choice.h"

namespace brx::ui {

namespace {

const QString kCaption = QStringLiteral("Search for files");
const QString kCancel = QStringLiteral("&Cancel");

// The attribute boxes in the order of UseBox and StateBox: read-only and archive in the
// left column, system and hidden in the right.
struct AttributeBox {
    const char* caption;
    OptionFlag use, required;
};
// The index into this table is also the index into UseBox and StateBox, and BuildControls derives
// the grid position from it, so a changed order moves the boxes on the screen.
constexpr AttributeBox kAttributeBoxes[4] = {
    {"Read-only", rfUseReadOnly, rfReadOnly},
    {"Archive", rfUseArchive, rfArchive},
    {"System", rfUseSystem, rfSystem},
    {"Hidden", rfUseHidden, rfHidden},
};

QString Shown(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// From the first phase of a search to its end (also by an error): "&OK" disabled, "&Stop",
// the wait cursor; afterwards the dialog is idle again.
class TFileSearchForm::SearchRunningScope {
public:
    explicit SearchRunningScope(TFileSearchForm& form) : form_(form), wait_(form.ui_) {
        form_.searching_ = true;
        // Keeps a second search from being started while this one runs; the other button stays
        // enabled as the way to stop it.
        form_.OkButton->setEnabled(false);
        form_.CancelButton->setText(QStringLiteral("&Stop"));
    }
    ~SearchRunningScope() {
        form_.CancelButton->setText(kCancel);
        form_.OkButton->setEnabled(true);
        form_.setWindowTitle(kCaption);
        form_.searching_ = false;
    }
    SearchRunningScope(const SearchRunningScope&) = delete;
    SearchRunningScope& operator=(const SearchRunningScope&) = delete;

private:
    TFileSearchForm& form_;
    WaitScope wait_;
};

// The settings start as a copy of the owner's options, except the name order, which is the one
// chosen for the program. BuildControls must run before ShowSettings, which fills the controls and
// relies on their signals being connected.
TFileSearchForm::TFileSearchForm(TNameListForm& owner, OptionsSet* defaults, GuiUserInterface& ui,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      owner_(&owner),
      defaults_(defaults),
      ui_(ui),
      settings_(SearchDialog::FromOptions(owner.OptionsSet)) {
    setWindowTitle(kCaption);
    SetHelpAnchor(*this, QStringLiteral("search"));
    settings_.Order = ChosenNameOrder();
    BuildControls();
    ShowSettings();
    // A list window closed while a hidden search runs ends that search.
    connect(&owner, &QObject::destroyed, this, [this] { searchStopFlag_ = true; });
}

void TFileSearchForm::BuildControls() {
    Drives = new DriveBox(this);
    DirectoryTree = new FolderTree(this);
    IncludeSubdirs = new QCheckBox(QStringLiteral("Include subdirectories"), this);
    FilterList = new QListWidget(this);
    FilterList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FilterEdit = new QLineEdit(QStringLiteral("*.*"), this);
    FilterList->setAccessibleName(QStringLiteral("Filters"));
    FilterEdit->setAccessibleName(QStringLiteral("New filter"));
    FilterEdit->installEventFilter(this);
    AddFilterButton = new QPushButton(QStringLiteral("&Add filter"), this);
    RemoveFilterButton = new QPushButton(QStringLiteral("&Remove filter"), this);
    DefaultButton = new QPushButton(QStringLiteral("&Default"), this);
    CancelButton = new QPushButton(kCancel, this);
    OkButton = new QPushButton(QStringLiteral("&OK"), this);
    MakeEnterPress(*this, *OkButton);
    // Without a set of defaults to write to, the button has nothing to do.
    DefaultButton->setEnabled(defaults_ != nullptr);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Path:"), this));
    left->addWidget(Drives);
    left->addWidget(DirectoryTree, 1);
    left->addWidget(IncludeSubdirs);

    auto* filterButtons = new QHBoxLayout;
    filterButtons->addWidget(AddFilterButton);
    filterButtons->addWidget(RemoveFilterButton);
    auto* attributes = new QGridLayout;
    attributes->setHorizontalSpacing(4);
    for (int column = 0; column < 2; ++column)
        attributes->addWidget(new QLabel(QStringLiteral("Use/Include"), this), 0, column * 2, 1, 2);
    for (int i = 0; i < 4; ++i) {
        UseBox[i] = new QCheckBox(this);
        UseBox[i]->setAccessibleName(QStringLiteral("Test ") + QString::fromLatin1(kAttributeBoxes[i].caption));
        StateBox[i] = new QCheckBox(QString::fromLatin1(kAttributeBoxes[i].caption), this);
        // Boxes 0 and 1 fill the left pair of columns, 2 and 3 the right: "Archive" (1) lands in
        // row 2, column 0, "System" (2) in row 1, column 2. The state box stands one column
        // further right, and row 0 holds the headings.
        const int row = 1 + i % 2, column = (i / 2) * 2;
        attributes->addWidget(UseBox[i], row, column);
        attributes->addWidget(StateBox[i], row, column + 1);
        for (QCheckBox* box : {UseBox[i], StateBox[i]})
            connect(box, &QCheckBox::toggled, this, &TFileSearchForm::TakeAttributeBoxes);
    }
    attributes->setColumnStretch(1, 1);
    attributes->setColumnStretch(3, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Filters:"), this));
    right->addWidget(FilterList, 1);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    filterRow->addWidget(FilterEdit, 1);
    right->addLayout(filterRow);
    right->addLayout(filterButtons);
    right->addLayout(attributes);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DefaultButton);
    buttons->addStretch(1);
    buttons->addWidget(CancelButton);
    buttons->addWidget(OkButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // "&OK" first, then the controls from the top left.
    QWidget* order[] = {OkButton, Drives, DirectoryTree, IncludeSubdirs, FilterList, FilterEdit,
                        AddFilterButton, RemoveFilterButton, UseBox[0], StateBox[0], UseBox[1],
                        StateBox[1], UseBox[2], StateBox[2], UseBox[3], StateBox[3], DefaultButton,
                        CancelButton};
    // setTabOrder links two widgets at a time, so the chain has to be built from front to back.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // The design size, unless the controls need more.
    const QSize design = DesignSize(*this, 409, 275);
    const QSize needed = layout->minimumSize();
    setFixedSize(std::max(design.width(), needed.width()), std::max(design.height(), needed.height()));

    connect(Drives, &DriveBox::DriveChanged, DirectoryTree, &FolderTree::SetRoot);
    // The tree reports the folder it has actually opened, so the search starts there even when the
    // stored folder no longer exists.
    connect(DirectoryTree, &FolderTree::DirectoryChanged, this,
            [this](const std::string& dir) { settings_.Directory = dir; });
    connect(IncludeSubdirs, &QCheckBox::toggled, this, [this](bool on) { settings_.Subdirs = on; });
    connect(AddFilterButton, &QPushButton::clicked, this, &TFileSearchForm::AddFilterClick);
    connect(RemoveFilterButton, &QPushButton::clicked, this, &TFileSearchForm::RemoveFilterClick);
    connect(DefaultButton, &QPushButton::clicked, this, &TFileSearchForm::DefaultClick);
    connect(CancelButton, &QPushButton::clicked, this, &TFileSearchForm::CancelClick);
    connect(OkButton, &QPushButton::clicked, this, &TFileSearchForm::OkClick);
}

// The folder is passed as a copy: a DirectoryChanged sent meanwhile writes settings_.Directory,
// which would change the argument while ShowFolder still reads it. The filters are appended
// without clearing the list, so this relies on an empty list, as it is when the constructor calls
// it.
void TFileSearchForm::ShowSettings() {
    // The tree shows the nearest folder that exists; the settings follow what it shows.
    ShowFolder(*Drives, *DirectoryTree, std::string(settings_.Directory));
    IncludeSubdirs->setChecked(settings_.Subdirs);
    for (const std::string& filter : settings_.Filters) FilterList->addItem(Shown(filter));
    // A copy is needed because each box that changes calls TakeAttributeBoxes, which rebuilds
    // settings_.AttributeTests from the boxes as they stand. With tests stored for read-only and
    // hidden files, ticking the first box would already wipe the hidden one before its turn.
    const TOptionFlags tests = settings_.AttributeTests;
    for (int i = 0; i < 4; ++i) {
        UseBox[i]->setChecked(tests & kAttributeBoxes[i].use);
        StateBox[i]->setChecked(tests & kAttributeBoxes[i].required);
    }
}

// Rebuilds the whole flag set from all the boxes rather than changing one bit, so it does not
// matter which box sent the signal.
void TFileSearchForm::TakeAttributeBoxes() {
    TOptionFlags tests = 0;
    for (int i = 0; i < 4; ++i) {
        if (UseBox[i]->isChecked()) tests |= kAttributeBoxes[i].use;
        if (StateBox[i]->isChecked()) tests |= kAttributeBoxes[i].required;
    }
    settings_.AttributeTests = tests;
}

void TFileSearchForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    // Done at each showing, so that Enter starts the search straight away wherever the focus was
    // before.
    OkButton->setFocus();
}

bool TFileSearchForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter in "Filter:" neither adds the filter nor searches: it goes on to "&OK".
    if (watched == FilterEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A second Enter then presses the button.
            OkButton->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs one search from start to end and returns how it went. The dialog closes by itself after a
// completed search only; after another outcome it stays as it is, which means hidden if the user
// pressed "&Stop".
SearchOutcome TFileSearchForm::SearchClick() {
    if (!owner_) return SearchOutcome::Stopped;
    // Empty until the search reports its first phase, so a call refused before that never shows
    // the running state. As a local it is also destroyed when Search throws, which makes the
    // dialog idle again.
    std::optional<SearchRunningScope> searching;
    const SearchOutcome outcome = settings_.Search(
        [this](const PathBatch& paths) {
            // The owner may be closed between two batches; later paths are then dropped.
            if (owner_) owner_->AddFiles(paths);
        },
        &ui_, &searchStopFlag_,
        [&](SearchPhase phase) {
            if (!searching) {  // the filters are there: the search begins
                // Clears what an earlier Cancel left behind; without this the new search would be
                // told to stop at once. Later phases skip this block and change just the title, so
                // a stop asked for in between is kept.
                searchStopFlag_ = false;
                searching.emplace(*this);
            }
            setWindowTitle(phase == SearchPhase::BuildingTree ? QStringLiteral("Building directory tree...")
                                                               : QStringLiteral("Searching for files..."));
        });
    // Restores the buttons, the caption and the cursor before the dialog closes, so that it is
    // idle if shown again.
    searching.reset();
    if (outcome == SearchOutcome::Completed) {
        // The attribute tests reach the owner's options here, after a completed search; Release
        // writes the other settings back separately.
        if (owner_) settings_.StoreAttributeTests(owner_->OptionsSet);
        accept();
    }
    return outcome;
}

void TFileSearchForm::OkClick() {
    // The field shows "*.*" from the start: with no filter listed yet, OK takes what it shows
    // instead of answering "No filters are specified!" to a user who saw one.
    if (settings_.Filters.empty()) AddFilterClick();
    // An exception must not travel on into Qt's event loop, so it ends here as a message.
    // SearchRunningScope has been unwound by then, and the dialog is usable again behind the
    // message.
    try {
        (void)SearchClick();  // the dialog has closed, or stays open when nothing was searched
    } catch (const std::exception& error) {
        ui_.ShowMessage(error.what());
    }
}

// Does nothing once the owner window is gone, since its options went with it.
void TFileSearchForm::Release() {
    if (owner_) settings_.WriteBack(owner_->OptionsSet);
}

// Serves both captions of the button. During a search the flag asks it to stop, and the dialog
// hides at once while SearchClick is still returning; when idle the flag stays set until the next
// search clears it. The call names QDialog::reject because the dialog's own reject() leads back
// here and would recurse without end.
void TFileSearchForm::CancelClick() {
    searchStopFlag_ = true;
    QDialog::reject();
}

// Escape arrives here, so it stops a running search just as the button does.
void TFileSearchForm::reject() { CancelClick(); }

// Saves the present settings as the defaults; it does not load the defaults into the dialog.
void TFileSearchForm::DefaultClick() {
    if (!defaults_) return;
    settings_.WriteBack(*defaults_);
    settings_.StoreAttributeTests(*defaults_);
}

// Appends to the settings and to the list together, so that row n of the list stays filter n of
// the settings; RemoveFilterClick depends on that. An empty field adds nothing, and a filter
// entered twice is listed twice.
void TFileSearchForm::AddFilterClick() {
    const QByteArray filter = FilterEdit->text().toUtf8();
    if (filter.isEmpty()) return;
    settings_.Filters.push_back(filter.toStdString());
    FilterList->addItem(FilterEdit->text());
}

void TFileSearchForm::RemoveFilterClick() {
    std::vector<int> rows;
    for (const QListWidgetItem* item : FilterList->selectedItems()) rows.push_back(FilterList->row(item));
    // Sorting through reverse iterators puts the highest row first, so a removal does not shift
    // the rows still to go. With four filters and rows 1 and 3 selected, 3 goes first, then 1; the
    // other way round, row 3 would no longer exist.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        // takeItem hands the item over to the caller, which has to delete it.
        delete FilterList->takeItem(row);
        settings_.Filters.erase(settings_.Filters.begin() + row);
    }
}

}  // namespace brx::ui
