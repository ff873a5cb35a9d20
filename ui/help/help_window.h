#pragma once
// The program's help window: the bundled HTML help in a text browser, with a contents list
// of its topics, back and forward, and a search in the text. It needs no web browser.
#include <QMainWindow>
#include <QUrl>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace brx::ui {

class HelpBrowser : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Shows the page of url at its fragment's topic (the start without one); the contents
    // list is made anew when the page changes.
    void Open(const QUrl& url);
    // Finds text after the cursor (or before it), wrapping round once; false when it occurs
    // nowhere (the window says so).
    bool Find(const QString& text, bool backward = false);

    QTextBrowser* Browser;
    QListWidget* Contents;   // one item per topic, the topic's anchor as its data
    QLineEdit* SearchEdit;
    QLabel* SearchResult;

private:
    void ListTopics();
    QUrl page_;
};

}  // namespace brx::ui
