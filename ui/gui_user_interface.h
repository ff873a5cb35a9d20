#pragma once
// The windowed program's UserInterface: message boxes titled with the application title or
// the given caption, pending messages processed at most every few milliseconds (so that a
// loop over a million entries does not spend its time in the event loop), and the main
// window's wait cursor around long work.
#include <functional>
#include <string>

#include <QElapsedTimer>

#include "platform/user_interface.h"
#include "ui/preview/splash_progress.h"

class QWidget;

namespace brx::ui {

class GuiUserInterface : public UserInterface {
public:
    explicit GuiUserInterface(QWidget* dialogParent = nullptr);

    // The wait cursor's start and stop (the main window's TWaitCursor); none by default.
    void SetWaitCursor(std::function<void()> start, std::function<void()> stop);

    void ShowMessage(const std::string& text) override;
    Answer Ask(const std::string& caption, const std::string& text, Icon icon,
               Buttons buttons) override;
    void ProcessPendingMessages() override;
    bool StopRequested() override;  // the splash's Cancel, Escape or close request

    // The progress splash and the wait cursor; the splash steps aside for every box.
    void ProgressBegin(const std::string& label, std::size_t maximum) override;
    void ProgressStep() override;
    void ProgressEnd() override;

    // The wait cursor alone, around long work that reports no progress.
    void StartWait();
    void StopWait();

private:
    QWidget* BoxParent() const;

    QWidget* dialogParent_;
    std::function<void()> startWait_, stopWait_;
    QElapsedTimer sinceEvents_;
    SplashProgress splash_;
    bool waiting_ = false;  // the wait cursor runs and is to be stopped around a box
};

// Starts the wait cursor and stops it at the end of the scope, also on an error.
class WaitScope {
public:
    explicit WaitScope(GuiUserInterface& ui) : ui_(ui) { ui_.StartWait(); }
    ~WaitScope() { ui_.StopWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    GuiUserInterface& ui_;
};

}  // namespace brx::ui
