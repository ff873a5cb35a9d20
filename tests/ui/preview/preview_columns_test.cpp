// The preview's columns as people read them: the new names take the window's width, the old
// name stands beside the new one, rows left alone and conflicts say what happens, and with
// "Delete to recycle bin" a file of the renaming that makes way is told from a stranger that
// goes to the Trash.
#include <QFont>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "platform/file_probe.h"
#include "tests/support/scoped_env.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/grid/file_grid_model.h"
#include "ui/grid/grid_cell_delegate.h"
#include "ui/grid/grid_columns.h"
#include "ui/preview/preview_form.h"
#include "ui/preview/rename_now_panel.h"

using namespace brx;
using namespace brx::ui;

namespace {

// The grid column (display position) of a column id, -1 when it is not shown.
int PositionOf(const FileGrid& grid, int columnId) {
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.ColumnIdAt(c) == columnId) return c;
    return -1;
}

int WidthOf(const FileGrid& grid, int columnId) {
    return grid.horizontalHeader()->sectionSize(grid.horizontalHeader()->logicalIndex(PositionOf(grid, columnId)));
}

}  // namespace

class PreviewColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetStore(); }

    // Wide, the new names fill what the other columns leave; narrow, they keep the design's
    // width, and the stored layout keeps it either way.
    void newNamesStretchOverTheWindow() {
        test::ListFixture f;
        f.Add("IMG_0001.jpg");
        auto form = f.Preview();
        form->resize(1600, 400);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        FileGrid& grid = *form->Grid;
        QCOMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
        QVERIFY(WidthOf(grid, gcName) > kPreviewColumnWidths[gcName]);
        form->resize(300, 400);
        QTRY_COMPARE(WidthOf(grid, gcName), int(kPreviewColumnWidths[gcName]));
        form->resize(1600, 400);
        QTRY_VERIFY(WidthOf(grid, gcName) > kPreviewColumnWidths[gcName]);
        QCOMPARE(ColumnWidth(grid.ColumnLayout()[gcName]), kPreviewColumnWidths[gcName]);
        // The note columns are no part of the stored layout of nine.
        QCOMPARE(ShownColumnCount(grid.ColumnLayout()), kColumnCount);
    }

    void oldNameStandsBesideTheNewOne() {
        test::ListFixture f;
        f.Add("holiday.jpg");
        auto form = f.Preview();
        const FileGrid& grid = *form->Grid;
        QCOMPARE(PositionOf(grid, gcOldName), PositionOf(grid, gcName) + 1);
        QCOMPARE(PositionOf(grid, gcNote), PositionOf(grid, gcOldName) + 1);
        QCOMPARE(test::Cell(grid, 0, gcName).toString(), QString("new1"));
        QCOMPARE(test::Cell(grid, 0, gcOldName).toString(), QString("holiday.jpg"));
        QCOMPARE(grid.model()->headerData(grid.horizontalHeader()->logicalIndex(PositionOf(grid, gcOldName)),
                                          Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 QString("Old name"));
    }

    // A file left alone (a name too long for its folder) is not busy: its size shows, the row
    // is grey and italic, and the reason stands in "What happens".
    void leftAloneRowsHaveTheirOwnLook() {
        test::ListFixture f;
        f.Add("a.txt");
        f.options.Name = std::string(300, 'n');
        auto form = f.Preview();
        const FileGrid& grid = *form->Grid;
        QVERIFY(!form->PrevFiles.Items(0).Reason.empty());
        QVERIFY(test::Cell(grid, 0, gcSize).toString() != QString("???"));
        QVERIFY(test::Cell(grid, 0, gcSize, Qt::FontRole).value<QFont>().italic());
        QCOMPARE(test::Cell(grid, 0, gcName, Qt::ForegroundRole).value<QBrush>().color(),
                 QGuiApplication::palette().color(QPalette::PlaceholderText));
        QVERIFY(test::Cell(grid, 0, gcNote).toString().startsWith("Left alone: "));
    }

    // new2..new4 and x, y become new1..new5 with "Delete to recycle bin": new2..new4 are files
    // of the renaming and make way; new5.txt belongs to no one here and goes to the Trash. The
    // renaming does exactly what the rows said.
    void recycleTellsFilesThatMakeWayFromStrangers() {
        test::TempDir trash;
        test::ScopedEnv dataHome("XDG_DATA_HOME", trash.path().c_str());
        test::ListFixture f;
        for (const char* name : {"new2.txt", "new3.txt", "new4.txt", "x.txt", "y.txt"}) f.Add(name);
        f.dir.write("new5.txt", "stranger");
        f.options.Set(rfRecycleOnConflict, true);
        auto form = f.Preview();
        const FileGrid& grid = *form->Grid;
        const struct {
            int row;
            bool red;
            const char* note;
        } rows[] = {
            {0, false, ""},
            {1, false, "new2.txt is a file of this renaming and moves away first: nothing goes to the Trash"},
            {2, false, "new3.txt is a file of this renaming and moves away first: nothing goes to the Trash"},
            {3, false, "new4.txt is a file of this renaming and moves away first: nothing goes to the Trash"},
            {4, true, "new5.txt exists and goes to the Trash"},
        };
        for (const auto& r : rows) {
            QCOMPARE(test::Cell(grid, r.row, gcNote).toString(), QString(r.note));
            QCOMPARE(test::Cell(grid, r.row, gcName, Qt::BackgroundRole).isValid(), r.red);
        }
        form->RenameNowAndClose();
        QCOMPARE(test::BaseNames(f.files), (QStringList{"new1", "new2", "new3", "new4", "new5"}));
        std::vector<std::string> trashed;
        for (const auto& e : std::filesystem::directory_iterator(trash.file("Trash/files")))
            trashed.push_back(e.path().filename());
        QCOMPARE(trashed, std::vector<std::string>{"new5.txt"});
    }

    // The conflict colour is readable on a light and a dark palette, and shows through a
    // marked row.
    void conflictColourOnLightAndDarkPalettes_data() {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0);
        QTest::newRow("dark") << QColor(42, 42, 42) << QColor(230, 230, 230);
    }
    void conflictColourOnLightAndDarkPalettes() {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        const QColor conflict = FileGridModel::ConflictColour(palette);
        QVERIFY(conflict.red() > conflict.green() + 100);
        QVERIFY(std::abs(conflict.lightness() - text.lightness()) > 90);
        const QColor marking(48, 140, 198);
        const QColor marked = GridCellDelegate::MixedColour(marking, conflict);
        QVERIFY(marked != marking);
        QVERIFY(marked.red() > marking.red());
    }

    // A second sort by the same column turns the order over; the header shows which.
    void secondSortByAColumnDescends() {
        test::ListFixture f;
        for (const char* name : {"b.txt", "a.txt", "c.txt"}) f.Add(name);
        f.options.Set(rfChangeName, false);
        f.options.Set(rfEnumerate, false);
        auto form = f.Preview();
        QHeaderView* header = form->Grid->horizontalHeader();
        const struct {
            const char* names;
            Qt::SortOrder order;
        } steps[] = {{"a b c", Qt::AscendingOrder}, {"c b a", Qt::DescendingOrder}, {"a b c", Qt::AscendingOrder}};
        for (const auto& step : steps) {
            form->SortByMenuTag(gcName);
            QCOMPARE(test::RowNames(*form), QString(step.names));
            QVERIFY(header->isSortIndicatorShown());
            QCOMPARE(header->sortIndicatorSection(), header->logicalIndex(PositionOf(*form->Grid, gcName)));
            QCOMPARE(header->sortIndicatorOrder(), step.order);
        }
        form->SortByMenuTag(gcSize);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // One click on "Rename now!", as its hint says, starts the renaming once.
    void oneClickRenames() {
        test::ListFixture f;
        f.Add("a.txt");
        auto form = f.Preview();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QSignalSpy started(form->RenameNow, &RenameNowPanel::doubleClicked);
        QTest::mouseClick(form->RenameNow, Qt::LeftButton);
        QCOMPARE(started.count(), 1);
        QVERIFY(!form->isVisible());
        QCOMPARE(test::BaseNames(f.files), QStringList{"new1"});
        QVERIFY(!form->RenameNow->accessibleName().isEmpty());
    }

    // Stopped on the splash while it is built, the preview does not open and says nothing.
    void stopWhileBuildingOpensNoPreview() {
        struct StoppingGui : test::RecordingGui {
            bool StopRequested() override { return true; }
        };
        test::ListFixture f;
        for (int i = 0; i < 30; ++i) f.Add("f" + std::to_string(i) + ".txt");
        StoppingGui gui;
        TPreviewForm form(f.files, f.options, f.icons, OsFileSystem::Instance(), gui, f.layout);
        QVERIFY(!form.Built());
        QVERIFY(gui.messages.empty());
        QVERIFY(FileExists(f.dir.file("f0.txt")));
    }
};

BRX_APP_TEST_MAIN(PreviewColumnsTest)
#include "preview_columns_test.moc"
