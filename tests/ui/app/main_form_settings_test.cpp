// The main window's share of the stored settings: loaded when it is created, stored when it
// is destroyed, the first-run reset, damaged values, the window placement.
#include <QDialog>
#include <QTest>
#include <QDir>
#include <QFile>

#include "app/main_form.h"
#include "settings/stored_settings.h"
#include "app_test_support.h"
#include "tests/support/scripted_ui.h"
#include "ui/filelist/name_list_form.h"
#include "ui/grid/grid_columns.h"

using namespace brx::ui;

using namespace brx;

// Checks what TMainForm takes from the settings store when it is created and what it writes back.
// A test usually seeds the store through Registry().Update, creates the form, which loads the
// values into Defaults, PrefFlags and its placements, and compares. Where saving is tested,
// StoreSettingsAtShutdown() is called while the form still lives, and the store is read afresh
// with test::LoadedStore(). Braced blocks end the first form's life before the store is read or a
// second form loads from it. The forms of a test share one scripted UI that collects their
// messages.
class MainFormSettingsTest : public QObject {
    Q_OBJECT
    test::ScriptedUserInterface messages;

private slots:
    // QtTest calls this before each test function and each data row, so neither stored values nor
    // collected messages carry over.
    void init() {
        test::ResetStore();
        messages = {};
    }

    // The version text kVersionInstalled makes the form drop the stored settings on creation. Each
    // seeded value differs from its default, so a leftover would show.
    void firstRunAfterInstallationResetsEverything() {
        QVERIFY(Registry().Update([](Registry& r) {
            r.WriteString(kSettingsKey, kValVersion, kVersionInstalled);
            // 68 bytes is the size a stored options record has, so this one would not be refused
            // for its length; default digits afterwards come from the reset.
            r.WriteBinary(kSettingsKey, kValOptions, std::string(68, '\x7f'));
            r.WriteString(kSettingsKey, kValName, "old*");
            r.WriteBinary(kSettingsKey, kValPreferences, std::string(1, '\x05'));
            r.WriteString(kFiltersKey, "0", "*.old");
        }).ok);
        {
            TMainForm form(&messages);
            QCOMPARE(form.Defaults.Name, std::string());
            QCOMPARE(form.PrefFlags, std::uint8_t{0});
            QVERIFY(form.Defaults.Filters.empty());
            QCOMPARE(form.Defaults.Options.Digits, DefaultOptionsRecord().Digits);
            // Read while the form is still alive: the reset reaches the store at creation, not at
            // shutdown. Options and name are deleted there, not overwritten with defaults.
            const Registry reg = test::LoadedStore();
            QCOMPARE(reg.ReadString(kSettingsKey, kValVersion), std::optional<std::string>("7.0"));
            QCOMPARE(reg.ReadString(kSettingsKey, kValAppPath), std::optional(ProgramAppPath()));
            QVERIFY(!reg.ValueExists(kSettingsKey, kValOptions));
            QVERIFY(!reg.ValueExists(kSettingsKey, kValName));
        }
        // The form is gone by now. The version must still read 7.0, for the installed marker would
        // cause another reset at the next start.
        const Registry reg = test::LoadedStore();
        QCOMPARE(reg.ReadString(kSettingsKey, kValVersion), std::optional<std::string>("7.0"));
    }

    // Only the installed marker resets; a version text that is neither the marker nor 7.0 leaves
    // the stored name alone.
    void otherVersionTextKeepsTheSettings() {
        QVERIFY(Registry().Update([](Registry& r) {
            r.WriteString(kSettingsKey, kValVersion, "new");
            r.WriteString(kSettingsKey, kValName, "kept*");
        }).ok);
        TMainForm form(&messages);
        QCOMPARE(form.Defaults.Name, std::string("kept*"));
    }

    // A round trip: the first form stores changed defaults, the store is checked value by value,
    // and a second form must load the same.
    void storedAtShutdownLoadedAtCreation() {
        {
            TMainForm form(&messages);
            form.Defaults.Name = "photo";
            form.Defaults.DateString = "yyyy";
            form.Defaults.Options.Digits = 4;
            form.Defaults.Options.Columns = 0x2A;
            form.Defaults.Filters = {"*.jpg", "*.gif"};
            form.PrefFlags = pfSaveEveryTime;
            // Written after the form has loaded its filters, so the form does not know of it.
            // Storing must clear the filters key first, or "stale" would remain beside "0" and
            // "1".
            QVERIFY(Registry().Update([](Registry& r) { r.WriteString(kFiltersKey, "stale", "*.x"); }).ok);
            form.StoreSettingsAtShutdown();
        }
        const Registry reg = test::LoadedStore();
        QCOMPARE(reg.ValueNames(kFiltersKey), (std::vector<std::string>{"0", "1"}));
        QCOMPARE(reg.ReadDword(kSettingsKey, kValColumns), std::optional<std::uint32_t>(0x2A));
        // The flags take a single byte; pfSaveEveryTime alone gives 2.
        QCOMPARE(reg.ReadBinary(kSettingsKey, kValPreferences), std::optional(std::string(1, '\x02')));
        QCOMPARE(reg.ReadBinary(kSettingsKey, kValOptions)->size(), std::size_t{68});
        QVERIFY(!reg.ValueExists(kSettingsKey, kValMainWinPos));  // never shown

        TMainForm again(&messages);
        QCOMPARE(again.Defaults.Name, std::string("photo"));
        QCOMPARE(again.Defaults.DateString, std::string("yyyy"));
        QCOMPARE(again.Defaults.Options.Digits, std::uint8_t{4});
        QCOMPARE(again.Defaults.Filters, (std::vector<std::string>{"*.jpg", "*.gif"}));
        QCOMPARE(again.PrefFlags, std::uint8_t{pfSaveEveryTime});
        // New list windows start from the loaded defaults.
        QCOMPARE(again.NewFileList()->OptionsSet.Name, std::string("photo"));
    }

