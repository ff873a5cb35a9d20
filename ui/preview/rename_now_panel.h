#pragma once
// The "Rename now!" panel across the top of the preview window: a raised bar in red
// underlined italics; a click on it starts the renaming, and so do Enter and Space once it
// has the focus (it takes the focus with Tab).
#include <QElapsedTimer>
#include <QLabel>

namespace brx::ui {

class RenameNowPanel : public QLabel {
    Q_OBJECT
public:
    explicit RenameNowPanel(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;  // the left button went down on the panel
    QElapsedTimer sinceClick_;  // since a click started the renaming
};

}  // namespace brx::ui
