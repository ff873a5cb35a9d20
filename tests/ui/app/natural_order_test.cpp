// The preference "Sort numbers in names by their value": its item of the Options menu, the
// stored byte, and the orders that follow it (a list's and a preview's name sort, the search, the
// add-files pane).
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "app/main_form.h"
#include "app/preferences_form.h"
#include "tests/ui/app/preferences_run.h"
#include "settings/stored_settings.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "tests/ui/recording_ui.h"
#include "ui/search/file_pane_model.h"
#include "ui/search/file_search_form.h"
#include "ui/widgets/name_order_choice.h"

using namespace brx;
using namespace brx::ui;

namespace {

// These tests drive one process-wide choice, whether names sort byte by byte or by the value of
// their digit runs, and check everything that reads it. One shuffled set of names is pushed
// through a list window, a preview, the add-files pane and a search, and each result is compared
// with a fixed expected order. The menu item is followed from its click through the flag byte and
// the store into a second main window. As the choice outlives any window, each test starts by
// switching it off.
const std::vector<std::string> kShuffled = {"IMG_10", "img_3", "IMG_2", "IMG_02", "IMG_1", "notes"};
const std::vector<std::string> kByBytes = {"IMG_02", "IMG_1", "IMG_10", "IMG_2", "img_3", "notes"};
// Digit runs compare as numbers, so 10 comes after 2. IMG_2 and IMG_02 tie at 2, and the one
// without the leading zero goes first. Letter case still counts here: 'I' is a smaller byte than
// 'i', which puts img_3 behind IMG_10 although 3 is less than 10.
const std::vector<std::string> kByValue = {"IMG_1", "IMG_2", "IMG_02", "IMG_10", "img_3", "notes"};
// Folders list with letter case aside: img_3 among the IMG_.
const std::vector<std::string> kListedByValue = {"IMG_1", "IMG_2", "IMG_02", "img_3", "IMG_10", "notes"};
// Equal to kByBytes although case is ignored here: at the first digit '3' is greater than '0', '1'
// and '2', so img_3 lands last among the images either way.
const std::vector<std::string> kListedByBytes = {"IMG_02", "IMG_1", "IMG_10", "IMG_2", "img_3", "notes"};

// Takes any container with Count() and Items(i), so the list's Files and the preview's PrevFiles
// share it. Only the base name is read, which is why the expected orders carry no ".txt".
template <typename Files>
std::vector<std::string> BaseNamesOf(const Files& files) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.Count(); ++i) names.push_back(std::string(files.Items(i).BaseName.view()));
    return names;
}

}  // namespace

class NaturalOrderTest : public QObject {
    Q_OBJECT
    test::ScriptedUserInterface messages;


private slots:
    void init() {
        test::ResetStore();
        messages = {};
        // The choice is global state and not part of a form, so a test that left it on would
        // change the order seen by the next one.
        SetNaturalOrderChosen(false);
    }

    // Follows the flag through a click, the Preferences dialog, the store and a second main
    // window, then switches it off again.
    void thePreferenceIsItsBitAndHoldsAcrossARestart() {
        {
            TMainForm form(&messages);
            QAction* item = form.NaturalOrderAction();
            QCOMPARE(item->text(), QStringLiteral("Sort numbers in names by their value (IMG_2 before IMG_10)"));
            QVERIFY(item->isCheckable());
            QVERIFY(!item->statusTip().isEmpty());
            QVERIFY(!item->isChecked());  // off by default
            QCOMPARE(ChosenNameOrder(), NameOrder::Bytes);
            // Another bit is set first, so the check after the click shows that the item adds its
            // own bit and does not overwrite the byte.
            form.PrefFlags = pfBlankList;
            item->trigger();
            QVERIFY(item->isChecked());
            QCOMPARE(form.PrefFlags, std::uint8_t{pfNaturalOrder | pfBlankList});
            QCOMPARE(ChosenNameOrder(), NameOrder::Natural);  // at once
            // The Preferences dialog, which has no box for it, leaves the bit as it is.
            test::RunPreferences(form, [](TPreferences& d) { d.BlankListBox->setChecked(false); }, true);
            QCOMPARE(form.PrefFlags, std::uint8_t{pfNaturalOrder});
            QCOMPARE(ChosenNameOrder(), NameOrder::Natural);
            form.StoreSettingsAtShutdown();
        }
        // Clears the global choice, so that only the stored byte can bring it back when the second
        // form is made.
        SetNaturalOrderChosen(false);
        QCOMPARE(test::LoadedStore().ReadBinary(kSettingsKey, kValPreferences),
                 std::optional<std::string>(std::string(1, char(pfNaturalOrder))));
        TMainForm again(&messages);
        QVERIFY(again.NaturalOrderAction()->isChecked());
        QCOMPARE(ChosenNameOrder(), NameOrder::Natural);
        again.NaturalOrderAction()->trigger();
        QCOMPARE(again.PrefFlags, std::uint8_t{0});
        QCOMPARE(ChosenNameOrder(), NameOrder::Bytes);
    }