    // The list windows give their column layout back; it is stored at shutdown only.
    void columnLayoutStoredAtShutdown() {
        {
            TMainForm form(&messages);
            form.NewFileList()->Grid->ToggleColumn(gcSize);
            // Hiding a column changes only the grid; nothing is written yet.
            QVERIFY(!test::LoadedStore().ValueExists(kSettingsKey, kValColLayout));
            form.StoreSettingsAtShutdown();
            // Storing also closes the list windows, so their column layout has to be collected
            // before they go.
            QVERIFY(form.ListWindows().empty());
        }
        const auto stored = ReadStoredColumnLayout(test::LoadedStore());
        QVERIFY(stored.has_value());
        // A hidden column stays in the layout, here at index 8, with its id intact and only its
        // shown mark off.
        QCOMPARE(int(ColumnId((*stored)[8])), int(gcSize));
        QVERIFY(!ColumnShown((*stored)[8]));

        TMainForm again(&messages);
        // The new list window's grid starts from the stored layout: 8 columns, without the hidden
        // one.
        QCOMPARE(again.NewFileList()->Grid->ColumnCount(), 8);
    }

    // The name editor's placement: loaded with the settings, handed to every list window,
    // stored at shutdown only.
    void editorPlacementLoadedHandedOnAndStoredAtShutdown() {
        brx::WINDOWPLACEMENT placement;
        placement.rcNormalPosition = {10, 20, 310, 220};
        QVERIFY(Registry().Update([&](Registry& r) { WritePlacement(r, kValEditWinPos, placement); }).ok);
        {
            TMainForm form(&messages);
            QCOMPARE(form.EditWinPos, std::optional<brx::WINDOWPLACEMENT>(placement));
            // The list window gets the address of the form's own placement, not a copy. What an
            // editor leaves there is therefore what the form stores, and the form has to outlive
            // that use.
            QCOMPARE(form.NewFileList()->EditPlacement, &form.EditWinPos);
            form.EditWinPos->rcNormalPosition.right = 410;  // as the editor leaves it
            // The change from 310 to 410 is in memory only until shutdown.
            QCOMPARE(ReadPlacement(test::LoadedStore(), kValEditWinPos)->rcNormalPosition.right, 310);
            form.StoreSettingsAtShutdown();
        }
        QCOMPARE(ReadPlacement(test::LoadedStore(), kValEditWinPos)->rcNormalPosition.right, 410);
    }

    // The add-files dialog's placement, from one use to the next and into the store as soon
    // as the dialog closes (a program killed later keeps it).
    void addFilesPlacementKeptAndStoredWhenItCloses() {
        WINDOWPLACEMENT wp;
        // The rectangle holds edges, not a size: right is 30 + 640 = 670 and bottom 40 + 480 =
        // 520.
        wp.rcNormalPosition = {30, 40, 30 + 640, 40 + 480};
        QVERIFY(Registry().Update([&](Registry& r) { WritePlacement(r, kValAddWinPos, wp); }).ok);
        QRect shown;
        {
            TMainForm form(&messages);
            QVERIFY(form.AddFilesPlacement == wp);
            // Set up before the command runs, because the modal dialog holds up RunCommand until
            // it closes. The move by 25, 35 takes the corner from 30, 40 to 55, 75; rejecting
            // shows that a cancelled dialog keeps its placement too.
            test::OnNextModal([&](QWidget& dialog) {
                shown = dialog.geometry();
                dialog.move(dialog.pos() + QPoint(25, 35));
                static_cast<QDialog&>(dialog).reject();
            });
            form.RunCommand(Command::AddFiles);
            QCOMPARE(shown.topLeft(), QPoint(30, 40));
            QCOMPARE(shown.width(), 640);
            QCOMPARE(form.AddFilesPlacement->rcNormalPosition.left, 55);
        }
        // StoreSettingsAtShutdown() is not called in this test, so the new position was not saved
        // by it.
        const auto stored = ReadPlacement(test::LoadedStore(), kValAddWinPos);
        QVERIFY(stored.has_value());
        QCOMPARE(stored->rcNormalPosition.left, 55);
        QCOMPARE(stored->rcNormalPosition.top, 75);
    }

