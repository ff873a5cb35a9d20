#pragma once
// The one way the model and the engine reach the user. The windowed program implements it
// with message boxes, the splash and the wait cursor; brixtol-cli with the terminal; tests
// with a scripted fake. Nothing below the window layer shows anything by other means.
#include <cstddef>
#include <string>

namespace brx {

enum class Icon { None, Exclamation, Question, Information, Error };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A plain message window with an OK button, titled with the application title.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message box with its own caption, icon and buttons; returns the button chosen.
    // Implementations hide the progress display (and stop the wait cursor) around it.
    virtual Answer Ask(const std::string& caption, const std::string& text, Icon icon,
                       Buttons buttons) = 0;
    // "Let pending messages be processed": repaint, animate, notice a Stop button.
    virtual void ProcessPendingMessages() = 0;
    // Whether the user asked to stop the long operation in progress (the progress display's
    // Cancel, Escape). Asked right after ProcessPendingMessages, where a stop can have come
    // in; the operation ends between two files and reports what it did. Never, by default.
    virtual bool StopRequested() { return false; }

    // Progress of a long operation (the splash's label and gauge, plus the wait cursor).
    virtual void ProgressBegin(const std::string& label, std::size_t maximum) = 0;
    virtual void ProgressStep() = 0;
    virtual void ProgressEnd() = 0;
};

// Shows the progress of one operation for as long as the scope lasts, however it ends.
class ProgressScope {
public:
    ProgressScope(UserInterface& ui, const std::string& label, std::size_t maximum) : ui_(ui) {
        ui.ProgressBegin(label, maximum);
    }
    ~ProgressScope() { ui_.ProgressEnd(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    UserInterface& ui_;
};

// Shows nothing and answers every question with No, or Cancel where there is one: nothing
// is changed unasked.
class SilentUserInterface : public UserInterface {
public:
    void ShowMessage(const std::string&) override {}
    Answer Ask(const std::string&, const std::string&, Icon, Buttons buttons) override {
        switch (buttons) {
            case Buttons::Ok: return Answer::Ok;
            case Buttons::YesNo: return Answer::No;
            default: return Answer::Cancel;
        }
    }
    void ProcessPendingMessages() override {}
    void ProgressBegin(const std::string&, std::size_t) override {}
    void ProgressStep() override {}
    void ProgressEnd() override {}
};

}  // namespace brx
