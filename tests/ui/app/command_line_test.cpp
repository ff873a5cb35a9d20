// The command line: switch recognition, the start-up list window it fills, the automatic run.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "app/main_form.h"
#include "app/program_entry.h"
#include "app_test_support.h"
#include "options/options_file.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "cmdline/command_line_driver.h"
#include "platform/file_attributes.h"
#include "ui/filelist/name_list_form.h"
#include "ui/search/file_search_form.h"
#include "ui/search/drive_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace brx::ui;
using brx::test::FileNames;

using Params = std::vector<std::string>;

namespace {

// brixtol-cli's side of the driver: the files in a vector, the search dialog its own.
struct CliSink : brx::CommandLineSink {
    brx::OptionsSet set;
    // Grows with each AddFiles call, so it keeps the order in which the driver found the files.
    std::vector<std::string> added;
    brx::test::ScriptedUserInterface ui;
    // Handed out by reference: what the driver changes lands in set, where the test compares it
    // afterwards.
    brx::OptionsSet& ListOptionsSet() override { return set; }
    void AddFiles(const std::vector<std::string>& paths) override { added.insert(added.end(), paths.begin(), paths.end()); }
    void ParameterApplied() override {}
    brx::UserInterface& Ui() override { return ui; }
    void CannotRead(const std::string&) override {}
};

// Follows the parameter in the expected message. It is compared character by character, including
// its spelling and the order of \n and \r.
const std::string kBadSearchText = " was illegally formated\n\rFull path must be included!";

}  // namespace

// Each test passes its parameters to ApplyCommandLine or CheckAutomaticRun and then looks at the
// windows, the files on disk and what messages has recorded. The fixture is renewed before each
// test, so counts of messages and questions start from zero.
class CommandLineTest : public QObject {
    Q_OBJECT
    brx::test::ScriptedUserInterface messages;
    // Held by pointer because a TempDir can be neither copied nor assigned. Putting a new one in
    // its place deletes the folder of the test before.
    std::unique_ptr<brx::test::TempDir> dir;

private slots:
    void init() {
        brx::test::ResetStore();
        // A fresh object also drops scripted answers that an earlier test left unused.
        messages = {};
        dir = std::make_unique<brx::test::TempDir>();
    }

    void noParametersMakeNoWindow() {
        TMainForm form(&messages);
        QCOMPARE(ApplyCommandLine(form, {}), nullptr);
        QVERIFY(form.ListWindows().empty());
    }

    void unknownParametersGiveOneBlankList() {
        TMainForm form(&messages);
        // Read before the window is made, because the title is to carry the count as it stood
        // then. Its value depends on the windows earlier tests have opened, so it cannot be a
        // fixed number here.
        const int number = TNameListForm::BlankListCount;
        // A bare path, even of an existing file, and an unknown switch each add nothing, yet their
        // presence is enough for one window to open.
        TNameListForm* list = ApplyCommandLine(form, {dir->write("bare.txt"), "/x"});
        QVERIFY(list);
        QCOMPARE(form.ListWindows().size(), std::size_t{1});
        QCOMPARE(list->windowTitle(), QStringLiteral("Blank list (%1)").arg(number));
        QCOMPARE(list->Files.Count(), std::size_t{0});
    }

    void listFileAddsItsFilesInOrder() {
        const std::string b = dir->write("b.txt"), a = dir->write("a.txt");
        // b stands before a, so a sorted result would fail the test. The name between them has no
        // file behind it and has to drop out, leaving two entries.
        const std::string list = dir->write("l.bxl", b + "\r\n" + dir->file("none.txt") + "\r\n" + a + "\r\n");
        TMainForm form(&messages);
        TNameListForm* window = ApplyCommandLine(form, {"/l:" + list, "/L:" + dir->file("missing.bxl")});
        QCOMPARE(FileNames(*window), (std::vector<std::string>{b, a}));
        QCOMPARE(window->PanelText(1), QStringLiteral("2"));  // refreshed
        QVERIFY(messages.messages.empty() && messages.questions.empty());
    }

