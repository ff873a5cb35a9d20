// How grid cells look and explain themselves: a marked busy row keeps its blue text, long
// texts are clipped rather than elided, tool tips give the whole text of a cut cell and the
// owner's note of a row, and file icons come from an installed icon theme.
#include <filesystem>

#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include "tests/support/temp_dir.h"
#include "ui/grid/file_grid.h"
#include "ui/grid/grid_cell_delegate.h"
#include "ui/grid/grid_columns.h"
#include "ui/widgets/icon_theme.h"

using namespace brx;
using namespace brx::ui;

namespace {

struct Grid {
    TBrxFiles files;
    FileListSource source{files};
    IconCache icons;
    FileGrid grid{source, icons, DefaultColumnLayout(kFileListColumnWidths)};

    Grid() {
        grid.resize(900, 200);
        grid.show();
    }
    QRect CellRect(int row, int id) const {
        return grid.visualRect(grid.model()->index(row, grid.horizontalHeader()->logicalIndex(id)));
    }
    // The tool tip that a pause of the mouse over the cell brings up; empty for none.
    QString ToolTipAt(int row, int id) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(tip stays)");
        const QPoint at = CellRect(row, id).center();
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

// How many pixels of the rectangle are a clear blue (the busy text colour).
int BluePixels(const QImage& image, const QRect& rect) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 70 && c.green() < 70) ++count;
        }
    return count;
}

}  // namespace

class GridCellsTest : public QObject {
    Q_OBJECT

private slots:
    void markedBusyRowKeepsItsBlueText() {
        Grid g;
        g.files.Add(true, "/d", "locked-file-name", "db", 0, 0, 0, 0, 0);
        g.files.Add(false, "/d", "free-file-name", "db", 0, 0, 0, 0, 0);
        g.grid.RefreshRows();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        for (std::size_t marked : {0u, 1u}) {
            g.grid.MarkRows(marked, marked);
            const QImage shot = g.grid.viewport()->grab().toImage();
            const QRect name = g.CellRect(0, gcName);
            QVERIFY2(BluePixels(shot, name) > 5, marked == 0 ? "marked busy row" : "unmarked busy row");
            QCOMPARE(BluePixels(shot, g.CellRect(1, gcName)), 0);
        }
    }

    void longTextIsClippedNotElided() {
        Grid g;
        QCOMPARE(g.grid.textElideMode(), Qt::ElideNone);
        g.files.Add(false, "/a/very/long/folder/name/that/does/not/fit", "n", "x", 0, 0, 0, 0, 0);
        g.grid.RefreshRows();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        // The cell is drawn right up to its edge: its last pixel columns carry text.
        const QImage shot = g.grid.viewport()->grab().toImage();
        const QRect path = g.CellRect(0, gcPath);
        const QColor background = shot.pixelColor(path.right() - 1, path.bottom() - 1);
        bool inked = false;
        for (int y = path.top(); y <= path.bottom(); ++y)
            inked = inked || shot.pixelColor(path.right() - 1, y) != background ||
                    shot.pixelColor(path.right() - 2, y) != background;
        QVERIFY(inked);
    }

    void toolTipsGiveTheWholeTextOfCutCellsOnly() {
        Grid g;
        const std::string longDir = "/home/someone/Pictures/Holidays 2026/Venice and the lagoon";
        g.files.Add(false, longDir, "a", "jpg", 0, 0, 0, 0, 0);
        g.grid.RefreshRows();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QCOMPARE(g.ToolTipAt(0, gcPath), QString::fromStdString(longDir));
        QCOMPARE(g.ToolTipAt(0, gcName), QString());  // "a" fits
        // The owner's note of a row comes first, then the cut text.
        g.grid.SetRowToolTip([](std::size_t row) { return row == 0 ? QStringLiteral("note") : QString(); });
        QCOMPARE(g.ToolTipAt(0, gcName), QStringLiteral("note"));
        QCOMPARE(g.ToolTipAt(0, gcPath), QStringLiteral("note\n") + QString::fromStdString(longDir));
    }

    void fileIconsComeFromAnInstalledTheme() {
        ChooseIconTheme();  // also adds the desktop's icon folders where the platform names none
        if (!IconThemeInstalled(QStringLiteral("Adwaita")) && !IconThemeInstalled(QStringLiteral("hicolor")))
            QSKIP("no icon theme installed (scripts/deps installs Adwaita and hicolor)");
        // As without a desktop environment: no theme named, or only the bare fallback.
        for (const QString& desktop : {QString(), QStringLiteral("hicolor"), QStringLiteral("no-such-theme")}) {
            QIcon::setThemeName(desktop);
            ChooseIconTheme();
            QVERIFY2(QIcon::themeName() == "Adwaita" || !IconThemeInstalled("Adwaita"), qPrintable(desktop));
            IconCache icons;
            const QIcon photo = icons.Icon("jpg");
            QVERIFY2(photo.name().startsWith(QStringLiteral("image")), qPrintable(photo.name()));
            QVERIFY(!photo.pixmap(16, 16).isNull());
        }
        // A desktop's own installed theme stays.
        test::TempDir themes;
        std::filesystem::create_directory(themes.file("Desk"));
        themes.write("Desk/index.theme", "[Icon Theme]\nName=Desk\nInherits=hicolor\nDirectories=\n");
        const QStringList searchPaths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths(searchPaths + QStringList{QString::fromStdString(themes.path())});
        QIcon::setThemeName(QStringLiteral("Desk"));
        ChooseIconTheme();
        QCOMPARE(QIcon::themeName(), QStringLiteral("Desk"));
        QIcon::setThemeSearchPaths(searchPaths);
    }
};

QTEST_MAIN(GridCellsTest)
#include "grid_cells_test.moc"
