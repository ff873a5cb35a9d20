/*
 * Shows messages, asks questions and draws a one-line progress bar on stderr. Messages and
 * questions first erase the bar, so their text starts on a clean line, and the next ProgressStep
 * draws it again. Answers are read from the terminal itself, which leaves redirected input alone.
 * A bar runs from ProgressBegin through ProgressStep to ProgressEnd; without a terminal on stderr
 * the steps are counted but not drawn.
 */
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
// The shortest time between two drawings, so that a long run of quick steps does not flood the
// terminal.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// One line from fd, without its line feed; false at end of input before any byte.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    bool any = false;
    // Read a byte at a time so that nothing after the line feed is taken from fd, which may be
    // standard input.
    while (read(fd, &c, 1) == 1) {
        any = true;
        if (c == '\n') break;
        line += c;
    }
    // An empty line gives true with an empty text, and so does a last line without a line feed
    // give true with what it held.
    return any;
}

const char* AnswerWord(Answer answer) {
    switch (answer) {
        case Answer::Ok: return "OK";
        case Answer::Yes: return "Yes";
        case Answer::No: return "No";
        case Answer::Cancel: break;
    }
    return "Cancel";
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
    // For YesNoCancel, yes is Yes and refusal is Cancel, so No is given only when it is typed. For
    // OkCancel they are OK and Cancel, for YesNo Yes and No.
    const Answer yes = buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    const Answer refusal = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    const bool threeWay = buttons == Buttons::YesNoCancel;
    std::cerr << caption << ":\n" << text << '\n';
    if (assumeYes_) {
        std::cerr << AnswerWord(yes) << " (--yes)" << std::endl;
        return yes;
    }
    std::string typed;
    if (!ReadAnswer(threeWay ? "[y/n/C] " : "[y/N] ", typed)) {
        std::cerr << AnswerWord(refusal) << " (no terminal to ask; --yes answers " << AnswerWord(yes) << ")"
                  << std::endl;
        return refusal;
    }
    LowerAsciiLetters(typed);
    if (typed == "y" || typed == "yes" || typed == "o" || typed == "ok") return yes;
    if (threeWay && (typed == "n" || typed == "no")) return Answer::No;
    // An empty line, end of input or any unknown word counts as a refusal, so only a clear yes
    // goes ahead.
    return refusal;
}

bool TerminalUserInterface::ReadAnswer(const char* prompt, std::string& typed) const {
    // O_NOCTTY keeps the open from changing the controlling terminal, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const UniqueFd terminal(open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (!terminal && isatty(STDIN_FILENO) != 1) return false;
    std::cerr << prompt << std::flush;
    // End of input leaves an empty answer, which Ask takes as a refusal; false is kept for having
    // no terminal at all.
    if (!ReadLine(terminal ? terminal.Get() : STDIN_FILENO, typed)) typed.clear();
    return true;
}

void TerminalUserInterface::ProgressBegin(const std::string& label, std::size_t maximum) {
    label_ = label;
    maximum_ = maximum;
    done_ = 0;
    // Set before DrawProgress, which draws nothing while no progress is active.
    progressActive_ = true;
    lastDraw_ = {};
    DrawProgress();
}

void TerminalUserInterface::ProgressStep() {
    ++done_;
    // Nothing to draw: the clock is not read for every file of a long run.
    if (!showProgress_ || !progressActive_) return;
    // The last step is drawn even within the interval, so the bar ends full.
    if (std::chrono::steady_clock::now() - lastDraw_ >= kRedrawInterval || done_ == maximum_) DrawProgress();
}

void TerminalUserInterface::ProgressEnd() {
    ClearProgress();
    progressActive_ = false;
}

void TerminalUserInterface::DrawProgress() {
    if (!showProgress_ || !progressActive_) return;
    // Step 15 of 40 fills 15 * 30 / 40 = 11 places. The cap at maximum_ matters when there are
    // more steps than announced: filled above kBarWidth would make the unsigned subtraction below
    // wrap round. A maximum of 0 gives an empty bar.
    const std::size_t filled = maximum_ ? std::min(done_, maximum_) * kBarWidth / maximum_ : 0;
    // The carriage return draws over the old bar, and the escape sequence erases what a longer one
    // left behind.
    std::cerr << '\r' << label_ << " [" << std::string(filled, '#')
              << std::string(kBarWidth - filled, ' ') << "] " << done_ << '/' << maximum_
              << "\033[K" << std::flush;
    progressShown_ = true;
    lastDraw_ = std::chrono::steady_clock::now();
}

void TerminalUserInterface::ClearProgress() {
    // Without a bar on the screen nothing is sent, so redirected stderr gets no escape sequences.
    if (!progressShown_) return;
    std::cerr << "\r\033[K" << std::flush;
    progressShown_ = false;
    lastDraw_ = {};  // drawn again at the next step
}

}  // namespace brx::cli
