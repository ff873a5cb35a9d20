// Renaming end to end: from a list window through the modal preview back to the list,
// and the automatic run of the command line, both on real files.
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/main_form.h"
#include "app/program_entry.h"
#include "settings/stored_settings.h"
#include "filelist/list_file.h"
#include "options/options_file.h"
#include "platform/file_probe.h"
#include "tests/support/scripted_ui.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/filelist/name_list_form.h"
#include "ui/grid/grid_columns.h"
#include "ui/preview/preview_form.h"
#include "ui/preview/rename_now_panel.h"

using namespace brx;
using namespace brx::ui;
using brx::test::ListFixture;

namespace {

// The preview window that is up, or null.
TPreviewForm* VisiblePreview() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TPreviewForm*>(window); preview && preview->isVisible()) return preview;
    return nullptr;
}

// Notes whether the preview window is up when the renaming begins.
class WatchingUi : public test::ScriptedUserInterface {
public:
    bool previewUpAtRenaming = false;
    void ProgressBegin(const std::string& label, std::size_t maximum) override {
        if (label == "Brixtol is renaming files") previewUpAtRenaming = VisiblePreview() != nullptr;
        ScriptedUserInterface::ProgressBegin(label, maximum);
    }
};

}  // namespace

class RenameFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetStore(); }

    // Rename command, one row removed, "Rename now!": the list shows the new names and the
    // removed file keeps its own.
    void interactiveRenaming() {
        ListFixture f;
        TNameListForm list(f.options, f.gui, f.layout);
        list.show();
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) list.AddFile(f.dir.write(name, name));
        list.RefreshList();

        bool listHidden = false;
        test::OnNextModal([&](QWidget& modal) {
            auto* preview = qobject_cast<TPreviewForm*>(&modal);
            QVERIFY(preview);
            listHidden = !list.isVisible();
            preview->Grid->MarkRows(1, 1);
            QTest::keyClick(preview->Grid, Qt::Key_Delete);
            QTest::mouseDClick(preview->RenameNow, Qt::LeftButton);
        });
        list.StartRenaming();

        QVERIFY(listHidden);
        QVERIFY(list.isVisible());
        QVERIFY(!VisiblePreview());
        const QStringList names = test::BaseNames(list.Files);
        QCOMPARE(names, (QStringList{"new1", "b", "new3"}));
        for (int row = 0; row < 3; ++row) QCOMPARE(test::Cell(*list.Grid, row, gcName).toString(), names.at(row));
        for (const char* name : {"new1.txt", "b.txt", "new3.txt"}) QVERIFY(FileExists(f.dir.file(name)));
        QVERIFY(f.gui.messages.empty());
    }

    // F9 in the main window: it hides while the preview is up and comes back afterwards,
    // telling in its status bar what the renaming did (nothing when the preview was closed).
    void startRenamingFromTheMainWindow() {
        ListFixture f;
        test::ScriptedUserInterface messages;
        TMainForm mainForm(&messages);
        mainForm.Defaults = f.options;
        TNameListForm* list = mainForm.NewFileList();
        for (const char* name : {"a.txt", "b.txt"}) list->AddFile(f.dir.write(name, name));
        list->RefreshList();
        mainForm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainForm));

        bool mainHidden = false;
        test::OnNextModal([&](QWidget& modal) {
            mainHidden = !mainForm.isVisible();
            if (auto* preview = qobject_cast<TPreviewForm*>(&modal))
                QTest::mouseDClick(preview->RenameNow, Qt::LeftButton);
            else
                modal.close();
        });
        QTest::keyClick(&mainForm, Qt::Key_F9);

        QVERIFY(mainHidden);
        QVERIFY(mainForm.isVisible());
        QCOMPARE(test::BaseNames(list->Files), (QStringList{"new1", "new2"}));
        QVERIFY(FileExists(f.dir.file("new1.txt")) && FileExists(f.dir.file("new2.txt")));
        QCOMPARE(mainForm.statusBar()->currentMessage(),
                 QStringLiteral("Renamed 2 files, moved 0, copied 0, sent 0 to the Trash"));

        mainForm.statusBar()->clearMessage();
        test::OnNextModal([](QWidget& modal) { modal.close(); });
        list->StartRenaming();
        QCOMPARE(mainForm.statusBar()->currentMessage(), QString());
    }

    // /O: /L: /R: the preview is shown, carried out at once, and the settings are stored.
    void automaticRun() {
        ListFixture f;
        for (const char* name : {"a.txt", "b.txt"}) f.Add(name);
        const std::string optionsFile = f.dir.file("set.bxs");
        const std::string listFile = f.dir.file("files.bxl");
        SaveOptionsSet(f.options, optionsFile);
        SaveListFile(f.files, listFile, nullptr);

        WatchingUi ui;
        ui.answers = {Answer::Yes};
        QVERIFY(CheckAutomaticRun({"/O:" + optionsFile, "/L:" + listFile, "/R"}, ui));

        QVERIFY(ui.previewUpAtRenaming);
        QVERIFY(FileExists(f.dir.file("new1.txt")) && FileExists(f.dir.file("new2.txt")));
        QVERIFY(!FileExists(f.dir.file("a.txt")) && !FileExists(f.dir.file("b.txt")));
        QVERIFY(ui.messages.empty());
        QVERIFY(!VisiblePreview());
        QVERIFY(test::LoadedStore().ValueExists(kSettingsKey, kValOptions));
    }
};

BRX_APP_TEST_MAIN(RenameFlowTest)
#include "rename_flow_test.moc"
