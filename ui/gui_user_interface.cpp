#include "ui/gui_user_interface.h"

#include <QApplication>

#include "ui/widgets/message_box.h"
#include "ui/widgets/translation.h"

namespace brx::ui {

namespace {

// Often enough for repaints, the cursor animation and a Stop button; rarely enough that a
// loop asking after every 20 of a million entries spends its time on its work.
constexpr qint64 kEventsIntervalMs = 15;

}  // namespace

GuiUserInterface::GuiUserInterface(QWidget* dialogParent) : dialogParent_(dialogParent) {
    // Reading a QElapsedTimer that was never started is undefined, and ProcessPendingMessages may
    // be the first call.
    sinceEvents_.start();
}

void GuiUserInterface::SetWaitCursor(std::function<void()> start, std::function<void()> stop) {
    startWait_ = std::move(start);
    stopWait_ = std::move(stop);
}

void GuiUserInterface::ShowMessage(const std::string& text) {
    Ask(QApplication::applicationDisplayName().toStdString(), text, Icon::None, Buttons::Ok);
}

Answer GuiUserInterface::Ask(const std::string& caption, const std::string& text, Icon icon,
                              Buttons buttons) {
    const bool resume = waiting_;
    if (resume) StopWait();
    const bool splashShown = splash_.Hide();
    const Answer answer = AskInMessageBox(EngineText(caption), EngineText(text), icon, buttons, BoxParent());
    if (splashShown) splash_.Show();
    if (resume) StartWait();
    return answer;
}

QWidget* GuiUserInterface::BoxParent() const {
    // Over the modal window that asks (the name editor, the preview), not behind it.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : dialogParent_;
}

void GuiUserInterface::ProcessPendingMessages() {
    if (sinceEvents_.elapsed() < kEventsIntervalMs) return;
    QCoreApplication::processEvents();
    // Restarted after the events, so their own duration does not count: if they take 40 ms, the
    // caller still gets a full 15 ms of work before the next round.
    sinceEvents_.restart();
}

bool GuiUserInterface::StopRequested() { return splash_.StopAsked(); }

void GuiUserInterface::ProgressBegin(const std::string& label, std::size_t maximum) {
    splash_.Begin(label, maximum);
    StartWait();
}
void GuiUserInterface::ProgressStep() { splash_.Step(); }
void GuiUserInterface::ProgressEnd() {
    StopWait();
    splash_.End();
}

// Starts are not counted: one StopWait ends the wait however often StartWait was called. The flag
// is set even without a hook.
void GuiUserInterface::StartWait() {
    waiting_ = true;
    if (startWait_) startWait_();
}

void GuiUserInterface::StopWait() {
    waiting_ = false;
    if (stopWait_) stopWait_();
}

}  // namespace brx::ui
