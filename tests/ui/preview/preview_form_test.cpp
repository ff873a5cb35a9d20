// The preview window: conflict and busy rows with their status texts, removed rows left
// alone by the renaming, the preview's own sort keys, the column layout it shares with the
// list windows, and a renaming that cannot be disturbed while it lets messages run.
#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <filesystem>

#include "platform/file_probe.h"
#include "tests/ui/app/app_test_support.h"
#include "tests/ui/preview/preview_test_support.h"
#include "ui/filelist/name_list_form.h"
#include "ui/grid/file_grid_model.h"
#include "ui/grid/grid_columns.h"
#include "ui/preview/preview_form.h"
#include "ui/preview/rename_now_panel.h"
#include "ui/preview/rename_summary_text.h"

using namespace brx;
using namespace brx::ui;
using brx::test::Cell;
using brx::test::ListFixture;
using brx::test::RowNames;

class PreviewFormTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetStore(); }

    // a.txt and c.txt meet files already on disk; c.txt is also in use.
    void conflictAndBusyRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<bool>("busy");
        QTest::newRow("conflict") << 0 << QStringLiteral("new1#1.txt") << true << false;
        QTest::newRow("plain") << 1 << QStringLiteral("new2.txt") << false << false;
        QTest::newRow("conflict and busy") << 2 << QStringLiteral("new3#1.txt") << true << true;
    }
    void conflictAndBusyRows() {
        QFETCH(int, row);
        QFETCH(QString, newName);
        QFETCH(bool, conflict);
        QFETCH(bool, busy);
        ListFixture f;
        f.dir.write("new1.txt");
        f.dir.write("new3.txt");
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) f.dir.write(name, name);
        test::BusyFile inUse(f.dir.file("c.txt"));
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) AddFile(f.files, f.dir.file(name));
        auto form = f.Preview();

        const FileGrid& grid = *form->Grid;
        const QVariant background = Cell(grid, row, gcName, Qt::BackgroundRole);
        QCOMPARE(background.isValid() &&
                     background.value<QBrush>().color() == FileGridModel::ConflictColour(QGuiApplication::palette()),
                 conflict);
        const QVariant text = Cell(grid, row, gcName, Qt::ForegroundRole);
        QCOMPARE(text.isValid() && text.value<QBrush>().color() == QColor(0, 0, 255), busy);
        for (int id : {gcSize, gcAttributes, gcWritten, gcAccessed, gcCreated})
            QCOMPARE(Cell(grid, row, id).toString() == QStringLiteral("???"), busy);

        form->Grid->MarkRows(static_cast<std::size_t>(row), static_cast<std::size_t>(row));
        QString expected = QString::fromStdString(f.dir.file(newName.toStdString()));
        if (conflict) expected += " (CONFLICT)";
        if (busy) expected += " (BUSY)";
        QCOMPARE(form->PanelText(4), expected);
        QCOMPARE(form->PanelText(1), QStringLiteral("3"));
        QCOMPARE(form->PanelText(3), QStringLiteral("1"));
        // The one busy file was told about while the preview was built.
        QCOMPARE(f.gui.messages.size(), std::size_t{1});
    }

    void emptyListShowsOneEmptyRow() {
        ListFixture f;
        auto form = f.Preview();
        QCOMPARE(form->Grid->model()->rowCount(), 1);
        QVERIFY(!Cell(*form->Grid, 0, gcName).isValid());
        for (int panel = 0; panel < 5; ++panel)
            QCOMPARE(form->PanelText(panel), QString::fromLatin1(panel == 0 ? "Files:" : panel == 2 ? "Marked:" : ""));
        QVERIFY(f.gui.messages.empty());
    }

    void removedRowsAreLeftAlone() {
        ListFixture f;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) f.Add(name);
        auto form = f.Preview();
        form->show();
        form->Grid->MarkRows(1, 1);
        QTest::keyClick(form->Grid, Qt::Key_Delete);
        QCOMPARE(RowNames(*form), QStringLiteral("new1 new3"));
        QCOMPARE(form->PanelText(1), QStringLiteral("2"));
        QCOMPARE(form->Grid->Marked(), (RowRange{1, 1}));

        QTest::mouseDClick(form->RenameNow, Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(f.ListedNames(), (QStringList{"new1", "b", "new3"}));
        for (const char* name : {"new1.txt", "b.txt", "new3.txt"}) QVERIFY(FileExists(f.dir.file(name)));
        QVERIFY(!FileExists(f.dir.file("a.txt")));
        QVERIFY(f.gui.messages.empty());  // a fully successful run says nothing more
    }

    void removingEveryRowRenamesNothing() {
        ListFixture f;
        for (const char* name : {"a.txt", "b.txt"}) f.Add(name);
        auto form = f.Preview();
        form->show();
        form->Grid->MarkRows(0, 1);
        form->RemoveMarkedRows();
        QCOMPARE(form->Grid->model()->rowCount(), 1);
        form->RenameNowAndClose();
        QVERIFY(!form->isVisible());
        QCOMPARE(f.ListedNames(), (QStringList{"a", "b"}));
        QVERIFY(FileExists(f.dir.file("a.txt")) && FileExists(f.dir.file("b.txt")));
    }

    // The message after the renaming: one line per file left undone, a long list cut short.
    void notDoneMessage_data() {
        QTest::addColumn<int>("problems");
        QTest::addColumn<int>("creationTimes");
        QTest::newRow("everything done") << 0 << 0;
        QTest::newRow("two files") << 2 << 0;
        QTest::newRow("creation time only") << 0 << 1;
        QTest::newRow("too many to name") << int(kListedProblems) << 5;
    }
    void notDoneMessage() {
        QFETCH(int, problems);
        QFETCH(int, creationTimes);
        RenameSummary summary;
        for (int i = 0; i < problems; ++i) summary.NotDone.push_back({"/d/f" + std::to_string(i), "it is busy"});
        for (int i = 0; i < creationTimes; ++i) summary.CreationTimeNotSet.push_back("/d/c" + std::to_string(i));
        const QString text = QString::fromStdString(NotDoneMessage(summary));
        const int total = problems + creationTimes;
        QCOMPARE(text.isEmpty(), total == 0);
        if (total == 0) return;
        const int named = std::min(total, int(kListedProblems));
        QCOMPARE(int(text.count("\r\n/d/")), named);
        if (problems > 0) QVERIFY(text.contains("/d/f0: it is busy"));
        QCOMPARE(text.contains(QString("... and %1 more").arg(total - named)), total > named);
    }

    // After a stop, the files left as they were are counted first; only real problems are named.
    void stoppedRunCountsTheFilesItLeft_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("problems");
        QTest::addColumn<QString>("first");
        QTest::newRow("one left") << 1 << 0 << "The renaming was stopped: 1 file was left as it was.";
        QTest::newRow("many left, one problem") << 30 << 1 << "The renaming was stopped: 30 files were left as they were.";
        QTest::newRow("no stop") << 0 << 1 << "Brixtol could not carry out every change:";
    }
    void stoppedRunCountsTheFilesItLeft() {
        QFETCH(int, left);
        QFETCH(int, problems);
        QFETCH(QString, first);
        RenameSummary summary;
        summary.Cancelled = left > 0;
        for (int i = 0; i < problems; ++i) summary.NotDone.push_back({"/d/f" + std::to_string(i), "it is busy"});
        for (int i = 0; i < left; ++i) summary.NotDone.push_back({"/d/s" + std::to_string(i), kCancelledReason});
        const QString text = QString::fromStdString(NotDoneMessage(summary));
        QCOMPARE(text.split("\r\n").first(), first);
        QVERIFY(!text.contains("/d/s"));
        QCOMPARE(text.contains("/d/f0: it is busy"), problems > 0);
    }

    // A pattern that cannot be composed stops the build: the error is told, and the
    // incomplete preview is never carried out.
    void buildErrorLeavesEverythingAlone() {
        ListFixture f;
        for (const char* name : {"a.txt", "b.txt"}) f.Add(name);
        f.options.Set(rfAdvanced, true);
        f.options.Name = "<x>";
        auto form = f.Preview();
        QVERIFY(!form->Built());
        QCOMPARE(f.gui.messages, (std::vector<std::string>{"'x' is not a valid integer value"}));
        form->ExecuteRenaming();
        QCOMPARE(f.ListedNames(), (QStringList{"a", "b"}));
        QVERIFY(FileExists(f.dir.file("a.txt")) && FileExists(f.dir.file("b.txt")));
    }

    // Times given to the rows a, b, c: the written order is b c a, the accessed c a b, the
    // created b a c, so that each key gives its own order.
    void sortKeys_data() {
        QTest::addColumn<bool>("byHeader");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("order");
        QTest::newRow("header Written to") << true << int(gcWritten) << QStringLiteral("b c a");
        QTest::newRow("menu 6") << false << 6 << QStringLiteral("b c a");
        QTest::newRow("header Accessed last") << true << int(gcAccessed) << QStringLiteral("c a b");
        QTest::newRow("menu 7") << false << 7 << QStringLiteral("c a b");
        QTest::newRow("header Created") << true << int(gcCreated) << QStringLiteral("b a c");
        QTest::newRow("menu 8") << false << 8 << QStringLiteral("b a c");
        QTest::newRow("header Size") << true << int(gcSize) << QStringLiteral("c b a");
    }
    void sortKeys() {
        QFETCH(bool, byHeader);
        QFETCH(int, column);
        QFETCH(QString, order);
        ListFixture f;
        f.options.Set(rfChangeName, false);
        f.options.Set(rfEnumerate, false);
        f.Add("a.txt", "aaa");
        f.Add("b.txt", "bb");
        f.Add("c.txt", "c");
        auto form = f.Preview();
        const FILETIME times[3][3] = {{3, 2, 2}, {1, 3, 1}, {2, 1, 3}};  // written, accessed, created
        for (std::size_t i = 0; i < 3; ++i) {
            TBrxPrevFile& record = form->PrevFiles.Items(i);
            record.Written = times[i][0];
            record.Accessed = times[i][1];
            record.Created = times[i][2];
        }
        form->Grid->RefreshRows();
        form->resize(1000, 400);
        form->show();

        if (byHeader) {
            QHeaderView* header = form->Grid->horizontalHeader();
            int gridColumn = 0;
            while (form->Grid->ColumnIdAt(gridColumn) != column) ++gridColumn;
            const int logical = header->logicalIndex(gridColumn);
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                               QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                                      header->height() / 2));
        } else {
            form->Grid->SortMenu()->actions().at(column - 1)->trigger();
        }
        QCOMPARE(RowNames(*form), order);
    }

    // The list window and the preview store their arrangement in the one "ColLayout".
    void columnLayoutIsSharedWithListWindows() {
        ListFixture f;
        auto columnShown = [](const FileGrid& grid, int id) { return grid.ColumnsMenu()->actions().at(id)->isChecked(); };
        {
            TNameListForm list(f.options, f.gui, f.layout);
            list.Grid->ToggleColumn(gcPath);
        }
        {
            auto form = f.Preview();
            QVERIFY(!columnShown(*form->Grid, gcPath));
            QCOMPARE(form->Grid->ColumnCount(), 8 + 2);  // with "Old name" and "What happens"
            form->Grid->ColumnsMenu()->actions().at(gcPath)->trigger();
            form->Grid->ColumnsMenu()->actions().at(gcSize)->trigger();
        }
        TNameListForm list(f.options, f.gui, f.layout);
        QVERIFY(columnShown(*list.Grid, gcPath));
        QVERIFY(!columnShown(*list.Grid, gcSize));
        QCOMPARE(list.Grid->ColumnCount(), 8);
    }

    // While the renaming waits in a question, the preview refuses every command that would
    // change its rows, a second renaming and closing.
    void refusesCommandsWhileRenaming() {
        ListFixture f;
        f.Add("a.txt", "aaa");
        f.Add("b.txt", "b");
        auto form = f.Preview();
        form->show();
        f.dir.write("new1.txt");  // appears after the preview: an unexpected conflict
        QPointer<TPreviewForm> guard(form.get());
        QString during;
        f.gui.whileAsked = [&] {
            form->Grid->MarkRows(0, 0);
            QTest::keyClick(form->Grid, Qt::Key_Delete);
            form->SortByMenuTag(gcSize);
            QTest::mouseDClick(form->RenameNow, Qt::LeftButton);
            form->reject();
            during = RowNames(*form) + (form->isVisible() ? " shown" : " hidden");
        };
        form->RenameNowAndClose();  // Cancel in the question stops the renaming
        QCOMPARE(during, QStringLiteral("new1 new2 shown"));
        QCOMPARE(f.gui.questions.size(), std::size_t{1});
        QVERIFY(guard);
        QCOMPARE(f.ListedNames(), (QStringList{"a", "b"}));
        // One message counts the files left as they were.
        QCOMPARE(f.gui.messages.size(), std::size_t{1});
        QCOMPARE(f.gui.messages[0], std::string("The renaming was stopped: 2 files were left as they were."));
        // Carried out once: a second "Rename now!" does nothing.
        form->ExecuteRenaming();
        QCOMPARE(f.gui.questions.size(), std::size_t{1});
    }
};

BRX_APP_TEST_MAIN(PreviewFormTest)
#include "preview_form_test.moc"
