#pragma once
// F1 anywhere in the program, modal dialogs included: the help topic of the focused window.
#include <QObject>
#include <functional>

namespace brx::ui {

class HelpKey : public QObject {
    Q_OBJECT
public:
    // Watches every key of the application while it lives; showTopic gets the anchor.
    HelpKey(QObject* parent, std::function<void(const QString& topic)> showTopic);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> showTopic_;
};

}  // namespace brx::ui
