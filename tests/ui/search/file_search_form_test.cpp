// The search dialog on real temporary trees: the message without filters, the order in
// which files arrive, folders never entered, the attribute tests, Stop in either phase, what
// "&Cancel" keeps, "&Default" for the next list window, filters removed while it searches,
// and its keys.
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_attributes.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/recording_ui.h"
#include "ui/filelist/name_list_form.h"
#include "ui/search/file_search_form.h"
#include "ui/search/folder_tree.h"

using namespace brx;
using namespace brx::ui;
using Paths = std::vector<std::string>;
using test::FileNames;

class FileSearchFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempDir> tmp_;
    std::unique_ptr<test::RecordingUi> ui_;
    OptionsSet defaults_;
    SharedColumnLayout layout_;  // as the main window keeps it
    std::unique_ptr<TNameListForm> list_;

    // Replaces the list window of before, so a dialog made on the old one should be gone by then.
    // The new one starts from defaults_ as they are at this moment.
    TNameListForm& List() {
        list_ = std::make_unique<TNameListForm>(defaults_, *ui_, layout_);
        // Closing the window must leave it alive, because list_ deletes it.
        list_->setAttribute(Qt::WA_DeleteOnClose, false);
        return *list_;
    }
    std::unique_ptr<TFileSearchForm> Form(TNameListForm& list) {
        return std::make_unique<TFileSearchForm>(list, &defaults_, *ui_);
    }
    // A dialog for a new list, in the folder, with these filters.
    std::unique_ptr<TFileSearchForm> FormIn(const std::string& dir, Paths filters, bool subdirs) {
        // The three settings go into defaults_ first, because List() builds the list window from
        // them and the dialog then shows what that list holds.
        defaults_.AddFiles = dir;
        defaults_.Filters = std::move(filters);
        defaults_.Set(rfSubdirs, subdirs);
        return Form(List());
    }
    // Breadth first, a folder with no files before a deeper one with files; a hidden folder,
    // a system folder and a link back to the top that the search must not enter.
    void MakeTree() {
        // Two files lie at the top, one a level down in x and one two levels down in a/deep. The
        // files in .hid and sys match the text filter as well, so they would show up if those
        // folders were entered.
        tmp_->write("ab.txt");
        tmp_->write("z.jpg");
        tmp_->write("a/deep/deep.txt");
        tmp_->write("x/x.txt");
        tmp_->write(".hid/h.txt");
        tmp_->write("sys/s.txt");
        QVERIFY(SetFileAttributes(tmp_->file("sys"), FILE_ATTRIBUTE_SYSTEM));
        // A search that followed this link would come back to the top folder and bring its files
        // again.
        std::filesystem::create_directory_symlink(tmp_->path(), tmp_->file("loop"));
    }

