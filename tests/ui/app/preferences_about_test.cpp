// The Preferences dialog and its effects, and the elliptical about box.
#include <QCheckBox>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include "app/about_form.h"
#include "app/main_form.h"
#include "app/preferences_form.h"
#include "tests/ui/app/preferences_run.h"
#include "settings/stored_settings.h"
#include "ui/widgets/tool_tip_switch.h"
#include "app_test_support.h"
#include "tests/support/scripted_ui.h"

using namespace brx::ui;

using namespace brx;

// These tests operate the Preferences dialog and the about box as a user would and check what each
// leaves behind. A dialog's effects go three ways: into the main form's flag byte, into the global
// tool tip switch and into a separate value in the store. The modal windows block their caller, so
// the code that answers one is registered before the command that opens it. Two tests instead
// write the store first and check what a new form or dialog makes of it.
class PreferencesAboutTest : public QObject {
    Q_OBJECT
    test::ScriptedUserInterface messages;


private slots:
    void init() {
        test::ResetStore();
        messages = {};
        // The tool tip switch is global and some tests turn it off, so it has to be turned on
        // again for the next one.
        SetToolTipsEnabled(true);
    }

    // The last column is the expected flag byte: blank list adds 1, save every time 2 and no tool
    // tips 4, so the row with everything gives 1 + 2 + 4 = 7. The true case box has no bit of its
    // own, as the "blank list" row shows: it is ticked there and the sum stays 1.
    void okTakesEveryControl_data() {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<bool>("noTips");
        QTest::addColumn<bool>("everyTime");
        QTest::addColumn<bool>("trueCase");
        QTest::addColumn<int>("flags");
        QTest::newRow("none") << false << false << false << false << 0;
        QTest::newRow("blank list") << true << false << false << true << 1;
        QTest::newRow("save every time") << false << false << true << false << 2;
        QTest::newRow("all") << true << true << true << true << 7;
    }
    void okTakesEveryControl() {
        QFETCH(bool, blank);
        QFETCH(bool, noTips);
        QFETCH(bool, everyTime);
        QFETCH(bool, trueCase);
        QFETCH(int, flags);
        TMainForm form(&messages);
        test::RunPreferences(form, [&](TPreferences& d) {
            d.BlankListBox->setChecked(blank);
            d.NoToolTipsBox->setChecked(noTips);
            (everyTime ? d.SaveEveryTimeButton : d.SaveOnRequestsButton)->setChecked(true);
            d.TrueCaseBox->setChecked(trueCase);
        }, true);
        // The whole byte is compared, so a stray bit from the true case box or a radio button
        // would fail the row.
        QCOMPARE(form.PrefFlags, static_cast<std::uint8_t>(flags));
        QCOMPARE(ToolTipsEnabled(), !noTips);
        const Registry reg = test::LoadedStore();
        // The bool becomes 0 or 1. An unticked box must therefore store an explicit 0: a missing
        // value would be an empty optional and not equal.
        QCOMPARE(reg.ReadDword(kExplorerAdvancedKey, kValDontPrettyPath), std::optional<std::uint32_t>(trueCase));
    }

    void dialogStartsFromTheCurrentSettings() {
        QVERIFY(Registry().Update([](Registry& r) { WriteDontPrettyPath(r, true); }).ok);
        TMainForm form(&messages);
        form.PrefFlags = pfNoToolTips | pfSaveEveryTime;
        // Each variable starts as the opposite of what is expected, so the final check also fails
        // if the dialog never opened and the lambda never ran.
        bool blank = true, noTips = false, everyTime = false, trueCase = false;
        test::RunPreferences(form, [&](TPreferences& d) {
            blank = d.BlankListBox->isChecked();
            noTips = d.NoToolTipsBox->isChecked();
            everyTime = d.SaveEveryTimeButton->isChecked();
            trueCase = d.TrueCaseBox->isChecked();
        }, true);
        QVERIFY(!blank && noTips && everyTime && trueCase);
    }

