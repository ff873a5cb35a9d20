// The file list window: captions, status panels, keys on the grid, marking and moving,
// unlisting, the clipboard, drops, list files, sorting by every column and the refusal of
// commands while a batch command lets pending messages run.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "filelist/brx_files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/recording_ui.h"
#include "ui/filelist/name_list_form.h"
#include "ui/gui_user_interface.h"
#include "ui/search/add_files_form.h"
#include "ui/search/file_search_form.h"

using namespace brx;
using namespace brx::ui;

namespace {

using test::RecordingUi;

// Gives the base names only, in list order, so a test can compare order and content without
// folders or extensions.
std::vector<std::string> Names(const TBrxFiles& files) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.Count(); ++i) names.push_back(files.Items(i).BaseName.str());
    return names;
}

// Puts entries straight into the list, behind the window's back. The grid and the status panels
// learn of them at the next RefreshList, so callers run that before they look at either.
void AddNamed(TBrxFiles& files, int n, const std::string& prefix = "f") {
    for (int i = 0; i < n; ++i) files.Add(false, "/d", prefix + std::to_string(i), "x", 1, 0, 0, 0, 0);
}

}  // namespace

// One object serves all tests. Qt Test calls init before and cleanup after every test function and
// every data row, so a window never outlives the row that made it.
class NameListFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempDir> dir_;
    // Points the settings folder into the temporary directory. It is optional so that emplace can
    // end the previous scope before it opens the next one.
    std::optional<test::ScopedEnv> store_;
    std::unique_ptr<RecordingUi> ui_;
    OptionsSet defaults_;
    // Unlike defaults_, this is not renewed by init, so a column hidden in one test stays hidden
    // for the tests after it. The test that hides one is therefore the last slot.
    SharedColumnLayout layout_;  // as the main window keeps it
    // Declared last so that it is destroyed first: the window is built on defaults_, *ui_ and
    // layout_.
    std::unique_ptr<TNameListForm> form_;

    // A second call builds the new window before the old one is destroyed, because the assignment
    // happens after make_unique. Reset form_ first when the old window must be gone before the
    // next is made.
    TNameListForm& NewForm() {
        form_ = std::make_unique<TNameListForm>(defaults_, *ui_, layout_);
        form_->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
        form_->show();
        return *form_;
    }
    // Sends the key straight to the grid, so the result does not depend on which widget has the
    // focus.
    void Key(TNameListForm& form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form.Grid, Qt::Key(key), mods);
    }
    // Creates file0.txt, file1.txt and so on in the temporary directory and returns their full
    // paths in that order, so paths[i] belongs to number i.
    std::vector<std::string> RealFiles(int n) {
        std::vector<std::string> paths;
        for (int i = 0; i < n; ++i) paths.push_back(dir_->write("file" + std::to_string(i) + ".txt", "x"));
        return paths;
    }

