/*
 * Opens the real uninstall progress window and reads its state back from its QLabel children: a
 * label with text is a caption, one without is a row's state picture. Rows are changed through
 * SetRow and checked both through State and through the picture shown. The last test has a queued
 * helper press the buttons of the modal boxes that Ask and AskOkCancel open.
 */
#include "setup/uninstall/progress_form.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "setup/uninstall/uninstall_texts.h"
#include "tests/setup/ui/setup_ui_support.h"

using brx::setup::RowState;
using brx::setup::UninstallRow;

class ProgressFormTest : public QObject {
    Q_OBJECT
private slots:
    void opensAtTheTopWithFourWaitingRows() {
        TProgressForm form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Uninstalling Brixtol 7.0..."));
        QVERIFY(!(form.windowFlags() & Qt::WindowSystemMenuHint));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(form.y(), area.top() + 10);
        // Halving the width and taking the centre of a QRect both round to whole pixels, so one
        // pixel of difference is allowed.
        QVERIFY(qAbs(form.x() + form.width() / 2 - area.center().x()) <= 1);
        QStringList texts;
        for (const QLabel* label : form.findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        QCOMPARE(texts, (QStringList{"Uninstalling components:", "Registry values:", "Shortcuts:", "Files:", "Directories:"}));
        for (int row = 0; row < 4; ++row) QVERIFY(form.State(static_cast<UninstallRow>(row)) == RowState::Waiting);
    }

    void rowsShowTheirStateWithThreeDifferentPictures() {
        TProgressForm form;
        QList<QLabel*> pictures;
        for (QLabel* label : form.findChildren<QLabel*>())
            if (label->text().isEmpty()) pictures << label;
        QCOMPARE(pictures.size(), 4);
        const QImage waiting = pictures[1]->pixmap().toImage();
        form.SetRow(UninstallRow::Shortcuts, RowState::Working);
        const QImage working = pictures[1]->pixmap().toImage();
        form.SetRow(UninstallRow::Shortcuts, RowState::Done);
        const QImage done = pictures[1]->pixmap().toImage();
        QVERIFY(form.State(UninstallRow::Shortcuts) == RowState::Done);
        QVERIFY(waiting != working && working != done && waiting != done);
        // Row 0 was never set, so it must still look like a waiting row; a SetRow that repainted a
        // neighbour would fail here.
        QCOMPARE(pictures[0]->pixmap().toImage(), waiting);
    }

    void asksWithTheUninstallersCaptions() {
        TProgressForm form;
        BoxSeen seen;
        // Has to be queued before Ask, which blocks until the box is closed. The timer fires
        // inside the box's own event loop; queued afterwards, nothing would press a button and the
        // test would hang.
        AnswerNextBox(seen, QMessageBox::No);
        QVERIFY(!form.Ask(brx::setup::kUninstallCaption, brx::setup::kConfirmUninstall));
        QCOMPARE(seen.caption, QStringLiteral("Uninstall Brixtol"));
        AnswerNextBox(seen, QMessageBox::Ok);
        QVERIFY(form.AskOkCancel(brx::setup::kFinishedCaption, brx::setup::kFinishNow));
        QCOMPARE(seen.caption, QStringLiteral("Finished"));
    }
};

QTEST_MAIN(ProgressFormTest)
#include "progress_form_test.moc"
