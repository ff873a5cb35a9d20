// brxtole: the file managers' context-menu entries call it with the selected items.
//   brxtole NAME...                   the items as a list in a new list window
//   brxtole --search FOLDER...        every file of each folder
//   brxtole --search-subdirs FOLDER...  every file of each folder and its subfolders
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shellext/hand_to_brixtol.h"
#include "ui/widgets/message_box.h"

namespace {

// Message boxes only when there is something to say: the display is opened for the first.
class LazyMessageBoxes : public brx::SilentUserInterface {
public:
    LazyMessageBoxes(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    brx::Answer Ask(const std::string& caption, const std::string& text, brx::Icon icon,
                    brx::Buttons buttons) override {
        if (!application_) application_ = std::make_unique<QApplication>(argc_, argv_);
        std::fprintf(stderr, "brxtole: %s\n", text.c_str());
        return brx::ui::AskInMessageBox(caption, text, icon, buttons, nullptr);
    }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
    brx::BrxtoleRequest request;
    if (!brx::ParseBrxtoleArguments(std::vector<std::string>(argv + 1, argv + argc), request)) {
        std::fprintf(stderr, "usage: brxtole [--search | --search-subdirs] NAME...\n");
        return 2;
    }
    LazyMessageBoxes ui(argc, argv);
    brx::HandToBrixtol(request, ui);
    return 0;
}
