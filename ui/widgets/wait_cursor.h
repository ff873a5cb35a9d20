#pragma once
// The animated busy cursor shown while a long operation runs. The main window owns the one
// instance; every long operation starts it before its work and stops it afterwards. Start
// and stop are not counted: nested pairs share one animation and the inner stop ends it.
// The animation only advances while the user-interface thread processes events.
#include <QCursor>
#include <QObject>
#include <functional>

class QTimer;

namespace brx::ui {

class TWaitCursor : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameCount = 9;
    static constexpr int kDefaultInterval = 225;  // milliseconds

    explicit TWaitCursor(QObject* owner = nullptr);
    ~TWaitCursor() override;

    int Interval() const { return interval_; }
    // Takes effect at once on a running animation, from the next step on.
    void SetInterval(int milliseconds);

    // Called at every step, before the cursor changes.
    std::function<void(TWaitCursor& sender)> OnCursor;

    // Does nothing when the animation already runs. The cursor changes first one interval
    // later.
    void StartAnimation();
    // Gives the application its default cursor back; harmless when nothing runs.
    void StopAnimation();

    bool Running() const { return timer_ != nullptr; }
    // 0 for the default cursor, 1..9 for the frame now shown.
    int CursorIndex() const { return index_; }

    // Frame 1..9 of the animation, 32 x 32.
    static QCursor Frame(int index);

private:
    void Step();

    int interval_ = kDefaultInterval;
    QTimer* timer_ = nullptr;
    int index_ = 0;
};

}  // namespace brx::ui
