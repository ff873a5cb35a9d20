// The preview window and the keyboard: Escape leaves it open, "Rename now!" is reached
// with Tab and started with Enter or Space; the tool tip of a conflict row says what will
// happen to it; and the line the main window shows after a renaming.
#include <QTest>

#include "platform/file_probe.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/grid/grid_cell_delegate.h"
#include "ui/preview/preview_form.h"
#include "ui/preview/rename_now_panel.h"
#include "ui/preview/rename_summary_text.h"

using namespace brx;
using namespace brx::ui;
using brx::test::ListFixture;

// Drives a real preview form through simulated keys and checks what the user would notice:
// visibility, keyboard focus, painted pixels, tool tips and the files on disk. The tests that open
// a form build a ListFixture first, with real files in a temporary folder and options that turn
// the listed files into new1, new2 and so on, and then take the form from it. The last test needs
// no window and feeds hand-filled summaries to DoneMessage. Tests with a _data partner run once
// per row of its table.
class PreviewKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again before each data row.
    void init() { test::ResetStore(); }

    void escapeLeavesThePreviewOpen() {
        ListFixture f;
        f.Add("a.txt");
        auto form = f.Preview();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The key goes to the grid and then to the dialog itself, because either could handle
        // Escape, and QDialog by default rejects on it.
        QTest::keyClick(form->Grid, Qt::Key_Escape);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        // Rejected is also the result a dialog starts with, so this shows only that Escape did not
        // accept it.
        QCOMPARE(form->result(), int(QDialog::Rejected));
        // The close box still closes it, without renaming.
        form->close();
        QVERIFY(!form->isVisible());
        QVERIFY(FileExists(f.dir.file("a.txt")));
    }

    void renameNowFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void renameNowFromTheKeyboard() {
        QFETCH(int, key);
        ListFixture f;
        for (const char* name : {"a.txt", "b.txt"}) f.Add(name);
        auto form = f.Preview();
        form->show();
        form->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Grid->setFocus();
        // Tab leads from the grid to the panel (and the hint says how to use it).
        QTest::keyClick(form->Grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->RenameNow));
        QVERIFY(form->RenameNow->toolTip().contains("Enter or Space"));
        QVERIFY(form->RenameNow->toolTip().startsWith("By clicking here you start the actual renaming process."));
        QTest::keyClick(form->RenameNow, Qt::Key(key));
        // The renaming runs inside the key click, so its outcome can be checked at once without
        // waiting.
        QVERIFY(!form->isVisible());
        QVERIFY(FileExists(f.dir.file("new1.txt")) && FileExists(f.dir.file("new2.txt")));
        // The preview works on the fixture's own list, so its entries must carry the new names as
        // well as the files on disk.
        QCOMPARE(test::BaseNames(f.files), (QStringList{"new1", "new2"}));
    }

    // With the keyboard on it, the panel draws a frame in the palette's highlight colour.
    void renameNowShowsWhereTheKeyboardIs() {
        ListFixture f;
        f.Add("a.txt");
        auto form = f.Preview();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const QRgb highlight = form->RenameNow->palette().color(QPalette::Highlight).rgb();
        const auto highlighted = [&] {
            // Each call grabs the panel afresh. RGB32 pixels read back as opaque, as does rgb()
            // above, so the two values can be compared directly.
            const QImage image = form->RenameNow->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int pixels = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) pixels += image.pixel(x, y) == highlight;
            return pixels;
        };
        form->Grid->setFocus();
        // With the focus on the grid the count must be zero; otherwise matches from elsewhere in
        // the panel could pass for the frame.
        QCOMPARE(highlighted(), 0);
        QTest::keyClick(form->Grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->RenameNow));
        // A line one pixel thick across the panel gives at most width() matches, so a mere
        // underline would not pass.
        QVERIFY(highlighted() > form->RenameNow->width());  // a frame all round the text
    }

    void otherKeysOnThePanelRenameNothing() {
        ListFixture f;
        f.Add("a.txt");
        auto form = f.Preview();
        form->show();
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Tab}) QTest::keyClick(form->RenameNow, key);
        // Return alone starts the renaming, but with Ctrl held it must not.
        QTest::keyClick(form->RenameNow, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(form->isVisible());
        QVERIFY(FileExists(f.dir.file("a.txt")));
    }

    // new1.txt and new2.txt are on disk: the first two rows meet them.
    void conflictRowsSayWhatHappens_data() {
        QTest::addColumn<bool>("recycle");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("add suffix") << false
                                    << QStringList{"new1.txt exists: #1 is added", "new2.txt exists: #1 is added", ""};
        QTest::newRow("to the Trash") << true
                                      << QStringList{"new1.txt exists and goes to the Trash",
                                                     "new2.txt exists and goes to the Trash", ""};
    }
    void conflictRowsSayWhatHappens() {
        QFETCH(bool, recycle);
        QFETCH(QStringList, tips);
        ListFixture f;
        f.options.Set(rfRecycleOnConflict, recycle);
        // These two are written to disk but not listed, so a.txt and b.txt run into them, while
        // c.txt becomes new3.txt, meets nothing and has an empty tip.
        f.dir.write("new1.txt");
        f.dir.write("new2.txt");
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) f.Add(name);
        auto form = f.Preview();
        const auto& rowTip = form->Grid->CellDelegate()->RowToolTip;
        QVERIFY(rowTip);
        for (int row = 0; row < 3; ++row) QCOMPARE(rowTip(row), tips.at(row));
        // Three records fill rows 0 to 2, so row 3 is the first without one.
        QCOMPARE(rowTip(3), QString());  // beyond the records
    }

    void summaryOfARenaming_data() {
        QTest::addColumn<int>("renamed");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("copied");
        QTest::addColumn<int>("recycled");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("text");
        // Only the first count carries the noun, so it alone decides between "file" and "files".
        QTest::newRow("one renamed") << 1 << 0 << 0 << 0 << false
                                     << "Renamed 1 file, moved 0, copied 0, sent 0 to the Trash";
        QTest::newRow("mixed") << 3 << 2 << 4 << 1 << false
                               << "Renamed 3 files, moved 2, copied 4, sent 1 to the Trash";
        QTest::newRow("stopped") << 2 << 0 << 0 << 0 << true
                                 << "Renamed 2 files, moved 0, copied 0, sent 0 to the Trash; the rest was stopped by Cancel";
    }
    void summaryOfARenaming() {
        QFETCH(int, renamed);
        QFETCH(int, moved);
        QFETCH(int, copied);
        QFETCH(int, recycled);
        QFETCH(bool, cancelled);
        QFETCH(QString, text);
        RenameSummary summary;
        summary.Renamed = std::size_t(renamed);
        summary.Moved = std::size_t(moved);
        summary.Copied = std::size_t(copied);
        summary.Recycled = std::size_t(recycled);
        summary.Cancelled = cancelled;
        QCOMPARE(QString::fromStdString(DoneMessage(summary)), text);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
BRX_APP_TEST_MAIN(PreviewKeysTest)
#include "preview_keys_test.moc"
