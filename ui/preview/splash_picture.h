#pragma once
// The splash's picture: a stack of file cards, an arrow and a card with a number tag,
// drawn in code and stretched to whatever box the splash gives it.
#include <QWidget>

namespace brx::ui {

class SplashPicture : public QWidget {
    Q_OBJECT
public:
    explicit SplashPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace brx::ui
