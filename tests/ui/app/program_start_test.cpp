// The real program started as a user starts it: every parameter is the program's own, Qt's
// options included (-reverse, -style=, -platform), and only a lone --help or --version is
// answered on the terminal.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "settings/stored_settings.h"
#include "app_test_support.h"

using namespace brx;

namespace {

// The program with these parameters on the offscreen platform, in this test's settings store.
struct Started {
    QTemporaryDir runtime;
    QProcess process;

    explicit Started(const QStringList& parameters, const QString& platform = QStringLiteral("offscreen")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("DISPLAY"));  // xcb, were it asked for, could not start
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(BRX_APP_PATH), parameters);
    }
    // Still running after a while (the window is up); then ended as at logout.
    bool RanUntilTerminated() {
        if (!process.waitForStarted(10000)) return false;
        if (process.waitForFinished(3000)) return false;  // ended by itself: it failed
        process.terminate();
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
};

// A list window was made during the run: it gave its column layout back at the end.
bool AListWindowWasOpen() { return ReadStoredColumnLayout(test::LoadedStore()).has_value(); }

}  // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetStore(); }

    void qtOptionsAreTheProgramsParameters_data() {
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("-style=fusion") << QStringList{"-style=fusion"};
        QTest::newRow("all of them, with a list") << QStringList{"-reverse", "-style=fusion", "-style=nosuchstyle",
                                                                 "-platform", "xcb", "-display", ":99", "/L:LIST"};
    }
    void qtOptionsAreTheProgramsParameters() {
        QFETCH(QStringList, parameters);
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("photos.bxl"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QFile::encodeName(dir.filePath("missing.jpg")) + "\r\n");
        file.close();
        parameters.replaceInStrings(QStringLiteral("LIST"), list);

        Started program(parameters);
        // Had Qt taken -platform xcb, the program would have ended at once without a display.
        QVERIFY2(program.RanUntilTerminated(), program.process.readAllStandardError().constData());
        const QByteArray errors = program.process.readAllStandardError();
        QVERIFY2(!errors.contains("style"), errors.constData());  // Qt never saw -style=
        // Unrecognised parameters (and /L:) make the start-up list window.
        QVERIFY(AListWindowWasOpen());
    }

    void infoOptionsAreAnsweredOnTheTerminal_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("answerStart");
        QTest::newRow("--help") << "--help" << "Usage: brixtol [SWITCH]...\n";
        QTest::newRow("--version") << "--version" << "Brixtol 7.0\n";
    }
    void infoOptionsAreAnsweredOnTheTerminal() {
        QFETCH(QString, option);
        QFETCH(QString, answerStart);
        // No window system is needed for them.
        Started program({option}, QStringLiteral("no-such-platform"));
        QVERIFY(program.process.waitForFinished(20000));
        QCOMPARE(program.process.exitCode(), 0);
        const QString out = QString::fromUtf8(program.process.readAllStandardOutput());
        QVERIFY2(out.startsWith(answerStart), qPrintable(out));
        if (option == "--help") QVERIFY(out.contains("/SR:DIR/MASK") && out.contains("--version"));
        QVERIFY(!AListWindowWasOpen());
    }

    void otherwiseTheyAreParametersLikeAnyOther_data() {
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("--help with more") << QStringList{"--help", "/L:/nowhere.bxl"};
        QTest::newRow("--version second") << QStringList{"/L:/nowhere.bxl", "--version"};
        QTest::newRow("--HELP") << QStringList{"--HELP"};
        QTest::newRow("-h") << QStringList{"-h"};
    }
    void otherwiseTheyAreParametersLikeAnyOther() {
        QFETCH(QStringList, parameters);
        Started program(parameters);
        QVERIFY(program.RanUntilTerminated());
        QVERIFY(program.process.readAllStandardOutput().isEmpty());
        QVERIFY(AListWindowWasOpen());
    }
};

BRX_APP_TEST_MAIN(ProgramStartTest)
#include "program_start_test.moc"