    // Every control is moved away from its starting state before Cancel, so any one that leaked
    // through would show.
    void cancelChangesNothing() {
        TMainForm form(&messages);
        form.PrefFlags = pfBlankList;
        test::RunPreferences(form, [](TPreferences& d) {
            d.BlankListBox->setChecked(false);
            d.NoToolTipsBox->setChecked(true);
            d.SaveEveryTimeButton->setChecked(true);
            d.TrueCaseBox->setChecked(true);
        }, false);
        QCOMPARE(form.PrefFlags, std::uint8_t{pfBlankList});
        QVERIFY(ToolTipsEnabled());
        // Cancel must not even write a 0, so the check is for the value's absence, not for its
        // content.
        QVERIFY(!test::LoadedStore().ValueExists(kExplorerAdvancedKey, kValDontPrettyPath));
    }

    void toolTipsOffSwallowTheirEvents() {
        TMainForm form(&messages);
        form.show();
        test::RunPreferences(form, [](TPreferences& d) { d.NoToolTipsBox->setChecked(true); }, true);
        QWidget* button = form.ToolBar()->widgetForAction(form.ToolBar()->actions().first());
        // The event is built by hand and sent straight to the button, which avoids waiting for a
        // mouse to hover there.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &help);
        QVERIFY(!QToolTip::isVisible());
        // The same event is sent again with the switch on. Its tip now appears, which proves that
        // the earlier silence came from the switch and not from a button without a hint.
        SetToolTipsEnabled(true);
        QApplication::sendEvent(button, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The tip is a window of its own and could otherwise stay up into the next test.
        QToolTip::hideText();
    }

    void preferencesActAtShowTime() {
        // Both bits are stored before the form exists, so whatever follows comes from loading them
        // and not from the dialog.
        QVERIFY(Registry().Update([](Registry& r) {
            r.WriteBinary(kSettingsKey, kValPreferences, std::string(1, char(pfBlankList | pfNoToolTips)));
        }).ok);
        TMainForm form(&messages);
        // Construction alone opens no list window. The first show() does, and the count of one
        // after hiding and showing again proves it happens once.
        QVERIFY(form.ListWindows().empty());
        form.show();
        QCOMPARE(form.ListWindows().size(), std::size_t{1});
        QVERIFY(!ToolTipsEnabled());
        form.hide();  // as around the preview window
        form.show();
        QCOMPARE(form.ListWindows().size(), std::size_t{1});  // "on start up": not after each preview
    }

    void aboutBoxIsAnEllipseNamingProgramVersionLicence() {
        TMainForm form(&messages);
        TAboutForm about(&form);
        QCOMPARE(about.size(), QSize(609, 306));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        // The window is rectangular and only its mask makes the ellipse. With half axes of about
        // 300 and 150 round (300, 150), the point (10, 10) gives (290/300)² + (140/150)², about
        // 1.8, which is above 1 and so outside. (5, 150) gives about 0.97 and is just inside.
        const QRegion mask = about.mask();
        QVERIFY(mask.contains(QPoint(300, 150)));
        QVERIFY(mask.contains(QPoint(5, 150)));
        QVERIFY(!mask.contains(QPoint(10, 10)));    // inside the rectangle, outside the ellipse
        QVERIFY(!mask.contains(QPoint(590, 290)));
        QVERIFY(!mask.contains(QPoint(605, 150)));  // beyond the ellipse's 600 pixels
        const QString text = about.InfoMemo->toPlainText();
        QVERIFY(text.contains(QStringLiteral(BRX_VERSION)));
        QVERIFY(text.contains(QStringLiteral("MIT")));
        QVERIFY(about.InfoMemo->isReadOnly());
    }

    void aboutCommandShowsTheBoxUntilOk() {
        TMainForm form(&messages);
        bool shown = false;
        // Must be registered before the command runs, since the box blocks until it is closed. The
        // flag tells a box that was answered from a command that opened nothing.
        test::OnNextModal([&](QWidget& modal) {
            auto& about = dynamic_cast<TAboutForm&>(modal);
            shown = true;
            // Centred on the screen, not over the (smaller) main window.
            QCOMPARE(about.frameGeometry().center(),
                     about.screen()->availableGeometry().center());
            // Without this click the box would stay open and RunCommand would not return.
            about.OkButton->click();
        });
        form.RunCommand(Command::About);
        QVERIFY(shown);
    }
};

BRX_APP_TEST_MAIN(PreferencesAboutTest)
#include "preferences_about_test.moc"