    void optionsSetIsLoaded() {
        brx::OptionsSet set;
        set.Options = brx::DefaultOptionsRecord();
        set.Name = "holiday*";
        brx::SaveOptionsSet(set, dir->file("set.bxs"));
        TMainForm form(&messages);
        // Marks the set that a new window starts with, so the checks can tell a loaded set from an
        // untouched one.
        form.Defaults.Name = "default";
        TNameListForm* window = ApplyCommandLine(form, {"/O:" + dir->file("set.bxs")});
        QCOMPARE(window->OptionsSet.Name, std::string("holiday*"));
        TNameListForm* missing = ApplyCommandLine(form, {"/O:" + dir->file("none.bxs")});
        QCOMPARE(missing->OptionsSet.Name, std::string("default"));
    }

    void whatIsNoRegularFileIsSkippedSilently() {
        const std::string file = dir->write("f.txt");
        TMainForm form(&messages);
        form.Defaults.Name = "default";
        // /dev/zero never comes to an end, so it has to be recognised as no regular file before
        // anything tries to read it all. Only the last list counts, and it must still be reached
        // after the three skipped parameters.
        TNameListForm* window = ApplyCommandLine(
            form, {"/O:" + dir->path(), "/L:" + dir->path(), "/L:/dev/zero", "/L:" + dir->write("l.bxl", file)});
        QVERIFY(messages.messages.empty() && messages.questions.empty());
        QCOMPARE(window->OptionsSet.Name, std::string("default"));
        QCOMPARE(FileNames(*window), std::vector<std::string>{file});
    }

    void unreadableOptionsSetIsToldAndTheRestApplied() {
        const std::string damaged = dir->write("damaged.bxs", "short");
        const std::string file = dir->write("f.txt");
        TMainForm form(&messages);
        TNameListForm* window = ApplyCommandLine(form, {"/O:" + damaged, "/L:" + dir->write("l.bxl", file)});
        // A missing set passes in silence, but one that exists and cannot be read brings exactly
        // one message. The list named after it must still be taken.
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(FileNames(*window), std::vector<std::string>{file});
    }

