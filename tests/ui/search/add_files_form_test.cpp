// The add-files dialog on real folders: what the file pane lists, the counters and marking,
// "&OK" adding the marked files in the pane's order, "&Cancel" keeping the folder, the filter
// taken on Enter only, the size limits and the placement round trip; and the folder tree and
// drive box it shares with the search dialog.
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/recording_ui.h"
#include "ui/filelist/name_list_form.h"
#include "ui/search/add_files_form.h"
#include "ui/search/drive_box.h"
#include "ui/search/file_pane_model.h"
#include "ui/search/folder_tree.h"

using namespace brx;
using namespace brx::ui;
using Paths = std::vector<std::string>;
using test::FileNames;

namespace {

// Reads the names row by row from the dialog's model, so the result has the pane's own order.
// Tests that care only about which files are there sort it first.
QStringList PaneNames(const TAddFiles& dialog) {
    QStringList names;
    for (int row = 0; row < dialog.Files->rowCount(); ++row)
        names << QString::fromStdString(dialog.Files->Name(row));
    return names;
}

// The child folders the tree shows beneath its current folder, opened.
QStringList ShownFolders(FolderTree& tree) {
    // The current folder is opened before its children are counted, so that children the tree adds
    // only on opening are seen too. The names are sorted afterwards, which keeps the comparison
    // free of the tree's order.
    QTreeWidgetItem* item = tree.currentItem();
    item->setExpanded(true);
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) names << item->child(i)->text(0);
    names.sort();
    return names;
}

// Adds the rows to the selection without clearing it, so rows marked earlier stay marked. The
// order in which the rows are given is the order of marking, not that of the pane.
void Mark(TAddFiles& dialog, std::initializer_list<int> rows) {
    for (const int row : rows)
        dialog.FileList->selectionModel()->select(dialog.Files->index(row), QItemSelectionModel::Select);
}

}  // namespace

// The list window is built on ui_ and layout_, and each dialog on the list window and ui_. A
// dialog is a local of its test and is gone before cleanup() drops the list.
class AddFilesFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempDir> tmp_;
    std::unique_ptr<test::RecordingUi> ui_;
    SharedColumnLayout layout_;  // as the main window keeps it
    std::unique_ptr<TNameListForm> list_;

    // Makes a new list window whose options start in dir, and a dialog on it. The list goes into
    // list_ so that the test can look at its files and options after the dialog has closed.
    std::unique_ptr<TAddFiles> Dialog(const std::string& dir, std::optional<WINDOWPLACEMENT> stored = {}) {
        OptionsSet defaults;
        defaults.AddFiles = dir;
        list_ = std::make_unique<TNameListForm>(defaults, *ui_, layout_);
        // The unique_ptr owns the list window, so Qt must not delete it on close as well.
        list_->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::make_unique<TAddFiles>(*list_, *ui_, stored);
    }
    // Five files, two of them hidden, a folder and a link to a folder.
    void MakeFolder() {
        for (const char* name : {"b.txt", "a.jpg", ".hidden", "c.txt", ".dot.txt"}) tmp_->write(name);
        tmp_->write("sub/inner.txt");
        std::filesystem::create_directory_symlink(tmp_->file("sub"), tmp_->file("link"));
    }

