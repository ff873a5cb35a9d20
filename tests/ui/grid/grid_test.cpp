// The file grid: cell texts, busy and conflict rows, icons per extension, the column
// layout through "ColLayout", showing and hiding columns, moving them, and sorting by the
// header and by the sort menu.
#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <memory>
#include <optional>

#include "settings/stored_settings.h"
#include "platform/regional_settings.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "ui/grid/file_grid.h"
#include "ui/grid/grid_columns.h"

using namespace brx;
using namespace brx::ui;

namespace {

// The fields are taken as UTC, with no shift to local time; timesAreUtcInTheLocaleFormats relies
// on reading the same figures back from the cells.
FILETIME TimeOf(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st;
    st.Year = year, st.Month = month, st.Day = day, st.Hour = hour, st.Minute = minute, st.Second = second;
    FILETIME ft = 0;
    SystemTimeToFileTime(st, ft);
    return ft;
}

// A grid over its own list, as a window owns one.
struct GridFixture {
    // The order of the members matters: source refers to files, and the grid refers to source and
    // icons. Being last, the grid is destroyed first, before anything it uses.
    TBrxFiles files;
    FileListSource source{files};
    IconCache icons;
    SharedColumnLayout layout;  // as the main window keeps it: the store's at the start
    std::unique_ptr<FileGrid> grid;

    // Reads the store from the folder that init() put into the environment. A test that wants a
    // stored layout must save it before it builds the fixture.
    GridFixture() {
        Registry registry;
        (void)registry.Load();
        layout = ReadStoredColumnLayout(registry);
        Recreate();
    }
    // A new grid with the layout the old one gives back, as the next window gets it.
    void Recreate() {
        // The layout has to be taken before reset() destroys the old grid. On the first call there
        // is no grid, and the layout read from the store stands.
        if (grid) layout = grid->ColumnLayout();
        grid.reset();
        grid = std::make_unique<FileGrid>(source, icons, LayoutOrDesign(layout, kFileListColumnWidths));
        grid->resize(900, 300);
    }
    // Gives the place of a column as shown, from the left, or -1 for a hidden one.
    int GridColumnOf(int id) const {
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->ColumnIdAt(c) == id) return c;
        return -1;
    }
    // The header turns the place on screen into the model's column, since the two differ once a
    // column has been moved. The id must belong to a column that is shown.
    QVariant Cell(int row, int id, int role = Qt::DisplayRole) const {
        const int logical = grid->horizontalHeader()->logicalIndex(GridColumnOf(id));
        return grid->model()->data(grid->model()->index(row, logical), role);
    }
    // The menu holds an item for hidden columns too, in the order of the ids, so the id serves as
    // the index whatever the grid shows.
    QAction* ColumnAction(int id) const { return grid->ColumnsMenu()->actions().at(id); }
};

}  // namespace

class GridTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempDir> registryDir_;
    std::optional<test::ScopedEnv> store_;

