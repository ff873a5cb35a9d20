// brxtole: the file managers' context-menu entries call it with the selected items.
//   brxtole NAME...                   the items as a list in a new list window
//   brxtole --search FOLDER...        every file of each folder
//   brxtole --search-subdirs FOLDER...  every file of each folder and its subfolders
// Before those, --preset=NAME has the renamer load that preset first; --choose-preset asks
// which of the presets there are.
#include <QApplication>
#include <QInputDialog>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "options/presets.h"
#include "shellext/hand_to_brixtol.h"
#include "ui/widgets/byte_text.h"
#include "ui/widgets/message_box.h"

namespace {

// Message boxes only when there is something to say: the display is opened for the first.
class LazyMessageBoxes : public brx::SilentUserInterface {
public:
    LazyMessageBoxes(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    brx::Answer Ask(const std::string& caption, const std::string& text, brx::Icon icon,
                    brx::Buttons buttons) override {
        OpenDisplay();
        std::fprintf(stderr, "brxtole: %s\n", text.c_str());
        return brx::ui::AskInMessageBox(caption, text, icon, buttons, nullptr);
    }

    // The application, for a window of brxtole's own.
    void OpenDisplay() {
        if (!application_) application_ = std::make_unique<QApplication>(argc_, argv_);
    }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
};

// The preset the user picks from those there are; "" when there is none or the user cancels.
std::string ChoosePreset(LazyMessageBoxes& ui) {
    const std::vector<std::string> names = brx::PresetNames();
    if (names.empty()) {
        ui.Ask("Error", "There is no preset yet: the \"Quick Settings\" menu of Brixtol saves one.",
               brx::Icon::Error, brx::Buttons::Ok);
        return {};
    }
    ui.OpenDisplay();
    QStringList items;
    for (const std::string& name : names) items << brx::ui::TextOfBytes(name);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(nullptr, QStringLiteral("Rename with preset"),
                                                 QStringLiteral("Preset:"), items, 0, false, &ok);
    if (!ok) return {};
    return names[static_cast<std::size_t>(items.indexOf(chosen))];
}

}  // namespace

int main(int argc, char** argv) {
    brx::BrxtoleRequest request;
    if (!brx::ParseBrxtoleArguments(std::vector<std::string>(argv + 1, argv + argc), request)) {
        std::fprintf(stderr, "usage: brxtole [--preset=NAME | --choose-preset] [--search | --search-subdirs] NAME...\n");
        return 2;
    }
    LazyMessageBoxes ui(argc, argv);
    if (request.choosePreset) {
        request.preset = ChoosePreset(ui);
        if (request.preset.empty()) return 0;
    }
    brx::HandToBrixtol(request, ui);
    return 0;
}