    void searchSwitches_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("subdirs");
        QTest::newRow("/S:") << "/S:" << false;
        QTest::newRow("/sr:") << "/sr:" << true;
    }
    void searchSwitches() {
        QFETCH(QString, prefix);
        QFETCH(bool, subdirs);
        const std::string a = dir->write("a.txt");
        dir->write("b.jpg");
        const std::string c = dir->write("sub/c.txt");
        TMainForm form(&messages);
        TNameListForm* window = ApplyCommandLine(form, {prefix.toStdString() + dir->path() + "/*.txt"});
        // b.jpg fails the mask in both rows. sub/c.txt matches it but is found only when the
        // search goes into subfolders.
        const std::vector<std::string> expected = subdirs ? std::vector<std::string>{a, c}
                                                          : std::vector<std::string>{a};
        QCOMPARE(FileNames(*window), expected);
        // What the search leaves in the list's options set.
        QCOMPARE(window->OptionsSet.Filters, std::vector<std::string>{"*.txt"});
        // The parameter is split into folder and mask, and the folder is stored without the slash
        // that stood between them.
        QCOMPARE(window->OptionsSet.AddFiles, dir->path());
        QCOMPARE(window->OptionsSet.Has(brx::rfSubdirs), subdirs);
        QVERIFY(messages.questions.empty());
    }

    // Runs one search in three ways, through a start-up window, through the driver with a plain
    // sink and through the visible dialog, and demands the same files in the same order from each.
    void switchesAndTheShownDialogFindTheSameFiles_data() {
        QTest::addColumn<bool>("subdirs");
        QTest::newRow("/S:") << false;
        QTest::newRow("/SR:") << true;
    }
    void switchesAndTheShownDialogFindTheSameFiles() {
        QFETCH(bool, subdirs);
        for (const char* name : {"a.txt", "b.jpg", "c.txt", "sub/d.txt", "sub/deeper/e.txt", "other/f.txt"})
            dir->write(name);
        // This file matches *.txt too, so with subfolders it would be a sixth hit if one of the
        // three ways ignored the read-only rule.
        QVERIFY(brx::SetFileAttributes(dir->write("sub/read-only.txt"), brx::FILE_ATTRIBUTE_READONLY));
        const std::string parameter = (subdirs ? "/SR:" : "/S:") + dir->path() + "/*.txt";
        TMainForm form(&messages);
        // Has to be set before the windows and the sink are made, since all three searches start
        // from these defaults.
        form.Defaults.Set(brx::rfUseReadOnly, true);  // read-only files left out, all three ways
        TNameListForm* byCommandLine = ApplyCommandLine(form, {parameter});
        CliSink cli;
        cli.set = form.Defaults;
        QVERIFY(brx::ApplyParameters({parameter}, cli));

        TNameListForm* byDialog = form.NewFileList();
        brx::ui::TFileSearchForm dialog(*byDialog, &form.Defaults, form.GuiUI);
        dialog.show();
        brx::ui::ShowFolder(*dialog.Drives, *dialog.DirectoryTree, dir->path());
        // A click toggles the box, so it is sent only when the box does not already show the
        // wanted state.
        if (dialog.IncludeSubdirs->isChecked() != subdirs) dialog.IncludeSubdirs->click();
        // Removes the filters the dialog opened with. Otherwise *.txt would merely join them and
        // b.jpg might be found as well.
        dialog.FilterList->selectAll();
        QTest::mouseClick(dialog.RemoveFilterButton, Qt::LeftButton);
        dialog.FilterEdit->setText("*.txt");
        QTest::mouseClick(dialog.AddFilterButton, Qt::LeftButton);
        // Makes sure the rule set in Defaults has reached the dialog before the search runs:
        // read-only takes part in the search, with its state off.
        QVERIFY(dialog.UseBox[0]->isChecked() && !dialog.StateBox[0]->isChecked());
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        dialog.Release();

        const std::vector<std::string> found = FileNames(*byDialog);
        // Without subfolders a.txt and c.txt remain, which makes 2. With them sub/d.txt,
        // sub/deeper/e.txt and other/f.txt join, which makes 5.
        QCOMPARE(found.size(), subdirs ? std::size_t{5} : std::size_t{2});
        // Whole vectors are compared, so a different order fails just as a missing file does.
        QCOMPARE(FileNames(*byCommandLine), found);
        QCOMPARE(cli.added, found);
        for (const brx::OptionsSet* set : {&byCommandLine->OptionsSet, &byDialog->OptionsSet, &cli.set}) {
            QCOMPARE(set->AddFiles, dir->path());
            QCOMPARE(set->Filters, std::vector<std::string>{"*.txt"});
            QCOMPARE(set->Has(brx::rfSubdirs), subdirs);
        }
    }

    void twoSearchesFillOneList() {
        const std::string a = dir->write("x/a.txt"), b = dir->write("y/b.jpg");
        TMainForm form(&messages);
        TNameListForm* window = ApplyCommandLine(form, {"/S:" + dir->path() + "/x/*.txt", "/S:" + dir->path() + "/y/*.jpg"});
        QCOMPARE(FileNames(*window), (std::vector<std::string>{a, b}));
        // The files of both searches add up in the list, but the filters do not: the second search
        // replaces *.txt with *.jpg.
        QCOMPARE(window->OptionsSet.Filters, std::vector<std::string>{"*.jpg"});
    }

    void badSearchArgumentIsToldAndTheNextApplied_data() {
        QTest::addColumn<QString>("parameter");
        QTest::newRow("no path") << "/S:*.txt";
        QTest::newRow("relative") << "/sr:pictures/*.jpg";
        QTest::newRow("missing folder") << "/S:/no/such/folder/*.*";
    }
    void badSearchArgumentIsToldAndTheNextApplied() {
        QFETCH(QString, parameter);
        const std::string file = dir->write("f.txt");
        TMainForm form(&messages);
        TNameListForm* window = ApplyCommandLine(form, {parameter.toStdString(), "/L:" + dir->write("l.bxl", file)});
        // The error comes through Ask with a lone Ok button, so it is recorded among the questions
        // and not among the messages. The script is empty here, so the fallback Cancel is what the
        // program gets as the answer.
        QCOMPARE(messages.questions.size(), std::size_t{1});
        const auto& told = messages.questions.front();
        QCOMPARE(told.caption, std::string("Brixtol error"));
        QCOMPARE(told.text, "The command line parameter " + parameter.toStdString() + kBadSearchText);
        QCOMPARE(told.icon, brx::Icon::Exclamation);
        QCOMPARE(told.buttons, brx::Buttons::Ok);
        QCOMPARE(FileNames(*window), std::vector<std::string>{file});
    }

    void runWithoutFilesOrOptionsIsToldAndStartsNormally_data() {
        QTest::addColumn<QString>("other");
        QTest::newRow("only options") << "/O:x.bxs";
        QTest::newRow("only files") << "/L:x.bxl";
    }
    void runWithoutFilesOrOptionsIsToldAndStartsNormally() {
        QFETCH(QString, other);
        // False means that the program is to start normally. /R alone is not enough: it needs both
        // a set of options and something that names files, and each row leaves out one of them.
        QVERIFY(!CheckAutomaticRun({"/R", other.toStdString()}, messages));
        QCOMPARE(messages.questions.size(), std::size_t{1});
        QCOMPARE(messages.questions[0].caption, std::string("Brixtol error"));
        QVERIFY(messages.questions[0].text.starts_with("You have specified the '/R' parameter"));
        QVERIFY(!CheckAutomaticRun({other.toStdString()}, messages));  // no /R: nothing asked
        QCOMPARE(messages.questions.size(), std::size_t{1});
    }

    void automaticRunAsksFirst() {
        const std::string file = dir->write("a.txt");
        brx::OptionsSet set;
        set.Options = brx::DefaultOptionsRecord();
        set.Options.CaseMode = brx::cmUpper;
        brx::SaveOptionsSet(set, dir->file("upper.bxs"));
        // /r stands last and in lower case here, so neither its position nor its case may matter.
        const Params parameters{"/O:" + dir->file("upper.bxs"), "/L:" + dir->write("l.bxl", file), "/r"};

        // With No the run must not begin: the result is false and a.txt keeps its name. The same
        // parameters are then used again with Yes.
        messages.answers = {brx::Answer::No};
        QVERIFY(!CheckAutomaticRun(parameters, messages));
        QCOMPARE(messages.questions.back().caption, std::string("Brixtol"));
        QCOMPARE(messages.questions.back().buttons, brx::Buttons::YesNo);
        QVERIFY(QFileInfo::exists(QString::fromStdString(file)));

        messages.answers = {brx::Answer::Yes};
        QVERIFY(CheckAutomaticRun(parameters, messages));
        // Both names are checked, because a copy would leave a.txt behind. This relies on a file
        // system that tells a.txt from A.TXT.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(file)));
        QVERIFY(QFileInfo::exists(QString::fromStdString(dir->file("A.TXT"))));
        // The run's end stored the settings, as every end does.
        QVERIFY(brx::test::LoadedStore().ValueExists(brx::kSettingsKey, brx::kValOptions));
    }

    void automaticRunTellsWhatItCouldNotDo() {
        const std::string file = dir->write("a.txt");
        brx::OptionsSet set;
        set.Options = brx::DefaultOptionsRecord();
        set.Options.DateSet = brx::dbCreated;  // Linux keeps no settable creation time
        // A file time counts steps of 100 nanoseconds from 1601. The seconds up to 1970 plus those
        // from there to 1990 make 12275625600, and ten million steps a second give
        // 122756256000000000. The ull suffix keeps the product in 64 bits.
        set.Options.CreationTime = (11644473600ull + 631152000ull) * 10000000ull;  // 1990
        brx::SaveOptionsSet(set, dir->file("dated.bxs"));
        // Needed because the fallback answer is Cancel, which would not start the run.
        messages.answers = {brx::Answer::Yes};
        QVERIFY(CheckAutomaticRun({"/R", "/O:" + dir->file("dated.bxs"), "/L:" + dir->write("l.bxl", file)},
                                  messages));
        // The run still counts as carried out, so the result above is true. The change that failed
        // shows only in this one message, which has to name the file.
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QVERIFY(messages.messages[0].starts_with("Brixtol could not carry out every change:"));
        QVERIFY(messages.messages[0].find(file) != std::string::npos);
    }
};

// The moc output is included after this because the class with Q_OBJECT is defined in a .cpp file
// and not in a header.
BRX_APP_TEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
