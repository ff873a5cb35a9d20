#pragma once
// A UserInterface for tests: records every message and question, answers questions from a
// script (then with the fallback), counts progress and pending-message calls.
#include <deque>
#include <string>
#include <vector>

#include "platform/user_interface.h"

namespace brx::test {

class ScriptedUserInterface : public UserInterface {
public:
    struct Question {
        std::string caption, text;
        Icon icon;
        Buttons buttons;
    };

    std::deque<Answer> answers;      // taken front first
    Answer fallback = Answer::Cancel;  // when the script is used up

    std::vector<std::string> messages;
    std::vector<Question> questions;
    std::vector<std::string> progressLabels;
    std::size_t progressMaximum = 0, progressSteps = 0, pendingCalls = 0, progressEnds = 0;
    // The user asks to stop from this pending-message call on (1 = the first); 0: never.
    std::size_t stopAtPendingCall = 0;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    Answer Ask(const std::string& caption, const std::string& text, Icon icon,
               Buttons buttons) override {
        questions.push_back({caption, text, icon, buttons});
        if (answers.empty()) return fallback;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ProcessPendingMessages() override { ++pendingCalls; }
    bool StopRequested() override { return stopAtPendingCall != 0 && pendingCalls >= stopAtPendingCall; }
    void ProgressBegin(const std::string& label, std::size_t maximum) override {
        progressLabels.push_back(label);
        progressMaximum = maximum;
    }
    void ProgressStep() override { ++progressSteps; }
    void ProgressEnd() override { ++progressEnds; }
};

}  // namespace brx::test
