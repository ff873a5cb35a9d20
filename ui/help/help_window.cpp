/*
 * Shows an HTML page in a text browser and steers it from a contents list, a toolbar and a search
 * field. page_, the page's address without a fragment, ties these together: Open sets it, and the
 * contents list and the Contents button take their targets from it when clicked. The list is read
 * out of the loaded document, so the page has to be loaded before ListTopics runs. A search moves
 * the browser's own text cursor, which is where the next one goes on from.
 */
#include "ui/help/help_window.h"

#include <QAction>
#include <QDockWidget>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

#include "ui/help/help_anchor.h"

namespace brx::ui {

HelpBrowser::HelpBrowser(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with its main window
    setWindowTitle(QStringLiteral("Brixtol help"));
    resize(760, 560);
    // Set on the window itself, so HelpAnchorOf reaches it from the text, the list and the search
    // field alike.
    SetHelpAnchor(*this, QString::fromLatin1(kHelpOnHelpAnchor));

    Browser = new QTextBrowser(this);
    Browser->setAccessibleName(QStringLiteral("Help text"));
    Browser->setOpenExternalLinks(true);  // web addresses in the help go to a browser
    setCentralWidget(Browser);

    Contents = new QListWidget(this);
    Contents->setAccessibleName(QStringLiteral("Topics"));
    auto* dock = new QDockWidget(QStringLiteral("Contents"), this);
    dock->setObjectName(QStringLiteral("HelpContents"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(Contents);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resizeDocks({dock}, {200}, Qt::Horizontal);  // the text keeps most of the room
    connect(Contents, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        QUrl topic = page_;
        topic.setFragment(item->data(Qt::UserRole).toString());
        Browser->setSource(topic);
    });
    connect(Contents, &QListWidget::itemClicked, Contents, &QListWidget::itemActivated);

    QToolBar* bar = addToolBar(QStringLiteral("Help"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // The main window's context menu lists its toolbars; with this entry enabled the user could
    // hide the bar there.
    bar->toggleViewAction()->setEnabled(false);
    QAction* back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("&Back"));
    back->setShortcut(QKeySequence::Back);
    // Off until backwardAvailable reports a page to go back to.
    back->setEnabled(false);
    connect(back, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(Browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("&Forward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    QAction* home = bar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QStringLiteral("&Contents"));
    connect(home, &QAction::triggered, this, [this] { Browser->setSource(page_); });
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addSeparator();

    SearchEdit = new QLineEdit(this);
    SearchEdit->setAccessibleName(QStringLiteral("Find in the help"));
    SearchEdit->setPlaceholderText(QStringLiteral("Search"));
    SearchEdit->setClearButtonEnabled(true);
    SearchEdit->setMaximumWidth(240);
    bar->addWidget(SearchEdit);
    QAction* next = bar->addAction(QStringLiteral("Find &next"));
    next->setShortcut(QKeySequence::FindNext);
    QAction* previous = bar->addAction(QStringLiteral("Find &previous"));
    previous->setShortcut(QKeySequence::FindPrevious);
    auto findShortcut = new QAction(this);
    findShortcut->setShortcut(QKeySequence::Find);
    // The action sits on no toolbar or menu, so it has to be added to the window for its shortcut
    // to work.
    addAction(findShortcut);
    connect(findShortcut, &QAction::triggered, this, [this] { SearchEdit->setFocus(); SearchEdit->selectAll(); });
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { Find(SearchEdit->text()); });
    connect(next, &QAction::triggered, this, [this] { Find(SearchEdit->text()); });
    connect(previous, &QAction::triggered, this, [this] { Find(SearchEdit->text(), true); });
    SearchResult = new QLabel(this);
    statusBar()->addWidget(SearchResult);
}

void HelpBrowser::Open(const QUrl& url) {
    QUrl page = url;
    page.setFragment(QString());
    // Compared without the fragment, so another topic of the same page keeps the list and the
    // history. A first Open of help.html#setup loads help.html, lists its topics and then jumps to
    // #setup; a later Open of help.html#find just jumps.
    const bool newPage = page != page_;
    page_ = page;
    if (newPage) {
        Browser->setSource(page_);
        ListTopics();
        // Leaves only the page now shown, so Back cannot return to an earlier one. Done before the
        // jump below, it still lets Back go from the topic to the start of the page.
        Browser->clearHistory();
    }
    if (url.hasFragment() || !newPage) Browser->setSource(url);
}

void HelpBrowser::ListTopics() {
    Contents->clear();
    // The topics are the headings that carry an anchor, indented by their level.
    for (QTextBlock block = Browser->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // Ordinary paragraphs have level 0 and top headings level 1; both stay out. Level 2 is
        // then listed without indent, level 3 with two spaces, level 4 with four.
        if (level < 2) continue;
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QStringList anchors = part.fragment().charFormat().anchorNames();
            if (anchors.isEmpty()) continue;
            auto* item = new QListWidgetItem(QString(2 * (level - 2), u' ') + block.text().trimmed());
            item->setData(Qt::UserRole, anchors.first());
            Contents->addItem(item);
            // One item per heading, even when several of its fragments carry an anchor.
            break;
        }
    }
}

bool HelpBrowser::Find(const QString& text, bool backward) {
    SearchResult->clear();
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (Browser->find(text, flags)) return true;
    // Round once from the other end.
    QTextCursor cursor = Browser->textCursor();
    // Forward goes on from the start, backward from the end, so the part the first search skipped
    // is covered too. When that fails as well, the cursor stays at this end.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    Browser->setTextCursor(cursor);
    if (Browser->find(text, flags)) return true;
    SearchResult->setText(QStringLiteral("\"%1\" was not found").arg(text));
    return false;
}

}  // namespace brx::ui