    // Sizes just beside the right one: 69 against 68 bytes for the options, 2 against 1 for the
    // preferences, 43 against the 44 of a Win32 WINDOWPLACEMENT, 2 against the 4 of a dword.
    void valuesOfTheWrongSizeFallBack_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("size");
        QTest::newRow("Options short") << kValOptions << 10;
        QTest::newRow("Options long") << kValOptions << 69;
        QTest::newRow("Preferences") << kValPreferences << 2;
        QTest::newRow("MainWinPos") << kValMainWinPos << 43;
        QTest::newRow("Columns") << kValColumns << 2;
    }
    void valuesOfTheWrongSizeFallBack() {
        QFETCH(QString, value);
        QFETCH(int, size);
        // The filler 0x33 would give non-zero flags and columns if a wrong size were accepted. The
        // name beside it proves that one bad value does not stop the others from loading.
        QVERIFY(Registry().Update([&](Registry& r) {
            r.SetValue(kSettingsKey, value.toStdString(),
                       {value == kValColumns ? RegType::Dword : RegType::Binary, std::string(size, '\x33')});
            r.WriteString(kSettingsKey, kValName, "still read");
        }).ok);
        TMainForm form(&messages);
        form.show();
        QCOMPARE(form.Defaults.Name, std::string("still read"));
        QCOMPARE(form.PrefFlags, std::uint8_t{0});
        QCOMPARE(form.Defaults.Options.Digits, DefaultOptionsRecord().Digits);
        QCOMPARE(form.Defaults.Options.Columns, std::uint8_t{0});
        // A value of the wrong size is passed over silently, unlike the empty placement in
        // emptyPlacementIsTold().
        QVERIFY(messages.messages.empty());
    }

    void damagedStoreStillStarts() {
        // QFile creates the file but not its folder, so the folder must exist first.
        QDir().mkpath(QString::fromStdString(Registry::Directory()));
        QFile file(QString::fromStdString(Registry().FilePath()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The options line is damaged twice: "zz" is not hexadecimal, and the trailing comma
        // announces bytes that never come.
        file.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarmelon\\Brixtol]\r\n\"Name\"=\"ok\"\r\n\"Options\"=hex:zz,\r\n");
        file.close();
        {
            TMainForm form(&messages);
            form.show();
            QCOMPARE(form.Defaults.Options.Digits, DefaultOptionsRecord().Digits);
            form.StoreSettingsAtShutdown();
        }
        const Registry reg = test::LoadedStore();
        // Storing over the damaged file leaves a full 68-byte options record again.
        QCOMPARE(reg.ReadBinary(kSettingsKey, kValOptions)->size(), std::size_t{68});
    }

    void placementStoredAndRestored() {
        const QRect where(120, 90, 500, 350);
        {
            TMainForm form(&messages);
            form.show();
            form.setGeometry(where);
            // The window system may apply a new geometry late, so this waits for it before the
            // placement is stored.
            QTRY_COMPARE(form.geometry(), where);
            form.StoreSettingsAtShutdown();
        }
        const auto stored = ReadPlacement(test::LoadedStore(), kValMainWinPos);
        QVERIFY(stored);
        QCOMPARE(stored->showCmd, std::uint32_t{SW_SHOWNORMAL});
        // Position and size turn into edges: 120 + 500 = 620 and 90 + 350 = 440.
        QCOMPARE(stored->rcNormalPosition, (RECT{120, 90, 620, 440}));

        TMainForm again(&messages);
        again.show();
        QCOMPARE(again.geometry(), where);
        // Hidden and shown again (around a preview) it stays where it was put meanwhile.
        const QRect moved(200, 150, 450, 300);
        again.setGeometry(moved);
        again.hide();
        again.show();
        // The stored placement is used for the first show only; applied again, it would move the
        // window back to 120, 90.
        QCOMPARE(again.geometry(), moved);
    }

    void maximisedPlacementIsRestoredMaximised() {
        WINDOWPLACEMENT placement;
        placement.showCmd = SW_SHOWMAXIMIZED;
        placement.rcNormalPosition = {50, 60, 450, 360};
        QVERIFY(Registry().Update([&](Registry& r) { WritePlacement(r, kValMainWinPos, placement); }).ok);
        TMainForm form(&messages);
        form.show();
        QVERIFY(form.isMaximized());
        // The normal rectangle is kept behind the maximised state: 450 - 50 = 400 wide and 360 -
        // 60 = 300 high.
        QCOMPARE(form.normalGeometry(), QRect(50, 60, 400, 300));
    }

    void emptyPlacementIsTold() {
        WINDOWPLACEMENT placement;
        // Left equals right and top equals bottom, so the window would have no size. The user gets
        // exactly one message about it.
        placement.rcNormalPosition = {50, 60, 50, 60};
        QVERIFY(Registry().Update([&](Registry& r) { WritePlacement(r, kValMainWinPos, placement); }).ok);
        TMainForm form(&messages);
        form.show();
        QCOMPARE(messages.messages, std::vector<std::string>{"Could not change window position"});
    }
};

BRX_APP_TEST_MAIN(MainFormSettingsTest)
#include "main_form_settings_test.moc"
