// A list of a million entries, made in memory: the window opens, scrolls, sorts by every
// column, marks and unlists at once, and no step keeps the event loop waiting for long.
// The figures go to the test log.
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "ui/filelist/name_list_form.h"
#include "ui/gui_user_interface.h"

using namespace brx;
using namespace brx::ui;

namespace {

constexpr std::size_t kEntries = 1'000'000;
// The longest the event loop may wait. Generous: the sanitized debug build is many times
// slower than the program users run.
constexpr qint64 kLongestStallMs = 2000;

// Measures the longest time between two chances for the event loop to run.
class StallMeter : public GuiUserInterface {
public:
    qint64 longest = 0;
    // Forgets the longest wait so far and starts the clock, so each measured step is judged by
    // itself.
    void Begin() {
        longest = 0;
        clock_.start();
    }
    // Counts the stretch since the last chance too. A sort that never let the event loop run would
    // otherwise report 0.
    void End() { Note(); }
    void ProcessPendingMessages() override {
        // The wait is noted before the events are handled, so the time spent on handling them
        // falls into the next stretch.
        Note();
        GuiUserInterface::ProcessPendingMessages();
    }

private:
    void Note() {
        // restart() returns the milliseconds since the last start and begins the next stretch in
        // the same call.
        longest = std::max(longest, clock_.restart());
    }
    QElapsedTimer clock_;
};

}  // namespace

class MillionRowsTest : public QObject {
    Q_OBJECT

private slots:
    void openScrollSortAndUnlist() {
        test::TempDir dir;
        const test::ScopedEnv store("BRIXTOL_REGISTRY_DIR", dir.path().c_str());
        StallMeter ui;
        SharedColumnLayout layout;
        TNameListForm form(OptionsSet{}, ui, layout);
        // The form lives on the stack, so closing it must not delete it.
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.resize(1200, 800);
        for (std::size_t i = 0; i < kEntries; ++i) {
            // The multiplier shares no factor with 1,000,000, so v takes each value from 0 to
            // 999,999 exactly once. Entry 1, for example, gets 2654435761 % 1000000 = 435761.
            const std::uint64_t v = (i * 2654435761u) % kEntries;  // a scrambled order
            form.Files.Add(i % 997 == 0, "/home/user/photos/" + std::to_string(v % 1000),
                           "IMG_" + std::to_string(v), i % 3 ? "jpg" : "png", v * 37, std::uint32_t(v % 64),
                           v * 10'000'000ull, (kEntries - v) * 10'000'000ull, (v ^ 0x5555) * 10'000'000ull);
        }

        QElapsedTimer clock;
        clock.start();
        form.RefreshList();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // repaint() draws at once, while update() would leave the drawing to the event loop and
        // outside the measured time.
        form.Grid->viewport()->repaint();
        const qint64 openMs = clock.elapsed();
        QCOMPARE(form.Grid->model()->rowCount(), int(kEntries));
        QCOMPARE(form.PanelText(1), QString::number(kEntries));

        QScrollBar* bar = form.Grid->verticalScrollBar();
        clock.restart();
        const int steps = 50;
        for (int i = 0; i < steps; ++i) {
            bar->setValue(bar->maximum() / steps * i);
            form.Grid->viewport()->repaint();
        }
        bar->setValue(bar->maximum());
        form.Grid->viewport()->repaint();
        // The loop makes 50 jumps and the jump to the end is one more.
        const double scrollMs = double(clock.elapsed()) / (steps + 1);

        // Ordered by menu tag: tag 1 is skDir at index 0, tag 8 is skCreated at index 7.
        const TSortKey keys[] = {skDir, skBaseName, skExtension, skSize, skAttributes,
                                 skWritten, skAccessed, skCreated};
        QString sortFigures;
        qint64 longestStall = 0;
        for (int tag = 1; tag <= 8; ++tag) {
            ui.Begin();
            clock.restart();
            form.SortByMenuTag(tag);
            form.Grid->viewport()->repaint();
            ui.End();
            sortFigures += QStringLiteral(" %1:%2ms").arg(tag).arg(clock.elapsed());
            longestStall = std::max(longestStall, ui.longest);
            // A sample of about a thousand neighbouring pairs, since comparing all of them for
            // eight keys would slow the test. Equal keys are allowed; an entry smaller than the
            // one before it is not.
            for (std::size_t i = 1; i < form.Files.Count(); i += 997)
                QVERIFY(!LessByKey(form.Files.Items(i), form.Files.Items(i - 1), keys[tag - 1]));
        }

        clock.restart();
        form.SelectAll();
        const qint64 selectMs = clock.elapsed();
        // Rows 0 to 499,999, both included: exactly half of the list replaces the full selection.
        form.Grid->MarkRows(0, kEntries / 2 - 1);
        clock.restart();
        form.UnlistMarked();
        form.Grid->viewport()->repaint();
        const qint64 unlistMs = clock.elapsed();
        QCOMPARE(form.Files.Count(), kEntries / 2);

        qInfo("1,000,000 entries: open %lld ms, scroll %.1f ms per jump, sort by tag%s, "
              "longest wait of the event loop while sorting %lld ms, select all %lld ms, "
              "unlist 500,000 %lld ms",
              openMs, scrollMs, qPrintable(sortFigures), longestStall, selectMs, unlistMs);
        // Only the wait while sorting has a limit. The other figures depend on the machine and are
        // just logged.
        QVERIFY2(longestStall < kLongestStallMs, qPrintable(QString::number(longestStall)));
    }
};

QTEST_MAIN(MillionRowsTest)
#include "million_rows_test.moc"
