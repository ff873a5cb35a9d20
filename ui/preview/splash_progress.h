#pragma once
// The splash as the windowed program's progress display: shown when a long operation
// begins, advanced file by file, kept out of the way of every message box, and released
// when the operation ends.
#include <cstddef>
#include <string>

#include <QPointer>

namespace brx::ui {

class TPrepPrevForm;

class SplashProgress {
public:
    SplashProgress() = default;
    ~SplashProgress();  // a splash still up goes with it
    SplashProgress(const SplashProgress&) = delete;
    SplashProgress& operator=(const SplashProgress&) = delete;

    // Shows the splash with this label and an empty gauge of this maximum; a splash already
    // up takes the new label and maximum.
    void Begin(const std::string& label, std::size_t maximum);
    // One more file done; the gauge repaints at once when its filled part grows.
    void Step();
    // Allows the splash to close and closes it.
    void End();

    // Around a message box: Hide returns whether the splash was up, so that the caller
    // shows it again afterwards.
    bool Hide();
    void Show();

    TPrepPrevForm* Splash() const;  // the splash up, or null
    // The user asked the operation to stop (the splash's Cancel, Escape, a close request).
    bool StopAsked() const;

private:
    QPointer<TPrepPrevForm> splash_;
    int maximum_ = 0;  // steps the operation announced
    int done_ = 0;     // steps so far
    int stride_ = 1;   // the gauge is set every stride_ steps
};

}  // namespace brx::ui
