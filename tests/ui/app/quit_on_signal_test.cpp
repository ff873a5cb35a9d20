// A termination signal ends the event loop normally, so the main window still stores the
// settings on its way out.
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "app/quit_on_signal.h"
#include "app_test_support.h"

using namespace brx::ui;

class QuitOnSignalTest : public QObject {
    Q_OBJECT
private slots:
    void signalsEndTheEventLoop_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalsEndTheEventLoop() {
        QFETCH(int, signal);
        QuitEventLoopOnSignals();
        QTimer::singleShot(10, [signal] { std::raise(signal); });
        QTimer lost;  // the signal never arrived
        lost.setSingleShot(true);
        connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        lost.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

BRX_APP_TEST_MAIN(QuitOnSignalTest)
#include "quit_on_signal_test.moc"
