// The presets in the main window's "Quick Settings" menu: saved from the active list window's
// options set, listed each time the menu opens, applied to the active list, deleted.
#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>

#include "app/main_form.h"
#include "app_test_support.h"
#include "options/presets.h"
#include "platform/file_probe.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "ui/filelist/name_list_form.h"

using namespace brx::ui;

namespace {

// The helpers reach the menu by its visible captions, and the tests use them to save, apply and
// delete presets. The menu is refilled whenever it is about to open, so each step opens it afresh
// and looks its item up again instead of keeping an old pointer. Saving asks for a name in a modal
// dialog, whose answer has to be queued before the item is triggered. Yes and No questions are
// answered from a scripted list, and the presets themselves are files in a temporary configuration
// folder.
QMenu* QuickSettings(TMainForm& form) {
    for (QAction* action : form.menuBar()->actions())
        if (action->text() == QStringLiteral("&Quick Settings")) return action->menu();
    return nullptr;
}

// The menu as it opens: its items made anew.
QAction* Item(QMenu& menu, const QString& caption) {
    // The caption must match exactly, with the "&" of its shortcut key. A null result means the
    // item is absent, which the tests also use to show that a deleted preset is gone.
    for (QAction* action : menu.actions())
        if (action->text() == caption) return action;
    return nullptr;
}

// Emits the signal by hand, so the items are rebuilt without the menu popping up and waiting for
// input.
QMenu* Opened(TMainForm& form) {
    QMenu* menu = QuickSettings(form);
    if (menu) emit menu->aboutToShow();
    return menu;
}

// Answers the next name question with name.
void TypeName(const QString& name) {
    // The name is captured by value because the lambda runs later, after TypeName has returned and
    // its reference parameter may be gone.
    brx::test::OnNextModal([name](QWidget& modal) {
        auto* dialog = qobject_cast<QInputDialog*>(&modal);
        QVERIFY(dialog);
        dialog->setTextValue(name);
        dialog->accept();
    });
}

}  // namespace

// One test walks a preset through its whole life, the other tries names that must not become
// files.
class PresetsMenuTest : public QObject {
    Q_OBJECT
    brx::test::ScriptedUserInterface messages;
    // Replaced before each test. Assigning the new directory destroys the former one, so presets
    // cannot carry over.
    std::unique_ptr<brx::test::TempDir> dir;

private slots:
    void init() {
        brx::test::ResetStore();
        messages = {};
        dir = std::make_unique<brx::test::TempDir>();
        // Preset files are placed by this variable, so it must be set before a form lists or saves
        // any.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir->mkdir("config")));
    }

    void savedListedAppliedAndDeleted() {
        TMainForm form(&messages);
        // Without a list window there is nothing to apply to or save from.
        QMenu* menu = Opened(form);
        QVERIFY(menu);
        QVERIFY(!Item(*menu, QStringLiteral("Save current as &preset..."))->isEnabled());

        TNameListForm* list = form.NewFileList();
        list->OptionsSet.Name = "holiday_";
        list->OptionsSet.Set(brx::rfEnumerate, true);
        menu = Opened(form);
        TypeName(QStringLiteral("Holiday pictures"));
        Item(*menu, QStringLiteral("Save current as &preset..."))->trigger();
        QVERIFY(brx::IsRegularFile(brx::PresetFile("Holiday pictures")));
        QCOMPARE(brx::PresetNames(), std::vector<std::string>{"Holiday pictures"});

        // Empties the options, so the values checked after applying can only have come from the
        // preset file.
        list->OptionsSet = {};
        menu = Opened(form);
        QAction* apply = Item(*menu, QStringLiteral("Holiday pictures"));
        QVERIFY(apply);
        apply->trigger();
        QCOMPARE(list->OptionsSet.Name, std::string("holiday_"));
        QVERIFY(list->OptionsSet.Has(brx::rfEnumerate));

        // Saving under a name that exists asks first; No keeps the preset as it was.
        list->OptionsSet.Name = "other";
        // The answer is queued before the trigger, because the question is asked while trigger()
        // is still running.
        messages.answers = {brx::Answer::No};
        TypeName(QStringLiteral("Holiday pictures"));
        Item(*Opened(form), QStringLiteral("Save current as &preset..."))->trigger();
        QCOMPARE(messages.questions.back().caption, std::string("Confirmation"));
        // The list now says "other", so getting "holiday_" back shows that the answer No left the
        // file alone.
        Item(*Opened(form), QStringLiteral("Holiday pictures"))->trigger();
        QCOMPARE(list->OptionsSet.Name, std::string("holiday_"));

        QMenu* remove = Item(*Opened(form), QStringLiteral("De&lete preset"))->menu();
        QVERIFY(remove && remove->isEnabled());
        messages.answers = {brx::Answer::Yes};
        Item(*remove, QStringLiteral("Holiday pictures"))->trigger();
        QVERIFY(brx::PresetNames().empty());
        menu = Opened(form);
        QVERIFY(!Item(*menu, QStringLiteral("Holiday pictures")));
        QVERIFY(!Item(*menu, QStringLiteral("De&lete preset"))->isEnabled());
    }

    void aNameThatCannotNameAPresetIsRefused() {
        TMainForm form(&messages);
        form.NewFileList();
        // Two names contain a slash and one starts with a dot. Each must be refused whole, with
        // nothing trimmed into a usable name.
        for (const QString& bad : {QStringLiteral("../escape"), QStringLiteral(".hidden"), QStringLiteral("a/b")}) {
            messages.questions.clear();
            TypeName(bad);
            Item(*Opened(form), QStringLiteral("Save current as &preset..."))->trigger();
            // Exactly one message, the error: a name that got through would give none.
            QCOMPARE(messages.questions.size(), std::size_t{1});
            QCOMPARE(messages.questions[0].caption, std::string("Brixtol error"));
        }
        QVERIFY(brx::PresetNames().empty());
        // PresetNames() would not list a file outside its own folder, so the place one level up,
        // where "../escape" could land, is checked directly.
        QVERIFY(!brx::FileExists(dir->file("config/brixtol/escape.bxs")));
    }
};

BRX_APP_TEST_MAIN(PresetsMenuTest)
#include "presets_menu_test.moc"