private slots:
    // Qt Test runs this before each data row too, so every row starts with a fresh folder, an
    // empty record and default options.
    void init() {
        tmp_ = std::make_unique<test::TempDir>();
        ui_ = std::make_unique<test::RecordingUi>();
        defaults_ = OptionsSet{};
    }
    // Drops the list window while the ui_, layout_ and defaults_ it was made with are still there.
    void cleanup() { list_.reset(); }

    void withoutFiltersItSaysSoAndStaysIdle() {
        tmp_->write("a.txt");
        auto form = FormIn(tmp_->path(), {}, false);
        form->show();
        form->FilterEdit->clear();
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        QCOMPARE(ui_->messages, Paths{"No filters are specified!"});
        QCOMPARE(ui_->captions, Paths{"Error"});
        QCOMPARE(list_->Files.Count(), 0u);
        QVERIFY(form->isVisible());
        QVERIFY(form->OkButton->isEnabled());
        QCOMPARE(form->CancelButton->text(), QString("&Cancel"));
        QCOMPARE(ui_->waits, 0);
    }

    // The first OK of a list that has no filters yet searches with the one the field shows.
    void theFirstOkTakesTheFilterTheFieldShows() {
        tmp_->write("a.txt");
        tmp_->write("b.jpg");
        auto form = FormIn(tmp_->path(), {}, false);
        form->show();
        QCOMPARE(form->FilterEdit->text(), QString("*.*"));
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        QVERIFY(ui_->messages.empty());
        QCOMPARE(FileNames(*list_), (Paths{tmp_->file("a.txt"), tmp_->file("b.jpg")}));
        form->Release();
        QCOMPARE(list_->OptionsSet.Filters, Paths{"*.*"});  // kept with the list, as an added filter is
    }

    void filesArriveByFolderBreadthFirstThenByFilter_data() {
        QTest::addColumn<bool>("subdirs");
        QTest::addColumn<QStringList>("expected");
        // ab.txt matches two filters and arrives twice; within a folder the filters go in
        // list order. a/ holds no file of its own, so a search that went depth first would
        // bring a/deep/deep.txt before x/x.txt.
        const QStringList top = {"ab.txt", "ab.txt", "z.jpg"};
        // With the filters used below, "*.txt" brings ab.txt, "a*.*" brings it again and "*.jpg"
        // brings z.jpg.
        QTest::newRow("start folder only") << false << top;
        // The order is by level: the top folder, then a and x, then a/deep. h.txt and s.txt are
        // not expected, nor anything reached through the link.
        QTest::newRow("subdirectories") << true << top + QStringList{"x/x.txt", "a/deep/deep.txt"};
    }
    void filesArriveByFolderBreadthFirstThenByFilter() {
        QFETCH(bool, subdirs);
        QFETCH(QStringList, expected);
        MakeTree();
        auto form = FormIn(tmp_->path(), {"*.txt", "a*.*", "*.jpg"}, subdirs);
        form->show();
        QCOMPARE(form->IncludeSubdirs->isChecked(), subdirs);
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        // The names in the data are relative, because the temporary folder is new for each row;
        // here they become full paths.
        Paths want;
        for (const QString& name : expected) want.push_back(tmp_->file(name.toStdString()));
        // Compared unsorted, as both the order and the doubled ab.txt are part of the result.
        QCOMPARE(FileNames(*list_), want);
        QVERIFY(!form->isVisible());  // closed at the end
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(ui_->messages.empty());
    }

    void attributeBoxesTestTheFiles_data() {
        // The number is the index into both UseBox and StateBox.
        QTest::addColumn<int>("box");  // read-only, archive, system, hidden
        // "use" switches the test of an attribute on; "required" then says whether a file must
        // have it or must not have it.
        QTest::addColumn<bool>("use");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QStringList>("expected");
        // plain.txt has the archive bit, as files do unless told otherwise; each other file
        // has only its own attribute.
        const QStringList all = {".hidden.txt", "archived.txt", "plain.txt", "readonly.txt", "system.txt"};
        QTest::newRow("read-only required") << 0 << true << true << QStringList{"readonly.txt"};
        QTest::newRow("read-only excluded") << 0 << true << false
                                            << QStringList{".hidden.txt", "archived.txt", "plain.txt", "system.txt"};
        // The state box is ticked without its use box, so all five files must still arrive.
        QTest::newRow("read-only box alone has no effect") << 0 << false << true << all;
        // plain.txt is among these without having been given any attribute.
        QTest::newRow("archive required") << 1 << true << true << QStringList{"archived.txt", "plain.txt"};
        QTest::newRow("archive excluded") << 1 << true << false
                                          << QStringList{".hidden.txt", "readonly.txt", "system.txt"};
        QTest::newRow("system required") << 2 << true << true << QStringList{"system.txt"};
        QTest::newRow("hidden required") << 3 << true << true << QStringList{".hidden.txt"};
        QTest::newRow("hidden excluded") << 3 << true << false
                                         << QStringList{"archived.txt", "plain.txt", "readonly.txt", "system.txt"};
    }
    void attributeBoxesTestTheFiles() {
        QFETCH(int, box);
        QFETCH(bool, use);
        QFETCH(bool, required);
        QFETCH(QStringList, expected);
        tmp_->write("plain.txt");
        // Each of these files is given one attribute alone, so the archive bit is gone from all
        // but archived.txt. plain.txt is left out of the table to keep what a new file has.
        const std::pair<const char*, std::uint32_t> only[] = {
            {"archived.txt", FILE_ATTRIBUTE_ARCHIVE}, {"readonly.txt", FILE_ATTRIBUTE_READONLY},
            {"system.txt", FILE_ATTRIBUTE_SYSTEM}, {".hidden.txt", FILE_ATTRIBUTE_HIDDEN}};
        for (const auto& [name, attribute] : only)
            QVERIFY(SetFileAttributes(tmp_->write(name), attribute));
        auto form = FormIn(tmp_->path(), {"*.txt"}, false);
        form->show();
        // Real clicks, each toggling a box. They count on boxes that start unticked, which the
        // fresh defaults_ from init() provide.
        if (use) form->UseBox[box]->click();
        if (required) form->StateBox[box]->click();
        // Called directly instead of by a click, because the call returns the outcome and the test
        // needs to know that the search was not stopped.
        QVERIFY(form->SearchClick() == SearchOutcome::Completed);
        QStringList found;
        // Keeps the part after the last slash. The names are sorted below because only the choice
        // of files matters here; the dot puts .hidden.txt first.
        for (const std::string& path : FileNames(*list_)) found << QString::fromStdString(path).section('/', -1);
        found.sort();
        QCOMPARE(found, expected);
    }

    // The phases are told apart by the window title, so each row gives the title at which Stop is
    // to be pressed.
    void stopDuringEitherPhase_data() {
        QTest::addColumn<QString>("phase");
        QTest::newRow("building the tree") << "Building directory tree...";
        QTest::newRow("searching for files") << "Searching for files...";
    }
    void stopDuringEitherPhase() {
        QFETCH(QString, phase);
        // Five subfolders with a file each, so that there is more to do after the stop in either
        // phase and a search that ran on would list more than top.txt.
        for (int d = 0; d < 5; ++d) tmp_->write("d" + std::to_string(d) + "/f.txt");
        tmp_->write("top.txt");
        auto form = FormIn(tmp_->path(), {"*.txt"}, true);
        form->show();
        form->UseBox[0]->click();  // not stored by a stopped search
        bool sawStop = false;
        // The hook runs inside the search, each time it lets pending messages through, so the
        // click arrives while the search is still at work, as a user's would.
        ui_->onPending = [&] {
            // In the row for the second phase this lets the tree be built undisturbed.
            if (form->windowTitle() != phase) return;
            // While searching: "&Stop", "&OK" disabled; while searching files, some are there.
            sawStop = form->CancelButton->text() == "&Stop" && !form->OkButton->isEnabled();
            // The first entry of the search for files is top.txt, the start folder's file.
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        };
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        // Shows that the hook did meet the phase; without it a search that never had this title
        // would go unnoticed here.
        QVERIFY(sawStop);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        if (phase == "Building directory tree...") {
            // No file is looked for until the tree is complete.
            QCOMPARE(list_->Files.Count(), 0u);
        } else {
            QCOMPARE(FileNames(*list_), Paths{tmp_->file("top.txt")});  // what was found stays
        }
        QCOMPARE(form->CancelButton->text(), QString("&Cancel"));
        QVERIFY(form->OkButton->isEnabled());
        QCOMPARE(form->windowTitle(), QString("Search for files"));
        // The options are read after Release(), so that a late store of the attribute boxes would
        // show as well.
        form->Release();
        QVERIFY(!list_->OptionsSet.Has(rfUseReadOnly));
    }

    void cancelKeepsFolderSubdirsAndFiltersButNotTheAttributeBoxes() {
        tmp_->mkdir("sub");
        // The start values are the opposite of what is chosen below: no subfolders, one filter and
        // the parent folder. Each kept setting is thus a visible change.
        auto form = FormIn(tmp_->path(), {"*.jpg"}, false);
        form->show();
        form->DirectoryTree->SetDirectory(tmp_->file("sub"));
        form->IncludeSubdirs->click();
        form->FilterEdit->setText("*.png");
        QTest::mouseClick(form->AddFilterButton, Qt::LeftButton);
        form->UseBox[3]->click();
        form->StateBox[3]->click();
        QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        form->Release();
        const OptionsSet& set = list_->OptionsSet;
        QCOMPARE(set.AddFiles, tmp_->file("sub"));
        QVERIFY(set.Has(rfSubdirs));
        QCOMPARE(set.Filters, (Paths{"*.jpg", "*.png"}));
        // Both boxes of the hidden attribute were clicked, yet neither may reach the list's
        // options.
        QVERIFY(!set.Has(rfUseHidden) && !set.Has(rfHidden));

        // A search that runs to its end stores them.
        auto again = Form(*list_);
        // One click turns the box on only if the cancelled dialog stored nothing; had it stored
        // the tick, this click would clear it and the check below would fail. The folder is empty,
        // and a search that finds nothing still counts as completed.
        again->UseBox[3]->click();
        QVERIFY(again->SearchClick() == SearchOutcome::Completed);
        QVERIFY(list_->OptionsSet.Has(rfUseHidden) && !list_->OptionsSet.Has(rfHidden));
    }

    void defaultButtonGivesTheNextListWindowTheseSettings() {
        tmp_->mkdir("pics");
        auto form = FormIn(tmp_->path(), {"*.txt"}, false);
        form->DirectoryTree->SetDirectory(tmp_->file("pics"));
        form->IncludeSubdirs->click();
        // Removing works on the selected entries, so the only filter is selected first. The new
        // one added next is then alone in the list.
        form->FilterList->item(0)->setSelected(true);
        QTest::mouseClick(form->RemoveFilterButton, Qt::LeftButton);
        form->FilterEdit->setText("*.jpg");
        QTest::mouseClick(form->AddFilterButton, Qt::LeftButton);
        form->FilterEdit->clear();
        QTest::mouseClick(form->AddFilterButton, Qt::LeftButton);  // an empty filter is not added
        // The use box and the state box belong to different attributes, so settings stored under
        // the wrong index or in the wrong group would be noticed.
        form->UseBox[0]->click();
        form->StateBox[2]->click();
        QTest::mouseClick(form->DefaultButton, Qt::LeftButton);
        // The dialog goes before List() replaces the list window it was made on.
        form.reset();

        TNameListForm& next = List();  // a copy of the defaults, made now
        auto shown = Form(next);
        QCOMPARE(shown->DirectoryTree->Directory(), tmp_->file("pics"));
        QVERIFY(shown->IncludeSubdirs->isChecked());
        QCOMPARE(shown->FilterList->count(), 1);
        QCOMPARE(shown->FilterList->item(0)->text(), QString("*.jpg"));
        // All four pairs are checked, not only the two clicked, so that no other box may have been
        // switched on.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(shown->UseBox[i]->isChecked(), i == 0);
            QCOMPARE(shown->StateBox[i]->isChecked(), i == 2);
        }
    }

    void filtersRemovedWhileSearchingAreNotReadPastTheEnd() {
        // f.txt matches all three filters, so an undisturbed search would bring nine entries from
        // the three folders.
        for (int d = 0; d < 3; ++d) tmp_->write("d" + std::to_string(d) + "/f.txt");
        auto form = FormIn(tmp_->path(), {"*.txt", "*.*", "f*"}, true);
        form->show();
        // Each call during the search for files removes the last filter, until none is left. The
        // list thus shrinks while the search is going through it.
        ui_->onPending = [&] {
            // The title keeps the filters whole while the tree is built; the count keeps item()
            // from being asked for entry -1.
            if (form->windowTitle() != "Searching for files..." || form->FilterList->count() == 0) return;
            form->FilterList->item(form->FilterList->count() - 1)->setSelected(true);
            QTest::mouseClick(form->RemoveFilterButton, Qt::LeftButton);
        };
        QVERIFY(form->SearchClick() == SearchOutcome::Completed);
        QCOMPARE(form->FilterList->count(), 0);
        QVERIFY(list_->Files.Count() < 3);  // the later folders were searched with no filter left
    }

    void okComesFirstAndEnterInFilterGoesToIt() {
        tmp_->write("a.txt");
        auto form = FormIn(tmp_->path(), {"*.txt"}, false);
        form->show();
        // Keyboard focus can be checked only once the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(QApplication::focusWidget(), form->OkButton);
        QCOMPARE(form->windowTitle(), QString("Search for files"));
        QVERIFY(form->width() >= 409 && form->height() >= 275);
        // Equal limits mean that the user cannot resize the dialog.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        form->FilterEdit->setFocus();
        QTest::keyClicks(form->FilterEdit, "*.doc");
        // Enter in the filter field only moves the focus to "&OK". A second Enter, sent to the
        // button further down, starts the search.
        QTest::keyClick(form->FilterEdit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->OkButton);
        QCOMPARE(form->FilterList->count(), 1);  // not added
        QCOMPARE(list_->Files.Count(), 0u);      // not searched
        QVERIFY(form->isVisible());
        QTest::keyClick(form->OkButton, Qt::Key_Return);
        QCOMPARE(FileNames(*list_), Paths{tmp_->file("a.txt")});
    }

    void aStartFolderThatWentAwayIsToldAndTheDialogStaysIdle() {
        const std::string gone = tmp_->mkdir("gone");
        auto form = FormIn(gone, {"*.txt"}, false);
        form->show();
        // Removed after the dialog has opened on it, so the loss is met by the search and not by
        // the folder tree at the start.
        std::filesystem::remove(gone);
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        // Only the number of messages is checked, not the wording. The dialog must then be ready
        // for another try.
        QCOMPARE(ui_->messages.size(), 1u);
        QVERIFY(form->isVisible());
        QVERIFY(form->OkButton->isEnabled());
        QCOMPARE(form->CancelButton->text(), QString("&Cancel"));
    }
};

// Supplies main() with the application object; the moc file below is needed because the class with
// Q_OBJECT stands in this source file.
QTEST_MAIN(FileSearchFormTest)
#include "file_search_form_test.moc"
