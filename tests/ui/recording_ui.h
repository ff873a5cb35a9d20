#pragma once
// The windowed program's user interface for window tests: messages and questions recorded
// instead of shown (every question answered OK), pending messages running a test's hook
// (after every call, not only every few milliseconds), wait-cursor starts counted.
#include <functional>
#include <string>
#include <vector>

#include "ui/gui_user_interface.h"

namespace brx::test {

class RecordingUi : public ui::GuiUserInterface {
public:
    std::vector<std::string> messages;
    std::vector<std::string> captions;  // of the questions, in order
    std::function<void()> onPending;
    int waits = 0;

    RecordingUi() { SetWaitCursor([this] { ++waits; }, [] {}); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    Answer Ask(const std::string& caption, const std::string& text, Icon, Buttons) override {
        captions.push_back(caption);
        messages.push_back(text);
        return Answer::Ok;
    }
    void ProcessPendingMessages() override {
        if (onPending) onPending();
    }
};

}  // namespace brx::test
