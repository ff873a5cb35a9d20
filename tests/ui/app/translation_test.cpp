// The windows in the locale's language: German from the program's catalogue, English (the
// texts' own) where the locale has no catalogue or the catalogue no entry; fixed texts of the
// layers without Qt through the same catalogue.
#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/main_form.h"

#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/grid/grid_columns.h"
#include "ui/options/options_form.h"
#include "ui/preview/prep_prev_form.h"
#include "ui/preview/preview_form.h"
#include "ui/preview/rename_now_panel.h"
#include "ui/widgets/translation.h"

using namespace brx;
using namespace brx::ui;

// Builds the program's windows under a given locale, copies a few visible texts out of them and
// compares those with the expected language. The same snapshot function serves both tests, so only
// the installed catalogue differs between them. The order of the tests matters: the German one
// installs its translation on the application and nothing takes it out again, so the English one
// has to come first.
class TranslationTest : public QObject {
    Q_OBJECT

    struct Seen {
        // Plain string copies, because the windows they come from are destroyed when Look()
        // returns.
        QString title, panel, cancel, oldName, engine, named, menuItem, toolHint, optionsPage;
    };
    // Makes each window anew on every call, after the caller has set the locale and tried to
    // install the catalogue.
    static Seen Look() {
        test::ListFixture f;
        f.Add("a.txt");
        auto preview = f.Preview();
        TPrepPrevForm splash;
        const FileGrid& grid = *preview->Grid;
        QString oldName;
        // The column is found by its id, not by its heading, since the heading is the text under
        // test. The loop counts visual positions, while headerData() wants the logical one, hence
        // logicalIndex().
        for (int c = 0; c < grid.ColumnCount(); ++c)
            if (grid.ColumnIdAt(c) == gcOldName)
                oldName = grid.model()->headerData(grid.horizontalHeader()->logicalIndex(c), Qt::Horizontal).toString();
        TMainForm main(nullptr);
        OptionsSet defaults = f.options;
        // The callbacks do nothing, as only a tab's caption is read. The owner refers to the
        // fixture and to defaults, which are declared before it and so outlive the form.
        OptionsOwner owner{f.options, defaults, false, [](QuickSetting) {}, [](HelpTopic) {}, &f.gui};
        TOptionsForm options(owner);
        return {preview->windowTitle(), preview->RenameNow->text(), splash.CancelButton->text(), oldName,
                EngineText("Name conflict"), EngineText("The file /tmp/a.txt is busy"),
                main.CommandActions.at(Command::StartRenaming)->text(),
                main.CommandActions.at(Command::SearchFiles)->statusTip(), options.Pages->tabText(0)};
    }

private slots:
    void init() { test::ResetStore(); }

    // Before any German catalogue is installed: a locale without one stays English.
    void localeWithoutACatalogueStaysEnglish() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // False means that no catalogue was found. That is a normal result, and the texts below
        // must then be the ones written in the source.
        QVERIFY(!InstallTranslation(*qApp));
        const Seen seen = Look();
        QCOMPARE(seen.title, QStringLiteral("Brixtol preview"));
        QCOMPARE(seen.panel, QStringLiteral("Rename now!"));
        QCOMPARE(seen.oldName, QStringLiteral("Old name"));
        QCOMPARE(seen.engine, QStringLiteral("Name conflict"));
        QCOMPARE(seen.menuItem, QStringLiteral("&Start renaming"));
        QCOMPARE(seen.toolHint, QStringLiteral("Search for and add files to file list"));
        QCOMPARE(seen.optionsPage, QStringLiteral("Names"));
    }

    void germanLocaleGetsGermanWindows() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Must come before Look(), whose windows would otherwise be built with the English texts.
        QVERIFY(InstallTranslation(*qApp));
        const Seen seen = Look();
        QCOMPARE(seen.title, QStringLiteral("Brixtol-Vorschau"));
        QCOMPARE(seen.panel, QStringLiteral("Jetzt umbenennen!"));
        QCOMPARE(seen.cancel, QStringLiteral("Abbrechen"));
        QCOMPARE(seen.oldName, QStringLiteral("Alter Name"));
        QCOMPARE(seen.engine, QStringLiteral("Namenskonflikt"));
        QCOMPARE(seen.named, QStringLiteral("The file /tmp/a.txt is busy"));  // no entry: as it is
        // The shortcut mark belongs to the translated text and moves with it, here from the first
        // word to the second.
        QCOMPARE(seen.menuItem, QStringLiteral("Umbenennen &starten"));
        QCOMPARE(seen.toolHint, QStringLiteral("Dateien suchen und zur Dateiliste hinzufügen"));
        QCOMPARE(seen.optionsPage, QStringLiteral("Namen"));
        QCOMPARE(EngineText("Brixtol is renaming files"), QStringLiteral("Brixtol benennt Dateien um"));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code that moc
// generates for it has to be included after it.
BRX_APP_TEST_MAIN(TranslationTest)
#include "translation_test.moc"
