// The "Taken" column of the file list and the preview: hidden in a new grid and no part of
// the stored layout, shown through the "&Columns" menu with the time each photo holds (empty
// for a file without one), and sorting by it orders by that time, files without one last,
// equal times in their order.
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/regional_settings.h"
#include "tests/support/scoped_env.h"
#include "tests/support/tag_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/preview/preview_test_support.h"
#include "tests/ui/recording_ui.h"
#include "ui/filelist/name_list_form.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/grid_text.h"
#include "ui/widgets/byte_text.h"

using namespace brx;
using namespace brx::ui;

namespace {

QString GridTime(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st;
    st.Year = year, st.Month = month, st.Day = day, st.Hour = hour, st.Minute = minute, st.Second = second;
    FILETIME ft = 0;
    SystemTimeToFileTime(st, ft);
    return TextOfBytes(FormatGridTime(ft, CurrentRegionalSettings()));
}

// A JPEG holding only this DateTimeOriginal ("YYYY:MM:DD HH:MM:SS"); empty without the tools.
std::string DatedJpeg(const test::TempDir& dir, const std::string& name, const std::string& taken) {
    const std::string path = test::MakePlainJpeg(dir, name);
    if (path.empty() || !test::HaveTool("exiv2")) return {};
    const std::string set = "set Exif.Photo.DateTimeOriginal " + taken;
    return test::RunQuietly("exiv2 -M" + test::Quoted(set) + " " + test::Quoted(path)) ? path : std::string();
}

// a: 2024-06-01 14:30:05, b: a JPEG without tags, c and e: 2020-01-02 03:04:05, d: a text.
struct Photos {
    test::TempDir dir;
    std::vector<std::string> paths;
    bool made = false;
    Photos() {
        paths = {DatedJpeg(dir, "a.jpg", "2024:06:01 14:30:05"), test::MakePlainJpeg(dir, "b.jpg"),
                 DatedJpeg(dir, "c.jpg", "2020:01:02 03:04:05"), dir.write("d.txt", "text"),
                 DatedJpeg(dir, "e.jpg", "2020:01:02 03:04:05")};
        made = std::none_of(paths.begin(), paths.end(), [](const std::string& p) { return p.empty(); });
    }
};

std::vector<std::string> ListedNames(const TNameListForm& form) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < form.Files.Count(); ++i) names.push_back(form.Files.Items(i).FileName());
    return names;
}

QAction* TakenAction(const FileGrid& grid) {
    for (QAction* action : grid.ColumnsMenu()->actions())
        if (action->data().toInt() == gcTaken) return action;
    return nullptr;
}

QAction* TakenSortAction(const FileGrid& grid) {
    for (QAction* action : grid.SortMenu()->actions())
        if (action->data().toInt() == gcTaken) return action;
    return nullptr;
}

int PositionOf(const FileGrid& grid, int columnId) {
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.ColumnIdAt(c) == columnId) return c;
    return -1;
}

QStringList TakenCells(const FileGrid& grid, int rows) {
    QStringList cells;
    for (int row = 0; row < rows; ++row) cells << test::Cell(grid, row, gcTaken).toString();
    return cells;
}

// Hidden at first; shown through the menu at the end, with its caption; its cells in row
// order; the stored layout the same before and after.
void ChecksShowingThroughTheMenu(FileGrid& grid, int rows, const QStringList& expected) {
    QCOMPARE(PositionOf(grid, gcTaken), -1);
    QAction* show = TakenAction(grid);
    QVERIFY(show);
    QCOMPARE(show->text(), QString("&Taken"));
    QVERIFY(show->isCheckable() && !show->isChecked());
    const ColumnLayoutWords before = grid.ColumnLayout();
    show->trigger();
    QVERIFY(show->isChecked());
    QCOMPARE(PositionOf(grid, gcTaken), grid.ColumnCount() - 1);
    const int logical = grid.horizontalHeader()->logicalIndex(PositionOf(grid, gcTaken));
    QCOMPARE(grid.model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Taken"));
    QCOMPARE(TakenCells(grid, rows), expected);
    QVERIFY(grid.ColumnLayout() == before);
    show->trigger();
    QCOMPARE(PositionOf(grid, gcTaken), -1);
    QVERIFY(grid.ColumnLayout() == before);
    show->trigger();
}

}  // namespace

class TakenColumnTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TempDir> store_;
    std::optional<test::ScopedEnv> storeEnv_;

private slots:
    void init() {
        store_ = std::make_unique<test::TempDir>();
        storeEnv_.emplace("BRIXTOL_REGISTRY_DIR", store_->mkdir("registry").c_str());
    }
    void cleanup() {
        storeEnv_.reset();
        store_.reset();
    }

    void fileListShowsAndSortsByTakenTime() {
        Photos photos;
        if (!photos.made) QSKIP("ffmpeg or exiv2 missing");
        test::RecordingUi ui;
        SharedColumnLayout layout;
        TNameListForm form(OptionsSet{}, ui, layout);
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(form.AddFiles(photos.paths));
        form.RefreshList();
        const QString early = GridTime(2020, 1, 2, 3, 4, 5), late = GridTime(2024, 6, 1, 14, 30, 5);
        QVERIFY(!late.isEmpty());

        // Sorted by while hidden: read for the sort, still hidden.
        TakenSortAction(*form.Grid)->trigger();
        QCOMPARE(ListedNames(form), (std::vector<std::string>{"c.jpg", "e.jpg", "a.jpg", "b.jpg", "d.txt"}));
        QCOMPARE(PositionOf(*form.Grid, gcTaken), -1);
        form.Grid->SortByMenuTag(gcTaken);  // again: turned over, those without still last
        QCOMPARE(ListedNames(form), (std::vector<std::string>{"a.jpg", "c.jpg", "e.jpg", "b.jpg", "d.txt"}));
        QVERIFY(form.Grid->SortedDescending());

        ChecksShowingThroughTheMenu(*form.Grid, 5, {late, early, early, "", ""});

        // Read once: a file's tag changed since is not read again by a sort.
        QVERIFY(test::RunQuietly("exiv2 -M" + test::Quoted("set Exif.Photo.DateTimeOriginal 1999:01:01 00:00:00") +
                                 " " + test::Quoted(photos.paths[0])));
        form.Grid->SortByMenuTag(gcName);
        form.Grid->SortByMenuTag(gcTaken);
        QCOMPARE(ListedNames(form), (std::vector<std::string>{"c.jpg", "e.jpg", "a.jpg", "b.jpg", "d.txt"}));

        // A file added while the column is shown gets its time.
        test::TempDir more;
        const std::string f = DatedJpeg(more, "f.jpg", "2021:03:04 05:06:07");
        QVERIFY(!f.empty());
        QVERIFY(form.AddFiles(std::vector<std::string>{f}));
        form.RefreshList();
        QCOMPARE(test::Cell(*form.Grid, 5, gcTaken).toString(), GridTime(2021, 3, 4, 5, 6, 7));
    }

    void previewShowsAndSortsByTakenTime() {
        test::ListFixture f;
        const std::string a = DatedJpeg(f.dir, "a.jpg", "2024:06:01 14:30:05");
        const std::string c = DatedJpeg(f.dir, "c.jpg", "2020:01:02 03:04:05");
        if (a.empty() || c.empty()) QSKIP("ffmpeg or exiv2 missing");
        AddFile(f.files, a);
        f.Add("b.txt");
        AddFile(f.files, c);
        auto form = f.Preview();
        FileGrid& grid = *form->Grid;
        const QString early = GridTime(2020, 1, 2, 3, 4, 5), late = GridTime(2024, 6, 1, 14, 30, 5);
        ChecksShowingThroughTheMenu(grid, 3, {late, "", early});

        grid.SortByMenuTag(gcTaken);
        QCOMPARE(test::RowNames(*form), QString("new3 new1 new2"));
        QCOMPARE(TakenCells(grid, 3), (QStringList{early, late, ""}));
        QCOMPARE(test::Cell(grid, 0, gcOldName).toString(), QString("c.jpg"));
        grid.SortByMenuTag(gcTaken);
        QCOMPARE(test::RowNames(*form), QString("new1 new3 new2"));
        QVERIFY(grid.horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(),
                 grid.horizontalHeader()->logicalIndex(PositionOf(grid, gcTaken)));
    }
};

QTEST_MAIN(TakenColumnTest)
#include "taken_column_test.moc"