private slots:
    // Qt Test calls this before each test function, so no file or recorded message carries over
    // from one test to the next.
    void init() {
        tmp_ = std::make_unique<test::TempDir>();
        ui_ = std::make_unique<test::RecordingUi>();
    }
    // Runs after each test. The list window goes here, while the ui_ and the folder it was made
    // with still exist; the next init() replaces both.
    void cleanup() { list_.reset(); }

    void paneListsEveryFileAndCountsWhatIsMarked() {
        MakeFolder();
        auto dialog = Dialog(tmp_->path());
        dialog->show();
        // Sorted because this test is about which files are listed, not their order. The folder
        // sub and the link to it must be missing, while the two dot files are present.
        QStringList names = PaneNames(*dialog);
        names.sort();
        QCOMPARE(names, (QStringList{".dot.txt", ".hidden", "a.jpg", "b.txt", "c.txt"}));
        QCOMPARE(dialog->FilesShown(), QString("5"));
        QCOMPARE(dialog->MarkedShown(), QString("0"));
        // Three single rows are marked through the selection model, not by a button, so the
        // counter has to follow the selection itself.
        Mark(*dialog, {0, 2, 3});
        QCOMPARE(dialog->MarkedShown(), QString("3"));
        QTest::mouseClick(dialog->SelectAllButton, Qt::LeftButton);
        QCOMPARE(dialog->MarkedShown(), QString("5"));
        QTest::mouseClick(dialog->SelectNoneButton, Qt::LeftButton);
        QCOMPARE(dialog->MarkedShown(), QString("0"));
        QTest::keyClick(dialog->FileList, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(dialog->MarkedShown(), QString("5"));
        // The menu entries are taken by position, so their order is part of what is tested; the
        // captions at the end tie positions 0 and 1 to their meaning.
        dialog->FileListPopMenu->actions().at(1)->trigger();  // "Select &none"
        QCOMPARE(dialog->MarkedShown(), QString("0"));
        QTest::keyClick(dialog->FileList, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(dialog->MarkedShown(), QString("0"));  // only with exactly Ctrl
        dialog->FileListPopMenu->actions().at(0)->trigger();  // "Select &all"
        QCOMPARE(dialog->MarkedShown(), QString("5"));
        QCOMPARE(dialog->FileListPopMenu->actions().at(0)->text(), QString("Select &all"));
        QCOMPARE(dialog->FileListPopMenu->actions().at(1)->text(), QString("Select &none"));
    }

    void okAddsTheMarkedFilesInThePanesOrder() {
        MakeFolder();
        auto dialog = Dialog(tmp_->path());
        dialog->show();
        // Marked as 4, 1, 2 but expected as 1, 2, 4: the order of marking must not reach the list.
        Mark(*dialog, {4, 1, 2});
        QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
        const QStringList names = PaneNames(*dialog);
        QCOMPARE(FileNames(*list_), (Paths{tmp_->file(names[1].toStdString()), tmp_->file(names[2].toStdString()),
                                              tmp_->file(names[4].toStdString())}));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Adding the files must have started the wait cursor at least once.
        QVERIFY(ui_->waits > 0);
        QCOMPARE(list_->OptionsSet.AddFiles, tmp_->path());
    }

    void cancelAddsNothingButKeepsTheFolder() {
        MakeFolder();
        auto dialog = Dialog(tmp_->path());
        dialog->show();
        // The folder changes after the dialog has opened, so the value found in the options at the
        // end can only come from the dialog.
        dialog->DirectoryTree->SetDirectory(tmp_->file("sub"));
        QCOMPARE(PaneNames(*dialog), QStringList{"inner.txt"});
        Mark(*dialog, {0});
        // Escape is sent to the file list, which has to pass it on to the dialog. A file is marked
        // at this point and must still not be added.
        QTest::keyClick(dialog->FileList, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(list_->Files.Count(), 0u);
        QCOMPARE(list_->OptionsSet.AddFiles, tmp_->file("sub"));
    }

    void filterIsTakenOnEnterOnly() {
        MakeFolder();
        auto dialog = Dialog(tmp_->path());
        dialog->show();
        // The opening mask lets all five files through, .hidden included.
        QCOMPARE(dialog->FilterEdit->text(), QString("*.*"));
        dialog->FilterEdit->clear();
        QTest::keyClicks(dialog->FilterEdit, "*.txt");
        QCOMPARE(dialog->FilesShown(), QString("5"));  // typing alone changes nothing
        QTest::keyClick(dialog->FilterEdit, Qt::Key_Return);
        // The three are b.txt, c.txt and .dot.txt; a.jpg and .hidden drop out.
        QCOMPARE(dialog->FilesShown(), QString("3"));
        QVERIFY(dialog->isVisible());  // Enter there is no "&OK"
        QCOMPARE(list_->Files.Count(), 0u);
        dialog->DirectoryTree->SetDirectory(tmp_->file("sub"));  // the mask stays
        QCOMPARE(PaneNames(*dialog), QStringList{"inner.txt"});
    }

    void folderTreeShowsRealVisibleFoldersOnly() {
        MakeFolder();
        // Adds a hidden folder with a child, so that the tree can be asked for a place it would
        // not list by itself.
        tmp_->mkdir(".config");
        tmp_->mkdir(".config/deep");
        auto dialog = Dialog(tmp_->path());
        FolderTree& tree = *dialog->DirectoryTree;
        QCOMPARE(tree.Directory(), tmp_->path());
        QCOMPARE(ShownFolders(tree), QStringList{"sub"});  // no files, no link, no hidden folder
        // A hidden folder asked for is shown on the way there.
        tree.SetDirectory(tmp_->file(".config/deep"));
        QCOMPARE(tree.Directory(), tmp_->file(".config/deep"));
        // A folder that went away: the nearest one above it.
        tree.SetDirectory(tmp_->file("sub/gone/deeper"));
        // Neither gone nor deeper exists, so the tree has to go up two steps to reach sub.
        QCOMPARE(tree.Directory(), tmp_->file("sub"));
    }

    void driveBoxStartsWithHomeAndHoldsTheRoot() {
        // HOME has to be set before the box is built, since its first entry is checked against
        // this folder.
        test::ScopedEnv home("HOME", tmp_->path().c_str());
        DriveBox box;
        QCOMPARE(box.itemData(0).toByteArray().toStdString(), tmp_->path());
        // The path sub/x is never created: the drive is found from a path that need not exist.
        box.SetDriveOf(tmp_->file("sub/x"));
        QCOMPARE(box.Drive(), tmp_->path());
        box.SetDriveOf("/proc/self");
        // The drive for a path outside the home folder is not named here, as it depends on the
        // machine's mounts. It must only differ from the home folder and contain the path.
        QVERIFY(box.Drive() != tmp_->path());
        QVERIFY(IsInFolder("/proc/self", box.Drive()));
        QVERIFY(IsInFolder("/home/a", "/home") && IsInFolder("/home", "/home") && IsInFolder("/x", "/"));
        // A folder's name must end at a separator to count: "/homes" begins with "/home" but is
        // not in it.
        QVERIFY(!IsInFolder("/homes", "/home"));
    }

    void anEmptyStartFolderIsTheHomeFolder() {
        test::ScopedEnv home("HOME", tmp_->path().c_str());
        tmp_->write("mine.txt");
        auto dialog = Dialog("");
        QCOMPARE(dialog->DirectoryTree->Directory(), tmp_->path());
        QCOMPARE(PaneNames(*dialog), QStringList{"mine.txt"});
    }

    void sizeLimitsAndPlacementRoundTrip() {
        tmp_->write("a.txt");
        {
            auto dialog = Dialog(tmp_->path());
            dialog->show();
            QVERIFY(dialog->Height >= 312 && dialog->MinimumWidth >= 317);
            QCOMPARE(dialog->height(), dialog->Height);
            QVERIFY(dialog->width() > dialog->MinimumWidth);
            // With no stored placement the dialog opens at the top left of the screen's usable
            // area.
            QCOMPARE(dialog->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
            // Asks for less than the smallest width and for 100 more than the fixed height; both
            // are forced back, to MinimumWidth and Height.
            dialog->resize(200, dialog->Height + 100);
            QCOMPARE(dialog->size(), QSize(dialog->MinimumWidth, dialog->Height));
            dialog->reject();
        }
        WINDOWPLACEMENT stored;
        // The rectangle holds edges, not sizes: left 40 and right 740 make a width of 700, top 50
        // and bottom 500 a height of 450.
        stored.rcNormalPosition = {40, 50, 40 + 700, 50 + 450};  // taller than the dialog, on the screen
        auto dialog = Dialog(tmp_->path(), stored);
        dialog->show();
        QCOMPARE(dialog->geometry(), QRect(40, 50, 700, dialog->Height));  // the height springs back
        // Moved after opening, so that the placement read below must be the present one and not
        // the stored one handed back.
        dialog->move(60, 70);
        const QRect moved = dialog->geometry();
        dialog->reject();
        const RECT& r = dialog->Placement().rcNormalPosition;
        QCOMPARE(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), moved);
        QVERIFY(moved.topLeft() != QPoint(40, 50));
        // A usable placement gives no message. This also leaves the record empty for the
        // comparison of the whole list at the end.
        QVERIFY(ui_->messages.empty());

        // A record without a rectangle cannot be applied, and says so.
        auto broken = Dialog(tmp_->path(), WINDOWPLACEMENT{});
        broken->show();
        QCOMPARE(ui_->messages, Paths{"Could not change window position"});
        broken->reject();
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AddFilesFormTest)
#include "add_files_form_test.moc"