private slots:
    // Gives each test and data row an empty store of its own, so a layout saved by one does not
    // reach the next.
    void init() {
        registryDir_ = std::make_unique<test::TempDir>();
        // emplace ends the previous ScopedEnv before it makes the new one, so the variable is set
        // anew for the new folder.
        store_.emplace("BRIXTOL_REGISTRY_DIR", registryDir_->path().c_str());
        RegionalSettings settings;  // English defaults: "," and dd/mm/yyyy hh:nn:ss
        // The regional settings outlive a test, and sizeUsesTheLocaleSeparator changes them, so
        // they are put back here each time.
        SetRegionalSettings(settings);
    }

    // Sizes are shown in bytes below 5120, in Kb up to and including 5242880, and in Mb above
    // that, rounded to a whole number. The rows sit on both sides of each limit.
    void sizeAndAttributeTexts_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<qulonglong>("size");
        QTest::addColumn<uint>("attributes");
        QTest::addColumn<QString>("text");
        QTest::newRow("size zero") << int(gcSize) << 0ull << 0u << "0 b";
        QTest::newRow("size 1023") << int(gcSize) << 1023ull << 0u << "1,023 b";
        QTest::newRow("size 5119") << int(gcSize) << 5119ull << 0u << "5,119 b";
        QTest::newRow("size 5120") << int(gcSize) << 5120ull << 0u << "5 Kb";
        // 6000 / 1024 is about 5.86, which is rounded to 6 and not cut to 5.
        QTest::newRow("size 6000") << int(gcSize) << 6000ull << 0u << "6 Kb";
        QTest::newRow("size 5242880") << int(gcSize) << 5242880ull << 0u << "5,120 Kb";
        // One byte above 5 * 1024 * 1024 changes the unit: the row before still reads 5,120 Kb.
        QTest::newRow("size 5242881") << int(gcSize) << 5242881ull << 0u << "5 Mb";
        QTest::newRow("half a Mb rounds up") << int(gcSize) << (7ull * 1048576 + 524288) << 0u << "8 Mb";
        // 5 GiB does not fit into 32 bits, so a size cut short on its way would show here. Mb is
        // still the unit, with 5 * 1024 of them.
        QTest::newRow("beyond 4 GiB") << int(gcSize) << (5ull << 30) << 0u << "5,120 Mb";
        QTest::newRow("no attributes") << int(gcAttributes) << 1ull << 0u << "____";
        // 33 is 32 + 1: bit 32 gives the A and bit 1 the R. Each letter has a fixed place, and an
        // underscore stands where its bit is not set.
        QTest::newRow("read-only archive") << int(gcAttributes) << 1ull << 33u << "RA__";
        QTest::newRow("archive") << int(gcAttributes) << 1ull << 32u << "_A__";
        QTest::newRow("system hidden") << int(gcAttributes) << 1ull << 6u << "__SH";
        // The bits that have no letter, such as 16 and 128, are set here as well and must leave
        // the text alone.
        QTest::newRow("all and more") << int(gcAttributes) << 1ull << 0xFFu << "RASH";
    }
    void sizeAndAttributeTexts() {
        QFETCH(int, column);
        QFETCH(qulonglong, size);
        QFETCH(uint, attributes);
        QFETCH(QString, text);
        GridFixture f;
        f.files.Add(false, "/d", "a", "txt", size, attributes, 0, 0, 0);
        f.grid->RefreshRows();
        QCOMPARE(f.Cell(0, column).toString(), text);
    }

    void sizeUsesTheLocaleSeparator() {
        RegionalSettings settings;
        settings.ThousandSeparator = ".";
        SetRegionalSettings(settings);
        GridFixture f;
        f.files.Add(false, "/d", "a", "txt", 1023, 0, 0, 0, 0);
        f.grid->RefreshRows();
        QCOMPARE(f.Cell(0, gcSize).toString(), QString("1.023 b"));
    }

    void timesAreUtcInTheLocaleFormats() {
        GridFixture f;
        // The three times go in as created, accessed, written, while the grid shows them as
        // written, accessed, created. Three different dates make a mix-up visible.
        f.files.Add(false, "/d", "a", "txt", 1, 0, TimeOf(2001, 2, 3, 4, 5, 6),
                    TimeOf(2010, 11, 12, 13, 14, 15), TimeOf(2024, 3, 5, 23, 7, 9));
        f.grid->RefreshRows();
        // 3 February comes out as 03/02, day first, and single digits are filled up with a zero.
        QCOMPARE(f.Cell(0, gcCreated).toString(), QString("03/02/2001 04:05:06"));
        QCOMPARE(f.Cell(0, gcAccessed).toString(), QString("12/11/2010 13:14:15"));
        QCOMPARE(f.Cell(0, gcWritten).toString(), QString("05/03/2024 23:07:09"));
    }

    void textColumnsAndEmptyRow() {
        GridFixture f;
        QCOMPARE(f.grid->model()->rowCount(), 1);  // the empty row of an empty list
        QVERIFY(!f.Cell(0, gcPath).isValid());
        f.files.Add(false, "/home/u/Pics", "Venice.old", "JPG", 1, 0, 0, 0, 0);
        f.files.Add(false, "/", "README", "", 1, 0, 0, 0, 0);
        // The files are added to the list and not through the grid, so RefreshRows has to tell the
        // grid about the new rows.
        f.grid->RefreshRows();
        QCOMPARE(f.grid->model()->rowCount(), 2);
        QCOMPARE(f.Cell(0, gcPath).toString(), QString("/home/u/Pics"));
        QCOMPARE(f.Cell(0, gcName).toString(), QString("Venice.old"));
        QCOMPARE(f.Cell(0, gcExtension).toString(), QString("JPG"));
        QCOMPARE(f.Cell(1, gcPath).toString(), QString("/"));
        QCOMPARE(f.Cell(1, gcExtension).toString(), QString());
    }

    void busyRowsAreBlueWithQuestionMarks() {
        GridFixture f;
        f.files.Add(true, "/d", "locked", "db", 0, 0, 0, 0, 0);
        f.files.Add(false, "/d", "free", "db", 10, 32, 1, 1, 1);
        f.grid->RefreshRows();
        // These columns hold what could not be read from a busy file. Its name is still known, so
        // the name cell keeps its text.
        for (int id : {gcSize, gcAttributes, gcWritten, gcAccessed, gcCreated}) {
            QCOMPARE(f.Cell(0, id).toString(), QString("???"));
            QVERIFY(f.Cell(1, id).toString() != "???");
        }
        QCOMPARE(f.Cell(0, gcName).toString(), QString("locked"));
        QCOMPARE(f.Cell(0, gcName, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
        // An invalid value leaves the choice of colour to the view, so a row that is not busy has
        // the normal text colour.
        QVERIFY(!f.Cell(1, gcName, Qt::ForegroundRole).isValid());
        QVERIFY(!f.Cell(0, gcIcon, Qt::DecorationRole).value<QIcon>().isNull());
    }

    // Busy rows take the palette's link colour, readable on a dark palette too.
    void busyRowsFollowThePalette() {
        const QPalette before = QGuiApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Link, QColor(120, 170, 255));
        QGuiApplication::setPalette(dark);
        GridFixture f;
        f.files.Add(true, "/d", "locked", "db", 0, 0, 0, 0, 0);
        f.grid->RefreshRows();
        const QColor shown = f.Cell(0, gcName, Qt::ForegroundRole).value<QBrush>().color();
        // The palette belongs to the whole application. It is put back before the comparison,
        // because a failed QCOMPARE leaves the function at once and the later tests would run with
        // the dark one.
        QGuiApplication::setPalette(before);
        QCOMPARE(shown, QColor(120, 170, 255));
    }

    // Rows are as high as the font's lines need, the design's 18 pixels the least.
    void rowHeightFollowsTheFont() {
        GridFixture f;
        QFont small = f.grid->font();
        small.setPixelSize(10);
        f.grid->setFont(small);
        // A font of 10 pixels needs less than the design's height, so the minimum holds; the font
        // of 32 pixels below must push the rows beyond it.
        QCOMPARE(f.grid->verticalHeader()->defaultSectionSize(), kGridRowHeight);
        QFont large = small;
        large.setPixelSize(32);
        f.grid->setFont(large);
        QVERIFY(f.grid->verticalHeader()->defaultSectionSize() >= QFontMetrics(large).height());
    }

    void conflictRecordsOfAPreviewAreRed() {
        TBrxPrevFiles records;
        TBrxPrevFile clash;
        clash.Conflict = true;
        clash.BaseName = "a";
        records.AddCopy(clash);
        records.AddCopy(TBrxPrevFile{});
        PreviewListSource source(records);
        IconCache icons;
        // The same grid class shows the preview records; only the source and the column widths
        // differ from the file list.
        FileGrid grid(source, icons, DefaultColumnLayout(kPreviewColumnWidths));
        auto background = [&](int row) {
            return grid.model()->data(grid.model()->index(row, 1), Qt::BackgroundRole);
        };
        QCOMPARE(background(0).value<QBrush>().color(), FileGridModel::ConflictColour(QGuiApplication::palette()));
        QVERIFY(!background(1).isValid());
    }

    void iconsAreFetchedOncePerExtension() {
        GridFixture f;
        f.files.Add(false, "/d", "a", "TXT", 1, 0, 0, 0, 0);
        f.files.Add(false, "/d", "b", "txt", 1, 0, 0, 0, 0);
        f.files.Add(false, "/d", "c", "", 1, 0, 0, 0, 0);
        f.grid->RefreshRows();
        const QIcon first = f.Cell(0, gcIcon, Qt::DecorationRole).value<QIcon>();
        const QIcon second = f.Cell(1, gcIcon, Qt::DecorationRole).value<QIcon>();
        // TXT and txt share one entry, so letter case does not count. The cache fills as cells are
        // asked for, so this must come before the third row's icon, which adds the entry for no
        // extension.
        QCOMPARE(f.icons.Size(), std::size_t{1});
        QCOMPARE(first.cacheKey(), second.cacheKey());
        QVERIFY(!f.Cell(2, gcIcon, Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(f.icons.Size(), std::size_t{2});
        QVERIFY(!f.Cell(0, gcName, Qt::DecorationRole).isValid());
    }

    // The store's folder is new and empty, so no layout is found and the design's widths and order
    // apply, each id standing at the place of its own number.
    void firstStartHasTheDesignLayout() {
        GridFixture f;
        QCOMPARE(f.grid->ColumnCount(), 9);
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(f.grid->ColumnIdAt(c), c);
            QCOMPARE(f.grid->columnWidth(c), int(kFileListColumnWidths[std::size_t(c)]));
            QVERIFY(f.ColumnAction(c)->isChecked());
            QCOMPARE(f.grid->model()->headerData(c, Qt::Horizontal).toString(),
                     QString::fromLatin1(kColumnHeaders[std::size_t(c)]));
        }
    }

    void hiddenColumnIsGivenBackAndRestored() {
        GridFixture f;
        // A width set by hand, so that the checks below can tell a kept width from a reset one.
        f.grid->setColumnWidth(f.GridColumnOf(gcPath), 201);
        f.ColumnAction(gcSize)->trigger();
        QCOMPARE(f.grid->ColumnCount(), 8);
        QCOMPARE(f.GridColumnOf(gcSize), -1);
        QVERIFY(!f.ColumnAction(gcSize)->isChecked());
        QCOMPARE(f.grid->columnWidth(f.GridColumnOf(gcPath)), 201);  // widths stay
        QCOMPARE(f.grid->columnWidth(f.GridColumnOf(gcAttributes)), 50);
        f.Recreate();

        const SharedColumnLayout& stored = f.layout;
        QVERIFY(stored.has_value());
        // A layout has nine words, whatever is shown. The shown columns come first from left to
        // right and a hidden one goes behind them, here into the last place.
        QCOMPARE(int(ColumnId((*stored)[8])), int(gcSize));
        QVERIFY(!ColumnShown((*stored)[8]));
        QCOMPARE(int(ColumnWidth((*stored)[1])), 201);

        QCOMPARE(f.grid->ColumnCount(), 8);
        QVERIFY(!f.ColumnAction(gcSize)->isChecked());
        QCOMPARE(f.grid->columnWidth(f.GridColumnOf(gcPath)), 201);

        // Shown again: at the right end, with the default width.
        f.ColumnAction(gcSize)->trigger();
        QCOMPARE(f.grid->ColumnCount(), 9);
        QCOMPARE(f.GridColumnOf(gcSize), 8);
        QCOMPARE(f.grid->columnWidth(8), kDefaultColumnWidth);
        QVERIFY(f.ColumnAction(gcSize)->isChecked());
    }

    void lastShownColumnCannotBeHidden() {
        GridFixture f;
        // Hides the ids 0 to 7, which leaves gcCreated, id 8, as the last column.
        for (int id = 0; id < 8; ++id) f.ColumnAction(id)->trigger();
        QCOMPARE(f.grid->ColumnCount(), 1);
        QCOMPARE(f.grid->ColumnIdAt(0), int(gcCreated));
        f.ColumnAction(gcCreated)->trigger();
        QCOMPARE(f.grid->ColumnCount(), 1);
        // Triggering a checkable item clears its check mark, so the refusal has to set it again
        // for the menu to agree with the grid.
        QVERIFY(f.ColumnAction(gcCreated)->isChecked());
        QVERIFY(IsValidColumnLayout(f.grid->ColumnLayout()));
    }

    void invalidStoredLayoutFallsBackToTheDefault_data() {
        QTest::addColumn<QByteArray>("bytes");
        ColumnLayoutWords twice{};
        // The ninth word repeats id 0, so id 8 is absent. The length is right and every column is
        // marked as shown; only the duplicate makes the layout invalid.
        for (std::uint8_t i = 0; i < 9; ++i) twice[i] = ColumnWord(i == 8 ? 0 : i, true, 30);
        const std::string duplicate = EncodeColumnLayout(twice);
        QTest::newRow("an id twice") << QByteArray::fromStdString(duplicate);
        // Nine words of four bytes make 36, so 35 is one byte short.
        QTest::newRow("too short") << QByteArray::fromStdString(duplicate.substr(0, 35));
        QTest::newRow("nothing shown") << QByteArray(36, '\0');
    }
    void invalidStoredLayoutFallsBackToTheDefault() {
        QFETCH(QByteArray, bytes);
        Registry registry;
        registry.WriteBinary(kSettingsKey, kValColLayout, bytes.toStdString());
        // The fixture loads a Registry of its own from the store, so the bytes must be saved
        // before it is built.
        QVERIFY(registry.Save().ok);
        GridFixture f;
        QCOMPARE(f.grid->ColumnCount(), 9);
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(f.grid->ColumnIdAt(c), c);
            QCOMPARE(f.grid->columnWidth(c), int(kFileListColumnWidths[std::size_t(c)]));
        }
    }

    void movedColumnKeepsItsPlaceAndMarking() {
        GridFixture f;
        for (int i = 0; i < 5; ++i) f.files.Add(false, "/d", std::to_string(i), "x", 1, 0, 0, 0, 0);
        f.grid->RefreshRows();
        f.grid->MarkRows(1, 3);
        // Path goes from place 1 to place 4, and the columns between, Name, Extension and Size,
        // each move one to the left.
        f.grid->horizontalHeader()->moveSection(1, 4);  // as a drag of the Path header does
        QCOMPARE(f.grid->ColumnIdAt(4), int(gcPath));
        QCOMPARE(f.grid->ColumnIdAt(1), int(gcName));
        QCOMPARE(f.grid->Marked(), (RowRange{1, 3}));
        // The selection holds one index per cell, so three marked rows of nine columns give 27:
        // the move dropped none of them.
        QCOMPARE(f.grid->selectionModel()->selectedIndexes().size(), 3 * 9);
        f.ColumnAction(gcName)->trigger();  // a hidden column after a move: the order holds
        const std::vector<int> order = {gcIcon, gcExtension, gcSize, gcPath, gcAttributes,
                                        gcWritten, gcAccessed, gcCreated};
        for (int c = 0; c < 8; ++c) QCOMPARE(f.grid->ColumnIdAt(c), order[std::size_t(c)]);
        QCOMPARE(f.grid->columnWidth(3), 120);
        // The order must also survive the way through the layout, not just live in the header that
        // was moved.
        f.Recreate();
        for (int c = 0; c < 8; ++c) QCOMPARE(f.grid->ColumnIdAt(c), order[std::size_t(c)]);
        QCOMPARE(f.grid->columnWidth(3), 120);
    }

    void headerDoubleClickSorts_data() {
        QTest::addColumn<int>("gridColumn");
        QTest::addColumn<int>("where");     // 0: the middle, -1: by its left border, 1: by its right border
        QTest::addColumn<int>("sortedBy");  // 0: nothing
        for (int c = 0; c < 9; ++c)
            QTest::newRow(kColumnHeaders[std::size_t(c)][0] ? kColumnHeaders[std::size_t(c)] : "icon") << c << 0 << c;
        // Next to a border, where the header would resize the column on a double click.
        QTest::newRow("Name, 1 pixel right of its left border") << 2 << -1 << 2;
        QTest::newRow("Name, 1 pixel left of its right border") << 2 << 1 << 2;
        QTest::newRow("Created, by its right border") << 8 << 1 << 8;
        // The columns are numbered 0 to 8, so 9 stands for the empty part of the header behind
        // them.
        QTest::newRow("right of the last column") << 9 << 0 << 0;
    }
    void headerDoubleClickSorts() {
        QFETCH(int, gridColumn);
        QFETCH(int, where);
        QFETCH(int, sortedBy);
        GridFixture f;
        // Wide enough to leave free header space to the right of the last column, which the last
        // data row clicks on.
        f.grid->resize(1200, 300);
        f.grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        int asked = 0;
        f.grid->SortByColumn = [&](int id, bool) { asked = id; };
        QHeaderView* header = f.grid->horizontalHeader();
        const int left = gridColumn < 9 ? header->sectionViewportPosition(gridColumn) : header->length() + 20;
        const int width = gridColumn < 9 ? header->sectionSize(gridColumn) : 0;
        // For a column at 100 that is 80 wide, this gives 101 by the left border, 178 by the right
        // one and 140 in the middle. Its last pixel is 179, so both border cases lie one pixel
        // inside.
        const int x = where < 0 ? left + 1 : where > 0 ? left + width - 2 : left + width / 2;
        const int widthBefore = gridColumn < 9 ? width : 0;
        // The header is a scroll area, so mouse events go to its viewport and the point is in the
        // viewport's coordinates.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QCOMPARE(asked, sortedBy);
        if (gridColumn < 9) QCOMPARE(header->sectionSize(gridColumn), widthBefore);  // never resized
    }

    void sortMenuItemsSortByTheirTag() {
        GridFixture f;
        std::vector<int> asked;
        f.grid->SortByColumn = [&](int id, bool) { asked.push_back(id); };
        const auto actions = f.grid->SortMenu()->actions();
        QCOMPARE(actions.size(), 9);
        for (QAction* action : actions) action->trigger();
        // The icon column, id 0, has no item to sort by. The other columns come in the order of
        // their ids, and gcTaken follows as the ninth item.
        QCOMPARE(asked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, gcTaken}));
        // The list of actions counts from 0, so index 5 is the item with the number 6, the id of
        // gcWritten.
        QCOMPARE(actions.at(5)->text(), QString("&6: Written to"));
    }
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
