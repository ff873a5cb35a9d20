/*
 * Stands in for the dialogs of the installer and the uninstaller, so that a test can run either
 * without a window. The test fills answers beforehand; each question takes one from the front and
 * is recorded, and the test reads the records afterwards.
 */
#pragma once
// Scripted answers for the installer's and the uninstaller's questions, recording what was said.
#include <deque>
#include <string>
#include <vector>

#include "setup/install/install_run.h"
#include "setup/uninstall/uninstaller.h"

namespace brx::test {

class ScriptedInstallDialogs : public setup::InstallDialogs {
public:
    std::deque<bool> answers;  // a missing answer is No
    std::vector<std::string> asked, told, shownPaths;
    // Runs parallel to asked: the same index means the same question.
    std::vector<bool> yesDefaults;  // per question: Enter would answer Yes
    bool busy = false;

    bool Ask(const std::string& caption, const std::string& text, bool yesByDefault) override {
        asked.push_back(caption + "|" + text);
        yesDefaults.push_back(yesByDefault);
        // The empty check comes first because front() on an empty deque is undefined.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return yes;
    }
    void Tell(const std::string& text) override { told.push_back(text); }
    void EnterBusy() override { busy = true; }
    void ShowProgramPath(const std::string& path) override { shownPaths.push_back(path); }
};

class ScriptedUninstallDialogs : public setup::UninstallDialogs {
public:
    std::deque<bool> answers;  // Yes/OK or No/Cancel, in the order asked; missing is No
    // A row is recorded as "row:state" in enum numbers, for example "2:1", so expected texts
    // depend on the order of both enums.
    std::vector<std::string> asked, told, rows;

    bool Ask(const std::string& caption, const std::string& text) override { return Next(caption, text); }
    bool AskOkCancel(const std::string& caption, const std::string& text) override { return Next(caption, text); }
    void Tell(const std::string& text) override { told.push_back(text); }
    void SetRow(setup::UninstallRow row, setup::RowState state) override {
        rows.push_back(std::to_string(static_cast<int>(row)) + ":" + std::to_string(static_cast<int>(state)));
    }

private:
    // Both kinds of question share one queue and one record, so answers must follow the overall
    // order of asking.
    bool Next(const std::string& caption, const std::string& text) {
        asked.push_back(caption + "|" + text);
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return yes;
    }
};

}  // namespace brx::test
