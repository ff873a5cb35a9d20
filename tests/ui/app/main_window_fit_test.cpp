// The main window as a new user meets it: every toolbar button at the design size, list
// windows that keep their size in a small frame, pop-up menu hints in the status bar, the
// Preferences dialog and the about box at their design, stored placements that no longer
// fit the screen, and F1 for the topic of the focused window.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "app/about_form.h"
#include "app/main_form.h"
#include "app/preferences_form.h"
#include "settings/stored_settings.h"
#include "tests/support/scripted_ui.h"
#include "ui/filelist/name_list_form.h"
#include "ui/grid/file_grid.h"
#include "ui/help/help_window.h"
#include "app_test_support.h"

using namespace brx;
using namespace brx::ui;

// Checks the main window as it really appears on a screen: sizes, positions, status bar hints and
// keyboard help. Most tests therefore show the form and wait until it is exposed or active before
// they measure or send keys, as layout and focus are settled only then. Stored placements are
// seeded in the store before the form is created, because it reads them at creation. Modal dialogs
// are handled by a callback set before they open.
class MainWindowFitTest : public QObject {
    Q_OBJECT
    test::ScriptedUserInterface messages;

private slots:
    void init() {
        test::ResetStore();
        messages = {};
    }

    // A button can be visible and still be cut off, so each one must also lie wholly inside the
    // toolbar at the form's initial size.
    void everyToolButtonShowsAtTheDesignSize() {
        TMainForm form(&messages);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(577, 408));
        int buttons = 0;
        for (QAction* action : form.ToolBar()->actions()) {
            if (action->isSeparator()) continue;
            QWidget* button = form.ToolBar()->widgetForAction(action);
            QVERIFY2(button && button->isVisible(), qPrintable(action->toolTip()));
            QVERIFY2(form.ToolBar()->rect().contains(button->geometry()), qPrintable(action->toolTip()));
            ++buttons;
        }
        // Guards against a loop that passes because buttons are missing; separators are not
        // counted.
        QCOMPARE(buttons, 15);
        // Qt's own name for the arrow button a toolbar shows when its items do not fit. It may not
        // exist at all, which is fine too.
        auto* overflow = form.ToolBar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(!overflow || !overflow->isVisible());
    }

    void newListWindowKeepsItsSizeInASmallFrame() {
        TMainForm form(&messages);
        form.resize(420, 320);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TNameListForm* list = form.NewFileList();
        // The list window is larger than the whole frame of 420 by 320 and must not be shrunk to
        // fit; the frame gets scroll ranges instead.
        QCOMPARE(list->size(), QSize(640, 480));
        QApplication::processEvents();
        // The list lies inside an MDI child window, and it is that window's position that counts.
        // A negative one would put its corner where scrolling cannot reach.
        const QPoint at = list->parentWidget()->pos();  // the child window in the frame
        QVERIFY2(at.x() >= 0 && at.y() >= 0, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        QVERIFY(form.MdiArea()->horizontalScrollBar()->maximum() > 0);  // the frame scrolls
        QVERIFY(form.MdiArea()->verticalScrollBar()->maximum() > 0);
    }

    void popupMenuHintsReachTheStatusBar() {
        TMainForm form(&messages);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TNameListForm* list = form.NewFileList();
        QMenu* menu = list->PopupMenu();
        menu->popup(list->mapToGlobal(QPoint(20, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* unlist = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == "&Unlist files") unlist = action;
        QVERIFY(unlist);
        // Making an item active, as the mouse or arrow keys would, sends its hint to the status
        // bar without triggering it.
        menu->setActiveAction(unlist);
        QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Unlist files from file list"));
        // The hint of "S&ort list" is its item's, in the menu.
        menu->setActiveAction(list->Grid->SortMenu()->menuAction());
        QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Sort files in file list"));
        menu->close();
    }

    void preferencesAndAboutAsDesigned() {
        TMainForm form(&messages);
        TPreferences preferences(&form);
        QCOMPARE(preferences.size(), QSize(249, 235));
        preferences.show();  // laid out
        // Every control lies inside the dialog.
        for (QWidget* control : preferences.findChildren<QWidget*>())
            if (control->isWindow() == false && control->parentWidget() == &preferences)
                QVERIFY2(preferences.rect().contains(control->geometry()),
                         qPrintable(QStringLiteral("%1 %2,%3 %4x%5 in %6x%7").arg(control->metaObject()->className())
                                        .arg(control->x()).arg(control->y()).arg(control->width())
                                        .arg(control->height()).arg(preferences.width()).arg(preferences.height())));
        TAboutForm about(&form);
        QVERIFY(about.InfoMemo->toPlainText().contains(QStringLiteral("Version 7.0")));
    }

    // The rows are built from the real screen, so they hold on any resolution. In the second row a
    // window 500 wide starts 200 before the right edge, so about 300 of it would lie outside.
    void storedPlacementIsFittedToTheScreen_data() {
        QTest::addColumn<QRect>("stored");  // left, top, width, height
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("larger than the screen") << QRect(screen.topLeft(), screen.size() * 2);
        QTest::newRow("partly off the right and bottom")
            << QRect(screen.right() - 200, screen.bottom() - 100, 500, 400);
        QTest::newRow("on a monitor that is gone") << QRect(screen.right() + 3000, 200, 500, 400);
        QTest::newRow("above and left of the screen") << QRect(screen.left() - 300, screen.top() - 300, 500, 400);
    }
    void storedPlacementIsFittedToTheScreen() {
        QFETCH(QRect, stored);
        WINDOWPLACEMENT placement;
        // The edges are computed from position and size, because QRect::right() and bottom() are
        // one less than the edge stored here.
        placement.rcNormalPosition = {stored.left(), stored.top(), stored.left() + stored.width(),
                                      stored.top() + stored.height()};
        QVERIFY(Registry().Update([&](Registry& r) { WritePlacement(r, kValMainWinPos, placement); }).ok);
        TMainForm form(&messages);
        form.show();
        const QRect room = form.screen()->availableGeometry();
        QVERIFY2(room.contains(form.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                               .arg(form.x()).arg(form.y())
                                                               .arg(form.width()).arg(form.height())
                                                               .arg(room.width()).arg(room.height()) + QStringLiteral(" at %1,%2").arg(room.x()).arg(room.y())));
        // What fits keeps its size.
        if (stored.width() <= room.width() && stored.height() <= room.height())
            QCOMPARE(form.size(), stored.size());
        QVERIFY(messages.messages.empty());
    }

    void f1OpensTheTopicOfTheFocusedWindow() {
        TMainForm form(&messages);
        form.show();
        // Key presses go to the focused widget of the active window, so the form has to be active
        // before the grid takes the focus.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        TNameListForm* list = form.NewFileList();
        list->Grid->setFocus();
        QTest::keyClick(list->Grid, Qt::Key_F1);
        HelpBrowser* help = form.HelpWindow();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->Browser->source().fragment(), QStringLiteral("file-list"));
        QVERIFY(messages.messages.empty());

        // In a modal dialog too: the help window then belongs to the dialog, so it can be used.
        QString topic;
        // Starts as false and is set in the handler, so it also fails when no help window appears.
        bool ownedByTheDialog = false;
        // ShowPreferences() blocks while the dialog is up, so the key press and the checks on the
        // open dialog happen in here. Closing the dialog at the end lets the call return.
        test::OnNextModal([&](QWidget& modal) {
            QTest::keyClick(&modal, Qt::Key_F1);
            if (HelpBrowser* shown = form.HelpWindow()) {
                topic = shown->Browser->source().fragment();
                // A modal dialog keeps input from other windows but not from its own children, so
                // the help window must have the dialog as its parent.
                ownedByTheDialog = shown->parentWidget() == &modal && shown->isVisible();
            }
            modal.close();
        });
        form.ShowPreferences();
        QCOMPARE(topic, QStringLiteral("preferences"));
        QVERIFY(ownedByTheDialog);
        // Closing the dialog leaves the help open, a window of the main window again.
        QVERIFY(form.HelpWindow() && form.HelpWindow()->isVisible());
        // Qt deletes children with their parent, so the help window has to be handed back to the
        // main window before the dialog goes.
        QCOMPARE(form.HelpWindow()->parentWidget(), static_cast<QWidget*>(&form));
        QCOMPARE(form.HelpWindow()->Browser->source().fragment(), QStringLiteral("preferences"));

        // The help menu's items still open their topics.
        form.ShowHelp(TMainForm::HelpContext(1));
        QCOMPARE(form.HelpWindow()->Browser->source().fragment(), QStringLiteral("context-1"));
    }
};

BRX_APP_TEST_MAIN(MainWindowFitTest)
#include "main_window_fit_test.moc"
