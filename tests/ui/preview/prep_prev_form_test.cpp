// The progress splash: its cloud shape, its blinking label, a gauge that follows the
// operation, a window the user cannot close, and one that steps aside for message boxes.
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "tests/ui/app/app_test_support.h"
#include "ui/gui_user_interface.h"
#include "ui/preview/prep_prev_form.h"
#include "ui/preview/splash_progress.h"

using namespace brx::ui;

class PrepPrevFormTest : public QObject {
    Q_OBJECT

private slots:
    // Points of the 400 x 200 rectangle inside and outside the union of the ellipses.
    void cloudShape_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        QTest::newRow("centre") << QPoint(200, 100) << true;
        QTest::newRow("left rim of the middle ellipse") << QPoint(3, 100) << true;
        QTest::newRow("top of the upper cloud") << QPoint(150, 2) << true;
        QTest::newRow("top left corner") << QPoint(2, 2) << false;
        QTest::newRow("top right corner") << QPoint(397, 2) << false;
        QTest::newRow("bottom left corner") << QPoint(2, 197) << false;
        QTest::newRow("bottom right corner") << QPoint(397, 197) << false;
        QTest::newRow("gap between the upper ellipses") << QPoint(290, 5) << false;
    }
    void cloudShape() {
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        TPrepPrevForm splash;
        QCOMPARE(splash.mask().contains(point), inside);
        QCOMPARE(splash.size(), QSize(400, 200));
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void labelBlinksWhileMessagesRun() {
        TPrepPrevForm splash;
        splash.show();
        QVERIFY(!splash.BlinkLabel->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(splash.BlinkLabel->isHidden(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!splash.BlinkLabel->isHidden(), 1000);
    }

    void refusesToCloseUntilAllowed() {
        QPointer<TPrepPrevForm> splash = new TPrepPrevForm;
        splash->show();
        QVERIFY(!splash->close());
        QVERIFY(splash->isVisible());
        QVERIFY(splash->StopAsked);  // a close request asks the run to stop
        splash->CloseAllowed = true;
        QVERIFY(splash->close());
        QTRY_VERIFY(splash.isNull());  // it frees itself
    }

    void gaugeFollowsTheProgress_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("steps");
        QTest::newRow("three files") << 3 << 2;
        QTest::newRow("every row removed") << 0 << 0;
    }
    void gaugeFollowsTheProgress() {
        QFETCH(int, maximum);
        QFETCH(int, steps);
        SplashProgress progress;
        progress.Begin("Brixtol is renaming files", static_cast<std::size_t>(maximum));
        QPointer<TPrepPrevForm> splash = progress.Splash();
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->BlinkLabel->text(), QStringLiteral("Brixtol is renaming files"));
        QCOMPARE(splash->windowTitle(), QStringLiteral("Renaming files..."));
        // An empty list shows an empty gauge, not a busy indicator (a range of 0..0).
        QCOMPARE(splash->Gauge->maximum(), std::max(maximum, 1));
        for (int i = 0; i < steps; ++i) progress.Step();
        QCOMPARE(splash->Gauge->value(), steps);
        progress.End();
        QTRY_VERIFY(splash.isNull());
    }

    // Cancel on the splash, Escape in any window of the program, or a close request: the run
    // is asked to stop (it stops at its next safe point); the splash stays until it ends.
    void stopIsAskedOnTheSplash_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape in another window") << 1;
        QTest::newRow("close request") << 2;
    }
    void stopIsAskedOnTheSplash() {
        QFETCH(int, how);
        GuiUserInterface ui;
        QWidget other;
        other.show();
        ui.ProgressBegin("Brixtol is renaming files", 100);
        QPointer<TPrepPrevForm> splash;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TPrepPrevForm*>(window)) splash = found;
        QVERIFY(splash);
        QVERIFY(!ui.StopRequested());
        QVERIFY(splash->CancelButton->isVisible());
        const QRect button = splash->CancelButton->geometry();
        for (const QPoint corner : {button.topLeft(), button.topRight(), button.bottomLeft(), button.bottomRight()})
            QVERIFY(splash->mask().contains(corner));  // inside the cloud
        switch (how) {
            case 0: QTest::mouseClick(splash->CancelButton, Qt::LeftButton); break;
            case 1: QTest::keyClick(&other, Qt::Key_Escape); break;
            default: splash->close(); break;
        }
        QVERIFY(ui.StopRequested());
        QVERIFY(splash->isVisible());
        QVERIFY(!splash->CancelButton->isEnabled());
        ui.ProgressEnd();
        QTRY_VERIFY(splash.isNull());
        ui.ProgressBegin("Brixtol is renaming files", 100);  // a new run starts afresh
        QVERIFY(!ui.StopRequested());
        ui.ProgressEnd();
    }

    // The windowed program's progress is the splash, and it is hidden while a box is up.
    void stepsAsideForMessages() {
        GuiUserInterface ui;
        ui.ProgressBegin("Brixtol is preparing name preview", 5);
        QPointer<TPrepPrevForm> splash;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TPrepPrevForm*>(window)) splash = found;
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->windowTitle(), QStringLiteral("Preparing preview..."));
        bool hiddenDuringBox = false;
        brx::test::OnNextModal([&](QWidget& box) {
            hiddenDuringBox = !splash->isVisible();
            static_cast<QMessageBox&>(box).accept();
        });
        ui.ShowMessage("The file:\r\n/x\r\nis still busy. Please delete it from the list or free it");
        QVERIFY(hiddenDuringBox);
        QVERIFY(splash->isVisible());
        ui.ProgressEnd();
        QTRY_VERIFY(splash.isNull());
    }
};

BRX_APP_TEST_MAIN(PrepPrevFormTest)
#include "prep_prev_form_test.moc"
