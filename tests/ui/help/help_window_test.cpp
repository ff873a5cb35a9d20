// The help window on the bundled help file: its contents list, back and forward, and the
// search in the text.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <vector>

#include "app/main_form.h"
#include "ui/help/help_anchor.h"
#include "ui/help/help_window.h"

using namespace brx::ui;

namespace {

QUrl HelpFile(const QString& anchor = {}) { return TMainForm::HelpUrl(anchor); }

QAction* ToolAction(HelpBrowser& help, const QString& text) {
    for (QToolBar* bar : help.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->text() == text) return action;
    return nullptr;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFileInfo::exists(HelpFile().toLocalFile())); }

    // A window names its topic by anchor; a control (of the options dialog) by context number.
    void topicsOfWidgetsAndTheirChildren() {
        QWidget window;
        auto* control = new QWidget(&window);
        auto* inner = new QWidget(control);
        QCOMPARE(HelpAnchorOf(inner), QString());
        SetHelpAnchor(window, QStringLiteral("file-list"));
        QCOMPARE(HelpAnchorOf(inner), QStringLiteral("file-list"));
        control->setProperty("brxHelpTopic", 3);
        QCOMPARE(HelpAnchorOf(inner), QStringLiteral("context-3"));
        control->setProperty("brxHelpTopic", 0);
        QCOMPARE(HelpAnchorOf(inner), QString());  // the start of the help
        QCOMPARE(HelpAnchorOf(nullptr), QString());
    }

    void contentsListEveryTopicAndLeadsToIt() {
        HelpBrowser help;
        help.Open(HelpFile());
        QStringList anchors;
        for (int i = 0; i < help.Contents->count(); ++i)
            anchors << help.Contents->item(i)->data(Qt::UserRole).toString();
        // The contexts of the program and of the windows that F1 opens.
        for (const char* topic : {"context-1", "context-2", "context-3", "help-on-help", "file-list", "preview",
                                  "preferences"})
            QVERIFY2(anchors.contains(QString::fromLatin1(topic)), topic);
        const int preview = int(anchors.indexOf("preview"));
        emit help.Contents->itemActivated(help.Contents->item(preview));
        QCOMPARE(help.Browser->source().fragment(), QStringLiteral("preview"));
    }

    void backAndForwardRetraceTheSteps() {
        HelpBrowser help;
        help.show();
        help.Open(HelpFile());
        help.Open(HelpFile(QStringLiteral("context-2")));
        help.Open(HelpFile(QStringLiteral("context-3")));
        QAction* back = ToolAction(help, QStringLiteral("&Back"));
        QAction* forward = ToolAction(help, QStringLiteral("&Forward"));
        QVERIFY(back && forward);
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        back->trigger();
        QCOMPARE(help.Browser->source().fragment(), QStringLiteral("context-2"));
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QCOMPARE(help.Browser->source().fragment(), QStringLiteral("context-3"));
        ToolAction(help, QStringLiteral("&Contents"))->trigger();
        QVERIFY(!help.Browser->source().hasFragment());
    }

    void searchFindsEveryPlaceAndSaysWhenThereIsNone() {
        HelpBrowser help;
        help.Open(HelpFile());
        const QString word = QStringLiteral("options set");
        const int places = int(help.Browser->toPlainText().count(word, Qt::CaseInsensitive));
        QVERIFY(places >= 2);
        // Every place in turn, then round to the first one again.
        std::vector<int> found;
        for (int i = 0; i <= places; ++i) {
            QVERIFY(help.Find(word));
            QCOMPARE(help.Browser->textCursor().selectedText().toLower(), word);
            found.push_back(help.Browser->textCursor().position());
        }
        for (int i = 1; i < places; ++i) QVERIFY(found[std::size_t(i)] > found[std::size_t(i - 1)]);
        QCOMPARE(found.back(), found.front());
        QVERIFY(help.Find(word, true));  // backwards round the start
        QCOMPARE(help.Browser->textCursor().position(), found[std::size_t(places - 1)]);
        // Enter in the search field searches, and a word that is nowhere is told.
        help.SearchEdit->setText(QStringLiteral("no such word anywhere"));
        emit help.SearchEdit->returnPressed();
        QVERIFY(help.SearchResult->text().contains(QStringLiteral("was not found")));
        QVERIFY(!help.Find(QString()));
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
