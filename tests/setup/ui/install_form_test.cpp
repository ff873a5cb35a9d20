/*
 * Drives the install form against a temporary folder: a small package and a private environment
 * are made once, and each test then opens its own form over its own Installer. A click on Install
 * or Abort can block in a modal dialog, so a test queues its answer with a timer before the click
 * and the dialog's own event loop runs it. The tests share the temporary folder, the package and
 * the process environment, so a test that changes the environment has to put it back.
 */
#include "setup/install_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "setup/finished_form.h"
#include "setup/install/install_texts.h"
#include "tests/setup/ui/setup_ui_support.h"

using namespace brx::setup;

class InstallFormTest : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    std::string target_, package_;
    // The sizes cut the package's bytes in this order: of the 7 bytes "ELF!me\n" that initTestCase
    // writes, the first 4 become brixtol and the last 3 become Readme.txt. Later tests compare the
    // installed bytes with exactly this split.
    std::vector<PackagePart> parts_{{"brixtol", PartPlace::Program, 4, 0755},
                                    {"Readme.txt", PartPlace::Program, 3, 0644}};

    std::string Path(const char* name) const { return (root_.path() + "/" + name).toStdString(); }

private slots:
    // Qt Test runs this once before the first test. The variables have to be set before a test
    // calls FoldersFor, so that the installations stay inside root_.
    void initTestCase() {
        // Each variable points to a folder named after itself, so HOME becomes root_/HOME. Only
        // HOME is created here.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "BRIXTOL_REGISTRY_DIR"})
            qputenv(var, (root_.path() + "/" + var).toUtf8());
        QDir(root_.path()).mkpath("HOME");
        QDir(root_.path()).mkpath("target");
        target_ = Path("target");
        package_ = Path("BrxInst.bxp");
        QFile package(QString::fromStdString(package_));
        QVERIFY(package.open(QIODevice::WriteOnly));
        package.write("ELF!me\n");
        // A desktop opener on the PATH, as a desktop has one.
        QDir(root_.path()).mkpath("bin");
        QFile opener(root_.path() + "/bin/xdg-open");
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder goes in front, so this opener is found before one that the machine may have,
        // while the other programs on the PATH stay reachable.
        qputenv("PATH", (root_.path() + "/bin:").toUtf8() + qgetenv("PATH"));
    }

    void opensWithTheDescribedStates() {
        Installer installer(parts_, FoldersFor(InstallScope::User));
        TInstallForm form(installer, {}, package_, "/default/brixtol", true, {});
        QCOMPARE(form.windowTitle(), QStringLiteral("Install Brixtol 7.0"));
        QCOMPARE(form.PathField()->text(), QStringLiteral("/default/brixtol"));
        // The states are in box order: boxes 1 and 3 start unchecked, and the five from index 4 on
        // are the context-menu entries.
        const bool expected[] = {true, false, true, false, true, true, true, true, true};
        // QCOMPARE leaves the function on a mismatch, so the loop below never indexes past the end
        // of Boxes().
        QCOMPARE(form.Boxes().size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) QCOMPARE(form.Boxes()[i]->isChecked(), expected[i]);
        QCOMPARE(form.Boxes()[0]->text(), QStringLiteral("Add Brixtol icon to Start menu"));
        QCOMPARE(form.Boxes()[8]->text(),
                 QStringLiteral("Add Brixtol to context menu of drives for recursive search of subdirectories"));
        QCOMPARE(form.InstallButton()->nextInFocusChain(), static_cast<QWidget*>(form.AbortButton()));
        // The form has not been shown, so no widget has the keyboard focus yet; focusWidget()
        // still tells which child will get it.
        QCOMPARE(form.focusWidget(), static_cast<QWidget*>(form.InstallButton()));

        // Every context-menu entry calls brxtole: with it in the package they can be chosen,
        // without it they are off and cannot be.
        for (std::size_t i = 4; i < std::size(expected); ++i) QVERIFY(form.Boxes()[i]->isEnabled());
        TInstallForm without(installer, {}, package_, "/d", false, {});
        for (std::size_t i = 4; i < std::size(expected); ++i) {
            QVERIFY(!without.Boxes()[i]->isChecked());
            QVERIFY(!without.Boxes()[i]->isEnabled());
        }
    }

    // No must keep the window open and Yes must close it, whether the question comes from the
    // button or from the window itself.
    void closingBeforeInstallingAsks() {
        Installer installer(parts_, FoldersFor(InstallScope::User));
        TInstallForm form(installer, {}, package_, "/d", true, {});
        form.show();
        BoxSeen seen;
        // This has to be queued before the click: click() returns only after the box has closed,
        // and the box is answered from its own event loop.
        AnswerNextBox(seen, QMessageBox::No);
        form.AbortButton()->click();
        QVERIFY(seen.seen);
        QCOMPARE(seen.caption, QStringLiteral("Installing Brixtol..."));
        QCOMPARE(seen.text, QStringLiteral("Do you really want to abort the installation?"));
        QVERIFY(form.isVisible());
        // The window's close box asks the same.
        seen = {};
        // With seen cleared first, the check below proves that a second box came up and does not
        // pass on the first one's record.
        AnswerNextBox(seen, QMessageBox::Yes);
        form.close();
        QVERIFY(seen.seen);
        QVERIFY(!form.isVisible());
    }

    void aMissingPackageLeavesTheButtonsEnabled() {
        Installer installer(parts_, FoldersFor(InstallScope::User));
        InstallChoices initial;
        // The folder exists already, so the missing package is the first thing there is to report.
        initial.programPath = target_;
        TInstallForm form(installer, initial, Path("none.bxp"), "/d", true, {});
        BoxSeen seen;
        AnswerNextBox(seen, QMessageBox::Ok);
        form.InstallButton()->click();
        QCOMPARE(seen.text.toStdString(), std::string(kPackageMissing));
        QVERIFY(form.InstallButton()->isEnabled());
        QVERIFY(form.AbortButton()->isEnabled());
        // overrideCursor() is null once each override cursor has been restored, so no busy cursor
        // is left behind after the failure.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The click on Install returns only after the finished dialog has been closed, so the checks
    // after it see the final state: files written, window closed and commands collected in
    // started.
    void installingEndsWithTheFinishedDialogAndStartsWhatItSays() {
        Installer installer(parts_, FoldersFor(InstallScope::User));
        InstallChoices initial;
        initial.programPath = target_;  // without its final '/'
        std::vector<std::vector<std::string>> started;
        TInstallForm form(installer, initial, package_, "/d", true,
                          [&](const std::vector<std::string>& argv) { started.push_back(argv); });
        form.show();
        bool finishedSeen = false;
        // A QVERIFY that fails in here leaves only the lambda, so finishedSeen tells the outer
        // function that the dialog really came up.
        QTimer::singleShot(0, [&] {
            auto* finished = qobject_cast<TFinishedForm*>(QApplication::activeModalWidget());
            QVERIFY(finished);
            finishedSeen = true;
            QCOMPARE(finished->windowTitle(), QStringLiteral("Brixtol 7.0"));
            QVERIFY(finished->findChild<QLabel*>()->text() == QStringLiteral("Installation of Brixtol 7.0 is now complete."));
            QVERIFY(finished->ViewReadmeBox()->isChecked());
            QVERIFY(finished->RunBrixtolBox()->isChecked());
            QVERIFY(!(finished->windowFlags() & Qt::WindowSystemMenuHint));
            finished->FinishButton()->click();
        });
        form.InstallButton()->click();  // no abort question: the window closes by itself
        QVERIFY(finishedSeen);
        // The form completes the path with its final '/' and shows the result in the field.
        QCOMPARE(form.PathField()->text().toStdString(), target_ + "/");
        QVERIFY(!form.isVisible());
        QVERIFY(form.Installed());
        // The order counts: the readme is opened first, then the program is started.
        const std::vector<std::vector<std::string>> expected{{"xdg-open", target_ + "/Readme.txt"},
                                                             {target_ + "/brixtol"}};
        QVERIFY(started == expected);
        QFile written(QString::fromStdString(target_ + "/brixtol"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("ELF!"));
    }

    // Without a desktop opener, "View Readme.txt" shows the file in a window of its own,
    // which stays when the installer's window has closed.
    void readmeWithoutAnOpenerIsShownHere() {
        const QByteArray path = qgetenv("PATH");
        // The whole PATH is replaced, not extended, because initTestCase has put an opener on it.
        // The old value is put back right after the click.
        qputenv("PATH", QByteArray("/nowhere"));
        Installer installer(parts_, FoldersFor(InstallScope::User));
        InstallChoices initial;
        initial.programPath = Path("readme-target");
        // An existing folder keeps the question about creating it from coming up before the
        // finished dialog.
        QDir().mkpath(QString::fromStdString(initial.programPath));
        std::vector<std::vector<std::string>> started;
        TInstallForm form(installer, initial, package_, "/d", true,
                          [&](const std::vector<std::string>& argv) { started.push_back(argv); });
        form.show();
        QTimer::singleShot(0, [] {
            if (auto* finished = qobject_cast<TFinishedForm*>(QApplication::activeModalWidget()))
                finished->FinishButton()->click();
        });
        form.InstallButton()->click();
        qputenv("PATH", path);
        QPlainTextEdit* viewer = nullptr;
        // The viewer has to outlive the form, so it is looked for among the application's
        // top-level windows and not among the form's children.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* text = qobject_cast<QPlainTextEdit*>(window); text && text->isVisible()) viewer = text;
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Readme.txt"));
        QCOMPARE(viewer->toPlainText(), QStringLiteral("me\n"));
        QVERIFY(viewer->isReadOnly());
        QVERIFY(!form.isVisible());
        // Only the program goes through the start callback; the readme was shown by the form
        // itself.
        QCOMPARE(started, (std::vector<std::vector<std::string>>{{initial.programPath + "/brixtol"}}));
        viewer->close();
    }

    // The installer's own default folder, missing: Enter on the question creates it.
    void enterOnTheQuestionCreatesTheDefaultFolder() {
        Installer installer(parts_, FoldersFor(InstallScope::User));
        // None of the three levels below root_ exists yet. The same path is given as the chosen
        // and as the default folder, which makes it the installer's own default.
        const std::string fallback = Path("fresh/opt/brixtol");
        InstallChoices initial;
        initial.programPath = fallback;
        TInstallForm form(installer, initial, package_, fallback, true, [](const std::vector<std::string>&) {});
        form.show();
        QString asked;
        int tries = 0;
        // Two dialogs follow each other, so this looks again every 10 ms: it presses Enter on a
        // message box, and on the finished dialog it clicks Finish and stops. It runs at most 500
        // times, about five seconds. It may refer to the locals because they live until the click
        // on Install has returned.
        std::function<void()> answer = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = box->text();
                // Enter presses the box's default button, so the test also proves that creating
                // the folder is the default answer.
                QTest::keyClick(box, Qt::Key_Return);
            } else if (auto* finished = qobject_cast<TFinishedForm*>(modal)) {
                finished->FinishButton()->click();
                return;
            }
            if (++tries < 500) QTimer::singleShot(10, answer);
        };
        QTimer::singleShot(0, answer);
        form.InstallButton()->click();
        QVERIFY(asked.startsWith(QString::fromLatin1(kAskCreate)));
        QVERIFY(QFileInfo::exists(QString::fromStdString(fallback + "/brixtol")));
        QVERIFY(form.Installed());
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(InstallFormTest)
#include "install_form_test.moc"
