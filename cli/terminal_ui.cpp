#include "cli/terminal_ui.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "base/ascii_case.h"
#include "platform/unique_fd.h"

namespace brx::cli {

namespace {

constexpr std::size_t kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// One line from fd, without its line feed; false at end of input before any byte.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    bool any = false;
    while (read(fd, &c, 1) == 1) {
        any = true;
        if (c == '\n') break;
        line += c;
    }
    return any;
}

bool MeansYes(std::string answer) {
    LowerAsciiLetters(answer);
    return answer == "y" || answer == "yes" || answer == "o" || answer == "ok";
}

}  // namespace

TerminalUserInterface::TerminalUserInterface(bool assumeYes)
    : assumeYes_(assumeYes), showProgress_(isatty(STDERR_FILENO) == 1) {}

void TerminalUserInterface::ShowMessage(const std::string& text) {
    ClearProgress();
    std::cerr << text << std::endl;
}

Answer TerminalUserInterface::Ask(const std::string& caption, const std::string& text, Icon,
                                  Buttons buttons) {
    ClearProgress();
    if (buttons == Buttons::Ok) {
        std::cerr << text << std::endl;
        return Answer::Ok;
    }
    const bool yesNo = buttons == Buttons::YesNo;
    std::cerr << caption << ":\n" << text << '\n';
    bool yes = false;
    if (assumeYes_) {
        std::cerr << (yesNo ? "Yes" : "OK") << " (--yes)" << std::endl;
        yes = true;
    } else if (!ReadYes(yes)) {
        std::cerr << (yesNo ? "No" : "Cancel") << " (no terminal to ask; --yes answers "
                  << (yesNo ? "Yes" : "OK") << ")" << std::endl;
    }
    if (yesNo) return yes ? Answer::Yes : Answer::No;
    return yes ? Answer::Ok : Answer::Cancel;
}

bool TerminalUserInterface::ReadYes(bool& yes) const {
    const UniqueFd terminal(open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (!terminal && isatty(STDIN_FILENO) != 1) return false;
    std::cerr << "[y/N] " << std::flush;
    std::string line;
    yes = ReadLine(terminal ? terminal.Get() : STDIN_FILENO, line) && MeansYes(line);
    return true;
}

void TerminalUserInterface::ProgressBegin(const std::string& label, std::size_t maximum) {
    label_ = label;
    maximum_ = maximum;
    done_ = 0;
    progressActive_ = true;
    lastDraw_ = {};
    DrawProgress();
}

void TerminalUserInterface::ProgressStep() {
    ++done_;
    if (std::chrono::steady_clock::now() - lastDraw_ >= kRedrawInterval || done_ == maximum_)
        DrawProgress();
}

void TerminalUserInterface::ProgressEnd() {
    ClearProgress();
    progressActive_ = false;
}

void TerminalUserInterface::DrawProgress() {
    if (!showProgress_ || !progressActive_) return;
    const std::size_t filled = maximum_ ? std::min(done_, maximum_) * kBarWidth / maximum_ : 0;
    std::cerr << '\r' << label_ << " [" << std::string(filled, '#')
              << std::string(kBarWidth - filled, ' ') << "] " << done_ << '/' << maximum_
              << "\033[K" << std::flush;
    progressShown_ = true;
    lastDraw_ = std::chrono::steady_clock::now();
}

void TerminalUserInterface::ClearProgress() {
    if (!progressShown_) return;
    std::cerr << "\r\033[K" << std::flush;
    progressShown_ = false;
    lastDraw_ = {};  // drawn again at the next step
}

}  // namespace brx::cli
