#pragma once
// The engine's messages and questions on the terminal. Messages go to stderr; questions
// are read from the controlling terminal (/dev/tty, else stdin when it is one). Without a
// terminal every question is answered No, or Cancel where it has one, unless --yes answers
// Yes or OK, so nothing is ever changed unasked. Progress is a bar on stderr, only when
// stderr is a terminal.
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/user_interface.h"

namespace brx::cli {

class TerminalUserInterface : public UserInterface {
public:
    explicit TerminalUserInterface(bool assumeYes);

    void ShowMessage(const std::string& text) override;
    Answer Ask(const std::string& caption, const std::string& text, Icon icon,
               Buttons buttons) override;
    void ProcessPendingMessages() override {}

    void ProgressBegin(const std::string& label, std::size_t maximum) override;
    void ProgressStep() override;
    void ProgressEnd() override;

private:
    // The answer typed on the terminal after prompt; false when there is none to read from.
    bool ReadAnswer(const char* prompt, std::string& typed) const;
    void DrawProgress();
    void ClearProgress();

    bool assumeYes_;
    bool showProgress_;  // stderr is a terminal
    bool progressActive_ = false;
    bool progressShown_ = false;
    std::string label_;
    std::size_t maximum_ = 0, done_ = 0;
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace brx::cli