private slots:
    // The order matters: the settings folder is made inside dir_, so dir_ has to exist before
    // store_ is set.
    void init() {
        dir_ = std::make_unique<test::TempDir>();
        store_.emplace("BRIXTOL_REGISTRY_DIR", dir_->mkdir("registry").c_str());
        ui_ = std::make_unique<RecordingUi>();
        defaults_ = OptionsSet{};
    }
    // Destroys the window while its RecordingUi is still alive; the next init replaces ui_.
    void cleanup() { form_.reset(); }

    void captionsCountUpAndOptionsAreCopied() {
        defaults_.Name = "Holiday *";
        defaults_.Filters = {"*.jpg"};
        // The counter is shared by all windows of the process, and earlier tests may have moved
        // it. The expected captions are therefore worked out from its present value, not from a
        // fixed number.
        const int first = TNameListForm::BlankListCount;
        // Made with plain new because this window keeps its delete-on-close behaviour; a smart
        // pointer would delete it a second time. The QPointer turns null when the object is gone.
        QPointer<TNameListForm> closed = new TNameListForm(defaults_, *ui_, layout_);
        QCOMPARE(closed->windowTitle(), QString("Blank list (%1)").arg(first));
        QCOMPARE(closed->OptionsSet.Name, std::string("Holiday *"));
        QCOMPARE(closed->OptionsSet.Filters, std::vector<std::string>{"*.jpg"});
        closed->close();  // frees itself
        // Qt deletes a closed window later, from the event loop, so the check has to keep events
        // running until the pointer clears.
        QTRY_VERIFY(closed.isNull());
        // The next window takes the defaults as they stand when it is created. Closing the first
        // does not give its number back, so the caption moves on to first + 1.
        defaults_.Name = "changed later";
        TNameListForm& next = NewForm();
        QCOMPARE(next.windowTitle(), QString("Blank list (%1)").arg(first + 1));
        QCOMPARE(next.OptionsSet.Name, std::string("changed later"));
    }

    // Panels 0 and 2 hold fixed captions, 1 the number of entries, 3 the number of marked rows.
    // Panel 4 shows a path only while exactly one entry is marked.
    void statusPanels() {
        TNameListForm& form = NewForm();
        QCOMPARE(form.PanelText(0), QString("Files:"));
        QCOMPARE(form.PanelText(2), QString("Marked:"));
        QCOMPARE(form.PanelText(1), QString("0"));
        QCOMPARE(form.PanelText(3), QString("1"));  // the empty row is marked
        QCOMPARE(form.PanelText(4), QString());
        form.Files.Add(false, "/home/u", "a", "txt", 1, 0, 0, 0, 0);
        // No extension, so the path must show no trailing dot, and the busy flag must add the
        // suffix.
        form.Files.Add(true, "/home/u", "locked", "", 0, 0, 0, 0, 0);
        form.RefreshList();
        QCOMPARE(form.PanelText(1), QString("2"));
        QCOMPARE(form.PanelText(4), QString("/home/u/a.txt"));
        Key(form, Qt::Key_Down);
        QCOMPARE(form.PanelText(4), QString("/home/u/locked (BUSY)"));
        // Extends the mark from row 1 to rows 0 and 1. With two rows marked there is no single
        // path to show, so panel 4 goes blank.
        Key(form, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(form.PanelText(3), QString("2"));
        QCOMPARE(form.PanelText(4), QString());
        QWidget* rows = form.Grid->viewport();
        // A click in the free space under the last row must leave the two-row mark as it is; the
        // click on row 0 that follows cuts it down to one.
        QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(60, rows->height() - 5));  // below the rows
        QCOMPARE(form.PanelText(3), QString("2"));
        QTest::mouseClick(rows, Qt::LeftButton, {}, form.Grid->visualRect(form.Grid->model()->index(0, 2)).center());
        QCOMPARE(form.PanelText(3), QString("1"));
        QCOMPARE(form.PanelText(4), QString("/home/u/a.txt"));
    }

    void deleteKeyAndUnlistRemoveTheMarkedEntries_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Delete key") << true;
        QTest::newRow("Unlist files") << false;
    }
    void deleteKeyAndUnlistRemoveTheMarkedEntries() {
        QFETCH(bool, byKey);
        TNameListForm& form = NewForm();
        AddNamed(form.Files, 7);
        form.RefreshList();
        // Rows 2 to 4 of seven are f2, f3 and f4, which leaves four entries.
        form.Grid->MarkRows(2, 4);
        if (byKey)
            Key(form, Qt::Key_Delete);
        else
            form.UnlistMarked();
        QCOMPARE(Names(form.Files), (std::vector<std::string>{"f0", "f1", "f5", "f6"}));
        QCOMPARE(form.Grid->model()->rowCount(), 4);
        // After the key the mark stays at the place of the first removed row, which now holds f5,
        // so pressing Delete again would go on from there. The other command is not held to this
        // here.
        if (byKey) QCOMPARE(form.Grid->Marked(), (RowRange{2, 2}));
        QCOMPARE(form.PanelText(1), QString("4"));
    }

    void unlistAllAndSelectAll() {
        TNameListForm& form = NewForm();
        // The count stays at 1 because an empty list still shows one blank row, and that row is
        // marked.
        form.SelectAll();  // nothing on an empty list
        QCOMPARE(form.PanelText(3), QString("1"));
        AddNamed(form.Files, 5);
        form.RefreshList();
        Key(form, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(form.Grid->Marked(), (RowRange{0, 4}));
        QCOMPARE(form.PanelText(3), QString("5"));
        form.UnlistAll();
        QCOMPARE(form.Files.Count(), std::size_t{0});
        // The grid never drops to zero rows here: the blank row comes back while the file count
        // reads 0.
        QCOMPARE(form.Grid->model()->rowCount(), 1);
        QCOMPARE(form.PanelText(1), QString("0"));
        QCOMPARE(form.PanelText(3), QString("1"));
    }

    // A marked block moves by one place and the neighbour it passes jumps to its other side. Rows
    // 2 and 3 moving up send entry 1 below them, giving 0 2 3 1 4 with the mark on rows 1 and 2. A
    // block already at the edge changes nothing.
    void movingUpAndDown_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("markedFirst");
        QTest::newRow("up") << int(Qt::Key_Up) << 2 << 3 << "0 2 3 1 4" << 1;
        QTest::newRow("down") << int(Qt::Key_Down) << 1 << 2 << "0 3 1 2 4" << 2;
        QTest::newRow("up at the top") << int(Qt::Key_Up) << 0 << 1 << "0 1 2 3 4" << 0;
        QTest::newRow("down at the end") << int(Qt::Key_Down) << 3 << 4 << "0 1 2 3 4" << 3;
    }
    void movingUpAndDown() {
        QFETCH(int, key);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, order);
        QFETCH(int, markedFirst);
        TNameListForm& form = NewForm();
        // With an empty prefix the names are plain digits, so the joined names read like the order
        // column of the table.
        AddNamed(form.Files, 5, "");
        form.RefreshList();
        form.Grid->MarkRows(std::size_t(first), std::size_t(last));
        Key(form, key, Qt::AltModifier);
        QString got;
        for (const std::string& n : Names(form.Files)) got += QString::fromStdString(n) + ' ';
        QCOMPARE(got.trimmed(), order);
        // The mark has to travel with the block and keep its length, so that the key can be
        // pressed repeatedly to carry the same entries further.
        QCOMPARE(form.Grid->Marked(),
                 (RowRange{std::size_t(markedFirst), std::size_t(markedFirst + last - first)}));
    }

    void cutAndPasteRoundTrip_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("X alone") << int(Qt::Key_X) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
    }
    // Cutting rows 1 to 3 leaves entries 0 and 4. Pasting appends at the end, so the three return
    // at positions 2, 3 and 4 and the original order is not restored.
    void cutAndPasteRoundTrip() {
        QFETCH(int, key);
        QFETCH(int, mods);
        TNameListForm& form = NewForm();
        const std::vector<std::string> paths = RealFiles(5);
        std::string text;
        for (const auto& p : paths) text += p + "\r\n";
        QMimeData pasted;
        pasted.setText(QString::fromStdString(text));
        // Fills the list without touching the clipboard, so what is found there later can only
        // come from the cut.
        form.PasteMimeData(pasted);
        QCOMPARE(form.Files.Count(), std::size_t{5});
        form.Grid->MarkRows(1, 3);
        Key(form, key, Qt::KeyboardModifiers(mods));
        QCOMPARE(form.Files.Count(), std::size_t{2});
        const QString clip = QGuiApplication::clipboard()->text();
        // The clipboard holds full paths, and the last one too ends in CR LF.
        QCOMPARE(clip, QString::fromStdString(paths[1] + "\r\n" + paths[2] + "\r\n" + paths[3] + "\r\n"));
        Key(form, Qt::Key_V);
        QCOMPARE(form.Files.Count(), std::size_t{5});
        for (int i = 0; i < 3; ++i) QCOMPARE(form.Files.Items(std::size_t(2 + i)).FullPath(), paths[std::size_t(1 + i)]);
    }

    void copyKeepsTheEntries() {
        TNameListForm& form = NewForm();
        form.Files.Add(false, "/a", "b", "c", 1, 0, 0, 0, 0);
        form.RefreshList();
        for (auto [key, mods] : {std::pair{Qt::Key_C, Qt::NoModifier}, {Qt::Key_Insert, Qt::ControlModifier}}) {
            // Cleared before each key; otherwise the second shortcut would pass on the text the
            // first one left behind.
            QGuiApplication::clipboard()->clear();
            Key(form, key, mods);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString("/a/b.c\r\n"));
        }
        QCOMPARE(form.Files.Count(), std::size_t{1});
    }

    // A name with a line break would come back from the list as other names: saving and
    // copying refuse and name it, and leave the file, the clipboard and the list alone.
    void namesWithLineBreaksAreNeitherSavedNorCopied() {
        TNameListForm& form = NewForm();
        form.Files.Add(false, "/d", "plain", "txt", 1, 0, 0, 0, 0);
        form.Files.Add(false, "/d", "two\nlines", "txt", 1, 0, 0, 0, 0);
        form.RefreshList();
        // The target already has content, so a refused save can be told from one that truncates or
        // rewrites the file.
        const std::string list = dir_->write("kept.bxl", "as before\r\n");
        form.SaveListTo(list);
        QCOMPARE(test::ReadWholeFile(list), std::string("as before\r\n"));
        QGuiApplication::clipboard()->setText("clip before");
        form.Grid->MarkRows(0, 1);
        // Cut is the stricter choice: besides leaving the clipboard alone, the refusal must keep
        // both entries in the list, even the one with a harmless name.
        form.CopyToClipboard(TNameListForm::ClipMode::Cut);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("clip before"));
        QCOMPARE(form.Files.Count(), std::size_t{2});
        // One message from the save and one from the cut. Each shows the line break as a backslash
        // and an n, so the name stays on one line.
        QCOMPARE(ui_->messages.size(), std::size_t{2});
        for (const std::string& message : ui_->messages)
            QVERIFY2(message.find("/d/two\\nlines.txt") != std::string::npos, message.c_str());
    }

    void pasteAcceptsEveryLineEndAndUriLists_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("CR LF") << "\r\n";
        QTest::newRow("LF only") << "\n";
        QTest::newRow("lone CR") << "\r";
        QTest::newRow("no final line end") << "";
        QTest::newRow("uri-list") << "uri";
    }
    void pasteAcceptsEveryLineEndAndUriLists() {
        QFETCH(QString, kind);
        TNameListForm& form = NewForm();
        std::vector<std::string> paths = RealFiles(3);
        // A space, an ampersand and a hash need care in a URL: an unescaped hash would start a
        // fragment and cut the name short. The path must come back unchanged.
        paths.push_back(dir_->write("with space & #.txt", "x"));
        // Allocated with new because the clipboard takes ownership of the object in setMimeData.
        auto* data = new QMimeData;
        if (kind == "uri") {
            QList<QUrl> urls;
            for (const auto& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
            // Not a local file, so it must be skipped: the count stays at four although five URLs
            // are pasted.
            urls << QUrl("https://example.org/not/local.txt");
            data->setUrls(urls);
        } else {
            // The empty kind means LF between the paths and nothing after the last one; the other
            // kinds end every path, the last included.
            const std::string end = kind == "" ? "\n" : kind.toStdString();
            std::string text;
            for (std::size_t i = 0; i < paths.size(); ++i)
                text += paths[i] + (i + 1 < paths.size() || kind != "" ? end : "");
            data->setText(QString::fromStdString(text));
        }
        QGuiApplication::clipboard()->setMimeData(data);
        form.PasteFromClipboard();
        QCOMPARE(form.Files.Count(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) QCOMPARE(form.Files.Items(i).FullPath(), paths[i]);
        QCOMPARE(form.PanelText(1), QString::number(paths.size()));
    }

    void dropAddsFilesAndMarksTheFirst() {
        TNameListForm& form = NewForm();
        AddNamed(form.Files, 2);
        form.RefreshList();
        // The folder comes first on purpose, so dropped[1] is the first real file. It must be both
        // the first new entry, at index 2, and the marked one.
        std::vector<std::string> dropped = {dir_->mkdir("folder")};
        for (const auto& p : RealFiles(12)) dropped.push_back(p);
        QList<QUrl> urls;
        for (const auto& p : dropped) urls << QUrl::fromLocalFile(QString::fromStdString(p));
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = form.Grid->geometry().center();
        // Qt delivers a drop only after the drag was accepted on entry. Events sent by hand skip
        // that rule, so acceptance is checked separately.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        QCOMPARE(form.Files.Count(), std::size_t{14});  // the folder adds nothing
        QCOMPARE(form.Files.Items(2).FullPath(), dropped[1]);
        QCOMPARE(form.Grid->Marked(), (RowRange{2, 2}));
        QCOMPARE(form.PanelText(4), QString::fromStdString(dropped[1]));
    }

    void savingAndAppendingListFiles() {
        TNameListForm& form = NewForm();
        const std::string empty = dir_->file("empty.bxl");
        // Saving an empty list is allowed: it writes a file of zero bytes and still makes the path
        // the window's caption.
        form.SaveListTo(empty);
        QCOMPARE(test::ReadWholeFile(empty), std::string());
        QCOMPARE(form.windowTitle(), QString::fromStdString(empty));

        const std::vector<std::string> paths = RealFiles(3);
        // List files are read with bare LF but written with CR LF, so saving again changes the
        // line ends and nothing else.
        std::string lfOnly;
        for (const auto& p : paths) lfOnly += p + "\n";
        form.AppendListFile(dir_->write("lf.bxl", lfOnly));
        QCOMPARE(form.Files.Count(), std::size_t{3});
        const std::string saved = dir_->file("saved.bxl");
        form.SaveListTo(saved);
        QCOMPARE(test::ReadWholeFile(saved), paths[0] + "\r\n" + paths[1] + "\r\n" + paths[2] + "\r\n");

        form.AppendListFile(dir_->file("missing.bxl"));
        QCOMPARE(form.Files.Count(), std::size_t{3});
        // The count covers the whole test, so it also shows that the earlier saves and the append
        // raised no message.
        QCOMPARE(ui_->messages.size(), std::size_t{1});  // the reason it could not be read
    }

    // Each of the eight keys is reached in two ways, by menu and by header, which makes sixteen
    // rows. The tag is also the number of the header section.
    void sortingByEveryColumn_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("byHeader");
        for (int tag = 1; tag <= 8; ++tag) {
            QTest::addRow("menu %d", tag) << tag << false;
            QTest::addRow("header %d", tag) << tag << true;
        }
    }
    void sortingByEveryColumn() {
        QFETCH(int, tag);
        QFETCH(bool, byHeader);
        TNameListForm& form = NewForm();
        // Every field in another order, so that each key gives its own order.
        const int n = 30;
        for (int i = 0; i < n; ++i) {
            // Each multiplier has no common factor with 30, so every field takes each value from 0
            // to 29 once, in its own order. For i = 2 the folder gets 14 and the name 22, giving
            // /d114 and n122. Adding 100 keeps three digits, so text and number order agree.
            auto v = [&](int mul) { return std::uint32_t((i * mul) % n); };
            form.Files.Add(false, "/d" + std::to_string(100 + v(7)), "n" + std::to_string(100 + v(11)),
                           "e" + std::to_string(100 + v(13)), v(17), v(19), v(23), v(29), v(1) + 1000);
        }
        form.RefreshList();
        form.Grid->MarkRows(3, 4);
        if (byHeader) {
            // Wide enough to bring the section to be clicked into view; a click outside the
            // visible header would not reach it.
            form.resize(1400, 400);
            QHeaderView* header = form.Grid->horizontalHeader();
            const int x = header->sectionViewportPosition(tag) + header->sectionSize(tag) / 2;
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        } else {
            form.SortByMenuTag(tag);
        }
        // Listed in tag order, so tag 1 is the folder at index 0.
        const TSortKey keys[] = {skDir, skBaseName, skExtension, skSize, skAttributes,
                                 skWritten, skAccessed, skCreated};
        const TSortKey key = keys[tag - 1];
        // Neighbours may be equal but never reversed, which is enough to prove the whole list
        // sorted.
        for (std::size_t i = 1; i < form.Files.Count(); ++i)
            QVERIFY(!LessByKey(form.Files.Items(i), form.Files.Items(i - 1), key));
        // Guards against a tag wired to the wrong key: since the fields all disagree in order, a
        // list sorted by one of them cannot also be sorted by another.
        for (TSortKey other : keys) {  // and by no other key
            if (other == key) continue;
            bool sorted = true;
            for (std::size_t i = 1; i < form.Files.Count(); ++i)
                sorted = sorted && !LessByKey(form.Files.Items(i), form.Files.Items(i - 1), other);
            QVERIFY(!sorted);
        }
        QCOMPARE(form.Grid->Marked(), (RowRange{3, 4}));  // the same row numbers
        QVERIFY(ui_->waits > 0);
    }

    void commandsAreRefusedDuringABatch() {
        TNameListForm& form = NewForm();
        const int n = 200;
        // Names run from 200 down to 1, so the sort has real work to do.
        for (int i = 0; i < n; ++i) form.Files.Add(false, "/d", std::to_string(n - i), "x", 1, 0, 0, 0, 0);
        form.RefreshList();
        form.Grid->MarkRows(0, 9);
        int pending = 0;
        // Starts as true so that the later check fails if the callback never gets as far as
        // close().
        bool closedMeanwhile = true;
        // Runs in the middle of the sort and tries the commands from there. A failed QVERIFY in
        // here leaves only the lambda, not the test function, though Qt still records the failure.
        ui_->onPending = [&] {
            ++pending;
            QVERIFY(form.BatchRunning());
            form.UnlistAll();
            form.UnlistMarkedKeepingPlace();
            form.UnlistMarked();
            form.MoveMarkedDown();
            form.CopyToClipboard(TNameListForm::ClipMode::Cut);
            form.PasteFromClipboard();
            form.SortByMenuTag(1);
            QVERIFY(!form.AddFile("/etc/hostname"));
            QVERIFY(!form.AddFiles({"/etc/hostname"}));
            form.AddDroppedPaths({"/etc/hostname"});
            form.AppendListFile("/etc/hostname");
            closedMeanwhile = form.close();
            form.StartRenaming();
        };
        // Gives the paste something to add; with an empty clipboard a paste that was not refused
        // would go unnoticed.
        QGuiApplication::clipboard()->setText("/etc/hostname\r\n");
        form.SortByMenuTag(2);
        // The callback refers to local variables and expects a running batch, so it has to go
        // before the later commands and before this function returns.
        ui_->onPending = nullptr;
        QVERIFY(pending > 0);
        QVERIFY(!closedMeanwhile);
        QVERIFY(!form.BatchRunning());
        // An unchanged count shows that no unlisting, cut, paste, drop or append took effect
        // during the sort.
        QCOMPARE(form.Files.Count(), std::size_t(n));
        for (std::size_t i = 1; i < form.Files.Count(); ++i)
            QVERIFY(!LessByKey(form.Files.Items(i), form.Files.Items(i - 1), skBaseName));
        QVERIFY(ui_->messages.empty());  // refused quietly, nothing pretended
        // The path need not exist: the return value tells whether the command was accepted.
        QVERIFY(form.AddFile("/nonexistent/path"));  // accepted again after the batch
        QVERIFY(form.AddFiles({"/nonexistent/path"}));
    }

    // Insert and "A&dd to file list" open the add-files dialog, "S&earch for files" the
    // search dialog, both in the window's folder; the list shows what they added at once.
    void dialogsOpenFromTheKeyAndThePopupMenuAndTheListRefreshes() {
        const std::string folder = dir_->mkdir("files");
        for (const char* name : {"a.txt", "b.txt", "c.jpg"}) dir_->write(std::string("files/") + name);
        defaults_.AddFiles = folder;
        defaults_.Filters = {"*.txt"};
        TNameListForm& form = NewForm();
        QAction* searchItem = nullptr;
        QAction* addItem = nullptr;
        // Looks the items up by their text, ampersand included, so a changed caption or shortcut
        // letter has to be changed here too.
        for (QMenu* menu : form.findChildren<QMenu*>())
            for (QAction* action : menu->actions()) {
                if (action->text() == "S&earch for files") searchItem = action;
                if (action->text() == "A&dd to file list") addItem = action;
            }
        QVERIFY(searchItem && addItem);

        QString opened;
        // The handler must be set before the key is sent, because the modal dialog holds up the
        // test until it ends. The cast relies on the expected dialog opening; its title is kept
        // for checking afterwards.
        test::OnNextModal([&](QWidget& dialog) {
            opened = dialog.windowTitle();
            static_cast<TAddFiles&>(dialog).SelectAllClick();
            static_cast<TAddFiles&>(dialog).OkClick();
        });
        Key(form, Qt::Key_Insert);
        QCOMPARE(opened, QString("Add files"));
        // Selecting all in the add dialog brings in c.jpg as well, hence three. The search below
        // honours the *.txt filter and adds two, and duplicates are kept, hence five.
        QCOMPARE(form.PanelText(1), QString("3"));

        test::OnNextModal([&](QWidget& dialog) {
            opened = dialog.windowTitle();
            QVERIFY(static_cast<TFileSearchForm&>(dialog).SearchClick() == SearchOutcome::Completed);
        });
        searchItem->trigger();
        QCOMPARE(opened, QString("Search for files"));
        QCOMPARE(form.PanelText(1), QString("5"));  // a.txt and b.txt once more

        test::OnNextModal([&](QWidget& dialog) {
            opened = dialog.windowTitle();
            static_cast<QDialog&>(dialog).reject();
        });
        addItem->trigger();
        QCOMPARE(opened, QString("Add files"));
        // Cancelling the dialog leaves the window's folder as it was.
        QCOMPARE(form.OptionsSet.AddFiles, folder);
    }

    void columnLayoutIsSharedWithTheNextWindow() {
        {
            TNameListForm& form = NewForm();
            form.Grid->ToggleColumn(4);
            // The first window must be gone before the next is created, so that the second can get
            // its columns only from layout_. The braces keep the dead reference out of reach.
            form_.reset();
        }
        TNameListForm& next = NewForm();
        // Eight columns remain after one is switched off, and none of them may carry id 4.
        // Checking ids rather than positions matters, since the columns behind the hidden one move
        // up.
        QCOMPARE(next.Grid->ColumnCount(), 8);
        for (int c = 0; c < 8; ++c) QVERIFY(next.Grid->ColumnIdAt(c) != 4);
    }
};

// Creates the QApplication that the widgets and the clipboard need, then runs the private slots in
// the order they are declared. The moc include must follow because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_MAIN(NameListFormTest)
#include "name_list_form_test.moc"