    void aStoredByteWithoutTheBitSortsAsBefore() {
        // The byte must be in the store before the form is constructed, because the form takes its
        // flags from there.
        QVERIFY(Registry().Update([](Registry& r) {
            r.WriteBinary(kSettingsKey, kValPreferences, std::string(1, char(pfSaveEveryTime)));
        }).ok);
        TMainForm form(&messages);
        QCOMPARE(form.PrefFlags, std::uint8_t{pfSaveEveryTime});
        QCOMPARE(ChosenNameOrder(), NameOrder::Bytes);
        QVERIFY(!form.NaturalOrderAction()->isChecked());
    }

    // The row flag both sets the choice and picks the expected order, so each surface is checked
    // in both orders with the same input.
    void namesOfListsAndPreviewsSortByTheChoice_data() {
        QTest::addColumn<bool>("natural");
        QTest::newRow("bytes") << false;
        QTest::newRow("natural") << true;
    }
    void namesOfListsAndPreviewsSortByTheChoice() {
        QFETCH(bool, natural);
        SetNaturalOrderChosen(natural);
        test::ListFixture fixture;
        for (const std::string& name : kShuffled) fixture.Add(name + ".txt");
        test::RecordingUi ui;
        OptionsSet defaults;
        SharedColumnLayout layout;
        TNameListForm list(defaults, ui, layout);
        // The list lives on the stack. With this attribute left on, closing it would make Qt
        // delete an object that was never allocated with new.
        list.setAttribute(Qt::WA_DeleteOnClose, false);
        for (std::size_t i = 0; i < fixture.files.Count(); ++i) list.Files.Add(fixture.files.Items(i));
        // The files were added in shuffled order, so this explicit sort is what produces the
        // expected one.
        list.SortByMenuTag(2);  // by name
        QCOMPARE(BaseNamesOf(list.Files), natural ? kByValue : kByBytes);

        fixture.options.Set(rfChangeName, false);
        fixture.options.Set(rfEnumerate, false);
        const auto preview = fixture.Preview();
        QVERIFY(preview->Built());
        preview->SortByMenuTag(2);  // by name
        QCOMPARE(BaseNamesOf(preview->PrevFiles), natural ? kByValue : kByBytes);
    }

    // Reuses the rows of the other test, as Qt Test looks for a data function named after each
    // test.
    void searchesAndTheAddFilesPaneListByTheChoice_data() { namesOfListsAndPreviewsSortByTheChoice_data(); }
    void searchesAndTheAddFilesPaneListByTheChoice() {
        QFETCH(bool, natural);
        SetNaturalOrderChosen(natural);
        test::TempDir dir;
        for (const std::string& name : kShuffled) dir.write(name + ".txt", "x");
        FilePaneModel pane;
        pane.List(dir.path(), "*.txt");
        std::vector<std::string> listed;
        // Cuts the four characters of ".txt" to compare bare names. Every file written above has
        // that ending, so the length cannot underflow.
        for (int row = 0; row < pane.rowCount(); ++row) listed.push_back(pane.Name(row).substr(0, pane.Name(row).size() - 4));
        QCOMPARE(listed, natural ? kListedByValue : kListedByBytes);

        test::RecordingUi ui;
        OptionsSet defaults;
        SharedColumnLayout layout;
        TNameListForm list(defaults, ui, layout);
        list.setAttribute(Qt::WA_DeleteOnClose, false);
        TFileSearchForm search(list, &defaults, ui);
        search.Settings().TakeSwitch(dir.path() + "/*.txt", false);
        QCOMPARE(search.SearchClick(), SearchOutcome::Completed);
        // No sort is called on this list: the order checked is the one in which the search added
        // its finds, with case ignored as in the pane.
        QCOMPARE(BaseNamesOf(list.Files), natural ? kListedByValue : kListedByBytes);
    }
};

BRX_APP_TEST_MAIN(NaturalOrderTest)
#include "natural_order_test.moc"
