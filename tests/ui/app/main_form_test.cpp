// The main window: menus, toolbar, command dispatch to the active list window, drops and
// imported list files.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "app/main_form.h"
#include "app_test_support.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "settings/stored_settings.h"
#include "ui/filelist/name_list_form.h"
#include "ui/options/choice_group.h"
#include "ui/options/names_page.h"
#include "ui/options/options_form.h"

using namespace brx::ui;

// Drives TMainForm through its menus, toolbar, RunCommand and drop events, and checks the list
// windows, option sets, clipboard and messages that result. A command goes to the active list
// window, so several tests open two lists and check that the other one stays as it was. Commands
// that open a modal dialog return only when it closes; a handler for it is therefore set with
// OnNextModal beforehand. Each test starts with an empty store, no messages and a new temporary
// folder. Command is declared a metatype so that data rows can carry it.
Q_DECLARE_METATYPE(brx::ui::Command)


namespace {

// Compares the title exactly, with its ampersand. The result is null when no title matches, which
// callers have to check or rule out.
QMenu* MenuTitled(TMainForm& form, const QString& title) {
    for (QAction* action : form.menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

// Looks at the menu's own items only, not into submenus, and compares the caption with its
// ampersand.
QAction* ItemCaptioned(QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions())
        if (action->text() == caption) return action;
    return nullptr;
}

// The base names in list order, without folder or extension, so a test can compare contents and
// order in one go.
std::vector<std::string> Names(const TNameListForm& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.Files.Count(); ++i) names.push_back(list.Files.Items(i).BaseName.str());
    return names;
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT
    brx::test::ScriptedUserInterface messages;
    // Replaced by init(), so files written by one test function or data row are not found in the
    // folder of the next.
    std::unique_ptr<brx::test::TempDir> dir;

    // A list window with the files a, b, c, d of the temporary folder.
    TNameListForm* FilledList(TMainForm& form) {
        // The new window becomes the active list, which the command tests rely on. RefreshList()
        // comes after the four files are added, before a test marks rows by number.
        TNameListForm* list = form.NewFileList();
        for (const char* name : {"a", "b", "c", "d"}) list->AddFile(dir->write(std::string(name) + ".txt"));
        list->RefreshList();
        return list;
    }

private slots:
    void init() {
        brx::test::ResetStore();
        messages = {};
        dir = std::make_unique<brx::test::TempDir>();
    }

    // Captions, hints and shortcuts are compared letter by letter, ampersands included, so a
    // changed text in the form needs the same change here.
    void menuItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("start") << "&Files" << "&Start renaming" << "Start processing" << "F9";
        QTest::newRow("edit") << "&Files" << "&Edit manually" << "Edit file list as text" << "F10";
        QTest::newRow("new") << "&Files" << "&New file list" << "" << "Ctrl+N";
        QTest::newRow("import") << "&Files" << "&Import file list" << "Import a file list form a text file" << "Ctrl+O";
        QTest::newRow("add to") << "&Files" << "A&dd to file list" << "Add a file list form a text file to the file list" << "Ctrl+I";
        QTest::newRow("save") << "&Files" << "S&ave file list" << "Save file list in a text file" << "Ctrl+S";
        QTest::newRow("exit") << "&Files" << "E&xit" << "Exit Brixtol" << "";
        QTest::newRow("paste") << "&Edit" << "&Paste" << "" << "";
        QTest::newRow("options") << "&Options" << "&Set renaming options" << "Set options for file names/dates/attributes" << "F5";
        QTest::newRow("toolbar") << "&Options" << "Hide &toolbar" << "Hide/Show toolbar" << "";
        QTest::newRow("reset attributes") << "&Quick Settings" << "&Reset &attributes" << "Reset attribute options" << "";
        QTest::newRow("arrange") << "&Window" << "&Arange icons" << "" << "";
        QTest::newRow("intro") << "&Help" << "&Introduction" << "Introduction screen in help file" << "";
        QTest::newRow("about") << "&Help" << "&About" << "About Brixtol" << "";
    }
    void menuItems() {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, shortcut);
        TMainForm form(&messages);
        QMenu* m = MenuTitled(form, menu);
        QVERIFY(m);
        QAction* item = ItemCaptioned(*m, caption);
        QVERIFY(item);
        QCOMPARE(item->statusTip(), hint);
        // An empty text gives an empty key sequence, which equals that of an item without a
        // shortcut; those rows thus check that there is none.
        QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    }

    // The tips are gathered in toolbar order with separators left out, so the comparison fixes the
    // order and number of the buttons as well as their texts.
    void captionAndToolbar() {
        TMainForm form(&messages);
        QCOMPARE(form.windowTitle(), QStringLiteral("Brixtol 7.0"));
        QStringList tips;
        for (QAction* action : form.ToolBar()->actions()) {
            if (action->isSeparator()) continue;
            tips << action->toolTip();
            QCOMPARE(form.ToolBar()->widgetForAction(action)->size(), QSize(36, 36));
            QVERIFY(!action->icon().isNull());
        }
        QCOMPARE(tips, QStringList({"Preview renaming", "Edit file list as text", "New file list",
                                    "Open file list", "Save file list",
                                    "Search for and add files to file list", "Add files to file list",
                                    "Unlist files from file list", "Select all files in file list",
                                    "Unlist all files in file list", "Move files up", "Move files down",
                                    "Set options", "Reset options", "About Brixtol"}));
    }

    // The form has to be shown first, since a child of a hidden window never counts as visible.
    // The caption names what the next click will do, so it changes with each trigger.
    void toolbarToggle() {
        TMainForm form(&messages);
        form.show();
        form.ToolbarToggleAction()->trigger();
        QVERIFY(!form.ToolBar()->isVisible());
        QCOMPARE(form.ToolbarToggleAction()->text(), QStringLiteral("Show &toolbar"));
        form.ToolbarToggleAction()->trigger();
        QVERIFY(form.ToolBar()->isVisible());
        QCOMPARE(form.ToolbarToggleAction()->text(), QStringLiteral("Hide &toolbar"));
    }

    // The commands that work on an existing list. The row name carries the number of the
    // enumerator, which is what a failure report shows.
    void commandsNeedingAListDoNothingWithoutOne_data() {
        QTest::addColumn<Command>("command");
        for (Command command :
             {Command::StartRenaming, Command::SaveList, Command::Unlist, Command::SelectAll,
              Command::UnlistAll, Command::MoveUp, Command::MoveDown, Command::ResetOptionsMenu,
              Command::EditManually, Command::AddListFile, Command::SetOptions, Command::ResetNames,
              Command::ResetDates, Command::ResetAttributes, Command::ResetAll, Command::OpenOptions,
              Command::SaveOptionsAs, Command::Copy, Command::Cut, Command::Delete, Command::Paste})
            QTest::addRow("command %d", static_cast<int>(command)) << command;
    }
    void commandsNeedingAListDoNothingWithoutOne() {
        QFETCH(Command, command);
        TMainForm form(&messages);
        // The clipboard names a file that exists, so Paste has something it could add; that no
        // window appears is due to the lack of a list.
        QGuiApplication::clipboard()->setText(QString::fromStdString(dir->write("x.txt") + "\r\n"));
        form.RunCommand(command);
        QCOMPARE(form.MdiArea()->subWindowList().size(), 0);
        QVERIFY(messages.messages.empty());
        // ResetOptionsMenu would otherwise open a pop-up menu, which neither the window count nor
        // the messages would reveal.
        QVERIFY(!QApplication::activePopupWidget());
    }

    void searchAndAddCreateAListFirst_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("search") << Command::SearchFiles;
        QTest::newRow("add") << Command::AddFiles;
    }
    // Unlike the commands above, these two make a list when there is none.
    void searchAndAddCreateAListFirst() {
        QFETCH(Command, command);
        TMainForm form(&messages);
        QString opened;
        // If no dialog came up, the title would stay empty and the last comparison would fail.
        brx::test::OnNextModal([&](QWidget& dialog) {
            opened = dialog.windowTitle();
            static_cast<QDialog&>(dialog).reject();
        });
        form.RunCommand(command);
        // The list is made before the dialog opens and stays although the dialog was rejected.
        QCOMPARE(form.ListWindows().size(), std::size_t{1});
        QCOMPARE(form.ActiveList(), form.ListWindows().front());
        QCOMPARE(opened, command == Command::SearchFiles ? QStringLiteral("Search for files") : QStringLiteral("Add files"));
    }

    void newListCommandAndActiveList() {
        TMainForm form(&messages);
        form.RunCommand(Command::NewList);
        form.RunCommand(Command::NewList);
        const auto lists = form.ListWindows();
        QCOMPARE(lists.size(), std::size_t{2});
        QCOMPARE(form.ActiveList(), lists[1]);
        // Creation order does not change with activation, so index 0 is the window made first, the
        // same as lists[0].
        form.MdiArea()->setActiveSubWindow(form.MdiArea()->subWindowList(QMdiArea::CreationOrder)[0]);
        QCOMPARE(form.ActiveList(), lists[0]);
    }

    // "Blank file list on start up": one blank list at the first show, none when the window
    // comes back after a preview, and a list filled before the show stays the active one.
    void blankListOnlyAtStartAndNeverInFrontOfAFilledList() {
        TMainForm form(&messages);
        // Set after construction and still obeyed, because the blank list is made at the first
        // show and not in the constructor.
        form.PrefFlags = brx::pfBlankList;
        TNameListForm* filled = FilledList(form);
        form.show();
        // One filled list and one blank one make 2. The blank one came later but must not take
        // over as the active list.
        QCOMPARE(form.ListWindows().size(), std::size_t{2});
        QCOMPARE(form.ActiveList(), filled);
        form.hide();  // as while a preview is up
        form.show();
        QCOMPARE(form.ListWindows().size(), std::size_t{2});
    }

    void commandsReachTheActiveList() {
        TMainForm form(&messages);
        TNameListForm* other = FilledList(form);
        TNameListForm* list = FilledList(form);
        // Rows count from 0, so 1 and 2 are b and c. They move as a block past a, and the marks go
        // with them: MoveDown and Cut below act on the same two files without marking again.
        list->Grid->MarkRows(1, 2);  // b, c
        form.RunCommand(Command::MoveUp);
        QCOMPARE(Names(*list), (std::vector<std::string>{"b", "c", "a", "d"}));
        form.RunCommand(Command::MoveDown);
        QCOMPARE(Names(*list), (std::vector<std::string>{"a", "b", "c", "d"}));
        form.RunCommand(Command::Cut);  // b, c
        QCOMPARE(Names(*list), (std::vector<std::string>{"a", "d"}));
        // Cut puts full paths on the clipboard, each ended by CR LF, and Paste reads the same form
        // back.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(dir->file("b.txt") + "\r\n" + dir->file("c.txt") + "\r\n"));
        form.RunCommand(Command::Paste);  // them back at the end
        QCOMPARE(Names(*list), (std::vector<std::string>{"a", "d", "b", "c"}));
        form.RunCommand(Command::SelectAll);
        form.RunCommand(Command::Delete);  // unlists the marked
        QCOMPARE(list->Files.Count(), std::size_t{0});
        // Everything so far went to the active list only; the first list still has its four files.
        QCOMPARE(other->Files.Count(), std::size_t{4});
        // Index 0 in creation order is the window of the first list, so UnlistAll now empties that
        // one.
        form.MdiArea()->setActiveSubWindow(form.MdiArea()->subWindowList(QMdiArea::CreationOrder)[0]);
        form.RunCommand(Command::UnlistAll);
        QCOMPARE(other->Files.Count(), std::size_t{0});
    }

    // The options dialog opens for the active list and commits into its set; with "Save
    // every time" into the defaults too; its menu's commands act on the list's set at once.
    void setOptionsOpensTheDialogForTheActiveList() {
        TMainForm form(&messages);
        TNameListForm* other = form.NewFileList();
        TNameListForm* list = form.NewFileList();
        // Runs one dialog from opening to closing. The handler refers to local variables, which
        // holds because open() does not return before the dialog has closed.
        const auto runDialog = [&](const std::function<void()>& open, const std::function<void(TOptionsForm&)>& use) {
            bool opened = false;
            brx::test::OnNextModal([&](QWidget& modal) {
                // A cast to a reference throws when some other dialog has come up, so the wrong
                // one cannot go unnoticed.
                auto& dialog = dynamic_cast<TOptionsForm&>(modal);
                opened = true;
                use(dialog);
            });
            open();
            QVERIFY(opened);
        };
        runDialog([&] { form.RunCommand(Command::SetOptions); }, [](TOptionsForm& dialog) {
            // Index 1 of the method choice is what sets rfAdvanced, checked after OK.
            dialog.Names->Method->SetIndex(1);
            dialog.Names->NameEdit->setText(QStringLiteral("pic<#>"));
            dialog.OkButton->click();
        });
        QCOMPARE(list->OptionsSet.Name, std::string("pic<#>"));
        QVERIFY(list->OptionsSet.Has(brx::rfAdvanced));
        // Without pfSaveEveryTime, OK changes the set of the active list alone: the other list and
        // the defaults still have no name.
        QCOMPARE(other->OptionsSet.Name, std::string());
        QCOMPARE(form.Defaults.Name, std::string());

        // The flag is looked at when a dialog is confirmed, so setting it now affects the next OK.
        form.PrefFlags |= brx::pfSaveEveryTime;
        // Goes through the real button this time, found by its tip, to check that the toolbar
        // leads to the same dialog.
        QToolButton* toolButton = nullptr;
        for (QToolButton* b : form.ToolBar()->findChildren<QToolButton*>())
            if (b->toolTip() == QStringLiteral("Set options")) toolButton = b;
        QVERIFY(toolButton);
        runDialog([&] { toolButton->click(); }, [](TOptionsForm& dialog) {
            // The dialog starts from what the previous OK stored in the list's set.
            QCOMPARE(dialog.Names->NameEdit->text(), QStringLiteral("pic<#>"));
            dialog.Names->NameEdit->setText(QStringLiteral("both<#>"));
            dialog.OkButton->click();
        });
        QCOMPARE(list->OptionsSet.Name, std::string("both<#>"));
        QCOMPARE(form.Defaults.Name, std::string("both<#>"));

        // The reset acts on the list's set at once, so Cancel does not bring the name back. The
        // defaults keep "both<#>" even with pfSaveEveryTime set, as the dialog was not confirmed.
        runDialog([&] { form.RunCommand(Command::SetOptions); }, [](TOptionsForm& dialog) {
            for (QAction* a : dialog.QuickSettingsMenu->actions())
                if (a->text() == QStringLiteral("Reset &names")) a->trigger();
            QCOMPARE(dialog.Names->NameEdit->text(), QString());
            dialog.CancelButton->click();
        });
        QCOMPARE(list->OptionsSet.Name, std::string());
        QCOMPARE(form.Defaults.Name, std::string("both<#>"));
        QVERIFY(messages.messages.empty());
    }

    void resetCommandOpensThePopupOnlyWithAList() {
        TMainForm form(&messages);
        form.show();
        form.NewFileList();
        form.RunCommand(Command::ResetOptionsMenu);
        // The menu may come up only after events have been processed, so this waits for it. It is
        // closed again to leave no pop-up behind.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }

    void exitClosesTheMainWindow() {
        TMainForm form(&messages);
        form.show();
        form.RunCommand(Command::Exit);
        QVERIFY(!form.isVisible());
    }

    // Of the four names only the two existing files are listed: the folder is not searched and the
    // missing file is left out, without disturbing the order.
    void droppedFilesMakeOneNewListEach() {
        TMainForm form(&messages);
        const std::vector<std::string> names{dir->write("one.txt"), dir->mkdir("folder"),
                                             dir->write("two.txt"), dir->file("missing.txt")};
        TNameListForm* first = form.AddDroppedFiles(names);
        TNameListForm* second = form.AddDroppedFiles(names);
        // The same names dropped twice give two separate windows, not one reused.
        QVERIFY(first && second && first != second);
        QCOMPARE(Names(*first), (std::vector<std::string>{"one", "two"}));
        QCOMPARE(Names(*second), Names(*first));
        // An empty drop yields null and no window, so the count stays at 2.
        QCOMPARE(form.AddDroppedFiles({}), nullptr);
        QCOMPARE(form.ListWindows().size(), std::size_t{2});
    }

    void uriListDroppedOnTheFrame() {
        TMainForm form(&messages);
        form.show();
        // The events keep only a pointer to this object, so it must outlive both of them.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir->write("dropped.txt"))),
                      QUrl(QStringLiteral("https://example.org/remote.txt"))});
        // The events are sent by hand, in the order of a real drag: the frame must accept the
        // enter event, or no drop would follow.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        QCOMPARE(form.ListWindows().size(), std::size_t{1});
        // The remote address is passed over; only the local file is listed.
        QCOMPARE(Names(*form.ListWindows().front()), std::vector<std::string>{"dropped"});
    }

    void importedListFileFillsANewWindow() {
        TMainForm form(&messages);
        const std::string b = dir->write("b.jpg"), a = dir->write("a.jpg");
        // Three lines, the middle one naming a file that does not exist. The window lists b before
        // a, as in the file and not sorted, and its panel counts the 2 that were found.
        const std::string list = dir->write("pictures.bxl", b + "\r\n" + dir->file("gone") + "\r\n" + a + "\r\n");
        TNameListForm* window = form.ImportFileListFrom(QString::fromStdString(list));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString::fromStdString(list));
        QCOMPARE(Names(*window), (std::vector<std::string>{"b", "a"}));
        QCOMPARE(window->PanelText(1), QStringLiteral("2"));
    }

    void unreadableListFileIsToldAndMakesNoWindow() {
        TMainForm form(&messages);
        // A folder cannot be read as a list file. The failure gives null and one message, and no
        // empty window is left behind.
        QCOMPARE(form.ImportFileListFrom(QString::fromStdString(dir->mkdir("not-a-file"))), nullptr);
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QVERIFY(form.ListWindows().empty());
    }

    void windowMenuArrangesChildren() {
        TMainForm form(&messages);
        // Tiling divides the room of the MDI area, so the form needs a real size and layout first.
        form.resize(800, 600);
        form.show();
        QMenu* window = MenuTitled(form, QStringLiteral("&Window"));
        ItemCaptioned(*window, QStringLiteral("&Minimize all"))->trigger();  // no child: nothing
        form.NewFileList();
        form.NewFileList();
        ItemCaptioned(*window, QStringLiteral("Tile &horizontal"))->trigger();
        const auto children = form.MdiArea()->subWindowList(QMdiArea::CreationOrder);
        // Horizontal tiles take the full width and lie one below the other: the second starts
        // where the first ends.
        QCOMPARE(children[0]->width(), form.MdiArea()->viewport()->width());
        QCOMPARE(children[1]->y(), children[0]->y() + children[0]->height());
        ItemCaptioned(*window, QStringLiteral("Tile &vertical"))->trigger();
        // Vertical tiles stand side by side, so now the x positions follow on from each other.
        QCOMPARE(children[1]->x(), children[0]->x() + children[0]->width());
        ItemCaptioned(*window, QStringLiteral("&Minimize all"))->trigger();
        QVERIFY(children[0]->isMinimized() && children[1]->isMinimized());
        ItemCaptioned(*window, QStringLiteral("&Normalize all"))->trigger();
        QVERIFY(!children[0]->isMinimized() && !children[1]->isMinimized());
        // Emitted by hand, as the menu is not really opened; the entries for the children are
        // brought up to date on this signal. With two children the last entry is number 2.
        emit window->aboutToShow();  // the list of children follows the fixed items
        QCOMPARE(window->actions().last()->text(), QStringLiteral("&2 ") + children[1]->windowTitle());
    }

    // Needs no form, since both functions are static. The context number becomes the fragment of
    // the address, 1 giving "context-1", and the file is looked for in the program's own folder.
    void helpFileLiesNextToTheProgram() {
        const QUrl url = TMainForm::HelpUrl(TMainForm::HelpContext(1));
        QCOMPARE(url.fragment(), QStringLiteral("context-1"));
        QCOMPARE(url.toLocalFile(), QCoreApplication::applicationDirPath() + "/Brixtol.html");
    }
};

BRX_APP_TEST_MAIN(MainFormTest)
#include "main_form_test.moc"
