// The animated busy cursor: frames in order, uncounted start and stop, interval changes.
#include <QGuiApplication>
#include <QTest>
#include <vector>

#include "ui/widgets/wait_cursor.h"
#include "app_test_support.h"

using namespace brx::ui;

// Runs the cursor on its real timer, with a short interval where steps are wanted and the default
// one where they are not. The slots read the frame index, where 0 stands for the default cursor,
// and the application's override cursor. Waiting is done with calls that run the event loop,
// because the timer cannot step without it.
class WaitCursorTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each slot, when its cursor object is already destroyed, so an override cursor
    // left behind by any of them is caught.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void framesRunOneToNineThenAgain() {
        TWaitCursor cursor;
        cursor.SetInterval(5);
        std::vector<int> before;  // the index each OnCursor call sees, before the change
        cursor.OnCursor = [&](TWaitCursor& sender) { before.push_back(sender.CursorIndex()); };
        cursor.StartAnimation();
        // Eleven calls are the fewest that show the wrap: call 9 gives 8 % 9 + 1 = 9, and call 10
        // gives 9 % 9 + 1 = 1.
        QTRY_VERIFY(before.size() >= 11);
        cursor.StopAnimation();
        // Step n (from 0) finds the default cursor, then frames 1..9, then 1 again.
        for (int n = 0; n < 11; ++n) QCOMPARE(before[n], n == 0 ? 0 : (n - 1) % 9 + 1);
        QCOMPARE(cursor.CursorIndex(), 0);
    }

    void overrideCursorShowsTheCurrentFrame() {
        TWaitCursor cursor;
        cursor.SetInterval(5);
        cursor.StartAnimation();
        QTRY_COMPARE(cursor.CursorIndex(), 3);
        QVERIFY(QGuiApplication::overrideCursor());
        // The pixmaps are compared as images, since QPixmap has no comparison by content.
        QCOMPARE(QGuiApplication::overrideCursor()->pixmap().toImage(),
                 TWaitCursor::Frame(cursor.CursorIndex()).pixmap().toImage());
        cursor.StopAnimation();
    }

    void stopBeforeFirstStepLeavesTheDefaultCursor() {
        TWaitCursor cursor;  // 225 ms: no step comes in this test
        cursor.StartAnimation();
        QVERIFY(cursor.Running());
        cursor.StopAnimation();
        QVERIFY(!cursor.Running());
        // Longer than one interval of 225 ms, so a step still pending after the stop would show.
        QTest::qWait(300);
        QCOMPARE(cursor.CursorIndex(), 0);
    }

    void startTwiceStopOnceStops() {
        TWaitCursor cursor;
        cursor.SetInterval(5);
        cursor.StartAnimation();
        cursor.StartAnimation();
        QTRY_VERIFY(cursor.CursorIndex() > 0);
        cursor.StopAnimation();
        QVERIFY(!cursor.Running());
        const int steps = cursor.CursorIndex();
        // Six intervals of 5 ms, time enough for a timer left running by the second start to move
        // the index.
        QTest::qWait(30);
        QCOMPARE(cursor.CursorIndex(), steps);
    }

    void stopWithoutAnimationIsHarmless() {
        TWaitCursor cursor;
        cursor.StopAnimation();
        QVERIFY(!cursor.Running());
    }

    void intervalChangesTheRunningTimer() {
        TWaitCursor cursor;
        QCOMPARE(cursor.Interval(), 225);
        cursor.StartAnimation();
        cursor.SetInterval(5);
        // At the old 225 ms not even one step would come within 200 ms, so five steps prove that
        // the running timer took the new interval.
        QTRY_VERIFY_WITH_TIMEOUT(cursor.CursorIndex() >= 5, 200);
        cursor.StopAnimation();
    }

    void framesAreNineDistinctImagesOf32() {
        for (int i = 1; i <= TWaitCursor::kFrameCount; ++i) {
            const QImage frame = TWaitCursor::Frame(i).pixmap().toImage();
            QCOMPARE(frame.size(), QSize(32, 32));
            // Each frame is compared with the one before it, so that every step within the run is
            // a visible change.
            if (i > 1) QVERIFY(frame != TWaitCursor::Frame(i - 1).pixmap().toImage());
        }
    }
};

BRX_APP_TEST_MAIN(WaitCursorTest)
#include "wait_cursor_test.moc"
